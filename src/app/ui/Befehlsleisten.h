// The menu bar and the tool bars of the main window, built from the command table.
#pragma once

#include <QString>

#include <functional>
#include <map>

#include "core/Befehle.h"

class QAction;
class QMainWindow;
class QToolBar;

namespace nczam {

struct Befehlsaktionen {
  std::map<Befehl, QAction*> Menueeintraege;
  std::map<Befehl, QAction*> Knoepfe;
  std::map<Werkzeuggruppe, QToolBar*> Leisten;
};

// A menu caption in Qt's form: a lone "&" before a blank is shown as it stands ("&&").
QString Qt_Beschriftung(const char* text);

// Builds the menus in their order and one tool bar per tool-button group. A command's menu
// entry and its tool button are two actions (the button has a picture and a tooltip of its
// own); both call ausloesen with the command. Buttons of the group Init get their action
// here and their place elsewhere.
Befehlsaktionen Befehlsleisten_Bauen(QMainWindow& fenster, const std::function<void(Befehl)>& ausloesen);

}  // namespace nczam

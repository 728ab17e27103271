// The menu bar and the tool bars of the main window, built from the command table.
#include "app/ui/Befehlsleisten.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <string>
#include <utility>

#include "app/ui/Symbolbilder.h"

namespace nczam {

namespace {

// One row of the tool-bar table: the group whose buttons the bar takes, the Qt object name of the
// bar and its caption, both as UTF-8 text.
struct Leistenangabe {
  Werkzeuggruppe Gruppe;
  const char* Name;
  const char* Titel;
};

// The tool bars from left to right.
constexpr std::array<Leistenangabe, 8> kLeisten = {{
    {Werkzeuggruppe::Ansicht, "Werkzeuge_Ansicht", "Ansicht"},
    {Werkzeuggruppe::Modus, "Werkzeuge_Modus", "Bearbeitungsart"},
    {Werkzeuggruppe::Material, "Werkzeuge_Material", "Material"},
    {Werkzeuggruppe::Objekt, "Werkzeuge_Objekt", "Objekte"},
    {Werkzeuggruppe::Punkt, "Werkzeuge_Punkt", "Punkte"},
    {Werkzeuggruppe::Transform, "Werkzeuge_Transform", "Objekte verändern"},
    {Werkzeuggruppe::Fraesen, "Werkzeuge_Fraesen", "Fräsen"},
    {Werkzeuggruppe::Verlauf, "Werkzeuge_Verlauf", "Rückgängig"},
}};

// Makes one fixed tool bar with the window as its parent, at the top, showing only 24×24 pictures;
// bars line up left to right in the order of the calls, so kLeisten's order is the screen order.
QToolBar* leiste_bauen(QMainWindow& fenster, const Leistenangabe& angabe) {
  auto* leiste = new QToolBar(QString::fromUtf8(angabe.Titel), &fenster);
  leiste->setObjectName(QString::fromUtf8(angabe.Name));
  leiste->setMovable(false);
  leiste->setFloatable(false);
  leiste->setIconSize(QSize(24, 24));
  leiste->setToolButtonStyle(Qt::ToolButtonIconOnly);
  fenster.addToolBar(Qt::TopToolBarArea, leiste);
  return leiste;
}

}  // namespace

// Walks the text once: "&&" is copied as a pair (i skips its second char), "&" before a blank
// becomes "&&" so Qt shows it and makes no mnemonic, any other "&" stays and marks the next
// letter. Example: "Drehen & Spiegeln" becomes "Drehen && Spiegeln", "&Datei" stays; a null text
// gives an empty string.
QString Qt_Beschriftung(const char* text) {
  const QString roh = QString::fromUtf8(text ? text : "");
  QString ergebnis;
  for (qsizetype i = 0; i < roh.size(); ++i) {
    const QChar c = roh[i];
    // At the last character the next one is a null QChar, so a trailing "&" is copied unchanged.
    const QChar naechstes = i + 1 < roh.size() ? roh[i + 1] : QChar();
    if (c == QLatin1Char('&') && naechstes == QLatin1Char('&')) {
      ergebnis += QStringLiteral("&&");
      ++i;
    } else if (c == QLatin1Char('&') && naechstes == QLatin1Char(' ')) {
      ergebnis += QStringLiteral("&&");
    } else {
      ergebnis += c;
    }
  }
  return ergebnis;
}

Befehlsaktionen Befehlsleisten_Bauen(QMainWindow& fenster, const std::function<void(Befehl)>& ausloesen) {
  Befehlsaktionen ergebnis;
  // The slot copies ausloesen and the command, so it outlives this function; the window is the
  // context object, so the connection ends with the window.
  auto verbinden = [&fenster, &ausloesen](QAction* a, Befehl b) {
    QObject::connect(a, &QAction::triggered, &fenster, [ausloesen, b] { ausloesen(b); });
  };

  // Menus, in their order; the entries in table order.
  std::map<std::string, QMenu*> menues;
  for (const char* titel : Hauptmenues()) {
    QMenu* menue = fenster.menuBar()->addMenu(Qt_Beschriftung(titel));
    menues[titel] = menue;
  }
  for (const Befehlsangabe& e : Befehlstabelle()) {
    if (e.Menue == nullptr) continue;
    const auto gefunden = menues.find(e.Menue);
    // An entry whose menu name matches none of the main menus gets no menu action and no place in
    // Menueeintraege.
    if (gefunden == menues.end()) continue;
    QMenu* menue = gefunden->second;
    // A separator is never put first in a menu, even when the entry asks for one.
    if (e.Trenner_davor && !menue->actions().isEmpty()) menue->addSeparator();
    QAction* a = menue->addAction(Qt_Beschriftung(e.Text));
    a->setObjectName(QString::fromUtf8(e.Name));
    if (e.Kurzwahl != nullptr) a->setShortcut(QKeySequence(QString::fromUtf8(e.Kurzwahl)));
    if (e.Abhakbar) a->setCheckable(true);
    // Checkable entries get no picture; the others with a button name show their button's picture.
    if (e.Knopf_Name != nullptr && !e.Abhakbar) a->setIcon(Knopfsymbol(e.Knopf_Name));
    verbinden(a, e.Id);
    // A later entry with the same Id replaces the map slot; both actions stay in the menu.
    ergebnis.Menueeintraege[e.Id] = a;
  }

  // Tool bars, each with its buttons in table order.
  for (const Leistenangabe& angabe : kLeisten) ergebnis.Leisten[angabe.Gruppe] = leiste_bauen(fenster, angabe);
  // Second pass: each entry with a button name gets its own action, also when it already has a
  // menu entry.
  for (const Befehlsangabe& e : Befehlstabelle()) {
    if (e.Knopf_Name == nullptr) continue;
    const QString name = QString::fromUtf8(e.Knopf_Name);
    const QString tooltip = QString::fromUtf8(e.Knopf_Tooltip ? e.Knopf_Tooltip : "");
    auto* a = new QAction(&fenster);
    a->setObjectName(name);
    // Shown only when the picture cannot be drawn.
    a->setText(tooltip.isEmpty() ? name : tooltip);
    a->setToolTip(tooltip);
    // Mode buttons are checkable and start with the not-pressed mode picture instead of their own.
    if (e.Gruppe == Werkzeuggruppe::Modus) {
      a->setCheckable(true);
      a->setIcon(Modussymbol(false));
    } else {
      a->setIcon(Knopfsymbol(e.Knopf_Name));
    }
    verbinden(a, e.Id);
    // Stored before the bar lookup, so a button whose group has no bar in kLeisten still has its
    // action in Knoepfe but sits on no bar.
    ergebnis.Knoepfe[e.Id] = a;
    const auto leiste = ergebnis.Leisten.find(e.Gruppe);
    if (leiste == ergebnis.Leisten.end()) continue;
    leiste->second->addAction(a);
    // The widget Qt made for the action gets the same object name, so the button can be found by
    // name as well.
    if (QWidget* knopf = leiste->second->widgetForAction(a)) knopf->setObjectName(name);
  }
  return ergebnis;
}

}  // namespace nczam

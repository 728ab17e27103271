// The help window: the program's help pages in a browser of its own, with page history and a search field.
#pragma once

#include <QTextCursor>
#include <QWidget>

#include <filesystem>
#include <vector>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace nczam {

// Shows HTML pages from the program's help folder; needs no web browser. Links between the
// pages, back, forward and the start page work as in a browser; the search field marks every
// hit of its text in the current page and goes from hit to hit.
class Hilfe_Fenster : public QWidget {
  Q_OBJECT

 public:
  // Opens on `startseite`; its links lead to the pages beside it.
  explicit Hilfe_Fenster(const std::filesystem::path& startseite, QWidget* eltern = nullptr);

  // Goes to the next hit of the search text in the current page, back to the first after the
  // last. False: the page holds none (the window then says "nicht gefunden").
  bool Weitersuchen();

 private:
  void suchtext_geaendert();
  void seite_geladen();
  void treffer_sammeln();
  void zeigen();

  QTextBrowser* text_ = nullptr;
  QLineEdit* suche_ = nullptr;
  QLabel* ergebnis_ = nullptr;
  std::vector<QTextCursor> treffer_;
  long aktuell_ = -1;  // index into treffer_; -1: none chosen yet
};

// "Hilfe": shows the help window on its start page, or brings the one already open to the front
// (there is one at a time). The pages are looked for beside the program and in the installed
// share folder; when there are none a message says so and where they were looked for. The window
// is independent of `eltern` (it stays usable while a dialog locks the main window) but goes
// when `eltern` goes; `eltern` may be null.
void Hilfe_Zeigen(QWidget* eltern, const std::filesystem::path& programmordner);

}  // namespace nczam

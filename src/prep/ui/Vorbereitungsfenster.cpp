// The window commands of the machining preparation.
#include "prep/ui/Vorbereitungsfenster.h"

#include <QPointer>
#include <QWidget>

#include "core/ui/Fensterhilfen.h"
#include "prep/ui/Hoehen_Fenster.h"
#include "prep/ui/Materialdaten_Fenster.h"
#include "prep/ui/Werkzeug_Fenster.h"

namespace nczam {

namespace {

// Shows the dialog over the main window; when it closes, the focus goes to the main window's
// button of the given name (if there is one).
void zeigen(QWidget* hauptfenster, QDialog* dialog, const char* naechster_knopf) {
  Dialog_Zeigen(hauptfenster, dialog);
  if (hauptfenster == nullptr || naechster_knopf == nullptr) return;
  const QPointer<QWidget> fenster(hauptfenster);
  const QString name = QString::fromUtf8(naechster_knopf);
  QObject::connect(dialog, &QDialog::finished, hauptfenster, [fenster, name] {
    if (!fenster) return;
    if (auto* knopf = fenster->findChild<QWidget*>(name)) knopf->setFocus();
  });
}

}  // namespace

void Vorbereitungsfenster_Registrieren(Kern& k, Vorbereitungszustand& v, Ansichtszustand& a, QWidget* hauptfenster) {
  auto material = [&k, &v, &a, hauptfenster] {
    zeigen(hauptfenster, new Materialdaten_Fenster(k, v, a), "HoehenBTN");
  };
  v.Materialdialog_Zeigen = material;
  k.Befehle.Registrieren(Befehl::Material_Daten, material);
  k.Befehle.Registrieren(Befehl::Hoehen_zuweisen,
                         [&k, hauptfenster] { zeigen(hauptfenster, new Hoehen_Fenster(k), "WerkzeugBTN"); });
  k.Befehle.Registrieren(Befehl::Werkzeuge,
                         [&k, &a, hauptfenster] { zeigen(hauptfenster, new Werkzeug_Fenster(k, a), nullptr); });
}

}  // namespace nczam

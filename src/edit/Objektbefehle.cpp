// The object and transform commands of the main window, and the steps their dialogs end with.
#include "edit/Objektbefehle.h"

#include "edit/Objektoperationen.h"
#include "edit/Transformationen.h"

namespace nczam {

void Verschieben_Ausfuehren(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung, Versatz v) {
  Bearbeitung_Ausfuehren(k, ansicht, [&] {
    Markierte_verschieben(k, v.X, v.Y);
    Nullpunkt_und_Material_vorbelegen(k.Tabelle, vorbereitung.Ausdehnung);
  });
}

void Skalieren_Ausfuehren(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung, double px,
                          double py, double pz) {
  Bearbeitung_Ausfuehren(k, ansicht, [&] { Objekte_skalieren(k, vorbereitung.Ausdehnung, px, py, pz); });
}

// The angle in degrees goes straight through to Objekte_drehen together with the extent held in
// the preparation state.
void Drehen_Ausfuehren(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung, double winkel) {
  Bearbeitung_Ausfuehren(k, ansicht, [&] { Objekte_drehen(k, vorbereitung.Ausdehnung, winkel); });
}

bool Kopieren_Ausfuehren(Kern& k, Ansichtszustand& ansicht) {
  bool kopiert = false;
  // The lambda runs before Bearbeitung_Ausfuehren returns, so kopiert holds Objekt_kopieren's
  // result by then; the view is redrawn even when that result is false.
  Bearbeitung_Ausfuehren(k, ansicht, [&] { kopiert = Objekt_kopieren(k); });
  return kopiert;
}

void Objektbefehle_Registrieren(Kern& k, Ansichtszustand& ansicht, Vorbereitungszustand& vorbereitung) {
  Befehlsregister& r = k.Befehle;
  // Wraps each plain command in Bearbeitung_Ausfuehren. tun is captured by value because it is a
  // parameter of this helper; k and ansicht are captured by reference, so they must outlive every
  // registered command.
  auto befehl = [&k, &ansicht, &r](Befehl b, void (*tun)(Kern&)) {
    r.Registrieren(b, [&k, &ansicht, tun] { Bearbeitung_Ausfuehren(k, ansicht, [&k, tun] { tun(k); }); });
  };
  befehl(Befehl::ObjektHinten, Objekt_nach_hinten);
  befehl(Befehl::ObjektRichtung, Fraesrichtung_umkehren);
  // Outside contour editing OPKonturDrehen_Go changes nothing, yet the view is still redrawn.
  befehl(Befehl::ObjektKonturDrehen, OPKonturDrehen);
  befehl(Befehl::Objekteinvor, Anfangspunkt_einen_vor);
  befehl(Befehl::Opjekt_Punkt_als_Startpunkt_setzen, Punkt_als_Startpunkt);
  // The question comes before the busy pointer; "No" changes nothing and draws nothing.
  r.Registrieren(Befehl::Objekt_Loeschen, [&k, &ansicht] {
    if (!Loeschen_Bestaetigt(k)) return;
    Bearbeitung_Ausfuehren(k, ansicht, [&k] { Markierte_und_aktuelles_entfernen(k); });
  });
  // Mirroring also needs the preparation state, which the one-argument function pointer of befehl
  // cannot carry, so it is registered directly.
  r.Registrieren(Befehl::Opjektspiegeln, [&k, &ansicht, &vorbereitung] {
    Bearbeitung_Ausfuehren(k, ansicht, [&] { Objekte_spiegeln(k, vorbereitung.Ausdehnung); });
  });
}

}  // namespace nczam

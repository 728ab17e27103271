// The one stop of every path (buttons, keys, emergency stop, limit switches, controller, link, Abbrechen) and its report.
#include "milling/Maschine_Stoppen.h"

#include "core/Shell.h"
#include "milling/Fraesen.h"
#include "motion/Ausgabe.h"
#include "motion/Endschalter_verwaltung.h"
#include "settings/Positionsdatei.h"

namespace nczam {

Stoppgrund Stoppgrund_Ermitteln(Kern& k, Bewegung& b) {
  if (k.Stopp.Grund != Stoppgrund::Keiner) return k.Stopp.Grund;
  if (k.Stopp.Stopp_Anforderung) return Stoppgrund::Stopp;
  const auto& pegel = k.Einst.Schalterpegel;
  const std::uint8_t status = Port(k, b).PortIn(static_cast<std::uint16_t>(k.Einst.Portbasis + Register_Status));
  const auto gesetzt = [&](std::size_t s) {
    const int bit = (status & kSchalterbit[s]) != 0 ? 1 : 0;
    return pegel[static_cast<std::size_t>(1 - bit)][s] == 1;
  };
  if (gesetzt(Schalter_NOT_AUS)) return Stoppgrund::Not_Aus;
  if (k.Einst.Endschalterabfrage == -1) {
    // Only the chain is wired: the check marks all four switches when it opened.
    if (b.Schalterzustand == std::array<int, 4>{1, 1, 1, 1}) return Stoppgrund::Not_Aus;
    return Stoppgrund::Keiner;
  }
  constexpr Stoppgrund achsen[] = {Stoppgrund::Endschalter_X, Stoppgrund::Endschalter_Y, Stoppgrund::Endschalter_Z};
  for (std::size_t s = 0; s < 3; ++s)
    if (b.Schalterzustand[s] == 1 || gesetzt(s)) return achsen[s];
  return Stoppgrund::Keiner;
}

void Maschine_Stoppen(Kern& k, Bewegung& b, Fraeszustand& f, Stoppgrund grund) {
  k.Stopp.Abbruch = true;
  if (grund != Stoppgrund::Keiner) {
    k.Stopp.Stoppen(grund);
    // Raised as well, so that a switch check that reads Abbruch anew from the inputs still stops
    // the move it is in; the check clears it.
    k.Stopp.Stopp_Anforderung = true;
  }
  Ausgaenge_Aus(k, b);
  // The controller links stop once per stop: their stop closes and reopens the link. The routes of
  // the NC Pilot and of online G-code install their stop procedure in Ausgabeweg::Anhalten.
  if (Ausgabeweg* weg = Ausgabeweg_der_Form(k, f); weg != nullptr && weg->Anhalten && !f.Weg_Angehalten) {
    f.Weg_Angehalten = true;
    weg->Anhalten(k.Stopp.Grund);
  }
  Lampen_Aktualisieren(k, b);
}

void Stopppunkt_Setzen(Kern& k, const Laufstelle& stelle, bool kontur_fertig, bool mehr) {
  Stopppunkt s{true, stelle.Objekt, stelle.Durchgang, stelle.Zeile};
  if (kontur_fertig && mehr) {
    ++s.Durchgang;
  } else if (kontur_fertig) {
    // The next object: the next "G00" row after this object's first row, before the end row.
    const Punkttabelle& t = k.Tabelle;
    long naechste = stelle.Zeile + 1;
    while (naechste < t.Zeilenanzahl() - 1 && t.Zelle(naechste, Pen) != "G00") ++naechste;
    if (naechste >= t.Zeilenanzahl() - 1) {
      k.Pos.Stopp = {};
      return;
    }
    s = {true, static_cast<long>(t.Zahlwert(naechste, NR)), 1, naechste};
  }
  k.Pos.Stopp = s;
}

std::string Stoppgrund_Text(const Kern& k, Stoppgrund grund) {
  const int form = k.Einst.Ausgabeform;
  if (grund == Stoppgrund::Not_Aus && k.Einst.Endschalterabfrage == -1 && form != 4 && form != 7)
    return "NOT AUS oder Endschalter";
  return Stoppgrund_Text(grund);
}

std::string Stopp_Text(const Kern& k, Stoppgrund grund) {
  std::string text = "Gestoppt: " + (grund == Stoppgrund::Keiner ? std::string("Fehler") : Stoppgrund_Text(k, grund)) +
                     "\rSpindel und Wasser sind aus.";
  if (k.Pos.Stopp.Gueltig)
    text += "\r\r\"Fortsetzen\" fräst ab Objekt " + std::to_string(k.Pos.Stopp.Objekt) + ", Durchgang " +
            std::to_string(k.Pos.Stopp.Durchgang) + " weiter, mit demselben Materialnullpunkt.";
  return text;
}

void Stopp_Melden(Kern& k, Bewegung& b, Fraeszustand& f) {
  if (!k.Stopp.Abbruch) return;
  const Stoppgrund grund = Stoppgrund_Ermitteln(k, b);
  Maschine_Stoppen(k, b, f, grund);
  if (!k.Orte.Einstellungsordner.empty() && !Positionen_Schreiben(k)) Fehlermeldung_Zeigen(k);
  if (f.Stopp_Gemeldet) return;
  f.Stopp_Gemeldet = true;
  // An error that stopped the run has shown its own message, and so has a controller link that
  // was lost or fell silent.
  if (grund == Stoppgrund::Keiner) return;
  if (Ausgabeweg_der_Form(k, f) != nullptr && grund == Stoppgrund::Verbindung_weg) return;
  k.Ob.Meldung(Stopp_Text(k, grund), "STOP", Symbol::Fehler, Knoepfe::OK);
}

}  // namespace nczam

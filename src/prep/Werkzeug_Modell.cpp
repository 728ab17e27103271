// The rules of the tools dialog.
#include "prep/Werkzeug_Modell.h"

#include <cmath>

#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "prep/Konturpruefung.h"
#include "prep/Objektlisten.h"

namespace nczam {

namespace {
// Defaults in Werkzeugfeld order. They are texts, so Feld_Verlassen puts them into the fields as
// they are.
constexpr std::array<const char*, Werkzeugfeldanzahl> kVorgaben = {"Fräser", "0", "100", "80", "0,1"};
constexpr std::array<const char*, Werkzeugfeldanzahl> kFeldnamen = {"Werkzeug", "Durchmesser", "Vorschub XY",
                                                                   "Vorschub Z", "Zustellung Z"};
}  // namespace

std::optional<double> Laenge_in_um(const std::string& text) {
  const auto mm = Zahl_Lesen(text);
  if (!mm || !std::isfinite(*mm * 1000)) return std::nullopt;
  // The product goes through text of at most 15 significant digits before the floor. A product
  // that binary rounding puts just below a whole number is floored to that number, not to one
  // less.
  return std::floor(Zahlwert(Zahl_als_Text_Punkt(*mm * 1000)));
}

const char* Werkzeug_Modell::Vorgabe(int feld) { return kVorgaben[static_cast<std::size_t>(feld)]; }

void Werkzeug_Modell::Laden(Kern& k) {
  // Set back to normal before Materialdaten_fehlen, so its message box does not open under the
  // busy pointer.
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  const Punkttabelle& t = k.Tabelle;
  Eintraege.clear();
  for (long r : Objekt_Anfangszeilen(t)) {
    Eintrag e;
    e.Objekt = t.Zelle(r, NR);
    // Height, diameter and infeed are stored in µm and shown in mm. The two feeds are shown as the
    // stored text.
    e.Hoehe = Zahl_als_Text(t.Zahl_Lesen(r, ZPos).value_or(0) / 1000);
    e.Felder[Werkzeugname] = t.Zelle(r, Werkzeug_Art);
    e.Felder[Fraeserdurchmesser] = Zahl_als_Text(t.Zahl_Lesen(r, Durchmesser).value_or(0) / 1000);
    e.Felder[Vorschub_XY] = t.Zelle(r, XYmin);
    e.Felder[Vorschub_Z] = t.Zelle(r, Zmin);
    e.Felder[Zustellung_Z] = Zahl_als_Text(t.Zahl_Lesen(r, Z_Max_Zu).value_or(0) / 1000);
    e.Kontur = t.Zelle(r, Korektur);
    Eintraege.push_back(std::move(e));
  }
  Label1 = Objektzahl_Text(Eintraege.size());
  Label9 = Materialdicke_Text(Materialdicke(t));
  Gleiche_Hoehen = false;
  Auswahl = -1;
  Text = {};
  Korrektur = Korrektur_keine;
  // The selection and fields are cleared first. Waehlen ignores -1, so with no entries Auswahl
  // stays -1 and the fields stay empty.
  Waehlen(Anfangsauswahl(t.AktuellesObjekt, Eintraege.size()));
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  Ok_frei = !Materialdaten_fehlen(k);
}

void Werkzeug_Modell::Waehlen(int eintrag) {
  if (eintrag < 0 || static_cast<std::size_t>(eintrag) >= Eintraege.size()) return;
  Auswahl = eintrag;
  const Eintrag& e = Eintraege[static_cast<std::size_t>(eintrag)];
  Text = e.Felder;
  const double code = Zahlwert(e.Kontur);
  // Any code other than 1 or 2, including text that is no number, shows the "none" button.
  Korrektur = code == Korrektur_rechts ? Korrektur_rechts : code == Korrektur_links ? Korrektur_links : Korrektur_keine;
}

void Werkzeug_Modell::Feld_Aendern(int feld, const std::string& text) {
  // The field keeps the text even with no selection. The lists change only when an entry is
  // selected.
  Text[static_cast<std::size_t>(feld)] = text;
  if (Auswahl < 0) return;
  const std::string hoehe = Eintraege[static_cast<std::size_t>(Auswahl)].Hoehe;
  // The coupling compares height texts exactly, so "5" and "5,0" count as different heights.
  for (std::size_t i = 0; i < Eintraege.size(); ++i)
    if (static_cast<int>(i) == Auswahl || (Gleiche_Hoehen && Eintraege[i].Hoehe == hoehe))
      Eintraege[i].Felder[static_cast<std::size_t>(feld)] = text;
}

// The code is stored as number text in Kontur01, with the same coupling by height as Feld_Aendern.
void Werkzeug_Modell::Korrektur_Waehlen(int code) {
  Korrektur = code;
  if (Auswahl < 0) return;
  const std::string hoehe = Eintraege[static_cast<std::size_t>(Auswahl)].Hoehe;
  for (std::size_t i = 0; i < Eintraege.size(); ++i)
    if (static_cast<int>(i) == Auswahl || (Gleiche_Hoehen && Eintraege[i].Hoehe == hoehe))
      Eintraege[i].Kontur = Zahl_als_Text(code);
}

void Werkzeug_Modell::Feld_Verlassen(int feld) {
  // The default goes through Feld_Aendern, so coupled entries get it as well.
  if (Text[static_cast<std::size_t>(feld)].empty()) Feld_Aendern(feld, Vorgabe(feld));
}

std::string Werkzeug_Modell::Uebernehmen(Kern& k) const {
  if (Eintraege.empty()) return {};
  // Every entry's lengths first: nothing is written when one of them is no number.
  struct Werte {
    double Objekt, Durchmesser_um, Zustellung_um, Vorschub_xy, Vorschub_z, Korrektur;
  };
  std::vector<Werte> werte;
  for (const Eintrag& e : Eintraege) {
    // An empty diameter or infeed counts as 0. The feeds are converted with Zahlwert and are not
    // checked here.
    const auto d = Laenge_in_um(e.Felder[Fraeserdurchmesser].empty() ? "0" : e.Felder[Fraeserdurchmesser]);
    const auto z = Laenge_in_um(e.Felder[Zustellung_Z].empty() ? "0" : e.Felder[Zustellung_Z]);
    if (!d || !z) {
      // When both fields are bad, the diameter is reported.
      const int feld = d ? Zustellung_Z : Fraeserdurchmesser;
      return std::string("Keine gültige Zahl bei Objekt ") + e.Objekt + ", " + kFeldnamen[static_cast<std::size_t>(feld)] +
             ": " + e.Felder[static_cast<std::size_t>(feld)];
    }
    werte.push_back({Zahlwert(e.Objekt), *d, *z, Zahlwert(e.Felder[Vorschub_XY]), Zahlwert(e.Felder[Vorschub_Z]),
                     std::floor(Zahlwert(e.Kontur))});
  }
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  Punkttabelle& t = k.Tabelle;
  std::size_t i = 0;
  for (long r = 2; r <= t.Zeilenanzahl() - 1; ++r) {
    // Entry i moves on by one whenever a row's NR differs from the current entry's object, and
    // never past the last entry. This only matches when rows come grouped by object in the order
    // of the entries. Example: rows with NR 1,1,2,2 and entries 1,2 give the entries 0,0,1,1.
    if (t.Zahlwert(r, NR) != werte[i].Objekt && i + 1 < werte.size()) ++i;
    const Werte& w = werte[i];
    // The tool name is read from the entry itself, because Werte holds only numbers.
    t.Zelle_Setzen(r, Werkzeug_Art, Eintraege[i].Felder[Werkzeugname]);
    t.Zelle_Setzen_Zahl(r, Durchmesser, w.Durchmesser_um);
    t.Zelle_Setzen_Zahl(r, XYmin, w.Vorschub_xy);
    t.Zelle_Setzen_Zahl(r, Zmin, w.Vorschub_z);
    t.Zelle_Setzen_Zahl(r, Z_Max_Zu, w.Zustellung_um);
    t.Zelle_Setzen_Zahl(r, Korektur, w.Korrektur);
  }
  // All contours are computed again, not just the current one, because every object's tool may
  // have changed.
  if (k.Shell.Konturmodus) Konturen_berechnen_und_pruefen(k);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  return {};
}

}  // namespace nczam

// The main settings file: defaults, reading item by item, writing all keys in order.
#include "settings/Einstellungsdatei.h"

#include <cstdint>
#include <limits>
#include <variant>

#include "core/Achsformeln.h"
#include "core/Rampentabelle.h"
#include "core/Shell.h"
#include "core/Zahlentext.h"
#include "settings/Dateiwerte.h"
#include "core/Elementleser.h"
#include "core/Textdatei.h"

namespace nczam {

namespace {

// How a value is written and read.
enum class Art {
  Ganz16,  // 16-bit integer
  Ganz32,  // 32-bit integer
  Byte,    // 0 .. 255
  Reell,   // real, "," before a fraction
  Text,    // text unchanged
  Punkt,   // shortest number text with "." (or a text with "," turned into ".")
  Str,     // number with a sign place, "." decimal, no trailing blank
  Leer,    // an empty line, passed over when read
};

using Ziel = std::variant<std::monostate, int*, long*, double*, std::string*>;

struct Wert {
  Art art;
  Ziel ziel;
};

struct Schluessel {
  std::string_view text;
  std::vector<Wert> werte;
};

constexpr std::string_view Tabellenschluessel = "Tabelle";

// Every key of the main file but the ramp table, in the order written, bound to the fields of e.
std::vector<Schluessel> schluesseltabelle(Einstellungen& e) {
  using enum Art;
  auto& sp = e.Schalterpegel;
  auto& ng = e.Negation;
  return {
      {"Z_Pause_oben:", {{Ganz32, &e.Z_Pause[0]}}},
      {"Z_Pause_unten:", {{Ganz32, &e.Z_Pause[1]}}},
      {"Anlauf Weg Z Achse:", {{Reell, &e.Anlaufweg}}},
      {"R1 R2 R3 R4 R5 Parameter:",
       {{Punkt, &e.R_Parameter[0]},
        {Punkt, &e.R_Parameter[1]},
        {Punkt, &e.R_Parameter[2]},
        {Punkt, &e.R_Parameter[3]},
        {Punkt, &e.R_Parameter[4]}}},
      {"Beamicon Daten in Datei:", {{Ganz16, &e.GCode_in_Datei}}},
      {"Kreis in Strecken:", {{Ganz16, &e.Kreis_in_Strecken}}},
      {"Kontur Beginn:", {{Ganz16, &e.Kontur_Beginn}}},
      {"Anzeige Text:", {{Ganz16, &e.Objektnummern_Zoom}, {Ganz16, &e.Objektnummern_anzeigen}}},
      {"FrasenCheck",
       {{Ganz16, &e.Werkzeugwechselhoehe_Anfahren},
        {Ganz16, &e.Materialnullpunkt_Anfahren},
        {Ganz16, &e.Stopps_Einlegen},
        {Ganz16, &e.NC_Pilot_Rampen}}},
      {"FrasenCheck6:", {{Ganz16, &e.Parkposition_Anfahren}}},
      {"ABS Anzeige:", {{Byte, &e.Punktmodus_Relativ}}},
      {"Linie zusammenfassen:", {{Ganz32, &e.Linienabstand}}},
      {"ToolTexte ein/aus:", {{Ganz16, &e.ToolTexte}}},
      {"Com Port für NC Pilot:", {{Ganz16, &e.COM_Port}}},
      {"Abstand zu Endschaltern:", {{Ganz16, &e.Endschalterabstand}}},
      {"HPGL umrechnen Wert", {{Punkt, &e.HPGL_Faktor_X}, {Punkt, &e.HPGL_Faktor_Y}}},
      {"Kreis Bogen auflösung", {{Str, &e.Bogen_Strecke}}},
      {"Kreis auflösen in Bogen ab", {{Str, &e.Bogen_Grenze}}},
      {"Kreis Bogen auflösung in Grad", {{Str, &e.Bogen_Grad}}},
      {"Punkt entfernug zum Löschen", {{Str, &e.Doppelpunktabstand}}},
      {"Fad der letzten Datei", {{Text, &e.LetzteDatei}}},
      {"Import Fad der letzten Datei", {{Text, &e.LetzterImportpfad}}},
      {"Manuell verfahren XY", {{Str, &e.Manuell_XY}}},
      {"Manuell verfahren Z", {{Str, &e.Manuell_Z}}},
      {"Objekt wegsel höhe", {{Str, &e.Werkzeugwechselhoehe}}},
      {"nach x Objekten anfahren", {{Str, &e.Referenz_nach_Objekten}}},
      {"Motor Richtung     X:", {{Ganz32, &e.Drehrichtung[X]}}},
      {"Motor Richtung     Y:", {{Ganz32, &e.Drehrichtung[Y]}}},
      {"Motor Richtung     Z:", {{Ganz32, &e.Drehrichtung[Z]}}},
      {"Motor VollSteps    X:", {{Ganz32, &e.Schritte_pro_Umdrehung[X]}}},
      {"Motor VollSteps    Y:", {{Ganz32, &e.Schritte_pro_Umdrehung[Y]}}},
      {"Motor VollSteps    Z:", {{Ganz32, &e.Schritte_pro_Umdrehung[Z]}}},
      {"Spindelsteigung   X:", {{Punkt, &e.Spindelsteigung[X]}}},
      {"Spindelsteigung   Y:", {{Punkt, &e.Spindelsteigung[Y]}}},
      {"Spindelsteigung   Z:", {{Punkt, &e.Spindelsteigung[Z]}}},
      {"Spindel Spiel      X:", {{Ganz32, &e.SpielSteps[X]}}},
      {"Spindel Spiel      Y:", {{Ganz32, &e.SpielSteps[Y]}}},
      {"Spindel Spiel      Z:", {{Ganz32, &e.SpielSteps[Z]}}},
      {"Arbeitsbereich     X:", {{Ganz32, &e.Arbeitsbereich[X]}}},
      {"Arbeitsbereich     Y:", {{Ganz32, &e.Arbeitsbereich[Y]}}},
      {"Arbeitsbereich     Z:", {{Ganz32, &e.Arbeitsbereich[Z]}}},
      {"LPT x Adresse       :", {{Ganz32, &e.Portbasis}, {Leer, {}}}},
      {"Ausgabe Form        :", {{Ganz32, &e.Ausgabeform}}},
      {"Ref-Endschalter Geschwingigkeit", {{Ganz16, &e.Referenzgeschwindigkeit}}},
      {"Eilgang Geschwindigkeit      XY :", {{Ganz32, &e.Eilgang_XY}}},
      {"Eilgang Geschwindigkeit       Z :", {{Ganz32, &e.Eilgang_Z}}},
      {"Grund Geschwindigkeit      XY :", {{Ganz32, &e.Grundgeschwindigkeit_XY}}},
      {"Grund Geschwindigkeit       Z :", {{Ganz32, &e.Grundgeschwindigkeit_Z}}},
      {"Form der Endschalter abfrage", {{Ganz16, &e.Endschalterabfrage}}},
      {"Endschalter            :", {{Ganz16, &e.Fraesbezug}}},
      {"X Endschalter Richtung :", {{Ganz16, &e.Endschalterrichtung[X]}}},
      {"Y Endschalter Richtung :", {{Ganz16, &e.Endschalterrichtung[Y]}}},
      // Limit switches give their state at level 0 first, the tool switch and the emergency
      // stop at level 1 first.
      {"X Endschalter:", {{Ganz16, &sp[0][Schalter_X]}, {Ganz16, &sp[1][Schalter_X]}}},
      {"Y Endschalter:", {{Ganz16, &sp[0][Schalter_Y]}, {Ganz16, &sp[1][Schalter_Y]}}},
      {"Z Endschalter:", {{Ganz16, &sp[0][Schalter_Z]}, {Ganz16, &sp[1][Schalter_Z]}}},
      {"W Endschalter:", {{Ganz16, &sp[1][Schalter_W]}, {Ganz16, &sp[0][Schalter_W]}}},
      {"NOT AUS      :", {{Ganz16, &sp[1][Schalter_NOT_AUS]}, {Ganz16, &sp[0][Schalter_NOT_AUS]}}},
      {"Werkzeugschalter Position:",
       {{Ganz16, &e.Werkzeugschalter_Fest},
        {Ganz32, &e.Werkzeugschalter[X]},
        {Ganz32, &e.Werkzeugschalter[Y]},
        {Ganz32, &e.Werkzeugschalter[Z]}}},
      {"U Achse = X Achse", {{Byte, &e.U_gleich_X}}},
      {" LPT +2 Werte",
       {{Ganz16, &ng[Signal_Spindel][0]},
        {Ganz16, &ng[Signal_Spindel][1]},
        {Ganz16, &ng[Signal_Wasser][0]},
        {Ganz16, &ng[Signal_Wasser][1]},
        {Ganz16, &ng[Signal_Rampe][0]},
        {Ganz16, &ng[Signal_Rampe][1]},
        {Ganz16, &ng[Signal_Fahrt][0]},
        {Ganz16, &ng[Signal_Fahrt][1]}}},
  };
}

// Keys written after the ramp table, newer than the rest: a file without them (an older one)
// leaves their defaults, and everything before the table stays as older files have it.
std::vector<Schluessel> spaete_schluessel(Einstellungen& e) {
  using enum Art;
  return {
      {"Echo Wartezeit G-Code online (s):", {{Str, &e.Echo_Wartezeit}}},
      {"Speicher für Rückgängig (MB):", {{Ganz32, &e.Rueckgaengig_Speicher_MB}}},
  };
}

// The key as the reader sees it: blanks at both ends are not part of an item.
std::string_view ohne_randblanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

struct Bereich {
  long long minimum, maximum;
};

Bereich ganzzahlbereich(Art art) {
  switch (art) {
    case Art::Ganz16: return {std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()};
    case Art::Byte: return {0, 255};
    default: return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
  }
}

bool ganzzahlig(Art art) { return art == Art::Ganz16 || art == Art::Ganz32 || art == Art::Byte; }

std::string wert_text(const Wert& w) {
  if (const auto* i = std::get_if<int*>(&w.ziel)) return Ganzzahl_Wert(**i);
  if (const auto* l = std::get_if<long*>(&w.ziel)) return Ganzzahl_Wert(**l);
  if (const auto* s = std::get_if<std::string*>(&w.ziel))
    return w.art == Art::Punkt ? Text_Wert(Komma_zu_Punkt(**s)) : Text_Wert(**s);
  if (const auto* d = std::get_if<double*>(&w.ziel)) {
    switch (w.art) {
      case Art::Reell: return Reell_Wert(**d);
      case Art::Str: return Zahl_mit_Vorzeichenstelle(**d);
      default: return Zahl_als_Text_Punkt(**d);
    }
  }
  return {};
}

// Reads one value of a key into its field. False and the error set when it fails.
bool wert_lesen(Elementleser& leser, const Wert& w, Fehlerzustand& fehler) {
  if (w.art == Art::Leer) {
    // Passed over when it is empty; anything else (the next key of a file that lacks the
    // empty line) is left to the main loop.
    const auto naechstes = leser.Naechstes_Element();
    if (!naechstes) {
      fehler.Setzen(Fehlernummer::Eingabe_hinter_Dateiende);
      return false;
    }
    if (naechstes->empty()) leser.Element();
    return true;
  }
  const bool zahl = !std::holds_alternative<std::string*>(w.ziel);
  const auto element = zahl && !ganzzahlig(w.art) ? leser.Zahlelement() : leser.Element();
  if (!element) {
    fehler.Setzen(Fehlernummer::Eingabe_hinter_Dateiende);
    return false;
  }
  long nummer = 0;
  if (auto* s = std::get_if<std::string*>(&w.ziel)) {
    **s = *element;
  } else if (auto* d = std::get_if<double*>(&w.ziel)) {
    double wert = 0;
    nummer = Reell_Lesen(*element, wert);
    if (nummer == 0) **d = wert;
  } else {
    const Bereich b = ganzzahlbereich(w.art);
    long long wert = 0;
    nummer = Ganzzahl_Lesen(*element, b.minimum, b.maximum, wert);
    if (nummer == 0) {
      if (auto* i = std::get_if<int*>(&w.ziel)) **i = static_cast<int>(wert);
      if (auto* l = std::get_if<long*>(&w.ziel)) **l = static_cast<long>(wert);
    }
  }
  if (nummer != 0) {
    fehler.Setzen(nummer);
    return false;
  }
  return true;
}

// The ramp key: profile, length n, then n + 1 entries. Profile, length and table change
// together and only when all of them were read.
bool tabelle_lesen(Elementleser& leser, Einstellungen& e, Fehlerzustand& fehler) {
  int profil = 0, laenge = 0;
  if (!wert_lesen(leser, {Art::Ganz16, &profil}, fehler)) return false;
  if (!wert_lesen(leser, {Art::Ganz16, &laenge}, fehler)) return false;
  if (laenge < 0) {
    fehler.Setzen(Fehlernummer::Ueberlauf);
    return false;
  }
  std::vector<double> tabelle(static_cast<size_t>(laenge) + 1);
  for (double& eintrag : tabelle)
    if (!wert_lesen(leser, {Art::Str, &eintrag}, fehler)) return false;
  e.Rampenprofil = profil;
  e.Rampenlaenge = laenge;
  e.Rampentabelle = std::move(tabelle);
  return true;
}

}  // namespace

// The default values are the member initialisers of the record; these two procedures choose
// which fields go back to them and add what an initialiser cannot know (folder, ramp table).
void Maschinen_Vorgaben(Einstellungen& e) {
  const Einstellungen v;
  e.Referenzgeschwindigkeit = v.Referenzgeschwindigkeit;
  e.Z_Pause = v.Z_Pause;
  e.Bogen_Strecke = v.Bogen_Strecke;
  e.Bogen_Grenze = v.Bogen_Grenze;
  e.Bogen_Grad = v.Bogen_Grad;
  e.Endschalterabstand = v.Endschalterabstand;
  e.Manuell_XY = v.Manuell_XY;
  e.Manuell_Z = v.Manuell_Z;
  e.Drehrichtung = v.Drehrichtung;
  e.SpielSteps = v.SpielSteps;
  e.Fraesbezug = v.Fraesbezug;
  e.Endschalterabfrage = v.Endschalterabfrage;
  e.Portbasis = v.Portbasis;
  e.Eilgang_XY = v.Eilgang_XY;
  e.Eilgang_Z = v.Eilgang_Z;
  e.Grundgeschwindigkeit_XY = v.Grundgeschwindigkeit_XY;
  e.Grundgeschwindigkeit_Z = v.Grundgeschwindigkeit_Z;
  e.Endschalterrichtung = v.Endschalterrichtung;
  e.Rampenprofil = v.Rampenprofil;
  e.Schalterpegel = v.Schalterpegel;
  e.Werkzeugschalter_Fest = v.Werkzeugschalter_Fest;
  e.Werkzeugschalter = v.Werkzeugschalter;
  e.U_gleich_X = v.U_gleich_X;
  e.Negation = v.Negation;
  e.Rampenlaenge = v.Rampenlaenge;
  e.Rampentabelle = Rampentabelle_Berechnen(v.Rampenprofil, v.Rampenlaenge);
}

void Einstellungen_Vorgaben(Einstellungen& e, const std::string& programmordner) {
  e = Einstellungen{};
  e.LetzteDatei = programmordner;
  e.LetzterImportpfad = programmordner;
  Maschinen_Vorgaben(e);
}

std::vector<std::string> Einstellungen_Zeilen(const Einstellungen& e) {
  Einstellungen kopie = e;  // the key table binds to mutable fields
  std::vector<std::string> zeilen;
  for (const Schluessel& s : schluesseltabelle(kopie)) {
    zeilen.emplace_back(s.text);
    for (const Wert& w : s.werte) zeilen.push_back(wert_text(w));
  }
  // A table that does not match its length (never rebuilt after a change) is written as
  // computed, so the file always holds length + 1 entries.
  const bool passend = e.Rampenlaenge >= 0 && e.Rampentabelle.size() == static_cast<size_t>(e.Rampenlaenge) + 1;
  const std::vector<double> tabelle =
      passend ? e.Rampentabelle : Rampentabelle_Berechnen(e.Rampenprofil, e.Rampenlaenge);
  zeilen.emplace_back(Tabellenschluessel);
  zeilen.push_back(Ganzzahl_Wert(e.Rampenprofil));
  zeilen.push_back(Ganzzahl_Wert(static_cast<long long>(tabelle.size()) - 1));
  for (const double eintrag : tabelle) zeilen.push_back(Zahl_mit_Vorzeichenstelle(eintrag));
  for (const Schluessel& s : spaete_schluessel(kopie)) {
    zeilen.emplace_back(s.text);
    for (const Wert& w : s.werte) zeilen.push_back(wert_text(w));
  }
  return zeilen;
}

Fehlerzustand Einstellungen_aus_Text(std::string_view text, Einstellungen& e) {
  Elementleser leser{std::string(text)};
  std::vector<Schluessel> schluessel = schluesseltabelle(e);
  for (Schluessel& s : spaete_schluessel(e)) schluessel.push_back(std::move(s));
  Fehlerzustand fehler;
  while (!leser.Dateiende()) {
    const std::string element = *leser.Element();
    if (element == Tabellenschluessel) {
      if (!tabelle_lesen(leser, e, fehler)) return fehler;
      continue;
    }
    for (const Schluessel& s : schluessel) {
      if (ohne_randblanks(s.text) != element) continue;
      for (const Wert& w : s.werte)
        if (!wert_lesen(leser, w, fehler)) return fehler;
      break;
    }
  }
  return fehler;
}

void Einstellungen_Lesen(Kern& k) {
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  Einstellungen_Vorgaben(k.Einst, k.Orte.Programmordner.string());
  Fehlerzustand fehler;
  if (const auto text = Textdatei_Lesen(k.Orte.Einstellungsdatei(), fehler)) fehler = Einstellungen_aus_Text(*text, k.Einst);

  if (!fehler.Anstehend()) {
    for (const Achse a : {X, Y, Z}) k.Einst.Spiel_mm[a] = mm_Achse(k.Einst, a, static_cast<double>(k.Einst.SpielSteps[a]));
    Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
    return;
  }

  // The file is missing or broken: what was read stays, the rest keeps its default, and the
  // file is written at once so the next start finds it whole.
  k.Fehler = fehler;
  Fehlerzustand schreibfehler;
  const bool geschrieben =
      Textdatei_Schreiben(k.Orte.Einstellungsdatei(), Einstellungen_Zeilen(k.Einst), schreibfehler);
  k.Ob.Meldung("Maschinendaten fehlen \r Bitte neu einstellen\r" + k.Fehler.Beschreibung, "Fehler",
               Symbol::Fehler, Knoepfe::OK);
  k.Fehler.Loeschen();
  if (!geschrieben) {
    // The settings cannot be kept either: say so, or every change would be lost unnoticed.
    k.Fehler = schreibfehler;
    Fehlermeldung_Zeigen(k);
  }
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
}

bool Einstellungen_Schreiben(Kern& k) {
  Mauszeiger_Beschaeftigt(k, Zeiger_Beschaeftigt);
  const bool geschrieben = Textdatei_Schreiben(k.Orte.Einstellungsdatei(), Einstellungen_Zeilen(k.Einst), k.Fehler);
  Mauszeiger_Beschaeftigt(k, Zeiger_Normal);
  return geschrieben;
}

}  // namespace nczam

// The controller's parameter block: the parameter table, the byte encodings, the frames and the field model of the window "Einstellungen".
#include "ncpilot/NCP_Parameter.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "core/Achsformeln.h"
#include "core/Zahlentext.h"

namespace nczam {

namespace {

using A = Parameterart;

constexpr std::string_view kSchnell = "mm / Sec.";
// Option texts of the four Zusatzsignal rows; their range 1 .. 3 matches the three texts, and the
// fourth entry is empty.
constexpr std::array<std::string_view, 4> kSignal{"Low", "Hi", "deaktiviert", ""};

}  // namespace

// Page names, indexed by a row's Gruppe 0 .. 5.
const std::array<std::string_view, 6> Parameterseiten{
    "MOTORTEST", "GESCHWINDIGKEITSFUEHRUNG", "SCHNITTSTELLE", "REFERENZFAHRT", "Mechanik", "SONSTIGE"};

// Each row holds group, index, name, kind, range Von .. Bis, unit and optional option texts. Rows
// are found by (group, index) through Parameter_Zeile, never by position; group 3 has only index
// 4.
const std::array<Parameterdef, kParameterzahl> Parametertabelle{{
    {0, 0, "Weglaenge", A::Ganzzahl, 0, 65535, "Schritte"},
    {0, 1, "Start-Stop", A::Ganzzahl, 0, 65535, "Schritte"},
    {0, 2, "Maximalgeschwindigkeit", A::Ganzzahl, 1, 99, "mm / s"},
    {0, 3, "Motortestbeschleunigung", A::Ganzzahl, 1, 500, "mm / s²"},
    {1, 0, "Startgeschwindigkeit", A::Real, 0.01, 99.0, kSchnell},
    {1, 1, "Fahrgeschwindigkeit", A::Real, 0.01, 99.0, kSchnell},
    {1, 2, "Eilgang", A::Real, 0.01, 99.0, kSchnell},
    {1, 3, "Manuelles Fahren (langsam)", A::Real, 0.01, 99.0, kSchnell},
    {1, 4, "Manuelles Fahren (schnell)", A::Real, 0.01, 99.0, kSchnell},
    {1, 5, "Referenzfahrt", A::Real, 0.01, 99.0, kSchnell},
    {1, 6, "Referenzfahrt (freifahren)", A::Real, 0.01, 99.0, kSchnell},
    {1, 7, "Beschleunigung", A::Ganzzahl, 1, 255, "mm/sec.²"},
    {2, 0, "Zusatzsignal Spindel", A::Ganzzahl, 1, 3, "", kSignal},
    {2, 1, "Zusatzsignal Kuehlung", A::Ganzzahl, 1, 3, "", kSignal},
    {2, 2, "Zusatzsignal Stromabsenkung", A::Ganzzahl, 1, 3, "", kSignal},
    {2, 3, "Zusatzsignal Boost", A::Ganzzahl, 1, 3, "", kSignal},
    {3, 4, "Richtung und Reihenfolge", A::Reihenfolge, 0, 0, ""},
    {4, 0, "Aufloesung x", A::Real, 0.1, 990.0, "Schritte/mm"},
    {4, 1, "Aufloesung y", A::Real, 0.1, 990.0, "Schritte/mm"},
    {4, 2, "Aufloesung z", A::Real, 0.1, 990.0, "Schritte/mm"},
    {4, 3, "Aufloesung c", A::Real, 0.1, 990.0, "Schritte/mm"},
    {4, 4, "Umkehrspiel x", A::Ganzzahl, 0, 500, "Schritte"},
    {4, 5, "Umkehrspiel y", A::Ganzzahl, 0, 500, "Schritte"},
    {4, 6, "Umkehrspiel z", A::Ganzzahl, 0, 500, "Schritte"},
    {4, 7, "Umkehrspiel c", A::Ganzzahl, 0, 500, "Schritte"},
    {4, 8, "Richtungsumkehr", A::Vier_Ganzzahlen, 0, 1, ""},
    {4, 9, "Verfahrbereich von", A::Vier_Ganzzahlen, -32768, 32767, "mm"},
    {4, 10, "Verfahrbereich bis", A::Vier_Ganzzahlen, -32768, 32767, "mm"},
    {4, 11, "Parkposition", A::Vier_Ganzzahlen, -32768, 32767, "mm"},
    {4, 12, "Nullpunkt", A::Vier_Ganzzahlen, -32768, 32767, "mm"},
    {4, 13, "Sicherheitsabstand", A::Ganzzahl, 0, 1000, "mm"},
    {5, 0, "Werkzeugwechsel im Programm", A::Ganzzahl, 1, 4, "",
     {"ignorieren", "an Parkposition", "an aktueller Position", "nur Parameter übernehmen"}},
    {5, 1, "Referenzfahrt Zeitpunkt", A::Ganzzahl, 1, 3, "",
     {"nur manuell", "auch beim Einschalten", "zusätzlich vor Programmstart", ""}},
    {5, 2, "Spindelhochlauf", A::Ganzzahl, 0, 5000, "ms"},
    {5, 3, "Werkzeuganschnitt", A::Ganzzahl, 0, 5000, "ms"},
    {5, 4, "Unbekannte Programmbefehle", A::Ganzzahl, 1, 3, "", {"ignorieren", "abbrechen", "fragen", ""}},
}};

// Linear search of the table; nullopt for any pair the table lacks, such as (3, 0).
std::optional<std::size_t> Parameter_Zeile(int gruppe, int index) {
  for (std::size_t z = 0; z < Parametertabelle.size(); ++z)
    if (Parametertabelle[z].Gruppe == gruppe && Parametertabelle[z].Index == index) return z;
  return std::nullopt;
}

// ---- Bytes -------------------------------------------------------------------------------

namespace {

// Little-endian: 0x12345678 becomes {0x78, 0x56, 0x34, 0x12}; wort_von puts them back together.
Vier_Bytes bytes_von(std::uint32_t u) {
  return {static_cast<std::uint8_t>(u & 0xFF), static_cast<std::uint8_t>((u >> 8) & 0xFF),
          static_cast<std::uint8_t>((u >> 16) & 0xFF), static_cast<std::uint8_t>((u >> 24) & 0xFF)};
}

std::uint32_t wort_von(const Vier_Bytes& b) {
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

template <std::size_t N>
Vier_Bytes vier_ab(const std::array<std::uint8_t, N>& puffer, std::size_t ab) {
  return {puffer[ab], puffer[ab + 1], puffer[ab + 2], puffer[ab + 3]};
}

void setzen(NCP_Rahmen& rahmen, std::size_t ab, const Vier_Bytes& b) {
  for (std::size_t i = 0; i < 4; ++i) rahmen[ab + i] = b[i];
}

}  // namespace

// Through long long to uint32 keeps the low 32 bits in two's complement: -1 gives FF FF FF FF.
Vier_Bytes MKL(long wert) { return bytes_von(static_cast<std::uint32_t>(static_cast<long long>(wert))); }
// The float's raw IEEE 754 bits, in the same byte order.
Vier_Bytes MKS(float wert) { return bytes_von(std::bit_cast<std::uint32_t>(wert)); }
// Sign-extends through int32, so FF FF FF FF reads back as -1.
long CVL(const Vier_Bytes& bytes) { return static_cast<long>(static_cast<std::int32_t>(wort_von(bytes))); }
float CVS(const Vier_Bytes& bytes) { return std::bit_cast<float>(wort_von(bytes)); }

// The payload starts at byte 4, after the four header bytes that Leseanfrage and Schreibanfrage
// fill.
void addlong(NCP_Rahmen& rahmen, long wert) { setzen(rahmen, 4, MKL(wert)); }
void addfloat(NCP_Rahmen& rahmen, float wert) { setzen(rahmen, 4, MKS(wert)); }
void addlong4(NCP_Rahmen& rahmen, const std::array<long, 4>& werte) {
  // Four values at bytes 4, 8, 12 and 16.
  for (std::size_t i = 0; i < 4; ++i) setzen(rahmen, 4 + 4 * i, MKL(werte[i]));
}
void addstring(NCP_Rahmen& rahmen, std::string_view bytes) {
  // At most 16 bytes are copied; a shorter text leaves the following bytes as they were, which is
  // zero in a frame that starts out empty.
  for (std::size_t i = 0; i < bytes.size() && i < 16; ++i) rahmen[4 + i] = static_cast<std::uint8_t>(bytes[i]);
}

long getlong(const NCP_Antwort& antwort) { return CVL(vier_ab(antwort, 4)); }
float getfloat(const NCP_Antwort& antwort) { return CVS(vier_ab(antwort, 4)); }
std::array<long, 4> getlong4(const NCP_Antwort& antwort) {
  return {CVL(vier_ab(antwort, 4)), CVL(vier_ab(antwort, 8)), CVL(vier_ab(antwort, 12)), CVL(vier_ab(antwort, 16))};
}
std::string getstring(const NCP_Antwort& antwort) {
  std::string s;
  // Always 16 characters, zero bytes included.
  for (std::size_t i = 4; i < 20; ++i) s.push_back(static_cast<char>(antwort[i]));
  return s;
}

// Header: byte 0 is 1, byte 1 the request code 33, then group and index. Antwort_Dekodieren reads
// group and index back from bytes 2 and 3 of the reply.
NCP_Rahmen Leseanfrage(int gruppe, int index) {
  NCP_Rahmen r{};
  r[0] = 1;
  r[1] = 33;
  r[2] = static_cast<std::uint8_t>(gruppe);
  r[3] = static_cast<std::uint8_t>(index);
  return r;
}

NCP_Rahmen Schreibanfrage(int gruppe, int index) {
  NCP_Rahmen r = Leseanfrage(gruppe, index);
  // The same header with request code 17 in byte 1.
  r[1] = 17;
  return r;
}

// Byte 0 stays 0 here, unlike the parameter requests; the mode goes into byte 2.
NCP_Rahmen Moduswechsel(int modus) {
  NCP_Rahmen r{};
  r[1] = 1;
  r[2] = static_cast<std::uint8_t>(modus);
  return r;
}

std::string Real_als_Text(float wert) {
  // Non-finite values and zero both give "0".
  if (!std::isfinite(wert) || wert == 0) return "0";
  char puffer[64];
  // Fixed notation with the shortest digits that read back as the same float, then a decimal
  // comma: 2.5f gives "2,5".
  const auto e = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
  std::string s(puffer, e.ptr);
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

// ---- Values ------------------------------------------------------------------------------

namespace {

std::string ganz_text(long v) { return Zahl_als_Text(static_cast<double>(v)); }

// A whole number the way integer fields are read: Zahlwert, halves to even.
double ganz_lesen(std::string_view text) { return Runden_Gerade(Zahlwert(text)); }

// The four parts of a text split at its first three commas; none with fewer than three.
std::optional<std::array<std::string_view, 4>> vier_teile(std::string_view text) {
  std::array<std::string_view, 4> teile;
  for (std::size_t i = 0; i < 3; ++i) {
    const auto komma = text.find(',');
    if (komma == std::string_view::npos) return std::nullopt;
    // Example: "1,2,3,4,5" splits into "1", "2", "3" and "4,5"; the fourth part keeps any further
    // commas.
    teile[i] = text.substr(0, komma);
    text.remove_prefix(komma + 1);
  }
  teile[3] = text;
  return teile;
}

std::string verbinden(const std::array<std::string, 4>& texte) {
  return texte[0] + "," + texte[1] + "," + texte[2] + "," + texte[3];
}

long begrenzt(double v) {
  constexpr double unten = std::numeric_limits<std::int32_t>::min();
  constexpr double oben = std::numeric_limits<std::int32_t>::max();
  // Clamps into the int32 range. Written as !(v >= unten) so that NaN also ends at the lower
  // bound.
  if (!(v >= unten)) return static_cast<long>(unten);
  if (v > oben) return static_cast<long>(oben);
  return static_cast<long>(v);
}

// mm/s to mm/min, cut down to a whole number.
long pro_minute(double mm_pro_s) { return begrenzt(std::floor(mm_pro_s * 60)); }

void spiel_mm_neu(Einstellungen& e) {
  // Recomputes Spiel_mm from SpielSteps through mm_Achse; needed after either the backlash or the
  // resolution changes.
  for (const Achse a : {X, Y, Z}) e.Spiel_mm[a] = mm_Achse(e, a, static_cast<double>(e.SpielSteps[a]));
}

std::optional<double> real_lesen(const std::string& text) { return Zahl_Lesen(text); }

}  // namespace

// Writes only the payload; a false return for a bad text leaves the frame untouched in every kind.
// The range check comes after rounding.
bool Wert_Kodieren(const Parameterfelder& f, std::size_t zeile, const std::string& text, NCP_Rahmen& rahmen) {
  const Parameterdef& d = Parametertabelle[zeile];
  switch (d.Art) {
    case A::Ganzzahl: {
      const double v = ganz_lesen(text);
      if (v < d.Von || v > d.Bis) return false;
      addlong(rahmen, static_cast<long>(v));
      return true;
    }
    case A::Real: {
      const auto v = real_lesen(text);
      // The negated form also rejects NaN.
      if (!v || !(*v >= d.Von && *v <= d.Bis)) return false;
      addfloat(rahmen, static_cast<float>(*v));
      return true;
    }
    case A::Vier_Ganzzahlen: {
      const auto teile = vier_teile(text);
      if (!teile) return false;
      std::array<long, 4> werte{};
      for (std::size_t i = 0; i < 4; ++i) {
        const double v = ganz_lesen((*teile)[i]);
        // A single part out of range rejects the whole field.
        if (v < d.Von || v > d.Bis) return false;
        werte[i] = static_cast<long>(v);
      }
      addlong4(rahmen, werte);
      return true;
    }
    case A::Reihenfolge: {
      // Position p = 1 .. 4: every axis with order number p, in the order X, Y, Z, C.
      std::string flaggen, codes;
      // Example: order numbers X 2, Y 3, Z 1, C 4 with X negative give codes 2, 0, 1, 3 and flags
      // 0, 1, 0, 0. An axis whose number is not 1 .. 4 is left out.
      for (int p = 1; p <= 4; ++p)
        for (std::size_t a = 0; a < 4; ++a)
          if (ganz_lesen(f.Reihenfolge[a]) == p) {
            flaggen.push_back(f.Negativ[a] ? '\1' : '\0');
            codes.push_back(static_cast<char>(a));
          }
      // Padding the flags to four keeps the codes starting at byte 8, where Antwort_Dekodieren
      // reads them.
      flaggen.resize(4, '\0');
      addstring(rahmen, flaggen + codes);
      return true;
    }
  }
  return false;
}

// Same walk as in Wert_Kodieren; the example above gives "+z,-x,+y,+c".
std::string Reihenfolge_Zusammenfassen(const Parameterfelder& f) {
  constexpr std::array<char, 4> kAchse{'x', 'y', 'z', 'c'};
  std::string s;
  for (int p = 1; p <= 4; ++p)
    for (std::size_t a = 0; a < 4; ++a)
      if (ganz_lesen(f.Reihenfolge[a]) == p) {
        if (!s.empty()) s += ',';
        s += f.Negativ[a] ? '-' : '+';
        s += kAchse[a];
      }
  return s;
}

bool Antwort_Dekodieren(Kern& k, Parameterzustand& p, const NCP_Antwort& antwort) {
  const auto zeile = Parameter_Zeile(antwort[2], antwort[3]);
  // A group and index pair not in the table returns false with the fields unchanged and no field
  // shown.
  if (!zeile) return false;
  const Parameterdef& d = Parametertabelle[*zeile];
  Parameterfelder& f = p.Felder;
  switch (d.Art) {
    case A::Ganzzahl:
      f.Text[*zeile] = ganz_text(getlong(antwort));
      break;
    case A::Real:
      f.Text[*zeile] = Real_als_Text(getfloat(antwort));
      break;
    case A::Vier_Ganzzahlen: {
      const auto werte = getlong4(antwort);
      std::array<std::string, 4> texte;
      for (std::size_t a = 0; a < 4; ++a) texte[a] = ganz_text(werte[a]);
      f.Text[*zeile] = verbinden(texte);
      // Index 8 sets a reversal flag only for the value 1. Indices 9 .. 12 go to Vierfelder 0 ..
      // 3.
      if (d.Index == 8) {
        for (std::size_t a = 0; a < 4; ++a) f.Richtungsumkehr[a] = werte[a] == 1;
      } else {
        f.Vierfelder[static_cast<std::size_t>(d.Index - 9)] = texte;
      }
      // Every four-integer reply overwrites R_Parameter, so it holds the texts of whichever reply
      // came last.
      for (std::size_t a = 0; a < 4; ++a) k.Einst.R_Parameter[a] = texte[a];
      // Uses the texts of rows 9 and 10 as they stand, so those replies need to have come in
      // first.
      if (d.Index == 12) Arbeitsbereich_Uebernehmen(k, f);
      break;
    }
    case A::Reihenfolge:
      // Position i holds the code of the i-th axis approached and its direction flag.
      for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t achse = antwort[8 + i];
        // Codes above 3 are skipped; that axis keeps its previous number and flag.
        if (achse > 3) continue;
        f.Reihenfolge[achse] = ganz_text(static_cast<long>(i + 1));
        f.Negativ[achse] = (antwort[4 + i] & 1) != 0;
      }
      f.Reihenfolge_Text = Reihenfolge_Zusammenfassen(f);
      break;
  }
  // p.Anzeige must be set before any reply is decoded.
  p.Anzeige->Feld_Zeigen(*zeile);
  return true;
}

// Stores the text unchecked; it is checked only when Wert_Kodieren encodes it.
void Feld_Aendern(Parameterzustand& p, std::size_t zeile, const std::string& text) { p.Felder.Text[zeile] = text; }

void Option_Waehlen(Parameterzustand& p, std::size_t zeile, int nummer) {
  p.Felder.Text[zeile] = ganz_text(nummer);
}

void Vierfeld_Aendern(Kern& k, Parameterzustand& p, int index, std::size_t achse, const std::string& text) {
  // Only indices 9 .. 12 and axes 0 .. 3. For these, Parameter_Zeile(4, index) is always found, so
  // the dereference holds.
  if (index < 9 || index > 12 || achse > 3) return;
  auto& felder = p.Felder.Vierfelder[static_cast<std::size_t>(index - 9)];
  felder[achse] = text;
  p.Felder.Text[*Parameter_Zeile(4, index)] = verbinden(felder);
  if (index == 12) Arbeitsbereich_Uebernehmen(k, p.Felder);
}

void Richtungsumkehr_Aendern(Parameterzustand& p, std::size_t achse, bool an) {
  if (achse < 4) p.Felder.Richtungsumkehr[achse] = an;
}

void Reihenfolge_Aendern(Parameterzustand& p, std::size_t achse, const std::string& nummer, bool negativ) {
  if (achse > 3) return;
  p.Felder.Reihenfolge[achse] = nummer;
  p.Felder.Negativ[achse] = negativ;
  // The summary is rebuilt after every change.
  p.Felder.Reihenfolge_Text = Reihenfolge_Zusammenfassen(p.Felder);
}

// ---- Take-over into the machine settings -------------------------------------------------

namespace {

// The smallest values the machine settings accept (what the settings dialog holds to): speeds
// of at least 1 mm/min, at least one step per revolution, a travel of at least 1 mm, no
// negative backlash; and at most what the settings file keeps (32-bit integers).
constexpr double kGanz32_Max = std::numeric_limits<std::int32_t>::max();

// The values of the controller that the take-over refused, one line each.
class Ablehnungen {
 public:
  // Takes a value for the settings when both the controller's value lies in its parameter's
  // range and the settings value lies in min .. kGanz32_Max; otherwise notes why.
  bool Pruefen(std::size_t zeile, const std::string& text, double wert, double einstellung, double min,
               std::string_view ziel, std::string_view einheit) {
    const Parameterdef& d = Parametertabelle[zeile];
    // First check: the controller's own value against its row's range.
    if (wert < d.Von || wert > d.Bis) {
      zeilen_.push_back("„" + std::string(d.Name) + "“ = " + text + ": außerhalb " + Zahl_als_Text(d.Von) + " bis " +
                        Zahl_als_Text(d.Bis) + " " + std::string(d.Einheit));
      return false;
    }
    // Second check: the value converted for the settings against min .. kGanz32_Max.
    if (einstellung < min || einstellung > kGanz32_Max) {
      zeilen_.push_back("„" + std::string(d.Name) + "“ = " + text + " ergäbe " + Zahl_als_Text(einstellung) + " " +
                        std::string(einheit) + " für „" + std::string(ziel) + "“ (möglich ab " + Zahl_als_Text(min) +
                        ")");
      return false;
    }
    return true;
  }
  void Notieren(std::string zeile) { zeilen_.push_back(std::move(zeile)); }
  // One message for all refused values.
  void Melden(Kern& k) const {
    if (zeilen_.empty()) return;
    std::string text = "Diese Werte der Steuerung wurden nicht in die Maschinendaten übernommen:";
    // "\r" separates the lines of the message.
    for (const std::string& z : zeilen_) text += "\r" + z;
    text += "\rDie bisherigen Einstellungen bleiben; bitte die Werte an der Steuerung prüfen.";
    k.Ob.Meldung(text, "NC Pilot", Symbol::Warnung, Knoepfe::OK);
  }

 private:
  std::vector<std::string> zeilen_;
};

void arbeitsbereich(Kern& k, const Parameterfelder& f, Ablehnungen* ablehnungen) {
  const auto von = vier_teile(f.Text[*Parameter_Zeile(4, 9)]);
  const auto bis = vier_teile(f.Text[*Parameter_Zeile(4, 10)]);
  if (!von || !bis) return;
  static constexpr const char* kAchsen[] = {"X", "Y", "Z"};
  for (const Achse a : {X, Y, Z}) {
    // Travel is |von − bis| per axis: von -10 and bis 290 give 300. Outside 1 .. kGanz32_Max the
    // old value stays; it is noted only when ablehnungen is given. The C part is not used.
    const double weg = std::fabs(ganz_lesen((*von)[a]) - ganz_lesen((*bis)[a]));
    if (weg >= 1 && weg <= kGanz32_Max) {
      k.Einst.Arbeitsbereich[a] = static_cast<long>(weg);
    } else if (ablehnungen != nullptr) {
      ablehnungen->Notieren("„Verfahrbereich von“ und „bis“ " + std::string(kAchsen[a]) + " ergäben " +
                            Zahl_als_Text(weg) + " mm Verfahrweg (möglich ab 1)");
    }
  }
}

// One parameter's share of the take-over; false when it was refused.
bool anteil_uebernehmen(Kern& k, std::size_t zeile, const std::string& text, Ablehnungen& ab) {
  Einstellungen& e = k.Einst;
  const Parameterdef& d = Parametertabelle[zeile];
  // Group 1, indices 0, 2, 3 and 4 (index 1 is not taken). 0,5 mm/s gives 30 mm/min; 0,01 floors
  // to 0 and is refused by the minimum of 1.
  if (d.Gruppe == 1 && d.Index <= 4 && d.Index != 1) {
    const auto v = real_lesen(text);
    if (!v) return false;
    const long mm_min = pro_minute(*v);
    static constexpr const char* kZiel[] = {"mm/min minimal X Y", "", "mm/min maximal X Y", "Manuell verfahren Z",
                                            "Manuell verfahren XY"};
    if (!ab.Pruefen(zeile, text, *v, static_cast<double>(mm_min), 1, kZiel[d.Index], "mm/min")) return false;
    if (d.Index == 0) e.Grundgeschwindigkeit_XY = mm_min;
    if (d.Index == 2) e.Eilgang_XY = mm_min;
    if (d.Index == 3) e.Manuell_Z = static_cast<double>(mm_min);
    if (d.Index == 4) e.Manuell_XY = static_cast<double>(mm_min);
    return true;
  }
  if (d.Gruppe == 4 && d.Index <= 2) {
    const auto v = real_lesen(text);
    if (!v) return false;
    const auto a = static_cast<std::size_t>(d.Index);
    // Resolution is rounded half to even: 80,5 gives 80. Spindelsteigung is set to 1 and the
    // rounded value becomes Schritte_pro_Umdrehung.
    const double schritte = Runden_Gerade(*v);
    if (!ab.Pruefen(zeile, text, *v, schritte, 1, "Schritte pro Umdrehung", "Schritte")) return false;
    e.Spindelsteigung[a] = 1;
    e.Schritte_pro_Umdrehung[a] = static_cast<long>(schritte);
    spiel_mm_neu(e);
    return true;
  }
  // Backlash of X, Y and Z only (indices 4 .. 6); C at index 7 is not taken.
  if (d.Gruppe == 4 && d.Index >= 4 && d.Index <= 6) {
    const double v = ganz_lesen(text);
    if (!ab.Pruefen(zeile, text, v, v, 0, "Spiel", "Schritte")) return false;
    e.SpielSteps[static_cast<std::size_t>(d.Index - 4)] = static_cast<long>(v);
    spiel_mm_neu(e);
    return true;
  }
  // Every other row has no share in the settings.
  return false;
}

}  // namespace

void Arbeitsbereich_Uebernehmen(Kern& k, const Parameterfelder& f) { arbeitsbereich(k, f, nullptr); }

// Working area first, then the speeds, then resolution and backlash; every refusal is gathered
// into one message at the end.
void Uebernahme_nach_Lesen(Kern& k, const Parameterfelder& f) {
  Ablehnungen ab;
  arbeitsbereich(k, f, &ab);
  for (const int index : {0, 2, 3, 4}) {
    const std::size_t z = *Parameter_Zeile(1, index);
    anteil_uebernehmen(k, z, f.Text[z], ab);
  }
  for (const int index : {0, 1, 2, 4, 5, 6}) {
    const std::size_t z = *Parameter_Zeile(4, index);
    anteil_uebernehmen(k, z, f.Text[z], ab);
  }
  ab.Melden(k);
}

void Uebernahme_vor_Senden(Kern& k, std::size_t zeile, const std::string& text) {
  // Only a value the controller takes goes into the settings as well, and only when the
  // settings can work with it.
  NCP_Rahmen probe{};
  // An empty Parameterfelder is enough here, since only the Reihenfolge kind reads the fields and
  // it has no share in the take-over. The probe frame is discarded.
  if (!Wert_Kodieren(Parameterfelder{}, zeile, text, probe)) return;
  Ablehnungen ab;
  anteil_uebernehmen(k, zeile, text, ab);
  ab.Melden(k);
}

}  // namespace nczam

// The field rules of the milling window: what a field's text becomes when it is left or changed, and what is stored.
#include "milling/Fraesfelder.h"

#include <cmath>

#include "core/Zahlentext.h"

namespace nczam {

namespace {

// The text's number (German form), 0 when it is none.
double zahl(const std::string& text) { return Zahl_Lesen(text).value_or(0); }

// Cuts toward zero before formatting, so 7,9 gives 7 and -2,5 gives -2.
std::string ganzzahl_text(double v) { return Zahl_als_Text(std::trunc(v)); }

}  // namespace

std::string Objektfeld_Verlassen(Fraeszustand& f, bool bis, const std::string& text) {
  // The number is read from t, so an empty field stores 0. A text that is no number also stores 0,
  // but it is returned unchanged.
  const std::string t = text.empty() ? "0" : text;
  (bis ? f.Fraesen_bis : f.Fraesen_ab) = zahl(t);
  return t;
}

std::string Wechselhoehe_Verlassen(Kern& k, const std::string& text) {
  // The stored value is read back from the shown integer text, so field and setting agree: "12,7"
  // shows as 12 and stores 12.
  const std::string t = ganzzahl_text(text.empty() ? 5 : zahl(text));
  k.Einst.Werkzeugwechselhoehe = zahl(t);
  return t;
}

std::string Referenzfeld_Verlassen(Kern& k, const std::string& text) {
  const std::string t = ganzzahl_text(text.empty() ? 50 : zahl(text));
  k.Einst.Referenz_nach_Objekten = zahl(t);
  return t;
}

std::string Winkel_Verlassen(Fraeszustand& f, const std::string& text) {
  double w = text.empty() ? 15 : zahl(text);
  // The angle is capped only from above: 60 becomes 45, while other values are stored as read.
  if (w > 45) w = 45;
  f.Winkel = w;
  return Zahl_als_Text(w);
}

void Pause_Geaendert(Kern& k, int welche, const std::string& text) {
  // An empty text or an index other than 0 or 1 leaves the stored pause as it was.
  if (text.empty() || (welche != 0 && welche != 1)) return;
  k.Einst.Z_Pause[static_cast<size_t>(welche)] = Ganzzahl_Abschneiden(zahl(text));
}

// The field is in mm and the setting in µm: "1,5" stores 1500. An unreadable text stores 0.
void Anlaufweg_Verlassen(Kern& k, const std::string& text) { k.Einst.Anlaufweg = zahl(text) * 1000.0; }

std::string Wechselhoehe_Text(const Kern& k) { return Zahl_als_Text(k.Einst.Werkzeugwechselhoehe); }
std::string Referenz_Text(const Kern& k) { return Zahl_als_Text(k.Einst.Referenz_nach_Objekten); }
// This is the reverse of Anlaufweg_Verlassen: 1500 µm shows as 1,5.
std::string Anlaufweg_Text(const Kern& k) { return Zahl_als_Text(k.Einst.Anlaufweg / 1000.0); }

std::string G54_Text(const Kern& k) {
  const Punkttabelle& t = k.Tabelle;
  // Row 1's positions are stored in µm and shown in mm. A missing cell shows 0.
  return "Fräse auf G54 (  R1=" + Zahl_als_Text(t.Zahl_Lesen(1, XPos).value_or(0) / 1000.0) +
         " R2=" + Zahl_als_Text(t.Zahl_Lesen(1, YPos).value_or(0) / 1000.0) +
         " R3=" + Zahl_als_Text(t.Zahl_Lesen(1, ZPos).value_or(0) / 1000.0) + " )verfahren";
}

}  // namespace nczam

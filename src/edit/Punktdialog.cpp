// The point dialog "Punkt verschieben" without its window: field filling, empty fields, and moving the current point.
#include "edit/Punktdialog.h"

#include <array>
#include <cmath>

#include "core/Zahlentext.h"

namespace nczam {

namespace {

// A cell read with Zahl_Lesen; a text that is no number counts as 0.
double zelle(const Punkttabelle& t, long zeile, int spalte) { return t.Zahl_Lesen(zeile, spalte).value_or(0); }

// The absolute value of a coordinate: X and Y from the material zero of the start row, Z the
// depth as it stands (the start row's Z is the machine's zero, not part of a depth).
double absolut(const Kern& k, int spalte) {
  const Punkttabelle& t = k.Tabelle;
  const double wert = zelle(t, t.AktuelleZeile, spalte) / 1000;
  return spalte == ZPos ? wert : wert + zelle(t, 1, spalte) / 1000;
}

constexpr std::array<int, 3> kSpalten = {XPos, YPos, ZPos};
constexpr std::array<const char*, 3> kNamen = {"X", "Y", "Z"};

}  // namespace

bool Punktdialog_Moeglich(const Kern& k) {
  const Punkttabelle& t = k.Tabelle;
  return t.Zeilenanzahl() >= 2 && t.AktuelleZeile >= 2 && t.AktuelleZeile <= t.Zeilenanzahl() - 1;
}

Punktfelder Punktfelder_Fuellen(Kern& k, bool relativ) {
  k.Einst.Punktmodus_Relativ = relativ ? 1 : 0;
  Punktfelder f;
  std::array<std::string*, 3> felder = {&f.X, &f.Y, &f.Z};
  std::array<std::string*, 3> labels = {&f.Label_X, &f.Label_Y, &f.Label_Z};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string wert = Zahl_als_Text(absolut(k, kSpalten[i]));
    *felder[i] = relativ ? "0" : wert;
    *labels[i] = std::string(kNamen[i]) + ": " + wert;
  }
  return f;
}

std::string Leeres_Punktfeld(const Kern& k, bool relativ, int spalte) {
  return relativ ? "0" : Zahl_als_Text(absolut(k, spalte));
}

std::optional<std::string> Punkt_Uebernehmen(Kern& k, bool relativ, const std::string& x, const std::string& y,
                                             const std::string& z) {
  if (!Punktdialog_Moeglich(k)) return std::nullopt;
  Punkttabelle& t = k.Tabelle;
  const long r = t.AktuelleZeile;
  const std::array<const std::string*, 3> texte = {&x, &y, &z};
  std::array<double, 3> werte{};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string text = texte[i]->empty() ? Leeres_Punktfeld(k, relativ, kSpalten[i]) : *texte[i];
    const std::optional<double> w = Zahl_Lesen(text);
    if (!w || !std::isfinite(*w)) return "Der Wert für " + std::string(kNamen[i]) + " ist keine Zahl: \"" + text + "\"";
    werte[i] = *w;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const int s = kSpalten[i];
    double neu = 0;
    if (relativ)
      neu = zelle(t, r, s) + werte[i] * 1000;
    else if (s == ZPos)
      neu = werte[i] * 1000;
    else
      neu = (werte[i] - zelle(t, 1, s) / 1000) * 1000;
    t.Zelle_Setzen_Zahl(r, s, std::floor(neu));
  }
  return std::nullopt;
}

}  // namespace nczam

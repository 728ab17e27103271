// The check after the contour offset: corrected paths that cross themselves, run backwards or
// turn back, and arcs the tool is too wide for; arcs are seen as arcs.
#include "prep/Konturpruefung.h"

#include <algorithm>
#include <cmath>

#include "core/Zahlentext.h"
#include "prep/Konturen_Berechnen.h"

namespace nczam {

namespace {

double zahl(const Punkttabelle& t, long zeile, int spalte) {
  const auto v = t.Zahl_Lesen(zeile, spalte);
  return v && std::isfinite(*v) ? *v : 0.0;
}

struct Vektor {
  double X = 0;
  double Y = 0;
};
Vektor minus(Konturpunkt a, Konturpunkt b) { return {a.X - b.X, a.Y - b.Y}; }
double kreuz(Vektor a, Vektor b) { return a.X * b.Y - a.Y * b.X; }
double skalar(Vektor a, Vektor b) { return a.X * b.X + a.Y * b.Y; }
double abstand(Konturpunkt a, Konturpunkt b) { return std::hypot(a.X - b.X, a.Y - b.Y); }
bool gleich(Konturpunkt a, Konturpunkt b) { return a.X == b.X && a.Y == b.Y; }

// Segments a1-a2 and b1-b2 cross, or overlap along a common line; touching ends do not count.
bool kreuzen(Konturpunkt a1, Konturpunkt a2, Konturpunkt b1, Konturpunkt b2) {
  const double o1 = kreuz(minus(a2, a1), minus(b1, a1));
  const double o2 = kreuz(minus(a2, a1), minus(b2, a1));
  const double o3 = kreuz(minus(b2, b1), minus(a1, b1));
  const double o4 = kreuz(minus(b2, b1), minus(a2, b1));
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  if (o1 != 0 || o2 != 0) return false;
  // On one line: overlap of positive length along the segment's longer axis.
  const bool in_x = std::fabs(a2.X - a1.X) >= std::fabs(a2.Y - a1.Y);
  const auto lo = [in_x](Konturpunkt p, Konturpunkt q) { return in_x ? std::min(p.X, q.X) : std::min(p.Y, q.Y); };
  const auto hi = [in_x](Konturpunkt p, Konturpunkt q) { return in_x ? std::max(p.X, q.X) : std::max(p.Y, q.Y); };
  return std::min(hi(a1, a2), hi(b1, b2)) > std::max(lo(a1, a2), lo(b1, b2));
}

// Pairs of segments compared per object at most: a pathological object is left unchecked
// rather than holding the program up.
constexpr long kHoechstens_Paare = 20'000'000;

// Segments j (1..n) of the corrected path, from K[j-1] to K[j]: does any cross a segment that
// is not its neighbour? A sweep over the segments ordered by their smallest X.
bool kreuzt_sich(const std::vector<Konturpunkt>& k, long n, bool geschlossen) {
  std::vector<long> reihe;
  for (long j = 1; j <= n; ++j)
    if (!gleich(k[static_cast<std::size_t>(j - 1)], k[static_cast<std::size_t>(j)])) reihe.push_back(j);
  const auto a = [&k](long j) { return k[static_cast<std::size_t>(j - 1)]; };
  const auto b = [&k](long j) { return k[static_cast<std::size_t>(j)]; };
  const auto min_x = [&](long j) { return std::min(a(j).X, b(j).X); };
  const auto max_x = [&](long j) { return std::max(a(j).X, b(j).X); };
  std::sort(reihe.begin(), reihe.end(), [&](long u, long v) { return min_x(u) < min_x(v); });
  std::vector<long> aktiv;
  long paare = 0;
  for (long j : reihe) {
    std::erase_if(aktiv, [&](long u) { return max_x(u) < min_x(j); });
    for (long u : aktiv) {
      const long d = std::labs(u - j);
      if (d == 1 || (geschlossen && d == n - 1)) continue;
      if (++paare > kHoechstens_Paare) return false;
      const double y_lo = std::max(std::min(a(u).Y, b(u).Y), std::min(a(j).Y, b(j).Y));
      const double y_hi = std::min(std::max(a(u).Y, b(u).Y), std::max(a(j).Y, b(j).Y));
      if (y_lo > y_hi) continue;
      if (kreuzen(a(u), b(u), a(j), b(j))) return true;
    }
    aktiv.push_back(j);
  }
  return false;
}

const double kVollkreis = 8.0 * std::atan(1.0);

// An arc row of the object: its centre and sense; none for a straight row or an arc with an end
// at its centre.
struct Bogen {
  bool Ist = false;
  Konturpunkt M;
  bool Gegen = false;
};

// The angle swept from a to e about m in the arc's sense, in [0, 2 pi).
double ueberstrichen(Konturpunkt a, Konturpunkt e, Konturpunkt m, bool gegen) {
  double w = std::atan2(e.Y - m.Y, e.X - m.X) - std::atan2(a.Y - m.Y, a.X - m.X);
  if (!gegen) w = -w;
  w = std::fmod(w, kVollkreis);
  return w < 0 ? w + kVollkreis : w;
}

// Direction of travel at the start (or end) of segment j: the chord of a straight row, the
// tangent of an arc.
Vektor richtung(const std::vector<Konturpunkt>& p, const std::vector<Bogen>& b, long j, bool am_ende) {
  const Bogen& g = b[static_cast<std::size_t>(j)];
  if (!g.Ist) return minus(p[static_cast<std::size_t>(j)], p[static_cast<std::size_t>(j - 1)]);
  const Vektor radial = minus(p[static_cast<std::size_t>(am_ende ? j : j - 1)], g.M);
  return g.Gegen ? Vektor{-radial.Y, radial.X} : Vektor{radial.Y, -radial.X};
}

// Directions that are exactly opposite (for arcs: within rounding).
bool gegenlaeufig(Vektor a, Vektor b, bool bogen) {
  const double k = kreuz(a, b), s = skalar(a, b);
  if (!bogen) return k == 0 && s < 0;
  return s < 0 && std::fabs(k) <= 1e-9 * std::hypot(a.X, a.Y) * std::hypot(b.X, b.Y);
}

bool objekt_fehlerhaft(const Punkttabelle& t, long f, long l) {
  const long n = l - f;
  if (n < 1) return false;
  std::vector<Konturpunkt> p, k;
  std::vector<Bogen> b(static_cast<std::size_t>(n + 1));
  for (long r = f; r <= l; ++r) {
    p.push_back({zahl(t, r, XPos), zahl(t, r, YPos)});
    k.push_back({zahl(t, r, XKorektur), zahl(t, r, YKorektur)});
  }
  const auto P = [&p](long i) { return p[static_cast<std::size_t>(i)]; };
  const auto K = [&k](long i) { return k[static_cast<std::size_t>(i)]; };
  const bool geschlossen = gleich(P(0), P(n));
  const double radius = zahl(t, f, Durchmesser) / 2;
  const bool links = std::floor(zahl(t, f, Korektur)) == 2;
  // Arcs: the tool wider than an inner arc, or corrected ends that are not on one circle.
  for (long j = 1; j <= n; ++j) {
    const bool gegen = t.Zelle_Ist(f + j, Pen, "G03");
    if (!gegen && !t.Zelle_Ist(f + j, Pen, "G02")) continue;
    const Konturpunkt m{zahl(t, f + j, I), zahl(t, f + j, J)};
    const double ra = abstand(P(j - 1), m), re = abstand(P(j), m);
    if (ra == 0 || re == 0) continue;
    b[static_cast<std::size_t>(j)] = {true, m, gegen};
    if (gegen == links && (ra + re) / 2 <= radius) return true;
    if (std::fabs(abstand(K(j - 1), m) - abstand(K(j), m)) > 1.5) return true;
  }
  const auto B = [&b](long j) { return b[static_cast<std::size_t>(j)]; };
  // A segment run backwards (an arc whose corrected ends passed each other), and a path that
  // turns back by 180 degrees.
  const auto leer = [&](long j) { return !B(j).Ist && gleich(P(j - 1), P(j)); };
  long vorige = 0;
  long erste = 0;
  for (long j = 1; j <= n; ++j) {
    if (leer(j)) continue;
    if (B(j).Ist) {
      const bool voll = gleich(P(j - 1), P(j));
      const double roh = voll ? kVollkreis : ueberstrichen(P(j - 1), P(j), B(j).M, B(j).Gegen);
      const double neu = ueberstrichen(K(j - 1), K(j), B(j).M, B(j).Gegen);
      if (!voll && std::fabs(neu - roh) > kVollkreis / 2) return true;
    } else {
      const Vektor roh = minus(P(j), P(j - 1));
      if (skalar(minus(K(j), K(j - 1)), roh) < 0) return true;
      // Both corrected ends R beside the line on the tool's side: a line tilted towards an arc
      // whose offset it cannot meet would cut into the part.
      const double laenge = std::hypot(roh.X, roh.Y), seite = links ? radius : -radius;
      for (const long i : {j - 1, j})
        if (std::fabs(kreuz(roh, minus(K(i), P(j - 1))) / laenge - seite) > 2.0) return true;
    }
    if (vorige != 0 && gegenlaeufig(richtung(p, b, vorige, true), richtung(p, b, j, false), B(vorige).Ist || B(j).Ist))
      return true;
    if (erste == 0) erste = j;
    vorige = j;
  }
  if (geschlossen && erste != 0 && vorige != erste &&
      gegenlaeufig(richtung(p, b, vorige, true), richtung(p, b, erste, false), B(vorige).Ist || B(erste).Ist))
    return true;
  // The corrected path with its arcs as arcs (in steps of at most 5 degrees) crossing itself.
  std::vector<Konturpunkt> bahn{K(0)};
  for (long j = 1; j <= n; ++j) {
    if (B(j).Ist) {
      const Konturpunkt m = B(j).M;
      const double rho = (abstand(K(j - 1), m) + abstand(K(j), m)) / 2;
      double w = ueberstrichen(K(j - 1), K(j), m, B(j).Gegen);
      if (gleich(P(j - 1), P(j)) && w < kVollkreis / 2) w += kVollkreis;
      const int stuecke = std::clamp(static_cast<int>(std::ceil(w / (kVollkreis / 72))), 1, 72);
      const double a0 = std::atan2(K(j - 1).Y - m.Y, K(j - 1).X - m.X), sinn = B(j).Gegen ? 1 : -1;
      for (int i = 1; i < stuecke; ++i) {
        const double a = a0 + sinn * w * i / stuecke;
        bahn.push_back({m.X + rho * std::cos(a), m.Y + rho * std::sin(a)});
      }
    }
    bahn.push_back(K(j));
  }
  return kreuzt_sich(bahn, static_cast<long>(bahn.size()) - 1, geschlossen);
}

}  // namespace

std::vector<long> Konturen_Pruefen(const Punkttabelle& t) {
  std::vector<long> objekte;
  const long n = t.Zeilenanzahl();
  for (long f = 2; f <= n - 1;) {
    if (!t.Zelle_Ist(f, Pen, "G00")) {
      ++f;
      continue;
    }
    long l = f;
    while (l + 1 <= n - 1 && !t.Zelle_Ist(l + 1, Pen, "G00")) ++l;
    const double c = zahl(t, f, Korektur);
    if (c >= 1 && c < 3 && objekt_fehlerhaft(t, f, l)) objekte.push_back(Ganzzahl_Abschneiden(t.Zahlwert(f, NR)));
    f = l + 1;
  }
  std::sort(objekte.begin(), objekte.end());
  objekte.erase(std::unique(objekte.begin(), objekte.end()), objekte.end());
  return objekte;
}

std::string Konturwarnung_Text(const std::vector<long>& objekte, std::size_t hoechstens) {
  if (objekte.empty()) return {};
  std::string text =
      "Die Fräserbahn folgender Objekte schneidet sich selbst oder kehrt um (Innenecke, Spalt oder "
      "Tasche enger als der Fräser):\r";
  for (std::size_t i = 0; i < objekte.size() && i < hoechstens; ++i) {
    if (i > 0) text += ", ";
    text += Zahl_als_Text(static_cast<double>(objekte[i]));
  }
  if (objekte.size() > hoechstens)
    text += " ... (insgesamt " + Zahl_als_Text(static_cast<double>(objekte.size())) + " Objekte)";
  return text;
}

void Konturen_berechnen_und_pruefen(Kern& k) {
  Konturen_alle_berechnen(k);
  const std::string warnung = Konturwarnung_Text(Konturen_Pruefen(k.Tabelle));
  if (!warnung.empty()) k.Ob.Meldung(warnung, "Fräser zu groß", Symbol::Warnung, Knoepfe::OK);
}

bool Fraeser_Pruefen(Kern& k, Fraeserpruefung art, double von, double bis) {
  // 1. The objects of the run that the check names.
  const double erstes = Runden_Gerade(von), letztes = Runden_Gerade(bis);
  std::vector<long> objekte;
  for (const long nr : Konturen_Pruefen(k.Tabelle))
    if ((erstes < 1 || static_cast<double>(nr) >= erstes) && (letztes < 1 || static_cast<double>(nr) <= letztes))
      objekte.push_back(nr);
  if (objekte.empty()) return true;
  // 2. One message naming them.
  constexpr std::size_t kHoechstens = 60;
  std::string text = objekte.size() == 1 ? "Fräser zu groß für Objekt " : "Fräser zu groß für Objekte ";
  for (std::size_t i = 0; i < objekte.size() && i < kHoechstens; ++i) {
    if (i > 0) text += ", ";
    text += Zahl_als_Text(static_cast<double>(objekte[i]));
  }
  if (objekte.size() > kHoechstens)
    text += " ... (insgesamt " + Zahl_als_Text(static_cast<double>(objekte.size())) + " Objekte)";
  text += ": die Fräserbahn schneidet sich selbst, kehrt um oder schneidet ins Teil (Innenecke, Spalt oder Tasche "
          "enger als der Fräser).";
  // 3. Asked, refused or warned.
  switch (art) {
    case Fraeserpruefung::Fragen:
      return k.Ob.Meldung(text + "\r\rTrotzdem fräsen?", "Fräser zu groß", Symbol::Frage, Knoepfe::JaNein) ==
             Antwort::Ja;
    case Fraeserpruefung::Ablehnen:
      k.Ob.Meldung(text, "Fehler", Symbol::Fehler, Knoepfe::OK);
      return false;
    case Fraeserpruefung::Warnen:
      k.Ob.Meldung(text + "\rEs wird trotzdem gefräst.", "Fräser zu groß", Symbol::Warnung, Knoepfe::OK);
      return true;
  }
  return false;
}

}  // namespace nczam

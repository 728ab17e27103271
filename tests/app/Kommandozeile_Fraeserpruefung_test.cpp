// nc-zam-cli fraesen and gcode before they cut or write: a tool too big for an object refuses the
// job (exit code 1, the objects named) unless --trotzdem; a D-shaped part cut outside with a 6 mm
// tool on the simulated machine runs within one step of the exact offset.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Testumgebung.h"
#include "app/Kommandozeile.h"
#include "app/Programm.h"
#include "jobfile/Jobdatei.h"
#include "milling/Fraesen_Konsole.h"
#include "settings/Einstellungsdatei.h"

namespace nczam {
namespace {

constexpr double kMitteX = 20000, kMitteY = 10000, kRadius = 10000;

// A D of a chord (y = 10 mm, x 10 to 30 mm) and a half circle above it, counter-clockwise, the
// half circle in arc rows of `schritte` parts; 1 mm deep, tool diameter and side as given.
void D_Auftrag(Punkttabelle& t, double durchmesser, int korrektur, int schritte) {
  t.Punkttabelle_Leeren();
  auto zeile = [&t, durchmesser, korrektur](const char* pen, double x, double y) {
    const long r = t.Zeile_Anhaengen();
    for (int s = Farbe; s <= R; ++s) t.Zelle_Setzen_Zahl(r, s, 0);
    t.Zelle_Setzen(r, Pen, pen);
    if (pen[0] == '%' || pen[0] == 'M') return r;
    t.Zelle_Setzen_Zahl(r, Farbe, 1);
    t.Zelle_Setzen_Zahl(r, XPos, x);
    t.Zelle_Setzen_Zahl(r, YPos, y);
    t.Zelle_Setzen_Zahl(r, ZPos, 1000);
    t.Zelle_Setzen_Zahl(r, XYmin, 600);
    t.Zelle_Setzen_Zahl(r, Zmin, 300);
    t.Zelle_Setzen_Zahl(r, Z_Max_Zu, 1000);
    t.Zelle_Setzen(r, Werkzeug_Art, "1 Fräser");
    t.Zelle_Setzen_Zahl(r, Durchmesser, durchmesser);
    t.Zelle_Setzen_Zahl(r, Korektur, korrektur);
    return r;
  };
  zeile("%100", 0, 0);
  zeile("G00", kMitteX + kRadius, kMitteY);
  for (int i = 1; i <= schritte; ++i) {
    const double w = std::acos(-1.0) * i / schritte;
    const double x = i == schritte ? kMitteX - kRadius : std::round(kMitteX + kRadius * std::cos(w));
    const double y = i == schritte ? kMitteY : std::round(kMitteY + kRadius * std::sin(w));
    const long r = zeile("G03", x, y);
    t.Zelle_Setzen_Zahl(r, I, kMitteX);
    t.Zelle_Setzen_Zahl(r, J, kMitteY);
  }
  zeile("G01", kMitteX + kRadius, kMitteY);
  zeile("M30", 0, 0);
  t.Objekte_Nummerieren();
}

// One call of nc-zam-cli fraesen or gcode in this process: as the program runs it, every yes/no
// question answered with Yes; what went to the error output and the standard output.
struct Aufruf {
  Aufruf() : ja(ob), p(ja) { p.Orte = {ordner.Pfad(), ordner.Pfad()}; }
  std::filesystem::path Job(double durchmesser, int korrektur, int schritte = 90) {
    Punkttabelle t;
    D_Auftrag(t, durchmesser, korrektur, schritte);
    const auto pfad = ordner.Pfad() / "d.ZMW";
    Fehlerzustand fehler;
    EXPECT_TRUE(ZMW_Schreiben(t, pfad, fehler));
    return pfad;
  }
  // A settings file whose machine has no backlash: the trace is then where the tool is.
  void Ohne_Spiel() {
    Einstellungen_Vorgaben(p.Einst, ordner.Pfad().string());
    p.Einst.SpielSteps = {0, 0, 0};
    ASSERT_TRUE(Einstellungen_Schreiben(p));
  }
  int Fraesen(std::vector<std::string> argumente) {
    const Fraesauftrag a = Fraesauftrag_Lesen(argumente);
    EXPECT_EQ(a.Fehler, "");
    return mitschreiben([&] { return Fraesauftrag_Ausfuehren(p, p.Bew, p.Fraes, a, Portangabe{}, aus); });
  }
  int GCode(std::vector<std::string> argumente) {
    const GCode_Auftrag a = GCode_Auftrag_Lesen(argumente);
    EXPECT_EQ(a.Fehler, "");
    return mitschreiben([&] { return GCode_Ausfuehren(p, a); });
  }
  // The messages shown, one per line.
  std::string Meldungen() const {
    std::string text;
    for (const auto& m : ob.Meldungen) text += m.Titel + ": " + m.Text + "\n";
    return text;
  }
  template <class F>
  int mitschreiben(F lauf) {
    auto* vorher = std::cerr.rdbuf(fehlerausgabe.rdbuf());
    const int ergebnis = lauf();
    std::cerr.rdbuf(vorher);
    return ergebnis;
  }
  test::Temp_Ordner ordner;
  test::Test_Oberflaeche ob;
  Ja_Oberflaeche ja;
  Programm p;
  std::ostringstream aus, fehlerausgabe;
};

// The lines of a step trace after its header.
std::vector<std::array<long, 4>> Spur_Lesen(const std::filesystem::path& pfad) {
  std::vector<std::array<long, 4>> zeilen;
  std::ifstream in(pfad);
  std::string zeile;
  std::getline(in, zeile);
  EXPECT_EQ(zeile, "t_us,x,y,z");
  while (std::getline(in, zeile)) {
    std::array<long, 4> w{};
    const char* p = zeile.data();
    const char* e = zeile.data() + zeile.size();
    for (long& v : w) {
      const auto [weiter, fehler] = std::from_chars(p, e, v);
      EXPECT_EQ(fehler, std::errc()) << zeile;
      p = weiter + (weiter < e ? 1 : 0);
    }
    zeilen.push_back(w);
  }
  return zeilen;
}

TEST(Kommandozeile_Fraeserpruefung, Zu_grosser_Fraeser_wird_abgelehnt_ausser_mit_trotzdem) {
  const std::string genannt = "Fräser zu groß für Objekt 1: ";
  const struct Fall {
    const char* Name;
    bool GCode;
    double Durchmesser;  // the D is 10 mm high: a pocket with a 24 mm tool cannot be cut
    bool Trotzdem;
    int Ergebnis;
    const char* Meldung;  // title of the message naming object 1, none when empty
    const char* Hinweis;  // on the error output
  } faelle[] = {
      {"fraesen abgelehnt", false, 24000, false, 1, "Fehler", "fraesen: es wird nichts gefräst; --trotzdem fräst trotzdem.\n"},
      {"fraesen trotzdem", false, 24000, true, 0, "Fräser zu groß", ""},
      {"fraesen passend", false, 6000, false, 0, "", ""},
      {"gcode abgelehnt", true, 24000, false, 1, "Fehler", "gcode: es wird nichts geschrieben; --trotzdem schreibt trotzdem.\n"},
      {"gcode trotzdem", true, 24000, true, 0, "Fräser zu groß", ""},
      {"gcode passend", true, 6000, false, 0, "", ""},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Aufruf a;
    const auto job = a.Job(f.Durchmesser, 2, 1).string();  // a D pocket, its arc one row
    const auto aus = a.ordner.Pfad() / (f.GCode ? "d.nc" : "spur.csv");
    std::vector<std::string> argumente{job, f.GCode ? "-o" : "--spur", aus.string()};
    if (f.Trotzdem) argumente.push_back("--trotzdem");
    EXPECT_EQ(f.GCode ? a.GCode(argumente) : a.Fraesen(argumente), f.Ergebnis);
    const std::string meldungen = a.Meldungen();
    const auto stelle = meldungen.find(genannt);
    EXPECT_EQ(stelle != std::string::npos, *f.Meldung != '\0') << meldungen;
    if (*f.Meldung != '\0' && stelle != std::string::npos) {
      EXPECT_EQ(meldungen.rfind(std::string(f.Meldung) + ": ", stelle), stelle - std::string(f.Meldung).size() - 2)
          << meldungen;
    }
    if (*f.Hinweis != '\0') {
      EXPECT_NE(a.fehlerausgabe.str().find(f.Hinweis), std::string::npos) << a.fehlerausgabe.str();
    }
    if (f.GCode) {
      EXPECT_EQ(std::filesystem::exists(aus), f.Ergebnis == 0) << "nothing written when refused";
    } else {
      // Refused before the port opens: no trace, no object in the report.
      EXPECT_EQ(std::filesystem::exists(aus), f.Ergebnis == 0);
      if (f.Ergebnis == 0) {
        EXPECT_FALSE(Spur_Lesen(aus).empty());
      }
      EXPECT_EQ(a.aus.str().find("Objekt 1:") == std::string::npos, f.Ergebnis != 0) << a.aus.str();
    }
  }
  // The option in the help texts.
  EXPECT_NE(std::string(Fraesen_Hilfetext).find("--trotzdem"), std::string::npos);
  EXPECT_NE(std::string(GCode_Hilfetext).find("--trotzdem"), std::string::npos);
}

// Distance from q to the outside offset of the D with tool radius r: the chord's offset line
// between the corners where it meets the offset circle, and that circle between them.
double Abstand_zum_Versatz(double qx, double qy, double r) {
  const double rho = kRadius + r, yl = kMitteY - r;
  const double halb = std::sqrt(rho * rho - r * r);
  const double ax = kMitteX - halb, bx = kMitteX + halb;
  const double zur_linie = std::hypot(qx - std::clamp(qx, ax, bx), qy - yl);
  // The arc runs counter-clockwise from the right corner (below the centre) over the top to the
  // left corner.
  const double w_b = std::atan2(yl - kMitteY, bx - kMitteX);
  const double w_a = std::atan2(yl - kMitteY, ax - kMitteX) + 2 * std::acos(-1.0);
  double w = std::atan2(qy - kMitteY, qx - kMitteX);
  if (w < w_b) w += 2 * std::acos(-1.0);
  const double zum_bogen = w <= w_a ? std::fabs(std::hypot(qx - kMitteX, qy - kMitteY) - rho)
                                    : std::min(std::hypot(qx - ax, qy - yl), std::hypot(qx - bx, qy - yl));
  return std::min(zur_linie, zum_bogen);
}

// How far q is from the straight line a-b in steps of the axes: the least, over the points of the
// line, of the larger of the X and Y differences.
double Achsabstand_zur_Strecke(double qx, double qy, std::array<double, 2> a, std::array<double, 2> b) {
  const double ax = a[0] - qx, ay = a[1] - qy, dx = b[0] - a[0], dy = b[1] - a[1];
  const auto wert = [&](double s) { return std::max(std::fabs(ax + s * dx), std::fabs(ay + s * dy)); };
  double best = std::min(wert(0), wert(1));
  for (const double s : {dx != 0 ? -ax / dx : 0.0, dy != 0 ? -ay / dy : 0.0, dx != dy ? (ay - ax) / (dx - dy) : 0.0,
                         dx != -dy ? -(ax + ay) / (dx + dy) : 0.0})
    if (s > 0 && s < 1) best = std::min(best, wert(s));
  return best;
}

TEST(Kommandozeile_Fraeserpruefung, D_mit_6_mm_Fraeser_aussen_genau_um_den_Umriss) {
  Aufruf a;
  const auto spur = a.ordner.Pfad() / "spur.csv";
  const auto job = a.Job(6000, 1);
  a.Ohne_Spiel();
  ASSERT_EQ(a.Fraesen({job.string(), "--spur", spur.string()}), 0) << a.Meldungen();
  EXPECT_EQ(a.Meldungen().find("Fräser zu groß"), std::string::npos);
  // The corrected points the run milled: each on the exact offset within 1 µm, the corners where
  // the chord's offset line meets the offset circle.
  const double schritt = 10, r = 3000;
  const Punkttabelle& t = a.p.Tabelle;
  std::vector<std::array<double, 2>> bahn, schritte;
  for (long z = 2; z < t.Zeilenanzahl(); ++z) {
    bahn.push_back({t.Zahlwert(z, XKorektur), t.Zahlwert(z, YKorektur)});
    schritte.push_back({t.Zahlwert(z, XStepDaten) * schritt, t.Zahlwert(z, YStepDaten) * schritt});
    EXPECT_LE(Abstand_zum_Versatz(bahn.back()[0], bahn.back()[1], r), 1.0) << "row " << z;
  }
  ASSERT_EQ(bahn.size(), 92u);
  const double halb = std::sqrt((kRadius + r) * (kRadius + r) - r * r);
  EXPECT_NEAR(bahn.front()[0], kMitteX + halb, 1.0);
  EXPECT_NEAR(bahn.front()[1], kMitteY - r, 1.0);
  EXPECT_NEAR(bahn[90][0], kMitteX - halb, 1.0);
  EXPECT_NEAR(bahn[90][1], kMitteY - r, 1.0);
  // Every step below the surface within one step (10 µm, on each axis) of that path in whole
  // steps, and the cut all the way round. The drivers go straight from row to row: within 2 µm of
  // the offset circle between the 2-degree arc rows, but up to 0.12 mm inside it on the two arc
  // rows that run on to the corners (15 degrees each).
  long unten = 0;
  std::vector<bool> erreicht(bahn.size(), false);
  for (const auto& [t_us, x, y, z] : Spur_Lesen(spur)) {
    if (z >= 0) continue;
    ++unten;
    const double qx = static_cast<double>(x) * schritt, qy = static_cast<double>(y) * schritt;
    double naechste = INFINITY;
    for (std::size_t i = 0; i + 1 < bahn.size(); ++i)
      naechste = std::min(naechste, Achsabstand_zur_Strecke(qx, qy, schritte[i], schritte[i + 1]));
    EXPECT_LE(naechste, schritt) << "step at " << qx << ", " << qy << " µm";
    if (naechste > schritt) break;
    for (std::size_t i = 0; i < bahn.size(); ++i)
      if (std::hypot(qx - schritte[i][0], qy - schritte[i][1]) < 1) erreicht[i] = true;
  }
  EXPECT_GT(unten, 5000);
  EXPECT_EQ(std::count(erreicht.begin(), erreicht.end(), false), 0) << "every corrected point passed";
}

}  // namespace
}  // namespace nczam

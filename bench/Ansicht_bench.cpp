// Plan view on 100,000 and 1,000,000 rows of short segments: full redraw on the backing image, a scroll step, a point drag and a selection.
#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/Kern.h"
#include "core/Zahlentext.h"
#include "core/Zeilenvorlage.h"
#include "view/Ansicht.h"
#include "view/Bild_Verwaltung.h"
#include "view/Zeiger_Verwaltung.h"
#include "view/Zoom.h"
#include "view/ui/Bildspeicher.h"
#include "Stille_Oberflaeche.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

constexpr long kPunkteJeObjekt = 20;

// The backing image of a main window whose plan view has 1600 × 1000 pixels at 96 dpi.
class Bankflaeche : public Bildspeicher {
 public:
  Fenstermass Hauptfenster() const override { return {1600 * 15.0 + 1695, 1000 * 15.0 + 2455}; }
};

// Objects of 20 points: a rapid move, then lines of 0.2 to 1 mm, spread over 400 × 300 mm.
void fuellen(Kern& k, long punkte) {
  Punkttabelle& t = k.Tabelle;
  Zeilenvorlage v;
  std::string werkzeug;
  t.Punkttabelle_Leeren();
  t.Zeilen_Reservieren(punkte + 2);
  Startzeile_Vorbereiten(v, werkzeug);
  Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);
  double x = 0, y = 0;
  for (long i = 0; i < punkte; ++i) {
    const bool anfang = i % kPunkteJeObjekt == 0;
    if (anfang) {
      ++v.Objektzaehler;
      x = static_cast<double>((i * 7919) % 390000) + 5000;
      y = static_cast<double>((i * 104729) % 290000) + 5000;
    } else {
      x += static_cast<double>(200 + (i * 37) % 800);
      y += static_cast<double>((i % 3) * 300) - 300;
    }
    v.Pen_DXF = anfang ? "G00" : "G01";
    v.Farbe = 1 + v.Objektzaehler % 15;
    v.X = x;
    v.Y = y;
    Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);
  }
  Endzeile_Vorbereiten(v, werkzeug);
  Vorlagenzeile_Anhaengen(t, v, Importform::DXF_GCode);
  t.Objekte_Nummerieren();
}

// Milliseconds of the median of the runs (the machine is shared).
template <typename Tun>
double median_ms(int laeufe, Tun tun) {
  std::vector<double> zeiten;
  for (int i = 0; i < laeufe; ++i) {
    const auto start = Uhr::now();
    tun();
    zeiten.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - start).count());
  }
  std::sort(zeiten.begin(), zeiten.end());
  return zeiten[zeiten.size() / 2];
}

void melden(const std::string& name, double wert, const char* einheit) {
  std::printf("%s = %s %s\n", name.c_str(), Zahl_als_Text_Punkt(Abrunden_auf(wert, 2)).c_str(), einheit);
}

void messen(const char* groesse, long punkte) {
  bench::Stille_Oberflaeche ob;
  Kern k(ob);
  k.Einst.Arbeitsbereich = {400, 300, 100};
  fuellen(k, punkte);
  Bankflaeche flaeche;
  Ansichtszustand a;
  a.Flaeche = &flaeche;
  Massstab_berechnen(k, a);
  Ansicht_zuruecksetzen(a);
  const std::string s = groesse;
  melden("redraw_" + s, median_ms(9, [&] { Ansicht_neu_zeichnen(k, a); }), "ms");

  // The logic alone, on a surface that draws nothing.
  Ansichtsanzeige nichts;
  a.Flaeche = &nichts;
  melden("redraw_logik_" + s, median_ms(9, [&] { Ansicht_neu_zeichnen(k, a); }), "ms");
  a.Flaeche = &flaeche;

  // Zoomed in twice: one scroll-bar step is one redraw.
  Zoom_plus(k, a);
  Zoom_plus(k, a);
  int wert = 0;
  melden("scroll_step_" + s, median_ms(9, [&] { Rollbalken_Geaendert(k, a, true, wert += 100); }), "ms");
  Ansicht_zuruecksetzen(a);
  Ansicht_neu_zeichnen(k, a);

  // Dragging an inner point of an object in the middle of the table: press, move, release.
  const long zeile = punkte / 2 + 3;
  k.Tabelle.AktuelleZeile = zeile;
  k.Tabelle.AktuellesObjekt = static_cast<long>(k.Tabelle.Zahlwert(zeile, NR));
  const Sichtpunkt p{Sicht_X(a, k.Tabelle.Zahlwert(zeile, XPos)), Sicht_Y(a, k.Tabelle.Zahlwert(zeile, YPos))};
  melden("hittest_drag_" + s, median_ms(9, [&] {
           Maus_Druecken(k, a, p, Maustaste::Links);
           Maus_Bewegen(k, a, {p.X + 30, p.Y + 30}, true);
           Maus_Bewegen(k, a, p, true);
           Maus_Loslassen(k, a, p, Maustaste::Links, {});
         }),
         "ms");
  // A selection rectangle that holds no point: every row is looked at.
  k.Tabelle.AktuelleZeile = 0;
  a.Zeigermodus = Zeiger_Waehlen;
  melden("auswahl_rechteck_" + s, median_ms(9, [&] {
           Maus_Druecken(k, a, {-50, -50}, Maustaste::Links);
           Maus_Bewegen(k, a, {-10, -10}, true);
           Maus_Loslassen(k, a, {-10, -10}, Maustaste::Links, {});
         }),
         "ms");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::printf("# Zeiten: Median von 9 Laeufen; Bild 1600 x 1000 Pixel\n");
  messen("100k", 100'000);
  messen("1M", 1'000'000);
  return 0;
}

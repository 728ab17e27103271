// The contour offset over 1,000,000 rows in 10,000 objects: median time of Konturen_alle_berechnen.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/Kern.h"
#include "core/Zahlentext.h"
#include "prep/Konturen_Berechnen.h"
#include "prep/Konturpruefung.h"

namespace {

using namespace nczam;
using Uhr = std::chrono::steady_clock;

constexpr long kObjekte = 10'000;
constexpr long kZeilen_je_Objekt = 100;
constexpr int kLaeufe = 9;

// A window system that shows nothing: the bench measures the computation alone.
class Stille_Oberflaeche : public Oberflaeche {
 public:
  Antwort Meldung(const std::string&, const std::string&, Symbol, Knoepfe) override { return Antwort::OK; }
  std::optional<Dateiauswahl> Datei_Oeffnen(const std::string&, const std::string&, int, const std::string&) override {
    return std::nullopt;
  }
  std::optional<Dateiauswahl> Datei_Speichern(const std::string&, const std::string&, int, const std::string&) override {
    return std::nullopt;
  }
  void Mauszeiger(int) override {}
  void Ereignisse_Abarbeiten() override {}
  void Befehl_Freigeben(Befehl, bool) override {}
  void Befehl_Haken(Befehl, bool) override {}
  void Tooltip_Setzen(Befehl, const std::string&) override {}
  void Titel_Setzen(const std::string&) override {}
  bool Url_Oeffnen(const std::string&) override { return false; }
  void Taskleiste_Zeigen() override {}
};

// Closed polygons of 99 corners, every tenth row an arc about the centre; the correction
// alternates left and right, tools of 3 and 6 mm. Same shapes: eleven circle sizes (5 to 15 mm)
// repeated over the sheet, as an array of parts; otherwise every object has its own size, so
// hardly a direction repeats.
void fuellen(Punkttabelle& t, bool gleiche_formen) {
  t.Punkttabelle_Leeren();
  t.Zeilen_Reservieren(kObjekte * kZeilen_je_Objekt + 2);
  const auto zeile = [&t](const char* pen, double x, double y, long nr, int korrektur, double durchmesser) {
    const long r = t.Zeile_Anhaengen();
    for (int s = Farbe; s <= R; ++s) t.Zelle_Setzen_Zahl(r, s, 0);
    t.Zelle_Setzen(r, Pen, pen);
    t.Zelle_Setzen_Zahl(r, XPos, x);
    t.Zelle_Setzen_Zahl(r, YPos, y);
    t.Zelle_Setzen_Zahl(r, NR, static_cast<double>(nr));
    t.Zelle_Setzen_Zahl(r, Korektur, korrektur);
    t.Zelle_Setzen_Zahl(r, Durchmesser, durchmesser);
    return r;
  };
  zeile("%100", 0, 0, 0, 0, 0);
  const double pi = 4 * std::atan(1.0);
  for (long o = 1; o <= kObjekte; ++o) {
    const double mx = static_cast<double>((o % 100) * 40000), my = static_cast<double>((o / 100) * 40000);
    const double radius =
        gleiche_formen ? 5000 + static_cast<double>(o % 11) * 1000 : 5000 + static_cast<double>(o) * 1.37;
    const int korrektur = o % 2 == 0 ? 1 : 2;
    const double durchmesser = o % 3 == 0 ? 6000 : 3000;
    for (long i = 0; i < kZeilen_je_Objekt; ++i) {
      const double a = 2 * pi * static_cast<double>(i % (kZeilen_je_Objekt - 1)) / (kZeilen_je_Objekt - 1);
      const bool bogen = i % 10 == 9;
      const long r = zeile(i == 0 ? "G00" : bogen ? "G03" : "G01", std::floor(mx + radius * std::cos(a)),
                           std::floor(my + radius * std::sin(a)), o, korrektur, durchmesser);
      if (bogen) {
        t.Zelle_Setzen_Zahl(r, I, mx);
        t.Zelle_Setzen_Zahl(r, J, my);
      }
    }
  }
  zeile("M30", 0, 0, 0, 0, 0);
  t.Objekte_Nummerieren();
}

void melden(const char* name, double wert, const char* einheit) {
  char puffer[64];
  const auto e = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed, 1);
  std::printf("%s = %.*s %s\n", name, static_cast<int>(e.ptr - puffer), puffer, einheit);
}

double median(std::vector<double> werte) {
  std::sort(werte.begin(), werte.end());
  return werte[werte.size() / 2];
}

// Median of the first computation on a fresh table and of a repeated one, in ms.
void messen(Kern& k, bool gleiche_formen, const char* name_erste, const char* name_wiederholt) {
  std::vector<double> erste_laeufe, wiederholungen;
  for (int i = 0; i < kLaeufe; ++i) {
    fuellen(k.Tabelle, gleiche_formen);  // every Winkel and corrected cell still "0"
    auto start = Uhr::now();
    Konturen_alle_berechnen(k);
    erste_laeufe.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - start).count());
    start = Uhr::now();
    Konturen_alle_berechnen(k);
    wiederholungen.push_back(std::chrono::duration<double, std::milli>(Uhr::now() - start).count());
  }
  melden(name_erste, median(erste_laeufe), "ms");
  melden(name_wiederholt, median(wiederholungen), "ms");
}

}  // namespace

int main() {
  Stille_Oberflaeche ob;
  Kern k(ob);
  messen(k, false, "konturen_alle_berechnen_verschiedene_formen", "konturen_alle_berechnen_verschiedene_formen_wiederholt");
  messen(k, true, "konturen_alle_berechnen_gleiche_formen", "konturen_alle_berechnen_gleiche_formen_wiederholt");
  const auto start = Uhr::now();
  const auto fehler = Konturen_Pruefen(k.Tabelle);
  melden("konturen_pruefen", std::chrono::duration<double, std::milli>(Uhr::now() - start).count(), "ms");
  melden("konturen_pruefen_gemeldete_objekte", static_cast<double>(fehler.size()), "");
  return 0;
}

// The DXF entities read whole before they are drawn (polylines with their vertices, splines,
// ellipses, block inserts, every entity inside a block), and what their drawing shares with the
// reader of the entities that go straight to rows. Used by the DXF reader only.
#pragma once

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/Import_DXF_Kurven.h"
#include "import/Import_DXF_Modul.h"

namespace nczam::dxf {

constexpr double kGrad = std::numbers::pi / 180.0;

struct Scheitelpunkt {
  DXF_Punkt P;
  double Ausbuchtung = 0;
  long Flags = 0;
};

// The groups of one entity, by code (several 10, 11, 40, 41 in turn where the entity has them).
struct Element {
  std::string Name;
  long Zeile = 0;
  std::vector<DXF_Punkt> P10, P11;
  std::vector<double> Ausbuchtungen;  // with each 10 (lightweight polylines)
  DXF_Punkt P12, P13;
  std::vector<double> G40, G41, G42;
  double G50 = 0, G51 = 0, G44 = 0, G45 = 0, G230 = 1;
  long G62 = 0, G66 = 0, G70 = 0, G71 = 0;
  bool Hat_G62 = false, Hat_G50 = false, Hat_G51 = false, Hat_G71 = false;
  std::string G2;
  std::vector<Scheitelpunkt> Scheitel;  // of a POLYLINE, from its VERTEX entities

  void Beginnen(std::string_view name, long zeile) {
    Name = std::string(name);
    Zeile = zeile;
    P10.clear();
    P11.clear();
    Ausbuchtungen.clear();
    P12 = P13 = {};
    G40.clear();
    G41.clear();
    G42.clear();
    G50 = G51 = G44 = G45 = 0;
    G230 = 1;
    G62 = 0;
    G66 = G70 = G71 = 0;
    Hat_G62 = false;
    Hat_G50 = Hat_G51 = Hat_G71 = false;
    G2.clear();
    Scheitel.clear();
  }
};


// Where a drawing's point (its own units) lands in the table (µm): x' = a x + b y + c,
// y' = d x + e y + f. `Modell` for the drawing itself (no block around it).
struct Lage {
  double a = 1000, b = 0, c = 0, d = 0, e = 1000, f = 0;
  bool Modell = true;
  DXF_Punkt operator()(DXF_Punkt p) const { return {a * p.X + b * p.Y + c, d * p.X + e * p.Y + f}; }
  double Mass() const { return std::sqrt(a * a + b * b + d * d + e * e); }
  // Turns, moves and scales alike in both directions (mirrored or not): arcs stay arcs.
  bool Aehnlich() const {
    const double s1 = a * a + d * d, s2 = b * b + e * e;
    return std::fabs(s1 - s2) <= 1e-9 * (s1 + s2) && std::fabs(a * b + d * e) <= 1e-9 * (s1 + s2) && s1 > 0;
  }
  bool Gespiegelt() const { return a * e - b * d < 0; }
  // The direction θ (degrees) after the placing, in degrees.
  double Richtung(double theta) const {
    const double w = theta * kGrad;
    const double x = a * std::cos(w) + b * std::sin(w), y = d * std::cos(w) + e * std::sin(w);
    return std::atan2(y, x) / kGrad;
  }
  // This placing after another one (the other one applied first).
  Lage Nach(const Lage& i) const {
    Lage r;
    r.a = a * i.a + b * i.d;
    r.b = a * i.b + b * i.e;
    r.c = a * i.c + b * i.f + c;
    r.d = d * i.a + e * i.d;
    r.e = d * i.b + e * i.e;
    r.f = d * i.c + e * i.f + f;
    r.Modell = false;
    return r;
  }
};

// One group of an entity read whole. False after a conversion error.
bool element_gruppe(DXF_Leser& l, Element& e, int code, std::string_view wert);
// The entity read whole, placed by m. False after an error (a block that inserts itself).
bool element_zeichnen(DXF_Leser& l, const Element& e, const Lage& m);
// A warning for the report, and an entity passed over.
void warnen(DXF_Leser& l, long zeile, const std::string& text);
void uebergehen(DXF_Leser& l, std::string_view name);

// --- From the reader of the entities that go straight to rows. ---
void werte_loeschen(DXF_Zustand& z);
void bewegung(DXF_Leser& l, const char* wort);
void ausgeben(DXF_Leser& l, double x, double y, double z);
void linie(DXF_Leser& l);
void punkt(DXF_Leser& l);
void bogen(DXF_Leser& l);
void kreis(DXF_Leser& l);
void x_setzen(DXF_Leser& l, double v);
void y_setzen(DXF_Leser& l, double v, bool y);
void flags_setzen(DXF_Leser& l, long flags);
void element_beenden(DXF_Leser& l);
double zahl(std::string_view text);
std::optional<long> ganzzahl(std::string_view text);
double T(double wert);
std::string_view ohne_blanks(std::string_view s);
void fehler(DXF_Leser& l, long nummer, long zeile, const std::string& text);
void ueberlauf(DXF_Leser& l, std::string_view wert);
// The entities of a block, placed by m.
bool block_elemente_lesen(DXF_Leser& l, const std::vector<DXF_Gruppe>& gruppen, const Lage& m);

}  // namespace nczam::dxf

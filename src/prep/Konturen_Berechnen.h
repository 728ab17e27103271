// The tool-radius contour offset: corrected tool-centre points and segment directions per row.
#pragma once

#include <memory>

#include "core/Kern.h"

namespace nczam {

// Direction of travel in degrees (0 < w <= 360, travel +X gives 360, no travel 0), floored to
// 5 decimals; dx, dy are the previous point minus the point (the negative travel vector).
double Richtungswinkel(double dx, double dy);

// r * cos (sin) of the angle in degrees, floored to 1/1000.
double Versatz_X(double r, double winkel);
double Versatz_Y(double r, double winkel);

struct Konturpunkt {
  double X = 0;
  double Y = 0;
};

// X (Y) of the crossing of line p1-p2 (direction w1) with line p3-p4 (direction w2), floored to
// whole µm; two lines of the same direction that continue each other give p3. Lines that never
// meet (a path that turns back on itself) give p2, the end of the first line.
double Schnittpunkt_X(Konturpunkt p1, Konturpunkt p2, Konturpunkt p3, Konturpunkt p4, double w1, double w2);
double Schnittpunkt_Y(Konturpunkt p1, Konturpunkt p2, Konturpunkt p3, Konturpunkt p4, double w1, double w2);

// Rows f to f + n: XKorektur := XPos, YKorektur := YPos (texts copied).
void Kontur_ohne_Korektur(Punkttabelle& t, long f, long n);
// Offset of the object on rows f..l (n = l - f) whose first and last point coincide.
void Kontur_geschlossen(Kern& k, long f, long n, long l);
// Offset of the object on rows f..l whose first and last point differ.
void Kontur_offen(Kern& k, long f, long n, long l);

// Computes the object on rows erste..letzte (the range last looked up for the current object);
// sets AktuellesObjekt to the NR of row erste and ends with the normal pointer.
void Kontur_Objekt_berechnen(Kern& k, long erste, long letzte);

// Objects computed one after the other as Kontur_Objekt_berechnen computes each, with the
// working rows kept from one to the next (a pass that recomputes many small objects); the
// pointer is left as it is.
class Konturrechner {
 public:
  explicit Konturrechner(Kern& k);
  ~Konturrechner();
  Konturrechner(const Konturrechner&) = delete;
  Konturrechner& operator=(const Konturrechner&) = delete;
  void Objekt(long erste, long letzte);

 private:
  struct Puffer;
  Kern& k_;
  std::unique_ptr<Puffer> puffer_;
};

// Computes every object of the table, showing the object in progress in the field "Auswahl".
void Konturen_alle_berechnen(Kern& k);

}  // namespace nczam

// Conversions between micrometres, motor steps and millimetres for one axis.
#pragma once

#include "core/Einstellungen.h"
#include "core/Positionen.h"

namespace nczam {

// Steps to mm: steps × pitch ÷ steps per revolution, cut toward minus infinity to 5 decimals;
// 0 when pitch or steps per revolution is 0.
double mm_Achse(double steps, double steigung, double schritte_pro_umdrehung);

// µm to steps: µm ÷ (1000 × pitch ÷ steps per revolution), halves to even; 0 when the axis
// has no pitch or no steps.
long Steps_Achse(double mikrometer, double steigung, double schritte_pro_umdrehung);

double mm_X(const Einstellungen& e, double steps);
double mm_Y(const Einstellungen& e, double steps);
double mm_Z(const Einstellungen& e, double steps);
double mm_Achse(const Einstellungen& e, Achse a, double steps);

long Steps_Achse(const Einstellungen& e, Achse a, double mikrometer);
long Steps_X(const Einstellungen& e, double mikrometer);
long Steps_Y(const Einstellungen& e, double mikrometer);
long Steps_Z(const Einstellungen& e, double mikrometer);

}  // namespace nczam

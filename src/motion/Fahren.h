// The move entry: master axis, step distribution, direction byte, speeds, backlash, dry run, stops.
#pragma once

#include "core/Kern.h"
#include "motion/Bewegung.h"

namespace nczam {

// Drives one straight move of dx, dy, dz steps (≥ 0) in the directions Richtung, then shows
// the positions (not with the NC Pilot type). With Abbruch set: only the task bar is shown.
void Strecke_Fahren(Kern& k, Bewegung& b, long dx, long dy, long dz);
void Z_Fahren(Kern& k, Bewegung& b, long dz);

// Prepares the move record and hands it to Schritte_Ausgeben.
void Strecke_Einrichten(Kern& k, Bewegung& b, long dx, long dy, long dz);

// Drives the prepared move with the driver of the output type (realtime priority around it),
// or, during a dry run, drives nothing.
void Schritte_Ausgeben(Kern& k, Bewegung& b, long dx, long dy, long dz);

// Takes up the backlash of every axis whose direction changes; the take-up steps are driven
// but not counted.
void Spiel_Ausgleichen(Kern& k, Bewegung& b);

}  // namespace nczam

// The master step of an axis's next step, from its threshold rule in exact whole numbers.
#pragma once

#include "core/Positionen.h"
#include "motion/Bewegung.h"

namespace nczam {

// An axis steps when its threshold, cut to an integer, equals the master step; the threshold
// starts at ratio ÷ 2, or at 1 (the master, or a threshold raised to 1), and grows by the ratio
// N ÷ d at each step. Its j-th step (from 0) therefore falls on ⌊(2j + 1) · N ÷ 2d⌋, or on
// 1 + ⌊j · N ÷ d⌋ when it starts at 1. Computed in whole numbers, so that d steps are exactly d steps:
// adding the ratio up in floating point drifts below a whole number and gives one step more.
// 0 when the axis makes no more steps.
long Naechster_Schritt_Berechnen(const Bewegung& b, Achse a);

}  // namespace nczam

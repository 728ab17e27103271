// The check after the contour offset: objects whose corrected path the tool cannot follow.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/Kern.h"

namespace nczam {

// Objects with a side correction (their NR, ascending) whose corrected path crosses itself,
// runs a segment or an arc backwards, turns back on itself, leaves a line off its offset (a
// line tilted into the part), or cannot follow an arc (the tool wider than an inner arc, ends
// not on one circle): an inside corner, a gap or a pocket narrower than the tool. Arcs are
// followed as arcs. Reads the table only; an object runs from its "G00" row to the row before
// the next "G00" or the end row.
std::vector<long> Konturen_Pruefen(const Punkttabelle& t);

// The warning naming those objects (at most hoechstens numbers, then the count); empty when
// there are none.
std::string Konturwarnung_Text(const std::vector<long>& objekte, std::size_t hoechstens = 60);

// Konturen_alle_berechnen, then a warning box when some corrected path cannot be milled.
void Konturen_berechnen_und_pruefen(Kern& k);

// What a run does about objects whose corrected path the tool cannot follow.
enum class Fraeserpruefung {
  Fragen,    // asks "... Trotzdem fräsen?" (the milling window)
  Ablehnen,  // reports them as an error and mills nothing (the command line)
  Warnen,    // reports them and mills anyway (the command line with --trotzdem)
};

// The check before a run mills or writes anything, on the contours as last computed: the
// objects of the run (from von to bis as "fräsen ab/bis Objekt", below 1 no limit) that
// Konturen_Pruefen names, in one message "Fräser zu groß für Objekt N ...". True when the run
// may go on: no such object, the answer Yes, or Warnen.
bool Fraeser_Pruefen(Kern& k, Fraeserpruefung art, double von = 0, double bis = 0);

}  // namespace nczam

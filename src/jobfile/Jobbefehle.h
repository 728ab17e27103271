// The commands of the "&Datei" menu that open, append and save job files.
#pragma once

#include <string>

#include "core/Kern.h"
#include "jobfile/Jobzustand.h"
#include "prep/Vorbereitungszustand.h"

namespace nczam {

// The path without its extension: cut at the first "." among the last five characters; a path
// without one is taken whole.
std::string Ohne_Endung(const std::string& pfad);

// Each command reports its errors (a cancelled dialog among them) and returns whether it did
// its work.
bool Job_Oeffnen(Kern& k, Jobzustand& j);
bool Job_Hinzufuegen(Kern& k, Jobzustand& j, Vorbereitungszustand& v);
bool Job_Speichern(Kern& k, Jobzustand& j);
bool Job_Speichern_Unter(Kern& k, Jobzustand& j);
bool Markierte_Speichern(Kern& k, Jobzustand& j);

// Saves the whole job to the file it is bound to, in that file's form, or asks for a name
// ("Speichern &unter") when it is bound to none. True when it was saved.
bool Job_Sichern(Kern& k, Jobzustand& j);

void Jobbefehle_Registrieren(Kern& k, Jobzustand& j, Vorbereitungszustand& v);

}  // namespace nczam

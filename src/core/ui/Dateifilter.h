// File filter lists of the program ("Name|*.EXT|Name|*.EXT") in the form of Qt's file dialogs.
#pragma once

#include <QStringList>

#include <string>

namespace nczam {

// One Qt filter per entry, in order: "Name (*.ext *.EXT)". Every extension pattern is also
// offered in lower and upper case (Linux file names are case-sensitive), "*.*" becomes "*",
// several patterns may be separated by ";". An entry without patterns matches every file.
QStringList Qt_Dateifilter(const std::string& liste);

}  // namespace nczam

// The pictures of the tool buttons, from the program's resources.
#pragma once

#include <QIcon>
#include <QString>

#include <string_view>

namespace nczam {

// Resource path of the picture of a tool button (by its object name); empty when it has none.
QString Symbolpfad(std::string_view knopf_name);

// The picture of a tool button; a null icon when there is none or when SVG pictures cannot be
// drawn here (the button then shows its text).
QIcon Knopfsymbol(std::string_view knopf_name);

// The mode button: pressed in point editing, released in contour editing.
QIcon Modussymbol(bool gedrueckt);

}  // namespace nczam

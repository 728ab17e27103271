// German texts of the system errors that opening a port or changing the priority meets.
#pragma once

#include <string>

namespace nczam {

std::string Systemfehler_Text(int nummer);

}  // namespace nczam

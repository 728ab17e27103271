// The program's version, as major.minor.revision.
#pragma once

namespace nczam {

const char* Programmversion();

}  // namespace nczam

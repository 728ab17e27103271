// The program's version, as major.minor.revision; the build sets it for this file alone.
#include "core/Version.h"

namespace nczam {

const char* Programmversion() { return NCZAM_VERSION; }

}  // namespace nczam

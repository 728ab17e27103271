// German texts of the system errors that opening a port or changing the priority meets.
#include "motion/Systemfehler.h"

#include <cerrno>

namespace nczam {

std::string Systemfehler_Text(int nummer) {
  switch (nummer) {
    case ENOENT: return "das Gerät gibt es nicht";
    case EACCES:
    case EPERM: return "keine Berechtigung";
    case ENODEV:
    case ENXIO: return "an diesem Gerät hängt kein Druckerport";
    case EBUSY: return "der Port ist belegt";
    case ENOMEM:
    case EAGAIN: return "nicht genug sperrbarer Speicher";
    case EINVAL: return "ungültige Angabe";
    default: return "Systemfehler " + std::to_string(nummer);
  }
}

}  // namespace nczam

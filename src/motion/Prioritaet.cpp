// Process priority while the machine runs: realtime scheduling and locked memory where permitted.
#include "motion/Prioritaet.h"
#include "motion/Systemfehler.h"

#include <sched.h>
#include <sys/mman.h>

#include <cerrno>

namespace nczam {

bool Linux_Prioritaet::Echtzeit(std::string& grund) {
  if (!fifo_) {
    sched_param alt{};
    // The old policy and priority are saved before switching; if either cannot be read, Normal
    // falls back to SCHED_OTHER with the priority read so far.
    alte_politik_ = sched_getscheduler(0);
    if (alte_politik_ < 0 || sched_getparam(0, &alt) != 0) alte_politik_ = SCHED_OTHER;
    alte_prioritaet_ = alt.sched_priority;
    sched_param neu{};
    // The midpoint of the FIFO range, for example 50 with Linux's 1 to 99.
    neu.sched_priority = (sched_get_priority_min(SCHED_FIFO) + sched_get_priority_max(SCHED_FIFO)) / 2;
    if (sched_setscheduler(0, SCHED_FIFO, &neu) != 0) {
      grund = std::string("Echtzeit-Zuteilung nicht erlaubt (") + Systemfehler_Text(errno) + ")";
      return false;
    }
    fifo_ = true;
  }
  // Locking is tried separately: if mlockall fails, FIFO stays on, and a later call retries only
  // the lock.
  if (!gesperrt_) {
    if (mlockall(MCL_CURRENT | MCL_FUTURE) != 0) {
      grund = std::string("Speicher lässt sich nicht sperren (") + Systemfehler_Text(errno) + ")";
      return false;
    }
    gesperrt_ = true;
  }
  return true;
}

void Linux_Prioritaet::Normal() {
  if (fifo_) {
    sched_param alt{};
    alt.sched_priority = alte_prioritaet_;
    sched_setscheduler(0, alte_politik_, &alt);
    fifo_ = false;
  }
  if (gesperrt_) {
    munlockall();
    gesperrt_ = false;
  }
}

}  // namespace nczam

// Process priority while the machine runs: realtime scheduling and locked memory where permitted.
#pragma once

#include <string>

namespace nczam {

class Prozessprioritaet {
 public:
  virtual ~Prozessprioritaet() = default;
  // Realtime on. False with the reason when the system does not permit it.
  virtual bool Echtzeit(std::string& grund) = 0;
  // Back to the priority the process had before.
  virtual void Normal() = 0;
};

// SCHED_FIFO at a middle realtime priority and mlockall of all pages.
class Linux_Prioritaet : public Prozessprioritaet {
 public:
  bool Echtzeit(std::string& grund) override;
  void Normal() override;

 private:
  bool fifo_ = false;
  bool gesperrt_ = false;
  int alte_politik_ = 0;
  int alte_prioritaet_ = 0;
};

}  // namespace nczam

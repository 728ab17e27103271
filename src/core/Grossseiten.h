// Memory for large arrays (the rows of big tables, whole files read at once) in huge pages
// where the system offers them: a million rows are then a few hundred page faults instead of
// tens of thousands, which on many machines costs more than reading the rows.
#pragma once

#include <cstddef>
#include <new>

namespace nczam {

// From this size on a block is requested in huge pages; smaller ones come from operator new.
inline constexpr std::size_t kGrossseiten_ab = std::size_t{4} << 20;

void* Grossseiten_Holen(std::size_t bytes);
void Grossseiten_Freigeben(void* p, std::size_t bytes) noexcept;

template <class T>
struct Grossseiten_Zuteiler {
  using value_type = T;
  Grossseiten_Zuteiler() = default;
  template <class U>
  Grossseiten_Zuteiler(const Grossseiten_Zuteiler<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(Grossseiten_Holen(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { Grossseiten_Freigeben(p, n * sizeof(T)); }
  template <class U>
  friend bool operator==(const Grossseiten_Zuteiler&, const Grossseiten_Zuteiler<U>&) {
    return true;
  }
};

}  // namespace nczam

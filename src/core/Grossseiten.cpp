/*
 * Hands out and takes back memory blocks. Blocks under kGrossseiten_ab come from operator new.
 * Larger ones are 2 MiB aligned, rounded up to whole 2 MiB pages and released with free.
 * Grossseiten_Freigeben therefore needs the same byte count Holen got, so that it picks the
 * matching release.
 */
#include "core/Grossseiten.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace nczam {

namespace {
constexpr std::size_t kSeite = std::size_t{2} << 20;
// aligned_alloc needs a size that is a multiple of the alignment: 5 MiB rounds up to 6 MiB.
std::size_t aufgerundet(std::size_t bytes) { return (bytes + kSeite - 1) / kSeite * kSeite; }
}  // namespace

void* Grossseiten_Holen(std::size_t bytes) {
  if (bytes < kGrossseiten_ab) return ::operator new(bytes);
  const std::size_t groesse = aufgerundet(bytes);
  void* p = std::aligned_alloc(kSeite, groesse);
  if (p == nullptr) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  // Only advice: without huge pages the block works the same.
  ::madvise(p, groesse, MADV_HUGEPAGE);
#endif
  return p;
}

void Grossseiten_Freigeben(void* p, std::size_t bytes) noexcept {
  if (p == nullptr) return;
  if (bytes < kGrossseiten_ab) {
    ::operator delete(p);
    return;
  }
  std::free(p);
}

}  // namespace nczam

// The switch definition: live states of the five inputs, teaching the idle levels, negating the level table.
#include "motion/Endschalter_Definition.h"

#include <utility>

#include "motion/Endschalter_verwaltung.h"

namespace nczam {

namespace {

// The level index of each switch input now (1 − pin bit, as the switch check reads it).
std::array<std::size_t, 5> stufen(Kern& k, Bewegung& b) {
  const std::uint8_t status = Port(k, b).PortIn(static_cast<std::uint16_t>(k.Einst.Portbasis + Register_Status));
  std::array<std::size_t, 5> s{};
  for (std::size_t i = 0; i < 5; ++i) s[i] = (status & kSchalterbit[i]) != 0 ? 0 : 1;
  return s;
}

void tauschen(Kern& k, std::size_t schalter) {
  auto& p = k.Einst.Schalterpegel;
  std::swap(p[0][schalter], p[1][schalter]);
}

}  // namespace

std::array<int, 5> Schalter_Lesen(Kern& k, Bewegung& b) {
  const auto s = stufen(k, b);
  std::array<int, 5> zustand{};
  for (std::size_t i = 0; i < 5; ++i) zustand[i] = k.Einst.Schalterpegel[s[i]][i];
  for (std::size_t i = 0; i < 4; ++i) b.Schalterzustand[i] = zustand[i];
  k.Stopp.Abbruch = zustand[Schalter_NOT_AUS] == 1;
  return zustand;
}

void Endschalter_Definieren(Kern& k, Bewegung& b) {
  const auto s = stufen(k, b);
  for (std::size_t i = 0; i < 5; ++i) {
    k.Einst.Schalterpegel[s[i]][i] = 0;
    k.Einst.Schalterpegel[1 - s[i]][i] = 1;
  }
}

void NOT_AUS_Negieren(Kern& k) { tauschen(k, Schalter_NOT_AUS); }
void W_Schalter_Negieren(Kern& k) { tauschen(k, Schalter_W); }
void Endschalter_Negieren(Kern& k) {
  for (const std::size_t s : {Schalter_X, Schalter_Y, Schalter_Z}) tauschen(k, s);
}

}  // namespace nczam

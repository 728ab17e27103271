// The fixed tables of the printer-port drivers: step/direction bits, H-bridge and SMC phase patterns.
#pragma once

#include <array>
#include <cstdint>

namespace nczam {

// Step/direction data bits per axis X, Y, Z and the U channel (copy of X).
inline constexpr std::array<std::uint8_t, 3> kRichtungsbit = {1, 4, 16};
inline constexpr std::array<std::uint8_t, 3> kTaktbit = {2, 8, 32};
inline constexpr std::uint8_t kU_Richtungsbit = 64;
inline constexpr std::uint8_t kU_Taktbit = 128;

// H-bridge half steps (8 phases) and full steps (4 phases). Z goes to the control register
// with bits 0, 1 and 3 stored inverted (X entry xor 11), so its pins show the X sequence.
inline constexpr std::array<std::uint8_t, 8> kHalb_X = {1, 5, 4, 6, 2, 10, 8, 9};
inline constexpr std::array<std::uint8_t, 8> kHalb_Y = {16, 80, 64, 96, 32, 160, 128, 144};
inline constexpr std::array<std::uint8_t, 8> kHalb_Z = {10, 14, 15, 13, 9, 1, 3, 2};
inline constexpr std::array<std::uint8_t, 4> kVoll_X = {5, 6, 10, 9};
inline constexpr std::array<std::uint8_t, 4> kVoll_Y = {80, 96, 160, 144};
inline constexpr std::array<std::uint8_t, 4> kVoll_Z = {14, 13, 1, 2};

// SMC 800 / 1500: byte = pattern + addend + axis select.
inline constexpr std::array<std::uint8_t, 8> kSMC_Lauf = {24, 9, 3, 9, 24, 9, 3, 9};
inline constexpr std::array<std::uint8_t, 8> kSMC_Halt = {16, 18, 2, 18, 16, 18, 2, 18};
inline constexpr std::array<std::uint8_t, 8> kSMC_Zusatz = {0, 0, 0, 4, 36, 36, 36, 32};
inline constexpr std::array<std::uint8_t, 3> kSMC_Achswahl = {0, 64, 128};

}  // namespace nczam

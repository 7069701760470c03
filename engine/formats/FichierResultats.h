#pragma once
// Results files (".res"): 17 little-endian signed 32-bit integers, 68 bytes.
// The 13 result codes (0 "1", 1 "N", 2 "2", 3 "G" = any forecast is correct,
// 4 "?" = not played yet, this program's own code for a matchday in progress),
// then the payouts of prize levels 10, 11, 12 and 13 in hundredths of a euro.

#include "Pronostics.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace zintara {

constexpr std::size_t TailleRes = 17 * 4;

struct Resultats {
    std::array<int, NbMatchs> codes{};              // 0..4
    std::array<std::int32_t, 4> centimes{1000, 10000, 200000, 5000000}; // levels 10..13

    bool operator==(const Resultats&) const = default;
};

// Throws ErreurFormat unless the file is exactly 68 bytes with every code in
// 0..4; nothing is returned then.
Resultats lireResultats(std::span<const std::uint8_t> octets);

// Throws ErreurFormat for a code outside 0..4.
std::vector<std::uint8_t> ecrireResultats(const Resultats& resultats);

// Euros to whole hundredths, rounded to the nearest. Throws ErreurFormat when
// the amount is not a number or does not fit the file's field (more than
// 21 474 836,47 euros either way).
std::int32_t centimesDepuisEuros(double euros);

} // namespace zintara

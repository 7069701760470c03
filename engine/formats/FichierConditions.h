#pragma once
// Conditions files (".cdt"): 24 bytes, byte k the value of condition k.

#include "Conditions.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zintara {

constexpr std::size_t TailleCdt = NbConditions;

// Each value is moved into its condition's range (200 in a "1" bound gives
// 13, 0 in a series limit gives 1). Bytes past the 24th are ignored. Throws
// ErreurFormat for a shorter file.
TConditions lireConditions(std::span<const std::uint8_t> octets);

std::vector<std::uint8_t> ecrireConditions(const TConditions& conditions);

} // namespace zintara

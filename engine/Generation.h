#pragma once
// Expansion of a forecast into its base tickets.

#include "Progression.h"
#include "Pronostics.h"
#include "TIntegerList.h"

#include <array>
#include <cstdint>

namespace zintara {

// Appends to `base` every combination of one played outcome per match, in base
// order: match 12 varies fastest, match 0 slowest, outcomes in the order 1, N, 2
// within a match, so that list index i is base index i.
//
// `nbBase` is the number of base tickets the caller announced (2^D * 3^T); it
// sets the progress step (nbBase / 100 + 1): every step-th ticket the position
// is reported. Cancellation is looked at before each ticket is appended: on
// cancel the list holds exactly the tickets produced before the flag was seen.
// A forecast with a match that has nothing played produces no ticket.
void genererBulletins(const std::array<std::uint8_t, NbMatchs>& masques, std::int32_t nbBase, TIntegerList& base,
                      Progression& p);

// Number of base tickets of the masks (2^D * 3^T), 0 when a mask is empty.
std::int32_t nombreBulletinsBase(const std::array<std::uint8_t, NbMatchs>& masques);

} // namespace zintara

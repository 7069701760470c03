#pragma once
// Checking tickets against the real results: how many have exactly 10, 11,
// 12 and 13 correct forecasts, and what they win.

#include "Pronostics.h"
#include "TIntegerList.h"

#include <array>
#include <cstdint>

namespace zintara {

// Result code of a match: 0 "1", 1 "N", 2 "2", 3 "G" (every forecast of that
// match is correct), ResultatAJouer "?" (not played yet, see Journee.h).
using CodesResultats = std::array<int, NbMatchs>;
constexpr int ResultatAJouer = 4;

struct Gains {
    std::array<std::int32_t, 4> nombres{}; // tickets with exactly 10, 11, 12, 13 correct
    double total = 0.0;                    // euros
};

// Correct forecasts of one ticket. A code outside 0..3 (a match still to
// play) counts as never correct.
int nombreBons(CodeBulletin code, const CodesResultats& resultats);

// `rapports` are the payouts in euros of the levels 10, 11, 12, 13. The total
// is rapports[0]*n10 + rapports[1]*n11 + rapports[2]*n12 + rapports[3]*n13,
// summed in that order in double precision.
Gains calculerGains(const TIntegerList& jeu, const CodesResultats& resultats, const std::array<double, 4>& rapports);

} // namespace zintara

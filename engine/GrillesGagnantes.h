#pragma once
// The detail behind the winnings: which tickets won, and how the right
// forecasts spread over the whole list.

#include "Gains.h"
#include "TIntegerList.h"

#include <array>
#include <vector>

namespace zintara {

struct GrilleGagnante {
    int index; // position in the list, from 0
    int bons;  // 10 to 13
    bool operator==(const GrilleGagnante&) const = default;
};

struct DetailGains {
    // Tickets with exactly k right forecasts, k = 0..13.
    std::array<int, NbMatchs + 1> repartition{};
    // The tickets with 10 or more right, best rank first, in list order
    // within a rank.
    std::vector<GrilleGagnante> gagnantes;
};

// Counts as calculerGains() does: "G" is right for every ticket, a code
// outside 0..3 (a match still to play) for none.
DetailGains detaillerGains(const TIntegerList& jeu, const CodesResultats& resultats);

} // namespace zintara

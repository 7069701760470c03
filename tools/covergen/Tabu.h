// Tabu search for smaller covering codes of one space.
//
// From a covering code, drop the word that alone covers the fewest points,
// then move words one coordinate at a time until every point is covered
// again; repeat. A move always takes a word at distance r + 1 of a random
// uncovered point one step towards it, and the move kept is the one with
// the best exact change in the number of uncovered points (incremental
// coverage counts make it exact). Moving the same word on the same
// coordinate is forbidden for a few iterations so the search cannot undo
// its last steps.
#pragma once

#include "Space.h"

#include <functional>

namespace covergen {

struct TabuOptions {
    uint64_t seed = 1;
    double seconds = 10;
    int tabuLength = 3;
    size_t target = 0;
    // > 0: start from random words and start again from random words after
    // this many iterations without fewer uncovered points.
    uint64_t restartAfter = 0;
   // stop once a cover of this size is found
    bool verbose = false;
    // Called with every new smallest cover (already checked by the search's
    // own counts; the caller verifies again before keeping it).
    std::function<void(const Code&)> onImproved;
};

// Returns the smallest cover found; `start` must cover the space at radius r.
Code tabuShrink(const Space& s, int r, const Code& start, const TabuOptions& options);

} // namespace covergen

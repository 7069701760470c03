#pragma once
// The condition filter: per-ticket measures and the 24 conditions.

#include "Conditions.h"
#include "Progression.h"
#include "Pronostics.h"
#include "TBits.h"
#include "TIntegerList.h"

namespace zintara {

struct Mesures {
    int signes[3];       // number of "1", "N", "2"
    int classes[3];      // number of Logique, Possible, Surprise outcomes
    int ruptures;        // matches 1..12 whose outcome differs from the previous match's
    int symetries;       // i in 0..5 with the same outcome on matches i and 12 - i
    int totalSignes;     // "1" counts 0, "N" 1, "2" 2
    int serieSignes[3];  // longest run of consecutive matches on that outcome, 1 when absent
    int serieClasses[3]; // the same over the classes
};

// Measures one ticket against the classes of the forecast. An outcome that the
// forecast does not play has no class: it counts in no class and breaks every
// class series.
Mesures mesurer(CodeBulletin code, const TPronostics& pronostics);

// The 24 conditions as inclusive ranges, in the order of the conditions page;
// a lower bound above its upper bound lets nothing pass.
bool passeConditions(const Mesures& m, const TConditions& c);

// Sizes `retenus` to base.Count() (all clear) and sets bit i for every base
// ticket that meets the conditions; returns the number of bits set. Progress
// step: base.Count() / 100 + 1. Cancellation is looked at after each ticket
// (the ticket just measured keeps its mark); the count returned then covers the
// tickets measured so far.
int filtrer(const TIntegerList& base, const TPronostics& pronostics, const TConditions& c, TBits& retenus,
            Progression& p);

} // namespace zintara

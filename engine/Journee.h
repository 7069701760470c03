#pragma once
// The matchday while matches are still being played: which ranks each ticket
// of the list can still reach, how likely the list ends at each rank, and
// which outcomes of the open matches would still give the best rank. Plain
// data, pure functions; the long count reports to a Progression and stops
// when asked.

#include "Chances.h"
#include "Gains.h"
#include "Progression.h"
#include "TIntegerList.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zintara {

// One open match decided: `match` 0..12, `signe` 0 "1", 1 "N", 2 "2".
struct SigneMatch {
    int match = 0;
    int signe = 0;
    bool operator==(const SigneMatch&) const = default;
};

// A group of outcomes of the open matches: the sign of each open match that
// matters, in the order of the matches; an open match left out may end any
// way. Empty: every outcome.
using Issue = std::vector<SigneMatch>;

struct EtatJournee {
    int nbAJouer = 0; // matches still "?"

    // possibles[k]: tickets that can still end with exactly 10 + k right
    // (a ticket already past a rank can no longer end on it).
    std::array<std::int32_t, 4> possibles{};
    // Most right any ticket can still reach (0..13); a rank is still within
    // reach only when this is 10 or more.
    int meilleurPossible = 0;

    // probabilites[k]: probability that the list's best ticket ends with
    // exactly 10 + k right, i.e. that the list's top prize is rank 10 + k.
    // The open matches fall independently, each outcome as likely as the
    // probabilities given to suivreJournee; the known results are certain.
    std::array<double, 4> probabilites{};
    // Probability that some ticket ends with 10 or more right (the sum of
    // the four above).
    double probabiliteGagner = 0;

    // "What it takes": the best rank some outcome can still give (13, or 12
    // when no outcome gives a 13; 0 when neither or when nothing is open),
    // how many whole outcomes of the open matches give it, and those
    // outcomes in groups (see Issue) that together are exactly them, when
    // they fit in the `maxIssues` groups given to suivreJournee (else empty).
    int rangVise = 0;
    std::int64_t nbIssues = 0;
    std::vector<Issue> issues;
};

// Equal odds for every outcome of every match, for a list followed without
// its forecast.
ProbabilitesSignes probabilitesEgales();

// The state of the list for results whose codes are 0..3 (known) or
// ResultatAJouer. `probabilites` weigh the outcomes of each open match (only
// their ratios within a match count; a forecast's class weights give them
// through probabilitesSignes, as the odds line does, so an outcome the
// forecast does not play weighs 0). Exact up to rounding.
// Returns nullopt when `progression` asks to stop. Throws
// std::invalid_argument (French message) for a code outside 0..4 or an open
// match whose outcomes all weigh 0 or have a negative or non-finite weight.
std::optional<EtatJournee> suivreJournee(const TIntegerList& grilles, const CodesResultats& resultats,
                                         const ProbabilitesSignes& probabilites, Progression& progression,
                                         int maxIssues = 8);

// "13 si : 7 → N, 11 → 1 ou 7 → 2, 11 → 1": the outcomes of `etat` as the
// window and the command line show them, matches numbered from 1 ("13 quelle
// que soit l'issue" when every outcome gives it); "" when there is no rank in
// view or the outcomes are too many to list.
std::string texteIssues(const EtatJournee& etat);

// The 13 results typed as one line: "1", "N", "2", "G", "?" (lower case n and
// g too), spaces ignored. Throws std::invalid_argument with a French message
// naming the fault for anything else or a count other than 13.
CodesResultats lireLigneResultats(const std::string& ligne);
// The reverse: 13 characters "1", "N", "2", "G" or "?".
std::string texteLigneResultats(const CodesResultats& resultats);

} // namespace zintara

#pragma once
// The conditions against the real result: whether the winning column lay
// inside the forecast, which of the 24 conditions it met or broke and by how
// much, whether the filter kept it, and how close the played tickets came.

#include "Conditions.h"
#include "Filtre.h"
#include "Gains.h"
#include "Pronostics.h"
#include "TIntegerList.h"

#include <array>
#include <string>
#include <vector>

namespace zintara {

// One condition against the winning column.
struct EtatCondition {
    int valeur = 0; // the measure the condition bounds
    int limite = 0; // the condition's value
    int ecart = 0;  // 0 when it holds, else how far the measure lies beyond the limit
    bool tenue() const { return ecart == 0; }
};

struct AnalyseResultat {
    // Every match has a sign (1, N or 2): the result is one column that can
    // be measured. With a "G" or a match still to play it is not, and
    // `conditions` and `retenu` say nothing.
    bool complet = false;
    // Matches (0..12) whose sign the forecast does not play; "G" and matches
    // still to play are never listed.
    std::vector<int> horsPronostic;
    std::array<EtatCondition, NbConditions> conditions{};
    // Complete, inside the forecast and meeting every condition: a conditions
    // run had it among the tickets to cover.
    bool retenu = false;
    // The played ticket with the most right forecasts (the first of them):
    // its position in the list and its count; -1 and -1 for an empty list.
    int plusProche = -1;
    int bonsPlusProche = -1;

    bool dansPronostic() const { return complet && horsPronostic.empty(); }
    int conditionsNonTenues() const;
};

// `resultats` as the winnings page holds them (0 "1", 1 "N", 2 "2", 3 "G",
// any other code a match still to play). Classes of an outcome the forecast
// does not play are none, as mesurer() counts them.
AnalyseResultat analyserResultat(const CodesResultats& resultats, const TPronostics& pronostics,
                                 const TConditions& conditions, const TIntegerList& jeu);

// The measure condition k bounds, and whether k is a lower bound.
int valeurCondition(const Mesures& m, int k);
bool estMinimum(int k);

// "Signe 1 mini", "Ruptures maxi", "Série Logique": the conditions page's
// words for condition k (UTF-8).
std::string libelleCondition(int k);

// The analysis as lines of French text (UTF-8), for the command line and the
// window alike; `alerte` marks what cost the player: a match outside the
// forecast, a condition broken, a column not kept.
struct LigneAnalyse {
    std::string texte;
    bool alerte = false;
    bool condition = false; // one of the 24 condition lines
};
std::vector<LigneAnalyse> lignesAnalyse(const AnalyseResultat& a, const CodesResultats& resultats);

} // namespace zintara

#pragma once
// A whole conditions run: generation, filter, then the greedy covering or, for
// guarantee 13, the kept tickets themselves.

#include "Conditions.h"
#include "Progression.h"
#include "Pronostics.h"
#include "TIntegerList.h"

namespace zintara {

struct DemandeConditions {
    TPronostics pronostics{};
    TConditions conditions = conditionsDeDepart();
    int garantie = 12; // 10..13
};

// Step line texts shown by the watcher.
std::string texteEtapeGeneration(std::int32_t nbBase); // "Génération des <n> bulletins de base"
inline constexpr const char* texteEtapeFiltre = "Application des conditions choisies";
inline constexpr const char* texteEtapeReduction = "Réduction (cette étape peut être longue !)";

// Runs the steps in order, reporting through `p`:
//  line 1 "Génération des <n> bulletins de base" (maximum = n), then
//  line 2 "Application des conditions choisies" (line 1 finished), then, for
//  guarantee 10..12, line 3 "Réduction (cette étape peut être longue !)" with
//  maximum = kept tickets and position 0. Line 2 is marked finished also when
//  the filter was cancelled; line 3 is never marked finished.
// The final tickets are appended to `jeu` (which the caller normally empties
// first); conditions that keep nothing leave it untouched and the run ends
// normally. Returns Annule when the cancel flag is set at the end of the run
// (the tickets appended are then partial and meant to be discarded).
// Throws std::invalid_argument, with a French message, for a forecast with a
// match left without a played outcome or a guarantee outside 10..13.
FinCalcul executerConditions(const DemandeConditions& d, TIntegerList& jeu, Progression& p);

} // namespace zintara

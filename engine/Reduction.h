#pragma once
// The greedy covering of the kept tickets of a conditions run.

#include "Progression.h"
#include "Pronostics.h"
#include "TBits.h"
#include "TIntegerList.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zintara {

// The base index space of a forecast: the doubles and triples ("active"
// matches, the only ones on which two base tickets can differ) with their kind
// and stride, in match order. Base index = sum of digit * stride.
struct EspaceBase {
    explicit EspaceBase(const std::array<std::uint8_t, NbMatchs>& masques);

    std::int32_t nbBase = 0; // 0 when a mask is empty
    int nbActifs = 0;
    std::array<int, NbMatchs> match{};  // match number of the k-th active match
    std::array<int, NbMatchs> genre{};  // 2 or 3
    std::array<std::int32_t, NbMatchs> pas{}; // stride of the k-th active match

    // Number of base indices within `rayon` changed matches of any index,
    // the index itself included.
    std::int32_t tailleBoule(int rayon) const;
};

// Chooses played tickets so that every ticket marked in `retenus` lies within
// 13 - garantie changed matches of one of them, and appends their codes (taken
// from `base`, the base tickets in base order) to `jeu` in the order chosen.
//
// Each pass chooses, among all base indices (also the ones the conditions
// rejected), the one whose ball holds the most marked, not yet covered
// tickets, the lowest index among equals, and clears those bits; it stops when
// no bit is left. `nbRetenus` must be the number of bits set in `retenus`.
//
// Progress: position = tickets covered so far, reported every
// nbRetenus / 100 + 1 tickets; cancellation is looked at only there. On cancel
// the function returns false at once without appending the current pass's
// ticket (`jeu` then holds a partial result and `retenus` is partly cleared).
// Otherwise it returns true and `retenus` is left empty.
//
// garantie must be 10 to 13 (13 keeps every marked ticket, in base order);
// throws std::invalid_argument otherwise or when `base` or `retenus` does not
// match the masks.
bool reduire(const std::array<std::uint8_t, NbMatchs>& masques, const TIntegerList& base, TBits& retenus,
             int nbRetenus, int garantie, TIntegerList& jeu, Progression& p);

// For every base index, the number of indices marked in `marques` within
// 13 - garantie changed matches of it (itself included): the cover each
// candidate starts the reduction with. garantie 10..13.
std::vector<std::uint16_t> couvertures(const std::array<std::uint8_t, NbMatchs>& masques, const TBits& marques,
                                       int garantie);

// The same choices reached two ways: Exacte keeps every index's cover up to
// date (one ball walk per kept ticket), Paresseuse checks upper bounds and
// recounts everything now and then. Auto picks the faster one for the case.
enum class MethodeReduction { Auto, Exacte, Paresseuse };
bool reduire(const std::array<std::uint8_t, NbMatchs>& masques, const TIntegerList& base, TBits& retenus,
             int nbRetenus, int garantie, TIntegerList& jeu, Progression& p, MethodeReduction methode);

} // namespace zintara

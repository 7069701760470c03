#pragma once
// Outcomes of the open matches told briefly: "11 → 1" rather than the three
// outcomes that differ only on a match that does not matter.

#include <cstdint>
#include <vector>

namespace zintara {

// One outcome, or a group of outcomes, of the open matches: per open match
// its sign 0..2, or Indifferent when any sign of that match belongs.
using Motif = std::vector<std::int8_t>;
constexpr std::int8_t Indifferent = -1;

// Groups whose outcomes together are exactly `issues` (distinct whole
// outcomes of at most 16 open matches, all of one length), each group as
// wide as it can be and none that the others already cover; sorted match by
// match, signs before Indifferent. Empty when it takes more than `maxGroupes`
// groups. Cheap for a few thousand outcomes.
std::vector<Motif> regrouperIssues(const std::vector<Motif>& issues, std::size_t maxGroupes);

} // namespace zintara

#pragma once
// The 24 conditions of a conditions run: their ranges and start values.

#include <array>
#include <cstdint>

namespace zintara {

constexpr int NbConditions = 24;
using TConditions = std::array<std::uint8_t, NbConditions>;

struct LimitesCondition {
    int min;
    int max;
    int depart; // value at start and after a reset
};

// Pairs (lower, upper) for "1", "N", "2", Logique, Possible, Surprise, breaks,
// symmetries, sign total; then the six longest-series limits.
inline constexpr std::array<LimitesCondition, NbConditions> limitesConditions{{
    {0, 13, 0}, {0, 13, 13}, {0, 13, 0}, {0, 13, 13}, {0, 13, 0}, {0, 13, 13},
    {0, 13, 0}, {0, 13, 13}, {0, 13, 0}, {0, 13, 13}, {0, 13, 0}, {0, 13, 13},
    {0, 13, 0}, {0, 12, 12}, {0, 13, 0}, {0, 6, 6},   {0, 13, 0}, {0, 26, 26},
    {1, 13, 13}, {1, 13, 13}, {1, 13, 13}, {1, 13, 13}, {1, 13, 13}, {1, 13, 13},
}};

inline TConditions conditionsDeDepart()
{
    TConditions c{};
    for (int k = 0; k < NbConditions; ++k)
        c[k] = std::uint8_t(limitesConditions[k].depart);
    return c;
}

inline int dansLimites(int k, int valeur)
{
    const auto& l = limitesConditions[k];
    return valeur < l.min ? l.min : valeur > l.max ? l.max : valeur;
}

} // namespace zintara

// The space of a reduction system: T ternary coordinates followed by D
// binary ones. A point is a mixed-radix index (coordinate 0 least
// significant); a code is a list of distinct point indices.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace covergen {

constexpr int kMatches = 13;

struct Space {
    int T = 0;
    int D = 0;
    int n = 0;
    uint32_t size = 1;
    std::array<int64_t, kMatches> stride{};
    std::array<uint8_t, kMatches> base{};

    Space() = default;
    Space(int triples, int doubles);

    void digits(uint32_t x, uint8_t* d) const;
    uint32_t index(const uint8_t* d) const;
    int distance(uint32_t a, uint32_t b) const;
};

using Code = std::vector<uint32_t>;

// Calls f(y) for every point y at distance exactly r from the point x whose
// digits are d, changing only coordinates >= from and never `excluded`.
template <class F>
void forSphere(const Space& s, const uint8_t* d, int64_t x, int r, int from, int excluded, F&& f)
{
    if (r == 0) {
        f(static_cast<uint32_t>(x));
        return;
    }
    for (int j = from; j <= s.n - r; ++j) {
        if (j == excluded)
            continue;
        for (int v = 0; v < s.base[j]; ++v) {
            if (v == d[j])
                continue;
            forSphere(s, d, x + (v - d[j]) * s.stride[j], r - 1, j + 1, excluded, f);
        }
    }
}

// Calls f(y) for every point y within distance r of x.
template <class F>
void forBall(const Space& s, uint32_t x, int r, F&& f)
{
    uint8_t d[kMatches];
    s.digits(x, d);
    for (int k = 0; k <= r && k <= s.n; ++k)
        forSphere(s, d, x, k, 0, -1, f);
}

// Number of points of the space left uncovered by `code` at radius r;
// 0 means the code covers. Also rejects out-of-range and repeated words
// (returns size() + 1 then), so a 0 is a complete proof.
uint64_t uncoveredCount(const Space& s, const Code& code, int r);

uint64_t ballSize(const Space& s, int r);

// Archive record of a point: triple value 1 -> bit 2p+1 ("N"), 2 -> bit 2p
// ("2"); double value 1 -> bit 2p+1.
uint32_t toRecord(const Space& s, uint32_t x);
// Inverse of toRecord; false when the record has bits the space cannot hold.
bool fromRecord(const Space& s, uint32_t rec, uint32_t& x);

std::string keyOf(int T, int D, int guarantee);

} // namespace covergen

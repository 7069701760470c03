#include "Space.h"

#include <cstdio>

namespace covergen {

Space::Space(int triples, int doubles) : T(triples), D(doubles), n(triples + doubles)
{
    int64_t st = 1;
    for (int i = 0; i < n; ++i) {
        base[i] = i < T ? 3 : 2;
        stride[i] = st;
        st *= base[i];
    }
    size = static_cast<uint32_t>(st);
}

void Space::digits(uint32_t x, uint8_t* d) const
{
    for (int i = 0; i < n && i < kMatches; ++i) {
        d[i] = static_cast<uint8_t>(x % base[i]);
        x /= base[i];
    }
}

uint32_t Space::index(const uint8_t* d) const
{
    int64_t x = 0;
    for (int i = 0; i < n; ++i)
        x += d[i] * stride[i];
    return static_cast<uint32_t>(x);
}

int Space::distance(uint32_t a, uint32_t b) const
{
    int dist = 0;
    for (int i = 0; i < n; ++i) {
        dist += (a % base[i]) != (b % base[i]);
        a /= base[i];
        b /= base[i];
    }
    return dist;
}

uint64_t uncoveredCount(const Space& s, const Code& code, int r)
{
    std::vector<uint64_t> seen((s.size + 63) / 64, 0);
    for (uint32_t w : code) {
        if (w >= s.size || (seen[w / 64] >> (w % 64) & 1))
            return uint64_t(s.size) + 1;
        seen[w / 64] |= uint64_t(1) << (w % 64);
    }
    std::vector<uint64_t> bits((s.size + 63) / 64, 0);
    for (uint32_t w : code)
        forBall(s, w, r, [&](uint32_t y) { bits[y / 64] |= uint64_t(1) << (y % 64); });
    uint64_t covered = 0;
    for (uint64_t b : bits)
        covered += __builtin_popcountll(b);
    return s.size - covered;
}

uint64_t ballSize(const Space& s, int r)
{
    // Coefficients of prod (1 + 2z)^T (1 + z)^D up to z^r.
    std::vector<uint64_t> c(kMatches + 1, 0);
    c[0] = 1;
    for (int i = 0; i < s.n; ++i) {
        const uint64_t m = s.base[i] - 1;
        for (int k = kMatches; k >= 1; --k)
            c[k] += c[k - 1] * m;
    }
    uint64_t total = 0;
    for (int k = 0; k <= r && k <= kMatches; ++k)
        total += c[k];
    return total;
}

uint32_t toRecord(const Space& s, uint32_t x)
{
    uint32_t rec = 0;
    for (int p = 0; p < s.n; ++p) {
        const uint32_t v = x % s.base[p];
        x /= s.base[p];
        if (v == 1)
            rec |= uint32_t(1) << (2 * p + 1);
        else if (v == 2)
            rec |= uint32_t(1) << (2 * p);
    }
    return rec;
}

bool fromRecord(const Space& s, uint32_t rec, uint32_t& x)
{
    uint8_t d[kMatches];
    for (int p = 0; p < s.n; ++p) {
        const bool nFlag = rec >> (2 * p + 1) & 1;
        const bool twoFlag = rec >> (2 * p) & 1;
        if (nFlag && twoFlag)
            return false;
        if (p >= s.T && twoFlag)
            return false;
        d[p] = nFlag ? 1 : twoFlag ? 2 : 0;
    }
    if (s.n < 16 && (rec >> (2 * s.n)) != 0)
        return false;
    x = s.index(d);
    return true;
}

std::string keyOf(int T, int D, int guarantee)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2dT%.2dD%d", T, D, guarantee);
    return buf;
}

} // namespace covergen

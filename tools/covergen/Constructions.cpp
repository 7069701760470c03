#include "Constructions.h"

#include <algorithm>
#include <random>

namespace covergen {

void sortUnique(Code& c)
{
    std::sort(c.begin(), c.end());
    c.erase(std::unique(c.begin(), c.end()), c.end());
}

Code wholeSpace(const Space& s)
{
    Code c(s.size);
    for (uint32_t x = 0; x < s.size; ++x)
        c[x] = x;
    return c;
}

Code kernelCode(const Space& s, const std::vector<uint32_t>& ternaryColumns, int rows3,
                const std::vector<uint32_t>& binaryColumns)
{
    std::vector<std::array<uint8_t, 8>> cols3(ternaryColumns.size());
    for (size_t i = 0; i < ternaryColumns.size(); ++i) {
        uint32_t v = ternaryColumns[i];
        for (int r = 0; r < rows3; ++r) {
            cols3[i][r] = v % 3;
            v /= 3;
        }
    }
    Code code;
    uint8_t d[kMatches];
    for (uint32_t x = 0; x < s.size; ++x) {
        s.digits(x, d);
        uint8_t syn[8] = {};
        for (int i = 0; i < s.T; ++i)
            for (int r = 0; r < rows3; ++r)
                syn[r] = (syn[r] + d[i] * cols3[i][r]) % 3;
        uint32_t bin = 0;
        for (int i = 0; i < s.D; ++i)
            if (d[s.T + i])
                bin ^= binaryColumns[i];
        bool zero = bin == 0;
        for (int r = 0; r < rows3 && zero; ++r)
            zero = syn[r] == 0;
        if (zero)
            code.push_back(x);
    }
    return code;
}

Code ternaryHamming4()
{
    // Columns (1,0) (0,1) (1,1) (1,2), packed low digit first.
    return kernelCode(Space(4, 0), {1, 3, 1 + 3, 1 + 2 * 3}, 2, {});
}

Code ternaryHamming13()
{
    // The 13 points of the projective plane over GF(3): nonzero vectors whose
    // first nonzero digit is 1.
    std::vector<uint32_t> cols;
    for (uint32_t v = 1; v < 27; ++v) {
        uint32_t w = v;
        int first = 0;
        while (w % 3 == 0) {
            w /= 3;
            ++first;
        }
        if (w % 3 == 1)
            cols.push_back(v);
    }
    return kernelCode(Space(13, 0), cols, 3, {});
}

Code ternaryGolay11()
{
    // Multiples m(x) g(x) with deg m < 6 and g = x^5 + x^4 + 2x^3 + x^2 + 2:
    // degree stays below 11, so no reduction modulo x^11 - 1 is needed.
    const int g[6] = {2, 0, 1, 2, 1, 1};
    const Space s(11, 0);
    Code code;
    for (int m = 0; m < 729; ++m) {
        int md[6];
        int v = m;
        for (int i = 0; i < 6; ++i) {
            md[i] = v % 3;
            v /= 3;
        }
        uint8_t w[kMatches] = {};
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j)
                w[i + j] = static_cast<uint8_t>((w[i + j] + md[i] * g[j]) % 3);
        code.push_back(s.index(w));
    }
    sortUnique(code);
    return code;
}

Code binaryHamming7()
{
    return kernelCode(Space(0, 7), {}, 0, {1, 2, 3, 4, 5, 6, 7});
}

Code binaryAds13()
{
    std::vector<uint32_t> cols;
    for (uint32_t v = 1; v <= 6; ++v)
        cols.push_back(v << 3);
    cols.push_back(7 << 3 | 7);
    for (uint32_t w = 1; w <= 6; ++w)
        cols.push_back(w);
    return kernelCode(Space(0, 13), {}, 0, cols);
}

Code directSum(const Space& a, const Code& ca, const Space& b, const Code& cb)
{
    const Space s(a.T + b.T, a.D + b.D);
    Code code;
    code.reserve(ca.size() * cb.size());
    uint8_t da[kMatches], db[kMatches], d[kMatches];
    for (uint32_t x : ca) {
        a.digits(x, da);
        for (uint32_t y : cb) {
            b.digits(y, db);
            int k = 0;
            for (int i = 0; i < a.T; ++i)
                d[k++] = da[i];
            for (int i = 0; i < b.T; ++i)
                d[k++] = db[i];
            for (int i = 0; i < a.D; ++i)
                d[k++] = da[a.T + i];
            for (int i = 0; i < b.D; ++i)
                d[k++] = db[b.T + i];
            code.push_back(s.index(d));
        }
    }
    sortUnique(code);
    return code;
}

Code tripleToDouble(const Space& from, const Code& c)
{
    const Space s(from.T - 1, from.D + 1);
    Code code;
    uint8_t d[kMatches];
    for (uint32_t x : c) {
        from.digits(x, d);
        if (d[s.T] == 2)
            d[s.T] = 0;
        code.push_back(s.index(d));
    }
    sortUnique(code);
    return code;
}

Code twoDoublesToTriple(const Space& from, const Code& c)
{
    // Pair (b0, b1) -> triple value: 00 -> 0, 10 -> 1, 01 -> 2, 11 -> 1. A pair
    // that differs from the point's encoding costs at least one change there,
    // and the triple value costs at most one, so distances never grow.
    const Space s(from.T + 1, from.D - 2);
    Code code;
    uint8_t d[kMatches], e[kMatches];
    for (uint32_t x : c) {
        from.digits(x, d);
        for (int i = 0; i < from.T; ++i)
            e[i] = d[i];
        const int b0 = d[from.T];
        const int b1 = d[from.T + 1];
        e[from.T] = static_cast<uint8_t>(b0 ? 1 : b1 ? 2 : 0);
        for (int i = from.T + 2; i < from.n; ++i)
            e[i - 1] = d[i];
        code.push_back(s.index(e));
    }
    sortUnique(code);
    return code;
}

Code puncture(const Space& from, const Code& c, bool dropTriple)
{
    const Space s = dropTriple ? Space(from.T - 1, from.D) : Space(from.T, from.D - 1);
    const int drop = dropTriple ? from.T - 1 : from.n - 1;
    Code code;
    uint8_t d[kMatches], e[kMatches];
    for (uint32_t x : c) {
        from.digits(x, d);
        int k = 0;
        for (int i = 0; i < from.n; ++i)
            if (i != drop)
                e[k++] = d[i];
        code.push_back(s.index(e));
    }
    sortUnique(code);
    return code;
}

Code greedyCover(const Space& s, int r, uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<uint32_t> gain(s.size, static_cast<uint32_t>(ballSize(s, r)));
    std::vector<uint8_t> covered(s.size, 0);
    uint64_t left = s.size;
    Code code;
    std::vector<uint32_t> best;
    while (left > 0) {
        uint32_t top = 0;
        best.clear();
        for (uint32_t x = 0; x < s.size; ++x) {
            if (gain[x] > top) {
                top = gain[x];
                best.clear();
            }
            if (gain[x] == top)
                best.push_back(x);
        }
        const uint32_t w = best[rng() % best.size()];
        code.push_back(w);
        forBall(s, w, r, [&](uint32_t y) {
            if (covered[y])
                return;
            covered[y] = 1;
            --left;
            forBall(s, y, r, [&](uint32_t z) { --gain[z]; });
        });
    }
    sortUnique(code);
    return code;
}

} // namespace covergen

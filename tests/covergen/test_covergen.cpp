// Constructions of covergen: each code must cover at its stated radius (and
// the perfect ones not at a smaller one), the combinations must keep their
// radius, and the data files must round-trip.
#include "AmalgamSearch.h"
#include "Automorphism.h"
#include "BlockSearch.h"
#include "Constructions.h"
#include "EngineSearch.h"
#include "GroupBlocks.h"
#include "Library.h"
#include "Matrix.h"
#include "MatrixAnneal.h"
#include "OrbitSearch.h"
#include "SplitSearch.h"
#include "SwapSearch.h"
#include "Tabu.h"
#include "plateforme/Emplacements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <fstream>
#include <stdlib.h>

using namespace covergen;

namespace {

// The weighted matrix search run until it holds `syndromes` covering ones.
AnnealOptions weightedUntil(size_t syndromes, uint64_t seed, double seconds)
{
    AnnealOptions o;
    o.seed = seed;
    o.seconds = seconds;
    o.weighted = true;
    o.target = o.stopAt = syndromes;
    return o;
}

struct AlgebraicCase {
    const char* name;
    Code (*build)();
    int T, D, r;
    size_t size;
};

class Algebraic : public ::testing::TestWithParam<AlgebraicCase> {};

TEST_P(Algebraic, HasItsSizeAndExactRadius)
{
    const AlgebraicCase& c = GetParam();
    const Space s(c.T, c.D);
    const Code code = c.build();
    EXPECT_EQ(code.size(), c.size);
    EXPECT_EQ(uncoveredCount(s, code, c.r), 0u);
    EXPECT_GT(uncoveredCount(s, code, c.r - 1), 0u);
}

INSTANTIATE_TEST_SUITE_P(Codes, Algebraic,
                         ::testing::Values(AlgebraicCase{"Hamming4", ternaryHamming4, 4, 0, 1, 9},
                                           AlgebraicCase{"Hamming13", ternaryHamming13, 13, 0, 1, 59049},
                                           AlgebraicCase{"Golay11", ternaryGolay11, 11, 0, 2, 729},
                                           AlgebraicCase{"BinaryHamming7", binaryHamming7, 0, 7, 1, 16},
                                           AlgebraicCase{"Ads13", binaryAds13, 0, 13, 2, 128}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Combinations, DirectSumAddsRadiiAndMultipliesSizes)
{
    const Code h4 = ternaryHamming4();
    const Code h7 = binaryHamming7();
    const Code sum = directSum(Space(4, 0), h4, Space(0, 7), h7);
    EXPECT_EQ(sum.size(), 9u * 16u);
    EXPECT_EQ(uncoveredCount(Space(4, 7), sum, 2), 0u);
    // Radius 0 on a part: that part taken whole.
    const Code withWhole = directSum(Space(1, 1), wholeSpace(Space(1, 1)), Space(4, 0), h4);
    EXPECT_EQ(withWhole.size(), 6u * 9u);
    EXPECT_EQ(uncoveredCount(Space(5, 1), withWhole, 1), 0u);
}

TEST(Combinations, AlphabetMovesAndPuncturesKeepTheRadius)
{
    // From a code of 11 triples at radius 2 down to smaller or binary spaces.
    const Space golay(11, 0);
    const Code g = ternaryGolay11();
    const Code asDouble = tripleToDouble(golay, g);
    EXPECT_EQ(uncoveredCount(Space(10, 1), asDouble, 2), 0u);
    const Code dropped = puncture(golay, g, true);
    EXPECT_EQ(uncoveredCount(Space(10, 0), dropped, 2), 0u);

    const Space ham7(0, 7);
    const Code h = binaryHamming7();
    const Code asTriple = twoDoublesToTriple(ham7, h);
    EXPECT_LE(asTriple.size(), 16u);
    EXPECT_EQ(uncoveredCount(Space(1, 5), asTriple, 1), 0u);
    EXPECT_EQ(uncoveredCount(Space(0, 6), puncture(ham7, h, false), 1), 0u);
}

TEST(Constructions, BlockCodesGiveTheMixedRadiusOneCodes)
{
    // Binary syndrome blocks; and the group blocks, where 2T2D and 4T0D are
    // perfect and 8T5D takes Z2 x Z3^2 exactly: four linear triples, four
    // triple-double pairs read as Z6 and one double.
    struct Row {
        Code (*build)(int, int, std::string*);
        int T, D;
        size_t size;
    };
    for (const Row& row : {Row{syndromeBlocks, 5, 7, 1944}, Row{syndromeBlocks, 6, 6, 2916},
                           Row{syndromeBlocks, 8, 4, 6561}, Row{groupBlocks, 2, 2, 6}, Row{groupBlocks, 4, 0, 9},
                           Row{groupBlocks, 8, 5, 11664}}) {
        std::string how;
        const Code c = row.build(row.T, row.D, &how);
        EXPECT_LE(c.size(), row.size) << row.T << "T" << row.D << "D " << how;
        EXPECT_EQ(uncoveredCount(Space(row.T, row.D), c, 1), 0u) << row.T << "T" << row.D << "D " << how;
    }
    EXPECT_TRUE(groupBlocks(0, 5, nullptr).empty());
}

TEST(Matrix, UnionOfCosetsCoversWhenTheSyndromesDo)
{
    // All 13 projective columns of GF(3)^3: one syndrome is the Hamming code.
    MatrixDesign d;
    d.T = 13, d.k = 3;
    for (uint32_t v = 1; v < 27; ++v) {
        uint32_t w = v;
        while (w % 3 == 0)
            w /= 3;
        if (w % 3 == 1)
            d.ternary.push_back(v);
    }
    const Code c = matrixCode(d, {0});
    EXPECT_EQ(c.size(), 59049u);
    EXPECT_EQ(uncoveredCount(Space(13, 0), c, 1), 0u);
    // The syndrome search finds the 16-syndrome design of 8 triples and 5
    // doubles at radius 3 (432 words) on a 7776-point quotient.
    TabuOptions o;
    o.seed = 1;
    o.seconds = 60;
    o.restartAfter = 20000;
    o.target = 16;
    const MatrixDesign e = randomDesign(8, 5, 5, 5, 1001);
    const std::vector<uint32_t> S = searchSyndromes(e, 3, 16, o);
    ASSERT_EQ(S.size(), 16u);
    const Code code = matrixCode(e, S);
    EXPECT_EQ(code.size(), 432u);
    EXPECT_EQ(uncoveredCount(Space(8, 5), code, 3), 0u);
}

TEST(Matrix, AnnealingFindsTheMatrixWithItsSyndromes)
{
    // Each case needs a particular matrix, which the identity start does not
    // give: the Hamming codes need every projective column, the ternary
    // [10,6] union needs five syndromes that fit its columns, and the
    // radius-3 case reads ten triples through nine ternary rows (syndrome
    // digits past the eighth).
    struct Case {
        int T, D, k, m, r;
        size_t syndromes, words;
    };
    const Case cases[] = {
        {4, 0, 2, 0, 1, 1, 9},      // ternary Hamming [4,2]
        {0, 7, 0, 3, 1, 1, 16},     // binary Hamming [7,4]
        {3, 3, 1, 2, 1, 3, 54},     // mixed, both kinds of columns searched
        {10, 0, 4, 0, 1, 5, 3645},  // five syndromes of GF(3)^4
        {9, 0, 9, 0, 2, 400, 400},  // the whole space as quotient, high digits
    };
    // Both searches: the annealing and the weighted swaps.
    for (const bool weighted : {false, true})
        for (const Case& c : cases) {
            AnnealOptions o;
            o.seed = 3;
            o.seconds = 30;
            o.weighted = weighted;
            o.target = o.stopAt = c.syndromes;
            const AnnealResult res = annealMatrix(c.T, c.D, c.k, c.m, c.r, o);
            ASSERT_EQ(res.syndromes.size(), c.syndromes)
                << c.T << "T" << c.D << "D k=" << c.k << (weighted ? " weighted" : "");
            const Code code = matrixCode(res.design, res.syndromes);
            EXPECT_EQ(code.size(), c.words) << res.design.describe();
            EXPECT_EQ(uncoveredCount(Space(c.T, c.D), code, c.r), 0u) << res.design.describe();
        }
}

TEST(Matrix, WeightedSearchKeepsGivenColumns)
{
    // Matrices kept from earlier results: the 11 columns of GF(3)^5 of the
    // 9477-word code (not the identity first) and a mixed one of GF(3)^5 x
    // GF(2), whose triples' columns sit above the binary bit. With the
    // columns fixed only the syndromes move, and the columns come back as given.
    struct Case {
        int T, D, k, m;
        std::vector<uint32_t> ternary, binary;
        size_t syndromes, words;
    };
    const Case cases[] = {
        {11, 0, 5, 0, {1, 3, 9, 31, 91, 140, 119, 35, 101, 142, 127}, {}, 13, 9477},
        {12, 1, 5, 1, {1, 3, 9, 27, 81, 227, 42, 99, 137, 28, 72, 108}, {1}, 26, 56862},
    };
    for (const Case& c : cases) {
        AnnealOptions o = weightedUntil(c.syndromes, 5, 60);
        o.columnEvery = 0;
        for (uint32_t t : c.ternary)
            o.columns.push_back(t << c.m);
        o.columns.insert(o.columns.end(), c.binary.begin(), c.binary.end());
        const AnnealResult res = annealMatrix(c.T, c.D, c.k, c.m, 1, o);
        ASSERT_EQ(res.syndromes.size(), c.syndromes) << c.T << "T" << c.D << "D";
        EXPECT_EQ(res.design.ternary, c.ternary);
        EXPECT_EQ(res.design.binary, c.binary);
        const Code code = matrixCode(res.design, res.syndromes);
        EXPECT_EQ(code.size(), c.words) << res.design.describe();
        EXPECT_EQ(uncoveredCount(Space(c.T, c.D), code, 1), 0u) << res.design.describe();
    }
}

TEST(Matrix, StartsFromTheCosetsOfAStoredCode)
{
    // The 8-triple matrix of GF(3)^4 that carries 6 syndromes (486 words).
    MatrixDesign d;
    d.T = 8, d.D = 0, d.k = 4, d.m = 0;
    d.ternary = {1, 3, 9, 27, 19, 28, 37, 36};
    AnnealOptions o = weightedUntil(6, 3, 20);
    o.columnEvery = 0;
    o.columns = d.ternary;
    const AnnealResult found = annealMatrix(8, 0, 4, 0, 1, o);
    ASSERT_EQ(found.syndromes.size(), 6u);

    // A union of whole cosets gives its syndromes back; a word short, none.
    Code code = matrixCode(d, found.syndromes);
    std::vector<uint32_t> sorted = found.syndromes;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(cosetSyndromes(d, code), sorted);
    Code cut(code.begin() + 1, code.end());
    EXPECT_TRUE(cosetSyndromes(d, cut).empty());

    // Started from them plus a spare, with no time to move, the search
    // drops the spare and covers at once; six random syndromes would not.
    o.seconds = 0;
    o.start = sorted;
    o.start.push_back(sorted[0] == 0 ? 1 : 0);
    const AnnealResult again = annealMatrix(8, 0, 4, 0, 1, o);
    ASSERT_EQ(again.syndromes.size(), 6u);
    EXPECT_EQ(uncoveredCount(Space(8, 0), matrixCode(d, again.syndromes), 1), 0u);

    // Held to 4 syndromes, whose balls of 17 cannot fill the 81, the search
    // keeps its closest attempt: as words, it leaves uncovered exactly the
    // 81 words of each syndrome it left.
    AnnealOptions short4 = weightedUntil(4, 3, 0.5);
    short4.columnEvery = 0;
    short4.columns = d.ternary;
    const AnnealResult near = annealMatrix(8, 0, 4, 0, 1, short4);
    EXPECT_TRUE(near.syndromes.empty());
    ASSERT_EQ(near.closestSyndromes.size(), 4u);
    EXPECT_GT(near.closest, 0u);
    EXPECT_EQ(uncoveredCount(Space(8, 0), matrixCode(near.closestDesign, near.closestSyndromes), 1),
              81 * near.closest);
}

TEST(Matrix, MethodTextsGiveBackTheirPlainDesigns)
{
    MatrixDesign d;
    d.T = 3, d.D = 2, d.k = 2, d.m = 1;
    d.ternary = {1, 3, 4};
    d.binary = {1, 1};
    MatrixDesign back;
    ASSERT_TRUE(parseDesign("annealed matrix, 7 syndromes, " + d.describe() + " (seed 12)", 3, 2, back));
    EXPECT_EQ(back.describe(), d.describe());
    ASSERT_TRUE(parseDesign(d.describe() + "; padded to quoted count from 40", 3, 2, back));
    EXPECT_EQ(back.describe(), d.describe());
    struct Refused {
        const char* text;
        int T, D;
    };
    for (const Refused& r : {Refused{"k=2 m=1 ternary columns 1 3 4 binary columns 1 1", 4, 2},  // a triple short
                             Refused{"k=2 m=0 ternary columns 1 3 binary columns block 1/2/4", 2, 0},
                             Refused{"k=1 m=1 ternary columns 1 binary columns 0 paired with the last doubles, "
                                     "binary components 1",
                                     1, 1},
                             Refused{"direct sum 00T01D13 + 11T00D12", 11, 1}, Refused{"k=2 m=1 ternary", 0, 0}})
        EXPECT_FALSE(parseDesign(r.text, r.T, r.D, back)) << r.text;
}

TEST(Matrix, LiftedDesignsLetTheLayersShareTheWork)
{
    // The 11-triple matrix of 13 syndromes, lifted by a triple: its syndromes
    // copied into the three layers cover (the direct sum, 28431 words), and
    // the weighted search finds 38 that cover, 27702 words.
    MatrixDesign d;
    ASSERT_TRUE(parseDesign("k=5 m=0 ternary columns 1 3 9 31 91 140 119 35 101 142 127 binary columns", 11, 0, d));
    const MatrixDesign up = liftDesign(d, 1, 0);
    EXPECT_EQ(up.describe(), "k=6 m=0 ternary columns 1 3 9 31 91 140 119 35 101 142 127 243 binary columns");
    AnnealOptions o;
    o.seed = 5;
    o.seconds = 60;
    o.weighted = true;
    o.columnEvery = 0;
    o.columns = up.ternary;
    o.target = 14;
    o.stopAt = 13;
    const AnnealResult small = annealMatrix(11, 0, 5, 0, 1, o);
    ASSERT_EQ(small.syndromes.size(), 13u);
    std::vector<uint32_t> layers;
    for (uint32_t t = 0; t < 3; ++t)
        for (uint32_t s : small.syndromes)
            layers.push_back(s + 243 * t);
    EXPECT_EQ(uncoveredCount(Space(12, 0), matrixCode(up, layers), 1), 0u);
    std::vector<uint32_t> copied = liftSyndromes(d, small.syndromes, 1, 0);
    std::sort(copied.begin(), copied.end());
    std::sort(layers.begin(), layers.end());
    EXPECT_EQ(copied, layers);
    // The same with a new double and a new triple: the direct sum again.
    const Code sum = matrixCode(liftDesign(d, 1, 1), liftSyndromes(d, small.syndromes, 1, 1));
    EXPECT_EQ(sum.size(), 9477u * 6);
    EXPECT_EQ(uncoveredCount(Space(12, 1), sum, 1), 0u);
    o.target = o.stopAt = 38;
    const AnnealResult res = annealMatrix(12, 0, 6, 0, 1, o);
    ASSERT_EQ(res.syndromes.size(), 38u);
    const Code code = matrixCode(res.design, res.syndromes);
    EXPECT_EQ(code.size(), 27702u);
    EXPECT_EQ(uncoveredCount(Space(12, 0), code, 1), 0u);
}

TEST(Matrix, PairedTriplesAndDoublesKeepTheRadiusOfTheQuotient)
{
    // Random designs with triple-double pairs: every point whose syndrome
    // the quotient says is reached (one or two changes in a pair included)
    // lies within the radius of the code, and every class has its share.
    struct Shape {
        int T, D, k, m, r, pairs;
    };
    std::mt19937_64 rng(7);
    for (const Shape& sh : {Shape{3, 2, 1, 1, 1, 1}, Shape{6, 3, 4, 1, 2, 2}, Shape{5, 4, 3, 2, 2, 2},
                            Shape{3, 3, 1, 2, 2, 1}, Shape{6, 4, 3, 2, 3, 2}, Shape{5, 1, 3, 1, 1, 1}}) {
        const Quotient q(sh.k, sh.m);
        const Space space(sh.T, sh.D);
        const std::vector<Combo> changes = changesUpTo(sh.T, sh.D, sh.r, sh.pairs);
        for (int trial = 0; trial < 10; ++trial) {
            const std::vector<uint32_t> col = startColumns(q, sh.T, sh.D, sh.k, sh.m, rng, sh.pairs);
            const MatrixDesign d = designOf(sh.T, sh.D, sh.k, sh.m, col, sh.pairs);
            const std::vector<uint32_t> S = {uint32_t(rng() % q.size())};
            std::vector<uint8_t> reached(q.size(), 0);
            for (const Combo& c : changes)
                for (uint32_t s : S)
                    reached[q.add(s, changeOffset(q, col, c))] = 1;
            std::vector<uint8_t> near(space.size, 0);
            for (uint32_t w : matrixCode(d, S))
                forBall(space, w, sh.r, [&](uint32_t y) { near[y] = 1; });
            for (uint32_t s = 0; s < q.size(); ++s) {
                const Code cls = matrixCode(d, {s});
                ASSERT_EQ(cls.size(), cosetSize(d)) << d.describe();
                for (uint32_t x : cls) {
                    if (reached[s]) {
                        ASSERT_TRUE(near[x]) << d.describe() << " syndrome " << s << " point " << x;
                    }
                }
            }
        }
    }
    // The weighted search finds the group code of 8 triples and 5 doubles.
    AnnealOptions o = weightedUntil(1, 3, 30);
    o.pairs = 4;
    const AnnealResult res = annealMatrix(8, 5, 2, 1, 1, o);
    ASSERT_EQ(res.syndromes.size(), 1u);
    const Code code = matrixCode(res.design, res.syndromes);
    EXPECT_EQ(code.size(), 11664u) << res.design.describe();
    EXPECT_EQ(uncoveredCount(Space(8, 5), code, 1), 0u) << res.design.describe();
}

TEST(Automorphism, OneMapPerConjugacyClass)
{
    // GL(k,3) has 2, 8, 24, 78 and 232 conjugacy classes for k = 1..5; the
    // identity is left out.
    const size_t classes[] = {1, 7, 23, 77, 231};
    for (int k = 1; k <= 5; ++k) {
        const std::vector<LinearMap> maps = conjugacyClasses(k);
        EXPECT_EQ(maps.size(), classes[k - 1]) << "k=" << k;
        std::set<std::string> names;
        for (size_t i = 0; i < maps.size(); ++i) {
            EXPECT_TRUE(names.insert(maps[i].name).second) << maps[i].name;
            if (i > 0) {
                EXPECT_LE(maps[i].order, maps[i - 1].order) << maps[i].name;
            }
        }
    }
    EXPECT_THROW(conjugacyClasses(8), std::invalid_argument);
}

TEST(Automorphism, FindsInvariantUnionsAndSettlesImpossibleTargets)
{
    // The Hamming [4,2] code (every projective column, syndrome 0) is
    // invariant under every map; 27 words cover five triples at radius 1
    // and 18 cannot (3 and 2 syndromes of GF(3)^3); the ternary Golay code
    // is cyclic: its columns are one orbit of a map of order 11 and its
    // one syndrome covers GF(3)^5 at radius 2.
    struct Case {
        int T, k, r;
        size_t target;
        bool exists;
        size_t words;
    };
    const Case cases[] = {
        {4, 2, 1, 1, true, 9},
        {5, 3, 1, 3, true, 27},
        {5, 3, 1, 2, false, 0},
        {11, 5, 2, 1, true, 729},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (const LinearMap& a : conjugacyClasses(c.k)) {
            const AutomorphismResult res = searchWithAutomorphism(a, c.T, c.r, c.target, 60);
            ASSERT_NE(res.status, AutomorphismResult::Status::TimedOut) << a.name;
            if (res.status != AutomorphismResult::Status::Found)
                continue;
            found = true;
            EXPECT_LE(res.syndromes.size(), c.target) << a.name;
            const Code code = matrixCode(res.design, res.syndromes);
            EXPECT_EQ(code.size(), c.words) << a.name;
            EXPECT_EQ(uncoveredCount(Space(c.T, 0), code, c.r), 0u) << res.design.describe();
            break;
        }
        EXPECT_EQ(found, c.exists) << c.T << " triples, " << c.target << " syndromes";
    }
}

TEST(Automorphism, GivesUpOnTimeEvenAmongColumnSetsShortOfRank)
{
    // -1 on four of seven coordinates fixes 40 projective points: hundreds
    // of millions of 9-column sets, none of full rank, none reaching the
    // syndrome search.
    for (const LinearMap& a : conjugacyClasses(7))
        if (a.name == "11+11+11+11+2011") {
            const AutomorphismResult res = searchWithAutomorphism(a, 9, 1, 152, 0.5);
            EXPECT_EQ(res.status, AutomorphismResult::Status::TimedOut);
            return;
        }
    FAIL() << "no map 11+11+11+11+2011";
}

TEST(Matrix, SharedAnnealingKeepsEachSplitsOwnResult)
{
    // Ten triples at radius 1: one syndrome of GF(3)^3 cannot cover its 27
    // points (a ball holds 21), five of GF(3)^4 can. The impossible split
    // must come back empty, and the split that finishes early and leaves the
    // race must keep what it found.
    struct Case {
        int k;
        size_t syndromes;
        bool found;
    };
    const Case cases[] = {{3, 1, false}, {4, 5, true}};
    std::vector<AnnealSplit> splits;
    for (const Case& c : cases) {
        AnnealSplit sp;
        sp.k = c.k;
        sp.multiplier = c.k == 3 ? 2187 : 729;
        sp.options.seed = 5;
        sp.options.target = sp.options.stopAt = c.syndromes;
        splits.push_back(sp);
    }
    const std::vector<AnnealResult> results = annealSplits(10, 0, 1, splits, 10);
    ASSERT_EQ(results.size(), splits.size());
    for (size_t i = 0; i < splits.size(); ++i) {
        const AnnealResult& res = results[i];
        ASSERT_EQ(!res.syndromes.empty(), cases[i].found) << "k=" << cases[i].k;
        if (!cases[i].found)
            continue;
        EXPECT_EQ(res.design.k, cases[i].k);
        EXPECT_EQ(res.syndromes.size(), cases[i].syndromes);
        const Code code = matrixCode(res.design, res.syndromes);
        EXPECT_EQ(uncoveredCount(Space(10, 0), code, 1), 0u) << res.design.describe();
    }
}

TEST(Verifier, RejectsGapsRepeatsAndOutOfRangeWords)
{
    const Space s(2, 1);
    Code whole = wholeSpace(s);
    EXPECT_EQ(uncoveredCount(s, whole, 0), 0u);
    Code gap(whole.begin(), whole.end() - 1);
    EXPECT_EQ(uncoveredCount(s, gap, 0), 1u);
    Code repeated = whole;
    repeated.push_back(0);
    EXPECT_GT(uncoveredCount(s, repeated, 1), uint64_t(s.size));
    Code outside = {s.size};
    EXPECT_GT(uncoveredCount(s, outside, 3), uint64_t(s.size));
}

TEST(Records, FollowTheArchiveLayout)
{
    const Space s(2, 2);
    uint8_t d[kMatches] = {1, 2, 1, 0};  // "N", "2", second outcome, first outcome
    const uint32_t x = s.index(d);
    EXPECT_EQ(toRecord(s, x), (1u << 1) | (1u << 2) | (1u << 5));
    uint32_t back = 0;
    ASSERT_TRUE(fromRecord(s, toRecord(s, x), back));
    EXPECT_EQ(back, x);
    for (uint32_t y = 0; y < s.size; ++y) {
        ASSERT_TRUE(fromRecord(s, toRecord(s, y), back));
        EXPECT_EQ(back, y);
    }
    // Both flags on a triple, the "2" flag on a double, a flag past the space.
    for (uint32_t bad : {3u, 1u << 4, 1u << 9})
        EXPECT_FALSE(fromRecord(s, bad, back)) << bad;
    EXPECT_EQ(keyOf(5, 3, 12), "05T03D12");
}

TEST(Tabu, ShrinksASmallSpaceToItsOptimum)
{
    // 3 triples at radius 1: 5 words are optimal.
    const Space s(3, 0);
    TabuOptions o;
    o.seed = 7;
    o.seconds = 5;
    o.target = 5;
    o.restartAfter = 2000;
    const Code c = tabuShrink(s, 1, wholeSpace(s), o);
    EXPECT_EQ(c.size(), 5u);
    EXPECT_EQ(uncoveredCount(s, c, 1), 0u);
}

TEST(SwapSearch, ReachesTheKnownSizesAtRadiusTwoAndThree)
{
    struct Case {
        int T, D, r;
        size_t target;
        size_t candidates;
        bool weighted;
        size_t perturb = 0;
    };
    // Binary, mixed and ternary spaces; one samples the ball instead of
    // trying all of it, three weigh the points left uncovered, and one of
    // those restarts from its closest attempt with a few words replaced.
    for (const Case k : {Case{0, 7, 2, 7, 0, false}, Case{3, 3, 2, 8, 0, false}, Case{6, 0, 3, 6, 0, false},
                         Case{6, 0, 2, 17, 20, false}, Case{3, 3, 2, 8, 0, true}, Case{6, 0, 2, 17, 0, true},
                         Case{6, 0, 2, 17, 0, true, 3}}) {
        const Space s(k.T, k.D);
        SwapOptions o;
        o.seed = 5;
        o.seconds = 20;
        o.target = k.target;
        o.candidates = k.candidates;
        o.weighted = k.weighted;
        o.perturb = k.perturb;
        o.stall = k.perturb ? 500 : 0;
        size_t reported = 0;
        o.onImproved = [&](const Code& c) { reported = c.size(); };
        const Code c = swapShrink(s, k.r, wholeSpace(s), o);
        EXPECT_EQ(c.size(), k.target) << keyOf(k.T, k.D, kMatches - k.r);
        EXPECT_EQ(reported, c.size());
        EXPECT_EQ(uncoveredCount(s, c, k.r), 0u);
    }
}

TEST(SwapSearch, ResumesFromAnAttemptThatDoesNotCover)
{
    // 4 triples at radius 1: no fewer than 9 words cover (the Hamming
    // code), so a start of 9 can become a cover and one of 8 cannot.
    const Space s(4, 0);
    std::mt19937_64 rng(11);
    const auto randomWords = [&](size_t m) {
        std::set<uint32_t> w;
        while (w.size() < m)
            w.insert(static_cast<uint32_t>(rng() % s.size));
        return Code(w.begin(), w.end());
    };
    struct Case {
        size_t words;
        bool covers;  // a cover of that size exists
    };
    for (const Case k : {Case{9, true}, Case{8, false}}) {
        const Code start = randomWords(k.words);
        ASSERT_GT(uncoveredCount(s, start, 1), 0u);
        SwapOptions o;
        o.seed = 3;
        o.seconds = 2;
        o.weighted = true;
        o.startAsGiven = true;
        Code closest;
        o.onClosest = [&](const Code& c) { closest = c; };
        const Code c = swapShrink(s, 1, start, o);
        if (k.covers) {
            // Found at the size given; below it nothing covers, and the
            // closest attempt reported is one word short.
            EXPECT_EQ(c.size(), 9u);
            EXPECT_EQ(uncoveredCount(s, c, 1), 0u);
            EXPECT_EQ(closest.size(), 8u);
        } else {
            // No cover: the start comes back as it was, and the closest
            // attempt keeps its size.
            EXPECT_EQ(c, start);
            EXPECT_EQ(closest.size(), 8u);
        }
        EXPECT_GT(uncoveredCount(s, closest, 1), 0u) << k.words;
    }
}

TEST(Records, KeepAnAttemptBetweenRunsAndRefuseForeignOnes)
{
    namespace fs = std::filesystem;
    const fs::path dir = zintara::plateforme::creerDossierPrive("covergen_test_attempt.");
    const Space s(3, 2);
    const Code words = {0, 5, 17, 71};
    std::string error;
    // The folder is made when missing.
    const std::string path = (dir / "kept" / "03T02D12").string();
    ASSERT_TRUE(writeAttempt(path, s, words, error)) << error;
    Code back;
    ASSERT_TRUE(readAttempt(path, s, back, error)) << error;
    EXPECT_EQ(back, words);

    // A file of another space, a cut record and a missing file are refused,
    // each with the file named.
    const Space smaller(2, 2);
    EXPECT_FALSE(readAttempt(path, smaller, back, error));
    EXPECT_NE(error.find(path), std::string::npos);
    {
        std::ofstream out(dir / "cut", std::ios::binary);
        out.write("\0\0\0", 3);
    }
    EXPECT_FALSE(readAttempt((dir / "cut").string(), s, back, error));
    EXPECT_NE(error.find("cut"), std::string::npos);
    EXPECT_FALSE(readAttempt((dir / "none").string(), s, back, error));
    EXPECT_NE(error.find("none"), std::string::npos);
    fs::remove_all(dir);
}

OrbitOptions orbitOptions(uint64_t seed, double seconds, size_t below)
{
    OrbitOptions o;
    o.swap.seed = seed;
    o.swap.seconds = seconds;
    o.below = below;
    return o;
}

TEST(OrbitSearch, FindsTheHammingCodeAsOneOrbitOfItsTranslations)
{
    // 2210 and 2101 span the ternary Hamming code of length 4: its
    // translations have the cosets as orbits, and any one of them covers.
    const Space s(4, 0);
    OrbitOptions o = orbitOptions(2, 5, 81);
    const Code c = orbitSearch(s, 1, parseGroup(s, "t:2210;t:2101"), o);
    EXPECT_EQ(c.size(), 9u);
    EXPECT_EQ(uncoveredCount(s, c, 1), 0u);

    // Nothing smaller than one orbit exists: no code comes back.
    o.below = 9;
    EXPECT_TRUE(orbitSearch(s, 1, parseGroup(s, "t:2210;t:2101"), o).empty());
}

TEST(OrbitSearch, KeepsTheShortOrbitsItIsGiven)
{
    // The Hamming code of length 4 is linear, so negation maps it onto
    // itself: the zero word and four pairs x, -x. Pairs alone make even
    // sizes only, and 8 words cannot cover.
    const Space s(4, 0);
    OrbitOptions o = orbitOptions(3, 2, 10);
    const OrbitGroup negation = parseGroup(s, "m:2222");
    Code closest;
    o.swap.onClosest = [&](const Code& c) { closest = c; };
    EXPECT_TRUE(orbitSearch(s, 1, negation, o).empty());
    // The closest attempt comes back as words: four pairs closed under
    // negation.
    ASSERT_EQ(closest.size(), 8u);
    for (uint32_t x : closest) {
        uint8_t d[kMatches], m[kMatches];
        s.digits(x, d);
        for (int i = 0; i < s.n; ++i)
            m[i] = static_cast<uint8_t>((3 - d[i]) % 3);
        EXPECT_NE(std::find(closest.begin(), closest.end(), s.index(m)), closest.end()) << x;
    }
    o.swap.onClosest = nullptr;

    o.with = parsePoints(s, "0000");
    const Code c = orbitSearch(s, 1, negation, o);
    EXPECT_EQ(c.size(), 9u);
    EXPECT_NE(std::find(c.begin(), c.end(), 0u), c.end());
    EXPECT_EQ(uncoveredCount(s, c, 1), 0u);

    // Under one word, even the zero word alone does not fit.
    o.below = 1;
    EXPECT_TRUE(orbitSearch(s, 1, negation, o).empty());

    // With orbits of any size as candidates, the search finds the zero
    // word by itself.
    o.with.clear();
    o.anySize = true;
    o.below = 10;
    o.swap.seconds = 0.5;
    for (uint64_t seed : {3, 4, 5, 6}) {
        o.swap.seed = seed;
        const Code any = orbitSearch(s, 1, negation, o);
        EXPECT_EQ(any.size(), 9u) << seed;
        EXPECT_EQ(uncoveredCount(s, any, 1), 0u) << seed;
    }
}

TEST(OrbitSearch, ReadsThePointsItIsGiven)
{
    const Space s(3, 2);
    EXPECT_EQ(parsePoints(s, "00000,21010").size(), 2u);
    for (const char* bad : {"", "0000", "000000", "00002", "0a000", "00000,"})
        EXPECT_THROW(parsePoints(s, bad), std::invalid_argument) << bad;
}

TEST(OrbitSearch, RejectsGroupsTheSpaceCannotCarry)
{
    const Space s(3, 2);
    EXPECT_NO_THROW(parseGroup(s, "c:0-2+3-4;t:12101;m:21211"));
    for (const char* bad : {"c:1-3", "c:2-2", "c:0-5", "t:1210", "t:12102", "m:01111", "m:11112", "x:0-1"})
        EXPECT_THROW(parseGroup(s, bad), std::invalid_argument) << bad;
}

TEST(OrbitSearch, ReadsPermutationsAndMapsMadeOfParts)
{
    const Space s(3, 2);
    const auto shift = parseGroup(s, "c:0-2+3-4").generators.at(0);
    const auto listed = parseGroup(s, "p:1,2,0,4,3").generators.at(0);
    EXPECT_EQ(shift.perm, listed.perm);

    // Permute, then add 1 on coordinate 0, then double it: the digit of
    // coordinate 2 lands on 0 as 2(d + 1), the others only move.
    const auto g = parseGroup(s, "p:1,2,0,3,4*t:10000*m:21111").generators.at(0);
    EXPECT_EQ(g.perm[2], 0);
    EXPECT_EQ(g.mul[2], 2);
    EXPECT_EQ(g.add[2], 2);
    EXPECT_EQ(g.perm[0], 1);
    EXPECT_EQ(g.mul[0], 1);
    EXPECT_EQ(g.add[0], 0);

    for (const char* bad : {"p:1,2,0,3", "p:1,1,0,3,4", "p:3,2,0,1,4", "p:1,2,0,3,4,5", "p:1,2,,3,4", "p:a,2,0,3,4",
                            "p:1,2,0,3,4*x:1", "p:1,2,0,3,4*"})
        EXPECT_THROW(parseGroup(s, bad), std::invalid_argument) << bad;
}

TEST(AmalgamSearch, FindsTheFirstPartThatTheSumNeeds)
{
    // Summed with {00, 11, 22} on a ternary coordinate, a code of radius 1
    // of four triples (9 words at best) gives one of five triples at
    // radius 2 with as many words.
    const Space s1(4, 0), s2(2, 0);
    const Code c2 = {0, 4, 8};
    AmalgamOptions o;
    o.below = 10;
    o.swap.seed = 4;
    o.swap.seconds = 5;
    o.swap.target = 9;
    const Code c = amalgamSearch(s1, 0, s2, c2, 0, 2, o);
    EXPECT_EQ(c.size(), 9u);
    EXPECT_EQ(uncoveredCount(amalgamSpace(s1, s2), c, 2), 0u);
}

TEST(ClassSum, SplitsTheSecondCodeAndChoosesAClassPerWord)
{
    // The ternary Hamming code split on its first coordinate leaves three
    // classes of three words on three triples; the binary repetition code
    // {000, 111} leaves {00} and {11}. Each case: the first part, the code
    // split, the radius of the sum and the words the search must reach.
    const Code hamming = {0, 17, 22, 32, 37, 51, 61, 66, 74};
    const Code repetition = {0, 7};
    // Two repetition codes side by side, split on the first double of each:
    // four classes of one word on four doubles.
    const Code twice = {0, 7, 56, 63};
    struct Case {
        int T1, D1;
        Space s2;
        Code c2;
        std::vector<int> on;
        int r;
        size_t words;
        bool keep = false;
    };
    const Case cases[] = {
        {3, 0, Space(4, 0), hamming, {0}, 2, 18},     // 6 triples at radius 2 (a radius-1 first part of 6)
        {4, 0, Space(4, 0), hamming, {0}, 2, 36},     // 7 triples at radius 2
        {2, 1, Space(4, 0), hamming, {0}, 2, 15},     // triples of the rest placed before the first part's double
        {3, 0, Space(0, 3), repetition, {0}, 2, 6},   // 3 triples and 2 doubles at radius 2
        {1, 2, Space(0, 3), repetition, {0}, 2, 3},   // the rest's doubles after the first part's
        {3, 0, Space(0, 6), twice, {0, 3}, 3, 6},     // 3 triples and 4 doubles at radius 3
        // The split coordinate kept: words (u, h) with h a whole Hamming
        // word; at radius 1 on 5 triples only every u with every class
        // covers (27 words, the optimum).
        {1, 0, Space(4, 0), hamming, {0}, 1, 27, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(uncoveredCount(c.s2, c.c2, int(c.on.size())), 0u);
        const Space s1(c.T1, c.D1);
        const ClassSplit split = splitByValue(c.s2, c.c2, c.on, c.keep);
        EXPECT_EQ(split.rest.n, c.keep ? c.s2.n : c.s2.n - int(c.on.size()));
        size_t classes = 1;
        for (int j : c.on)
            classes *= c.s2.base[j];
        ASSERT_EQ(split.classes.size(), classes);
        for (const Code& e : split.classes)
            EXPECT_EQ(e.size(), c.c2.size() / classes);
        const Space sum = split.sum(s1);
        const std::string key = keyOf(sum.T, sum.D, kMatches - c.r);
        AmalgamOptions o;
        o.below = c.words + 1;
        o.swap.seed = 5;
        o.swap.seconds = 5;
        o.swap.target = c.words / split.classes[0].size();
        const Code code = classSumSearch(s1, split, c.r, o);
        ASSERT_EQ(code.size(), c.words) << key;
        EXPECT_EQ(uncoveredCount(sum, code, c.r), 0u) << key;
        // The same search on the first parts it chose finds them again.
        uint8_t d[kMatches];
        for (uint32_t w : code) {
            sum.digits(w, d);
            uint8_t first[kMatches];
            int k = 0;
            for (int i = 0; i < s1.T; ++i)
                first[k++] = d[i];
            for (int i = 0; i < s1.D; ++i)
                first[k++] = d[sum.T + i];
            o.firstPart.push_back(s1.index(first));
            if (c.keep) { // triples only: the rest follows the first part
                EXPECT_TRUE(std::binary_search(c.c2.begin(), c.c2.end(), c.s2.index(d + s1.T))) << key;
            }
        }
        sortUnique(o.firstPart);
        EXPECT_EQ(classSumSearch(s1, split, c.r, o).size(), c.words) << key;
    }
}

TEST(BlockSearch, ReadsSmallCodesBackThroughThePerfectBlocks)
{
    // Each case: the space, the radius, the blocks and the smallest code
    // made of whole products of cosets (the short space's optimum times the
    // words per short word).
    struct Case {
        int T, D, r;
        BlockLayout blocks;
        size_t size;
    };
    const Case cases[] = {
        {4, 0, 1, {1, 0, 0}, 9},   // the ternary Hamming code itself
        {0, 7, 1, {0, 1, 0}, 16},  // the binary one
        {0, 3, 1, {0, 0, 1}, 2},   // the repetition code
        {8, 0, 2, {2, 0, 0}, 81},  // one short word at distance 2 of all
        {4, 3, 1, {1, 0, 1}, 72},  // 4 short words on a 9 x 4 grid
        {5, 1, 1, {1, 0, 0}, 54},  // the free coordinates as they are
    };
    for (const Case& c : cases) {
        const Space s(c.T, c.D);
        BlockOptions o;
        o.swap.seed = 3;
        o.swap.seconds = 5;
        o.swap.target = c.size / c.blocks.wordsPerShortWord();
        const Code code = blockSearch(s, c.r, c.blocks, o);
        EXPECT_EQ(code.size(), c.size) << keyOf(c.T, c.D, kMatches - c.r);
        EXPECT_EQ(uncoveredCount(s, code, c.r), 0u) << keyOf(c.T, c.D, kMatches - c.r);
        // Below the optimum nothing comes back.
        o.below = c.size;
        o.swap.seconds = 0.2;
        EXPECT_TRUE(blockSearch(s, c.r, c.blocks, o).empty()) << keyOf(c.T, c.D, kMatches - c.r);
    }
}

TEST(BlockSearch, RefusesLayoutsTheSpaceCannotHold)
{
    EXPECT_FALSE((BlockLayout{2, 0, 0}.fits(Space(7, 6))));
    EXPECT_FALSE((BlockLayout{0, 1, 1}.fits(Space(4, 9))));
    EXPECT_TRUE((BlockLayout{0, 1, 1}.fits(Space(3, 10))));
    EXPECT_TRUE((BlockLayout{1, 0, 2}.fits(Space(4, 6))));
    EXPECT_EQ((BlockLayout{1, 0, 2}.shortBases(Space(5, 7))), (std::vector<int>{9, 4, 4, 3, 2}));
    EXPECT_EQ(parseBlocks("2,0,1").wordsPerShortWord(), 162u);
    for (const char* bad : {"", "1,0", "0,0,0", "1,-1,0", "1,0,0x"})
        EXPECT_THROW(parseBlocks(bad), std::invalid_argument) << bad;
}

TEST(EngineSearch, ReadsTheSpaceInTheProgramsOrderAndShrinksAMixedSpace)
{
    // Triples and doubles mixed: a digit read with the wrong base or order
    // would send a word elsewhere and the result would not cover.
    const Space s(2, 3);
    std::vector<bool> seen(s.size, false);
    for (uint32_t x = 0; x < s.size; ++x) {
        const int32_t i = toEngineIndex(s, x);
        ASSERT_GE(i, 0);
        ASSERT_LT(uint32_t(i), s.size);
        EXPECT_FALSE(seen[size_t(i)]) << x;
        seen[size_t(i)] = true;
        EXPECT_EQ(fromEngineIndex(s, i), x);
    }
    // The last double is the program's least significant match.
    EXPECT_EQ(toEngineIndex(s, uint32_t(s.stride[4])), 1);
    EXPECT_EQ(toEngineIndex(s, 1), 2 * 2 * 2 * 3);

    EngineSearchOptions o;
    o.seed = 3;
    o.seconds = 1;
    o.rounds = 2;
    const Code c = engineShrink(s, 1, wholeSpace(s), o);
    EXPECT_LT(c.size(), size_t(s.size));
    EXPECT_EQ(uncoveredCount(s, c, 1), 0u);
}

TEST(Store, WritesVerifiedFilesPaddedToQuotedCountsAndReadsThemBack)
{
    namespace fs = std::filesystem;
    // A folder of this run's own: two builds testing at once must not share it.
    const fs::path dir = zintara::plateforme::creerDossierPrive("covergen_test_store.");
    Store store;
    store.dataDir = (dir / "data").string();
    store.originFile = (dir / "origine.tsv").string();
    Library lib;
    lib.addAlgebraic();
    lib.combine(false);
    // 13 triples at radius 3: the library's combination is below the quoted
    // 1215 or above it; either way the file must cover and, when smaller,
    // be padded to exactly the quoted count.
    ASSERT_TRUE(store.write(lib, false));
    for (int T = 0; T <= kMatches; ++T)
        for (int D = 0; T + D <= kMatches; ++D)
            for (int r = 1; r <= kMaxRadius; ++r) {
                if (T + D == 0)
                    continue;
                const std::string key = keyOf(T, D, kMatches - r);
                const auto bytes = fs::file_size(dir / "data" / key);
                const size_t real = lib.entry(T, D, r).code.size();
                const int quoted = quotedCount(T, D, r);
                const size_t expected = quoted > 0 && size_t(quoted) > real ? size_t(quoted) : real;
                EXPECT_EQ(bytes, 4 * expected) << key;
            }
    // 00T01D10 is one word; 00T06D12 is quoted at 12.
    EXPECT_EQ(quotedCount(0, 6, 1), 12);

    Store again = store;
    again.methods.clear();
    again.loadOrigins();
    Library reread;
    again.loadData(reread, false);
    for (int T = 0; T <= kMatches; ++T)
        for (int D = 0; T + D <= kMatches; ++D)
            for (int r = 1; r <= kMaxRadius; ++r) {
                if (T + D > 0) {
                    EXPECT_EQ(reread.entry(T, D, r).code, lib.entry(T, D, r).code) << keyOf(T, D, 13 - r);
                }
            }

    // A damaged file is refused rather than trusted.
    {
        std::ofstream out(dir / "data" / "13T00D10", std::ios::binary | std::ios::trunc);
        const char rec[4] = {0, 0, 0, 0};
        out.write(rec, 4);
    }
    Library damaged;
    again.loadData(damaged, false);
    EXPECT_TRUE(damaged.entry(13, 0, 3).code.empty());
    fs::remove_all(dir);
}

} // namespace

#include "Aides.h"
#include "Filtre.h"
#include "Generation.h"

#include <gtest/gtest.h>

#include <random>

using namespace zintara;
using namespace zintara::essais;

namespace {
std::vector<std::string> textes(const TIntegerList& l)
{
    std::vector<std::string> t;
    for (auto c : l.items())
        t.push_back(texteBulletin(c));
    return t;
}
} // namespace

TEST(Generation, BaseOrderPutsMatch12FastestAndOutcomesIn1N2Order)
{
    TIntegerList un;
    ProgressionMuette muette;
    genererBulletins(masques(pronostic({12}, "1N")), 2, un, muette);
    EXPECT_EQ(un.items(), (std::vector<std::int32_t>{0, 1 << 25}));

    auto p = pronostic({0}, "1N2");
    p[3 * 12 + 0] = csExclu;
    p[3 * 12 + 1] = p[3 * 12 + 2] = csLogique;
    TIntegerList six;
    genererBulletins(masques(p), 6, six, muette);
    EXPECT_EQ(textes(six), (std::vector<std::string>{"111111111111N", "1111111111112", "N11111111111N",
                                                     "N111111111112", "211111111111N", "2111111111112"}));
}

TEST(Generation, AllTriplesGivesEveryTicketOnceInIndexOrder)
{
    TPronostics tout{};
    tout.fill(csLogique);
    TIntegerList base;
    ProgressionEnregistree suivi;
    genererBulletins(masques(tout), 1594323, base, suivi);
    ASSERT_EQ(base.Count(), 1594323);
    // Decoding each code as a base-3 number (digit order 1, N, 2) gives its index.
    for (int i = 0; i < base.Count(); i += 997) {
        int index = 0;
        for (int j = 0; j < NbMatchs; ++j)
            index = index * 3 + signeDe(base[i], j);
        ASSERT_EQ(index, i);
    }
    EXPECT_EQ(base[base.Count() - 1], 0x1555555); // thirteen "2"
    EXPECT_EQ(suivi.positions.size(), 1594323u / 15944u);
    EXPECT_EQ(suivi.positions.front(), 15944);
}

TEST(Generation, SmallBaseReportsEveryTicket)
{
    TIntegerList base;
    ProgressionEnregistree suivi;
    genererBulletins(masques(pronostic({2, 5}, "1N2")), 9, base, suivi);
    EXPECT_EQ(suivi.positions, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(Generation, CancelKeepsTicketsProducedBeforeTheFlag)
{
    for (long k : {0L, 1L, 5L, 8L}) {
        TIntegerList base;
        ProgressionEnregistree suivi(k);
        genererBulletins(masques(pronostic({2, 5}, "1N2")), 9, base, suivi);
        EXPECT_EQ(base.Count(), k) << "cancel after " << k;
    }
}

TEST(Generation, EmptyMatchGivesNothing)
{
    auto p = pronostic({3}, "1N2");
    p[0] = csExclu;
    TIntegerList base;
    ProgressionMuette muette;
    genererBulletins(masques(p), 0, base, muette);
    EXPECT_EQ(base.Count(), 0);
    EXPECT_EQ(nombreBulletinsBase(masques(p)), 0);
}

// ---------------------------------------------------------------- measures

namespace {
// The obvious way, straight from the definitions.
Mesures mesurerLentement(CodeBulletin code, const TPronostics& p)
{
    Mesures m{};
    std::string s = texteBulletin(code);
    std::vector<int> o, c;
    for (int j = 0; j < 13; ++j) {
        o.push_back(s[j] == '1' ? 0 : s[j] == 'N' ? 1 : 2);
        c.push_back(p[3 * j + o.back()]);
    }
    for (int v = 0; v < 3; ++v) {
        m.signes[v] = int(std::count(o.begin(), o.end(), v));
        m.classes[v] = int(std::count(c.begin(), c.end(), v + 1));
    }
    for (int j = 1; j < 13; ++j)
        m.ruptures += o[j] != o[j - 1];
    for (int i = 0; i < 6; ++i)
        m.symetries += s[i] == s[12 - i];
    for (int v : o)
        m.totalSignes += v;
    auto plusLongue = [](const std::vector<int>& x, int v) {
        int best = 1;
        for (int a = 0; a < 13; ++a)
            for (int b = a; b < 13 && x[b] == v; ++b)
                best = std::max(best, b - a + 1);
        return best;
    };
    for (int v = 0; v < 3; ++v) {
        m.serieSignes[v] = plusLongue(o, v);
        m.serieClasses[v] = plusLongue(c, v + 1);
    }
    return m;
}

std::vector<int> champs(const Mesures& m)
{
    return {m.signes[0],      m.signes[1],      m.signes[2],       m.classes[0],      m.classes[1],
            m.classes[2],     m.ruptures,       m.symetries,       m.totalSignes,     m.serieSignes[0],
            m.serieSignes[1], m.serieSignes[2], m.serieClasses[0], m.serieClasses[1], m.serieClasses[2]};
}

TPronostics toutTriplesMelange()
{
    // Every outcome played, classes spread so that class series vary.
    TPronostics p{};
    for (int i = 0; i < 39; ++i)
        p[i] = std::uint8_t(1 + (i * 7 + i / 3) % 3);
    return p;
}
} // namespace

TEST(Filtre, MeasuresOfExampleTickets)
{
    TPronostics tout{};
    tout.fill(csLogique);
    struct Cas {
        const char* ticket;
        std::vector<int> attendu; // signs 1 N 2, classes L P S, breaks, symmetries, total, series 1 N 2, series L P S
    } cas[] = {
        {"1N21N21N21N21", {5, 4, 4, 13, 0, 0, 12, 2, 12, 1, 1, 1, 13, 1, 1}},
        {"11NNN221111N2", {6, 4, 3, 13, 0, 0, 5, 0, 10, 4, 3, 2, 13, 1, 1}},
        {"1111111111111", {13, 0, 0, 13, 0, 0, 0, 6, 0, 13, 1, 1, 13, 1, 1}},
        {"2222222222222", {0, 0, 13, 13, 0, 0, 0, 6, 26, 1, 1, 13, 13, 1, 1}},
    };
    for (const auto& c : cas)
        EXPECT_EQ(champs(mesurer(bulletin(c.ticket), tout)), c.attendu) << c.ticket;

    // Classes follow the outcome actually played on each match.
    auto p = tout;
    p[3 * 4 + 0] = csSurprise;
    p[3 * 5 + 0] = csSurprise;
    p[3 * 6 + 0] = csPossible;
    EXPECT_EQ(champs(mesurer(bulletin("1111111111111"), p)),
              (std::vector<int>{13, 0, 0, 11 - 1, 1, 2, 0, 6, 0, 13, 1, 1, 6, 1, 2}));
}

TEST(Filtre, EveryTicketMeasuredAsTheDefinitionsSay)
{
    const auto p = toutTriplesMelange();
    for (std::int32_t i = 0; i < 1594323; ++i) {
        CodeBulletin code = 0;
        for (int j = 12, r = i; j >= 0; --j, r /= 3)
            code = avecSigne(code, j, r % 3);
        ASSERT_EQ(champs(mesurer(code, p)), champs(mesurerLentement(code, p))) << texteBulletin(code);
    }
}

TEST(Filtre, ConditionsAreInclusiveRangesAndSeriesLimits)
{
    TPronostics tout{};
    tout.fill(csLogique);
    const auto treize1 = mesurer(bulletin("1111111111111"), tout);
    struct Cas {
        const char* nom;
        int condition;
        int valeur;
        bool passe;
    } cas[] = {
        {"start values", 0, 0, true},
        {"series of 1 at most 12", 18, 12, false},
        {"series of 1 at most 13", 18, 13, true},
        {"no 1 allowed", 1, 0, false},
        {"at least 13 ones", 0, 13, true},
        {"breaks at least 1", 12, 1, false},
        {"symmetries at most 5", 15, 5, false},
        {"sign total at least 1", 16, 1, false},
        {"Logique series at most 12", 21, 12, false},
        {"Possible series at most 1", 22, 1, true},
        {"lower above upper", 2, 14, false},
    };
    for (const auto& c : cas) {
        auto cond = conditionsDeDepart();
        if (c.condition != 0 || c.valeur != 0)
            cond[c.condition] = std::uint8_t(c.valeur);
        EXPECT_EQ(passeConditions(treize1, cond), c.passe) << c.nom;
    }
}

TEST(Filtre, MarksAndCountsKeptTickets)
{
    TPronostics tout{};
    tout.fill(csLogique);
    TIntegerList base;
    ProgressionMuette muette;
    genererBulletins(masques(tout), 1594323, base, muette);
    TBits retenus;
    EXPECT_EQ(filtrer(base, tout, conditionsDeDepart(), retenus, muette), 1594323);

    // No "1": 2^13 tickets.
    auto sans1 = conditionsDeDepart();
    sans1[1] = 0;
    EXPECT_EQ(filtrer(base, tout, sans1, retenus, muette), 8192);
    for (int i = 0; i < base.Count(); i += 101)
        ASSERT_EQ(retenus[i], texteBulletin(base[i]).find('1') == std::string::npos);

    // Every measure pinned to each of its values, then random mixes, against
    // the slow measures, on a forecast mixing simples, doubles, triples and
    // all three classes.
    auto p = toutTriplesMelange();
    for (int j : {0, 6, 11})
        p[3 * j + 1] = p[3 * j + 2] = csExclu;
    for (int j : {3, 8})
        p[3 * j] = csExclu;
    base.Clear();
    genererBulletins(masques(p), 0, base, muette);
    std::vector<Mesures> lentes;
    for (auto code : base.items())
        lentes.push_back(mesurerLentement(code, p));

    std::vector<TConditions> essais;
    for (int k = 0; k < 18; k += 2)
        for (int v = limitesConditions[std::size_t(k)].min; v <= limitesConditions[std::size_t(k + 1)].max; ++v) {
            auto c = conditionsDeDepart();
            c[std::size_t(k)] = c[std::size_t(k + 1)] = std::uint8_t(v);
            essais.push_back(c);
        }
    for (int k = 18; k < 24; ++k)
        for (int v = 1; v <= 13; ++v) {
            auto c = conditionsDeDepart();
            c[std::size_t(k)] = std::uint8_t(v);
            essais.push_back(c);
        }
    std::mt19937 alea(7);
    for (int essai = 0; essai < 20; ++essai) {
        auto c = conditionsDeDepart();
        for (int k = 0; k < 3; ++k) {
            const int i = int(alea() % 24);
            const auto& l = limitesConditions[std::size_t(i)];
            c[std::size_t(i)] = std::uint8_t(l.min + int(alea() % unsigned(l.max - l.min + 1)));
        }
        essais.push_back(c);
    }
    for (const auto& c : essais) {
        const int n = filtrer(base, p, c, retenus, muette);
        int compte = 0;
        for (int i = 0; i < base.Count(); ++i) {
            ASSERT_EQ(retenus[i], passeConditions(lentes[std::size_t(i)], c))
                << texteBulletin(base[i]) << " conditions " << ::testing::PrintToString(c);
            compte += retenus[i];
        }
        EXPECT_EQ(n, compte);
    }
}

TEST(Filtre, AnyCodeFiltersAsItMeasures)
{
    // Lists read from files may hold codes that are no base ticket of the
    // forecast, with both bits of a match set or high bits set.
    std::mt19937 alea(3);
    const auto p = toutTriplesMelange();
    TIntegerList codes;
    for (int i = 0; i < 20000; ++i)
        codes.Add(std::int32_t(alea()));
    ProgressionMuette muette;
    TBits retenus;
    for (int essai = 0; essai < 30; ++essai) {
        auto c = conditionsDeDepart();
        const int k = essai % 24;
        const auto& l = limitesConditions[std::size_t(k)];
        c[std::size_t(k)] = std::uint8_t(l.min + int(alea() % unsigned(l.max - l.min + 1)));
        filtrer(codes, p, c, retenus, muette);
        for (int i = 0; i < codes.Count(); ++i)
            ASSERT_EQ(retenus[i], passeConditions(mesurer(codes[i], p), c)) << codes[i];
    }
}

TEST(Filtre, CancelAfterATicketKeepsItsMark)
{
    TIntegerList base;
    ProgressionMuette muette;
    genererBulletins(masques(pronostic({1, 2}, "1N2")), 9, base, muette);
    TBits retenus;
    ProgressionEnregistree suivi(3);
    EXPECT_EQ(filtrer(base, pronostic({1, 2}, "1N2"), conditionsDeDepart(), retenus, suivi), 4);
    EXPECT_EQ(retenus.size(), 9);
    EXPECT_TRUE(retenus[3]);
    EXPECT_FALSE(retenus[4]);
    EXPECT_EQ(suivi.positions, (std::vector<int>{1, 2, 3}));
}

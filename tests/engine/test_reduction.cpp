#include "Aides.h"
#include "Filtre.h"
#include "Generation.h"
#include "Reduction.h"
#include "ReductionLitterale.h"
#include "Verification.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace zintara;
using namespace zintara::essais;

namespace {

struct Essai {
    std::array<std::uint8_t, NbMatchs> masques;
    TIntegerList base;
    TBits retenus;
    int nbRetenus = 0;
};

// Base tickets of the forecast, kept by the conditions.
Essai preparer(const TPronostics& p, const TConditions& c = conditionsDeDepart())
{
    Essai r;
    r.masques = masques(p);
    ProgressionMuette muette;
    genererBulletins(r.masques, nombreBulletinsBase(r.masques), r.base, muette);
    r.nbRetenus = filtrer(r.base, p, c, r.retenus, muette);
    return r;
}

std::vector<std::int32_t> indices(const Essai& r, const TIntegerList& jeu)
{
    std::map<CodeBulletin, std::int32_t> index;
    for (int i = 0; i < r.base.Count(); ++i)
        index[r.base[i]] = i;
    std::vector<std::int32_t> v;
    for (auto c : jeu.items())
        v.push_back(index.at(c));
    return v;
}

std::vector<std::int32_t> reduireRapide(Essai r, int garantie, MethodeReduction methode = MethodeReduction::Auto)
{
    TIntegerList jeu;
    ProgressionMuette muette;
    EXPECT_TRUE(reduire(r.masques, r.base, r.retenus, r.nbRetenus, garantie, jeu, muette, methode));
    for (int i = 0; i < r.retenus.size(); ++i)
        EXPECT_FALSE(r.retenus[i]) << "bit " << i << " left set";
    return indices(r, jeu);
}

std::vector<std::int32_t> reduireLitteralement(Essai r, int garantie)
{
    TIntegerList jeu;
    ProgressionMuette muette;
    reference::ReductionLitterale(r.masques, r.base.Count(), garantie).reduire(r.base, r.retenus, r.nbRetenus, jeu,
                                                                              muette);
    return indices(r, jeu);
}

int distance(CodeBulletin a, CodeBulletin b)
{
    int d = 0;
    for (int j = 0; j < NbMatchs; ++j)
        d += signeDe(a, j) != signeDe(b, j);
    return d;
}

// Every kept ticket lies within 13 - garantie changed matches of a played one.
void verifierCouverture(const Essai& r, const std::vector<std::int32_t>& jeu, int garantie)
{
    for (int i = 0; i < r.base.Count(); ++i) {
        if (!r.retenus[i])
            continue;
        int meilleur = 99;
        for (auto t : jeu)
            meilleur = std::min(meilleur, distance(r.base[i], r.base[t]));
        ASSERT_LE(meilleur, NbMatchs - garantie) << "base ticket " << i << " uncovered";
    }
}

} // namespace

TEST(Reduction, KnownResults)
{
    struct Cas {
        const char* nom;
        TPronostics pronostic;
        int garantie;
        std::vector<std::int32_t> attendu;
    } cas[] = {
        {"2 doubles on 11-12", pronostic({11, 12}, "1N"), 12, {0, 1}},
        {"1 triple", pronostic({4}, "1N2"), 12, {0}},
        {"13 simples", pronostic({0}, "N"), 11, {0}},
        {"3 doubles on 10-12", pronostic({10, 11, 12}, "N2"), 12, {0, 7}},
        {"4 doubles on 9-12", pronostic({9, 10, 11, 12}, "12"), 12, {0, 7, 8, 15}},
        {"3 triples on 10-12", pronostic({10, 11, 12}, "1N2"), 12, {0, 13, 26, 1, 2, 12}},
        {"3 triples, guarantee 10", pronostic({0, 6, 12}, "1N2"), 10, {0}},
        {"2 triples and a double, guarantee 10", pronostic({1, 2}, "1N2"), 10, {0}},
    };
    for (const auto& c : cas) {
        const auto r = preparer(c.pronostic);
        EXPECT_EQ(reduireRapide(r, c.garantie, MethodeReduction::Exacte), c.attendu) << c.nom;
        EXPECT_EQ(reduireRapide(r, c.garantie, MethodeReduction::Paresseuse), c.attendu) << c.nom;
        EXPECT_EQ(reduireLitteralement(r, c.garantie), c.attendu) << c.nom;
    }
    EXPECT_EQ(reduireRapide(preparer(pronostic({0, 2, 4, 6, 8, 10, 12}, "1N")), 12).size(), 16u);
}

TEST(Reduction, SingleKeptTicketGivesTheLowestIndexWithinReach)
{
    // Three triples on 10-12, only "2 2 2" (index 26) kept: "1 2 2" (index 8) is played.
    auto r = preparer(pronostic({10, 11, 12}, "1N2"));
    for (int i = 0; i < r.retenus.size(); ++i)
        r.retenus.put(i, i == 26);
    r.nbRetenus = 1;
    EXPECT_EQ(reduireRapide(r, 12), (std::vector<std::int32_t>{8}));
    EXPECT_EQ(reduireRapide(r, 11), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(reduireRapide(r, 10), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(reduireRapide(r, 13), (std::vector<std::int32_t>{26}));
}

TEST(Reduction, SameTicketsAsTheReferenceScan)
{
    struct Forme {
        const char* nom;
        std::array<const char*, NbMatchs> matchs;
    } formes[] = {
        {"5 triples spread", {"1N2", "1", "N", "1N2", "2", "1", "1N2", "N", "2", "1N2", "1", "1", "1N2"}},
        {"4 doubles then 3 triples", {"1N", "N2", "12", "1N", "1", "1", "N", "2", "1", "1", "1N2", "1N2", "1N2"}},
        {"mixed", {"1N2", "12", "1", "1N2", "N", "N2", "1", "1N2", "1N", "2", "1", "N2", "N"}},
        {"8 doubles", {"1N", "1N", "N2", "1", "12", "12", "1", "N2", "1N", "2", "N2", "1", "12"}},
    };
    std::mt19937 alea(2024);
    for (const auto& f : formes) {
        const auto p = pronostic(f.matchs);
        const auto tous = preparer(p);
        // Which tickets are kept: all, by real conditions, random densities, one, none.
        std::vector<std::pair<std::string, TBits>> marques;
        marques.emplace_back("all", tous.retenus);
        auto c = conditionsDeDepart();
        c[1] = 4;  // at most four "1"
        c[13] = 9; // at most nine breaks
        marques.emplace_back("conditions", preparer(p, c).retenus);
        for (double densite : {0.05, 0.5, 0.9}) {
            TBits b = tous.retenus;
            for (int i = 0; i < b.size(); ++i)
                b.put(i, std::uniform_real_distribution<>(0, 1)(alea) < densite);
            marques.emplace_back("density " + std::to_string(densite), b);
        }
        TBits un;
        un.setSize(tous.retenus.size());
        un.set(un.size() - 2);
        marques.emplace_back("one", un);
        TBits aucun;
        aucun.setSize(tous.retenus.size());
        marques.emplace_back("none", aucun);

        for (const auto& [nom, bits] : marques) {
            Essai r = tous;
            r.retenus = bits;
            r.nbRetenus = 0;
            for (int i = 0; i < bits.size(); ++i)
                r.nbRetenus += bits[i];
            for (int g : {10, 11, 12}) {
                SCOPED_TRACE(std::string(f.nom) + ", " + nom + ", guarantee " + std::to_string(g));
                const auto rapide = reduireRapide(r, g, MethodeReduction::Exacte);
                EXPECT_EQ(rapide, reduireLitteralement(r, g));
                EXPECT_EQ(reduireRapide(r, g, MethodeReduction::Paresseuse), rapide);
                verifierCouverture(r, rapide, g);
            }
        }
    }
}

TEST(Reduction, EightTriplesAtEveryGuaranteeAgreeWithTheReferenceAndHoldTheGuarantee)
{
    const auto p = pronostic({0, 2, 3, 5, 7, 8, 10, 12}, "1N2");
    const auto r = preparer(p);
    for (int g : {10, 11, 12}) {
        const auto rapide = reduireRapide(r, g, MethodeReduction::Paresseuse);
        EXPECT_EQ(rapide, reduireLitteralement(r, g)) << "guarantee " << g;
        EXPECT_EQ(reduireRapide(r, g, MethodeReduction::Exacte), rapide) << "guarantee " << g;
        TIntegerList jeu;
        for (auto i : rapide)
            jeu.Add(r.base[i]);
        const auto verdict = verifierGarantie(jeu, p, conditionsDeDepart(), g);
        EXPECT_TRUE(verdict.tient) << "guarantee " << g;
        EXPECT_EQ(verdict.pireCas, g);
    }
}

TEST(Reduction, CoversOfALargeSpaceMatchTheBallWalk)
{
    // Large enough for the counting to work block by block.
    const auto p = pronostic({"1N2", "1N2", "12", "1N2", "1N2", "1N2", "1N2", "N2", "1N2", "1N2", "1N2", "1N2", "1N2"});
    auto r = preparer(p);
    ASSERT_EQ(r.base.Count(), 708588);
    std::mt19937 alea(5);
    for (int i = 0; i < r.retenus.size(); ++i)
        r.retenus.put(i, alea() % 10 < 3);
    for (int g : {10, 11, 12, 13}) {
        const auto comptes = couvertures(r.masques, r.retenus, g);
        const reference::ReductionLitterale litterale(r.masques, r.base.Count(), g);
        TIntegerList liste;
        for (int k = 0; k < 3000; ++k) {
            const std::int32_t x = k < 10 ? r.base.Count() - 1 - k : std::int32_t(alea() % unsigned(r.base.Count()));
            litterale.couverture(x, r.retenus, liste);
            ASSERT_EQ(comptes[std::size_t(x)], liste.Count()) << "index " << x << ", guarantee " << g;
        }
    }
}

TEST(Reduction, BothWaysAgreeOnALargeSpace)
{
    const auto p = pronostic({0, 1, 3, 4, 6, 7, 8, 10, 11, 12}, "1N2"); // 59049 base tickets
    auto c = conditionsDeDepart();
    c[13] = 8; // at most eight breaks
    const auto r = preparer(p, c);
    for (int g : {10, 11, 12}) {
        const auto exacte = reduireRapide(r, g, MethodeReduction::Exacte);
        EXPECT_EQ(reduireRapide(r, g, MethodeReduction::Paresseuse), exacte) << "guarantee " << g;
        TIntegerList jeu;
        for (auto i : exacte)
            jeu.Add(r.base[i]);
        EXPECT_TRUE(verifierGarantie(jeu, p, c, g).tient) << "guarantee " << g;
    }
}

TEST(Reduction, ProgressAndCancel)
{
    const auto r = preparer(pronostic({0, 2, 4, 6, 8, 10}, "1N2")); // 729 kept, step 8
    for (auto methode : {MethodeReduction::Exacte, MethodeReduction::Paresseuse}) {
        SCOPED_TRACE(methode == MethodeReduction::Exacte ? "exact" : "lazy");
        TIntegerList complet;
        ProgressionEnregistree suivi;
        {
            Essai copie = r;
            ASSERT_TRUE(
                reduire(copie.masques, copie.base, copie.retenus, copie.nbRetenus, 11, complet, suivi, methode));
        }
        ASSERT_FALSE(suivi.positions.empty());
        for (size_t k = 0; k < suivi.positions.size(); ++k)
            EXPECT_EQ(suivi.positions[k], 8 * int(k + 1));
        EXPECT_EQ(suivi.positions.back(), 728);

        for (long k : {0L, 3L, 40L}) {
            Essai copie = r;
            TIntegerList jeu;
            ProgressionEnregistree annulee(k);
            EXPECT_FALSE(reduire(copie.masques, copie.base, copie.retenus, copie.nbRetenus, 11, jeu, annulee, methode));
            EXPECT_EQ(annulee.positions.size(), size_t(k));
            // The partial list is the start of the full one, without the pass that saw the cancel.
            ASSERT_LT(jeu.Count(), complet.Count());
            for (int i = 0; i < jeu.Count(); ++i)
                EXPECT_EQ(jeu[i], complet[i]);
            int couverts = 0;
            for (int i = 0; i < copie.retenus.size(); ++i)
                couverts += r.retenus[i] && !copie.retenus[i];
            EXPECT_GE(couverts, 8 * int(k + 1));
        }
    }
}

TEST(Reduction, RejectsInconsistentInput)
{
    auto r = preparer(pronostic({1, 2}, "1N2"));
    TIntegerList jeu;
    ProgressionMuette muette;
    EXPECT_THROW(reduire(r.masques, r.base, r.retenus, r.nbRetenus, 9, jeu, muette), std::invalid_argument);
    EXPECT_THROW(reduire(r.masques, r.base, r.retenus, r.nbRetenus - 1, 12, jeu, muette), std::invalid_argument);
    TIntegerList court;
    EXPECT_THROW(reduire(r.masques, court, r.retenus, r.nbRetenus, 12, jeu, muette), std::invalid_argument);
    EXPECT_EQ(jeu.Count(), 0);
}

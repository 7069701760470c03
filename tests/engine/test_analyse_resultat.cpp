#include "AnalyseResultat.h"
#include "Aides.h"

#include <gtest/gtest.h>

#include <random>

using namespace zintara;
using namespace zintara::essais;

namespace {

CodesResultats codesDe(const std::string& texte)
{
    CodesResultats r{};
    for (int m = 0; m < NbMatchs; ++m) {
        const char c = texte[std::size_t(m)];
        r[std::size_t(m)] = c == '1' ? 0 : c == 'N' ? 1 : c == '2' ? 2 : c == 'G' ? 3 : 4;
    }
    return r;
}

TIntegerList liste(std::initializer_list<const char*> grilles)
{
    TIntegerList l;
    for (const char* g : grilles)
        l.Add(bulletin(g));
    return l;
}

} // namespace

// The forecast plays 1 everywhere, N2 on matches 0 and 5 and 1N2 on match 12.
TEST(AnalyseResultat, ForecastMissesAndNearestTicket)
{
    const TPronostics p = pronostic({{"1N", "1", "1", "1", "1", "N2", "1", "1", "1", "1", "1", "1", "1N2"}});
    const TIntegerList jeu = liste({"1111111111111", "N1111N1111112", "11111N111111N"});
    struct Cas {
        const char* nom;
        const char* resultat;
        std::vector<int> hors;
        bool complet;
        int plusProche;
        int bons;
    };
    const Cas cas[] = {
        {"inside", "11111N111111N", {}, true, 2, 13},
        {"three matches outside, the first best ticket", "2N1111111111N", {0, 1, 5}, true, 0, 10},
        {"a G is never outside", "G1111N11111GN", {}, false, 2, 13},
        {"a match still to play", "?1111N111111N", {}, false, 2, 12},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const AnalyseResultat a = analyserResultat(codesDe(c.resultat), p, conditionsDeDepart(), jeu);
        EXPECT_EQ(a.complet, c.complet);
        EXPECT_EQ(a.horsPronostic, c.hors);
        EXPECT_EQ(a.plusProche, c.plusProche);
        EXPECT_EQ(a.bonsPlusProche, c.bons);
        EXPECT_EQ(a.retenu, c.complet && c.hors.empty());
    }
    const CodesResultats ouvert = codesDe("?1111N111111N");
    EXPECT_EQ(lignesAnalyse(analyserResultat(ouvert, p, conditionsDeDepart(), jeu), ouvert).back().texte,
              "Grille jouée la plus proche sur les matchs joués : n° 3, 12 bons");
    const AnalyseResultat vide = analyserResultat(codesDe("1111111111111"), p, conditionsDeDepart(), {});
    EXPECT_EQ(vide.plusProche, -1);
    EXPECT_EQ(vide.bonsPlusProche, -1);
}

// The column 1N21N21N21N21 has five "1", 12 breaks, 2 symmetries, sign total
// 12; the conditions below break four bounds by known amounts.
TEST(AnalyseResultat, ConditionsBrokenAndByHowMuch)
{
    const TPronostics p = pronostic({{"1N2", "1N2", "1N2", "1N2", "1N2", "1N2", "1N2", "1N2", "1N2", "1N2", "1N2",
                                      "1N2", "1N2"}});
    TConditions c = conditionsDeDepart();
    c[1] = 3;   // at most three "1": five, two over
    c[12] = 13; // at least 13 breaks: 12, one short
    c[15] = 0;  // no symmetry: two over
    c[18] = 1;  // series of 1 at most 1: holds (1)
    c[6] = 13;  // all Logique: holds
    const AnalyseResultat a = analyserResultat(codesDe("1N21N21N21N21"), p, c, {});
    ASSERT_TRUE(a.complet);
    EXPECT_TRUE(a.dansPronostic());
    EXPECT_FALSE(a.retenu);
    EXPECT_EQ(a.conditionsNonTenues(), 3);
    EXPECT_EQ(a.conditions[1].valeur, 5);
    EXPECT_EQ(a.conditions[1].ecart, 2);
    EXPECT_EQ(a.conditions[12].valeur, 12);
    EXPECT_EQ(a.conditions[12].ecart, 1);
    EXPECT_EQ(a.conditions[15].ecart, 2);
    EXPECT_TRUE(a.conditions[18].tenue());
    EXPECT_EQ(a.conditions[6].valeur, 13);
    EXPECT_EQ(libelleCondition(1), "Signe 1 maxi");
    EXPECT_EQ(libelleCondition(12), "Ruptures mini");
    EXPECT_EQ(libelleCondition(23), "Série Surprise");
}

// "Kept" is exactly what the filter decides, and a condition is broken
// exactly when its own bound fails, over random columns and conditions.
TEST(AnalyseResultat, AgreesWithTheFilter)
{
    std::mt19937 alea(37);
    const TPronostics p = pronostic({{"1N2", "1N", "N2", "1N2", "12", "1N2", "1", "1N2", "N", "1N2", "12", "1N2",
                                      "1N2"}},
                                    nullptr);
    TPronostics classes = p;
    for (auto& v : classes)
        if (v)
            v = std::uint8_t(1 + alea() % 3);
    for (int essai = 0; essai < 3000; ++essai) {
        TConditions c = conditionsDeDepart();
        for (int k = 0; k < NbConditions; ++k)
            if (alea() % 4 == 0)
                c[std::size_t(k)] = std::uint8_t(dansLimites(k, int(alea() % 14)));
        CodesResultats r{};
        CodeBulletin col = 0;
        for (int m = 0; m < NbMatchs; ++m) {
            r[std::size_t(m)] = int(alea() % 3);
            col = avecSigne(col, m, r[std::size_t(m)]);
        }
        const AnalyseResultat a = analyserResultat(r, classes, c, {});
        bool dedans = true;
        for (int m = 0; m < NbMatchs; ++m)
            dedans = dedans && classes[std::size_t(3 * m + r[std::size_t(m)])] != csExclu;
        const Mesures mes = mesurer(col, classes);
        ASSERT_EQ(a.retenu, dedans && passeConditions(mes, c));
        for (int k = 0; k < NbConditions; ++k) {
            TConditions seule = conditionsDeDepart();
            seule[std::size_t(k)] = c[std::size_t(k)];
            ASSERT_EQ(a.conditions[std::size_t(k)].tenue(), passeConditions(mes, seule)) << "condition " << k;
        }
    }
}

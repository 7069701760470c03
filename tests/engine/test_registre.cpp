#include "Aides.h"
#include "GrillesGagnantes.h"
#include "Registre.h"
#include "formats/ErreurFormat.h"

#include <gtest/gtest.h>

using namespace zintara;
using namespace zintara::essais;

namespace {

Manche manche(const char* date, std::int64_t grilles, std::int64_t gains, const char* resultat,
              const TPronostics& p)
{
    Manche m;
    m.date = date;
    m.nom = "Lyon – Nantes";
    m.grilles = grilles;
    m.rangs = {3, 1, 0, 0};
    m.gainsCentimes = gains;
    m.resultat = resultat;
    m.pronostics = p;
    return m;
}

} // namespace

TEST(GrillesGagnantes, BestRankFirstAndTheWholeSpread)
{
    TIntegerList jeu;
    for (const char* g : {"1111111111111", "NNN1111111111", "N111111111111", "2222222222222", "NN11111111111"})
        jeu.Add(bulletin(g));
    CodesResultats r{}; // all "1"
    const DetailGains d = detaillerGains(jeu, r);
    EXPECT_EQ(d.gagnantes, (std::vector<GrilleGagnante>{{0, 13}, {2, 12}, {4, 11}, {1, 10}}));
    std::array<int, 14> attendu{};
    attendu[13] = attendu[12] = attendu[11] = attendu[10] = attendu[0] = 1;
    EXPECT_EQ(d.repartition, attendu);
    r[0] = 4; // still to play: right for nobody
    r[1] = 3; // G: right for everybody
    EXPECT_EQ(detaillerGains(jeu, r).gagnantes, (std::vector<GrilleGagnante>{{0, 12}, {2, 12}, {4, 12}, {1, 11}}));
}

TEST(Registre, RoundTripTotalsAndBalance)
{
    const TPronostics p = pronostic({0, 5}, "1N2");
    const std::vector<Manche> manches = {
        manche("2027-01-02", 12, 3000, "1111111111111", p),
        manche("2027-01-09", 30, 0, "G1111N111111?", p),
        manche("2027-01-16", 1, 5000000, "2111111111111", p),
    };
    const std::string texte = ecrireRegistre(manches);
    EXPECT_EQ(texte.substr(0, texte.find("\r\n")),
              "date;nom;grilles;mise;rang10;rang11;rang12;rang13;gains;resultat;pronostic");
    EXPECT_NE(texte.find("2027-01-02;Lyon – Nantes;12;6,00;3;1;0;0;30,00;1111111111111;111"), std::string::npos);
    EXPECT_EQ(lireRegistre(texte), manches);
    EXPECT_TRUE(lireRegistre("").empty());
    const TotauxRegistre t = totaux(manches);
    EXPECT_EQ(t.mise, 2150);
    EXPECT_EQ(t.gains, 5003000);
    EXPECT_EQ(t.solde(), 5000850);
    EXPECT_EQ(soldesCumules(manches), (std::vector<std::int64_t>{-600 + 3000, 2400 - 1500, 900 - 50 + 5000000}));
}

TEST(Registre, ConditionsWouldHaveKeptTheWinningColumn)
{
    // The forecast plays 1N2 on matches 0 and 5, "1" elsewhere.
    const TPronostics p = pronostic({0, 5}, "1N2");
    const std::vector<Manche> manches = {
        manche("a", 1, 0, "1111111111111", p), // no "2": kept by both
        manche("b", 1, 0, "2111121111111", p), // two "2": kept without conditions only
        manche("c", 1, 0, "11N1111111111", p), // outside the forecast: never
        manche("d", 1, 0, "G111111111111", p), // not one column: not counted
    };
    TConditions sansDeux = conditionsDeDepart();
    sansDeux[5] = 1;
    EXPECT_EQ(colonnesGardees(manches, conditionsDeDepart()).mesurees, 3);
    EXPECT_EQ(colonnesGardees(manches, conditionsDeDepart()).gardees, 2);
    EXPECT_EQ(colonnesGardees(manches, sansDeux).gardees, 1);
}

TEST(Registre, DamagedLinesAreNamed)
{
    const std::string debut = "date;nom;grilles;mise;rang10;rang11;rang12;rang13;gains;resultat;pronostic\n";
    const std::string pro(39, '1');
    struct Cas {
        const char* nom;
        std::string texte;
        const char* message;
    };
    const Cas cas[] = {
        {"no header", "2027;x;1;0,50;0;0;0;0;0,00;1111111111111;" + pro, "ligne 1 : en-tête"},
        {"missing field", debut + "d;x;1;0,50;0;0;0;0;0,00;1111111111111", "ligne 2 : 10 champs au lieu de 11"},
        {"stake off", debut + "d;x;2;0,50;0;0;0;0;0,00;1111111111111;" + pro, "ligne 2 : la mise"},
        {"bad count", debut + "d;x;-1;0,50;0;0;0;0;0,00;1111111111111;" + pro, "nombre de grilles « -1 »"},
        {"count past any round", debut + "d;x;100000001;50000000,50;0;0;0;0;0,00;1111111111111;" + pro,
         "de 0 à 100000000"},
        {"winnings that would overflow the totals", debut + "d;x;1;0,50;0;0;0;0;92233720368547758,07;1111111111111;" + pro,
         "les gains"},
        {"bad amount", debut + "\r\nd;x;1;0,50;0;0;0;0;1,5;1111111111111;" + pro, "ligne 3 : les gains « 1,5 »"},
        {"bad result", debut + "d;x;1;0,50;0;0;0;0;0,00;111111111111X;" + pro, "résultat « 111111111111X »"},
        {"bad forecast", debut + "d;x;1;0,50;0;0;0;0;0,00;1111111111111;" + pro.substr(1), "pronostic"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        try {
            lireRegistre(c.texte);
            ADD_FAILURE() << "accepted";
        } catch (const ErreurFormat& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(nomPourRegistre("a;b\nc"), "a b c");

    // Nothing is written that would not read back.
    const TPronostics p = pronostic({0}, "1N2");
    Manche trop = manche("2027-01-02", 1, 0, "1111111111111", p);
    trop.gainsCentimes = 1'000'000'000'001 * 100;
    EXPECT_THROW(ecrireRegistre({trop}), ErreurFormat);
    Manche illisible = manche("2027-01-02", 1, 0, "111111111111", p);
    EXPECT_THROW(ecrireRegistre({illisible}), ErreurFormat);
}

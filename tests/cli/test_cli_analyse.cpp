// "gains --analyse": the conditions held against the entered result.

#include "ExecutionCli.h"
#include "FichierUtilisateur.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace zintara;
using zintara::test::Execution;
using zintara::test::lancer;

namespace {

// QCoreApplication takes argc by reference and keeps using argv, so these variables have static
// storage and are defined above the application, which is then built before the tests run.
int argc_ = 1;
char nomProgramme[] = "test_cli_analyse";
char* argv_[] = {nomProgramme, nullptr};
QCoreApplication application(argc_, argv_);

class CliAnalyse : public test::DossierCli {
protected:
    // Forecast: "1" everywhere, 1N2 on match 1; two tickets; results "2" on
    // match 1 and "N" on match 13 (outside the forecast), "1" elsewhere;
    // conditions allowing no "2".
    void SetUp() override
    {
        // The base set-up runs before chemin() is used to write the files below.
        DossierCli::SetUp();
        TPronostics p{};
        // The table holds three entries per match, in the order 1, N, 2: entry 3 * m is sign 1 of
        // match m, counted from 0. So p[1] and p[2] below are the N and the 2 of match 1.
        for (int m = 0; m < NbMatchs; ++m)
            p[std::size_t(3 * m)] = csLogique;
        p[1] = csPossible;
        p[2] = csSurprise;
        enregistrerPronostics(chemin("p.pro"), p, {});
        TIntegerList jeu;
        jeu.Add(0);
        // Ticket 1 is code 0, thirteen "1"; ticket 2 differs by a "2" on match 1. Against the
        // results saved below they score 11 and 12, which makes ticket 2 the closest.
        jeu.Add(avecSigne(0, 0, 2));
        enregistrerGrilles(chemin("g.txt"), jeu);
        Resultats r;
        r.codes[0] = 2;
        r.codes[12] = 1;
        enregistrerResultats(chemin("r.res"), r);
        TConditions c = conditionsDeDepart();
        // Entry 5 is the maximum number of "2". The single "2" of the results therefore breaks
        // this condition by exactly 1.
        c[5] = 0;
        enregistrerConditions(chemin("c.cdt"), c);
        // The explicit length is needed because the first byte is zero, where a plain C string
        // would end.
        enregistrerFichier(chemin("court.cdt"), QByteArray("\0\1\2", 3));
    }
    QStringList gains(const QStringList& options) const
    {
        return QStringList{QStringLiteral("gains"), chemin("g.txt"), chemin("r.res")} + options;
    }
};

} // namespace

TEST_F(CliAnalyse, PrintsEachConditionAfterTheWinnings)
{
    // The run without the option gives the text that the analysed run must start with.
    const Execution sans = lancer(gains({}));
    ASSERT_EQ(sans.code, 0) << sans.erreurs.toStdString();
    const Execution e = lancer(gains({QStringLiteral("--analyse"), chemin("p.pro"), QStringLiteral("--conditions"),
                                      chemin("c.cdt")}));
    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    // The winnings come first, exactly as without the option.
    ASSERT_TRUE(e.sortie.startsWith(sans.sortie + u'\n')) << e.sortie.toStdString();
    const QStringList lignes = e.sortie.mid(sans.sortie.size() + 1).split(u'\n', Qt::SkipEmptyParts);
    // Three heading lines, 24 conditions, then two closing lines. The assertion also protects the
    // indexing below.
    ASSERT_EQ(lignes.size(), 3 + 24 + 2) << e.sortie.toStdString();
    EXPECT_EQ(lignes[0], QStringLiteral("Résultat : 211111111111N"));
    EXPECT_EQ(lignes[1], QStringLiteral("Hors pronostic au match 13"));
    EXPECT_EQ(lignes[2], QStringLiteral("Conditions : 1 non tenue"));
    EXPECT_EQ(lignes[3], QStringLiteral("  Signe 1 mini 0 : 11, tenue"));
    EXPECT_EQ(lignes[3 + 5], QStringLiteral("  Signe 2 maxi 0 : 1, dépasse de 1"));
    // The eleven "1" fill matches 2 to 12 without a break, so their longest run is 11 as well.
    EXPECT_EQ(lignes[3 + 18], QStringLiteral("  Série de 1 13 : 11, tenue"));
    EXPECT_EQ(lignes[27], QStringLiteral("Colonne gagnante écartée avant la réduction"));
    EXPECT_EQ(lignes[28], QStringLiteral("Grille jouée la plus proche : n° 2, 12 bons"));
}

// While matches are still to play the analysis follows the live figures and
// says what it cannot measure yet.
TEST_F(CliAnalyse, AfterTheLiveFigures)
{
    // Spaces only group the signs: 1 + 4 + 4 + 3 + 1 makes 13, with match 13 left open. Its "N" is
    // no longer entered, so nothing known lies outside the forecast, and ticket 2 has 12 good out
    // of 12 played.
    const QStringList resultats{QStringLiteral("--resultats"), QStringLiteral("2 1111 1111 111?")};
    const Execution sans = lancer(gains(resultats));
    ASSERT_EQ(sans.code, 0) << sans.erreurs.toStdString();
    const Execution e = lancer(gains(resultats + QStringList{QStringLiteral("--analyse"), chemin("p.pro")}));
    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    ASSERT_TRUE(e.sortie.startsWith(sans.sortie + u'\n')) << e.sortie.toStdString();
    EXPECT_EQ(e.sortie.mid(sans.sortie.size() + 1),
              QStringLiteral("Résultat : 211111111111?\n"
                             "Dans le pronostic sur les matchs connus\n"
                             "Conditions : à mesurer quand les 13 résultats sont 1, N ou 2\n"
                             "Grille jouée la plus proche sur les matchs joués : n° 2, 12 bons\n"));
}

TEST_F(CliAnalyse, RefusedWithNothingPrinted)
{
    struct Cas {
        const char* nom;
        QStringList options;
        const char* message;
    };
    // absent.pro is never written by SetUp, and court.cdt holds just three bytes.
    const Cas cas[] = {
        {"forecast missing", {QStringLiteral("--analyse"), chemin("absent.pro")}, "absent.pro"},
        {"conditions without analysis", {QStringLiteral("--conditions"), chemin("c.cdt")}, "va avec --analyse"},
        {"bad conditions", {QStringLiteral("--analyse"), chemin("p.pro"), QStringLiteral("--conditions"),
                            chemin("court.cdt")}, "court.cdt"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const Execution e = lancer(gains(c.options));
        // Code 2 is a refusal. The empty output shows that the winnings are held back too,
        // although their own two files are valid.
        EXPECT_EQ(e.code, 2);
        EXPECT_TRUE(e.sortie.isEmpty()) << e.sortie.toStdString();
        EXPECT_TRUE(e.erreurs.contains(QLatin1String(c.message))) << e.erreurs.toStdString();
    }
}

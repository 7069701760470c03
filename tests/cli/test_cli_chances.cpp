// The optional ways of the command line: odds, the optimising pass, turned
// systems, best chance for a budget. The default runs stay byte for byte what
// they were (reference files made before these options existed).
#include "Chances.h"
#include "Commandes.h"
#include "ExecutionCli.h"
#include "FichierUtilisateur.h"
#include "formats/FichierGrilles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zintara;
using zintara::test::Execution;
using zintara::test::lancer;

namespace {

int argc_ = 1;
char nomProgramme[] = "test_cli_chances";
char* argv_[] = {nomProgramme, nullptr};
QCoreApplication application(argc_, argv_);

QString fixture(const QString& nom)
{
    return QStringLiteral(ZINTARA_FIXTURES "/defaut/") + nom;
}

bool archivePresente()
{
    return QFile::exists(QStringLiteral(ZINTARA_BIN_DIR "/Zintara.dat"));
}

using CliChances = test::DossierCli;

QByteArray octets(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(CliChances, DefaultRunsUnchanged)
{
    const QString pro = fixture(QStringLiteral("moyen.pro"));
    for (const char* g : {"10", "11", "12"}) {
        SCOPED_TRACE(g);
        const QString garantie = QString::fromLatin1(g);
        struct Cas {
            QString reference;
            QStringList options;
        };
        std::vector<Cas> cas{
            {QStringLiteral("moyen_conditions_"), {}},
            {QStringLiteral("moyen_cdt_"), {QStringLiteral("--conditions"), fixture(QStringLiteral("moyen.cdt"))}},
        };
        if (archivePresente())
            cas.push_back({QStringLiteral("moyen_systeme_"), {QStringLiteral("--mode"), QStringLiteral("systeme")}});
        for (const Cas& c : cas) {
            const Execution e = lancer(QStringList{QStringLiteral("reduire"), pro, QStringLiteral("--garantie"),
                                                   garantie, QStringLiteral("--sortie"), chemin("r.jeu")} +
                                       c.options);
            ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
            EXPECT_EQ(octets(chemin("r.jeu")), octets(fixture(c.reference + garantie + QStringLiteral(".jeu"))))
                << c.reference.toStdString();
        }
    }
}

TEST_F(CliChances, OddsOfATicketList)
{
    const QString pro = fixture(QStringLiteral("moyen.pro"));
    const QString jeu = fixture(QStringLiteral("moyen_conditions_11.jeu"));
    const Execution e = lancer({QStringLiteral("chances"), jeu, pro, QStringLiteral("--poids"), QStringLiteral("6,3,1")});
    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    // The printed figures are the engine's for the same list.
    const Chances c = calculerChances(ouvrirGrilles(jeu), ouvrirPronostics(pro).pronostics, lirePoids("60,30,10"));
    const QString p12 = QLocale().toString(c.auMoins(12) * 100, 'f', 4);
    EXPECT_TRUE(e.sortie.contains(QStringLiteral("12 bons ou plus : ") + p12 + QStringLiteral(" %")))
        << e.sortie.toStdString();
    EXPECT_TRUE(e.sortie.contains(QStringLiteral("10 bons ou plus : 100,0000 %"))) << e.sortie.toStdString();
    EXPECT_TRUE(e.sortie.contains(QStringLiteral("Pire cas : 11 bons"))) << e.sortie.toStdString();
}

TEST_F(CliChances, OptimisedRunHoldsItsGuaranteeWithNoMoreTickets)
{
    const QString pro = fixture(QStringLiteral("moyen.pro"));
    for (const char* g : {"10", "11", "12"}) {
        SCOPED_TRACE(g);
        const QString garantie = QString::fromLatin1(g);
        const QStringList cdt{QStringLiteral("--conditions"), fixture(QStringLiteral("moyen.cdt"))};
        const Execution e = lancer(QStringList{QStringLiteral("reduire"), pro, QStringLiteral("--garantie"), garantie,
                                               QStringLiteral("--sortie"), chemin("o.jeu"),
                                               QStringLiteral("--optimiser"), QStringLiteral("0"),
                                               QStringLiteral("--coups"), QStringLiteral("2000")} +
                                   cdt);
        ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
        EXPECT_TRUE(e.sortie.contains(QStringLiteral("Garantie ") + garantie + QStringLiteral(" vérifiée")));
        const int nb = ouvrirGrilles(chemin("o.jeu")).Count();
        EXPECT_LE(nb, ouvrirGrilles(fixture(QStringLiteral("moyen_cdt_") + garantie + QStringLiteral(".jeu"))).Count());
        const Execution v = lancer(QStringList{QStringLiteral("verifier"), chemin("o.jeu"), pro,
                                               QStringLiteral("--garantie"), garantie} +
                                   cdt);
        EXPECT_EQ(v.code, 0) << v.sortie.toStdString();

        // The same pass on the default result, through the optimiser command.
        const Execution o = lancer(QStringList{QStringLiteral("optimiser"),
                                               fixture(QStringLiteral("moyen_cdt_") + garantie + QStringLiteral(".jeu")),
                                               pro, QStringLiteral("--garantie"), garantie,
                                               QStringLiteral("--secondes"), QStringLiteral("0"),
                                               QStringLiteral("--coups"), QStringLiteral("2000"),
                                               QStringLiteral("--sortie"), chemin("p.jeu")} +
                                   cdt);
        ASSERT_EQ(o.code, 0) << o.erreurs.toStdString();
        EXPECT_EQ(lancer(QStringList{QStringLiteral("verifier"), chemin("p.jeu"), pro, QStringLiteral("--garantie"),
                                     garantie} +
                         cdt)
                      .code,
                  0);
    }
}

TEST_F(CliChances, WholeBaseTellsThatTheSystemPlaysFewer)
{
    if (!archivePresente())
        GTEST_SKIP() << "archive des systèmes absente";
    // Greedy 33, stored system 27 for guarantee 10: with no move the pass
    // starts from the system and says so.
    const Execution e = lancer({QStringLiteral("reduire"), fixture(QStringLiteral("moyen.pro")),
                                QStringLiteral("--garantie"), QStringLiteral("10"), QStringLiteral("--sortie"),
                                chemin("o.jeu"), QStringLiteral("--optimiser"), QStringLiteral("0"),
                                QStringLiteral("--coups"), QStringLiteral("0")});
    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    EXPECT_TRUE(e.sortie.contains(QStringLiteral("Réduction simple : 33 grilles"))) << e.sortie.toStdString();
    EXPECT_TRUE(e.sortie.contains(QStringLiteral("Système enregistré : 27 grilles"))) << e.sortie.toStdString();
    EXPECT_LE(ouvrirGrilles(chemin("o.jeu")).Count(), 27);
}

TEST_F(CliChances, TurnedSystemKeepsItsGuaranteeAndSize)
{
    if (!archivePresente())
        GTEST_SKIP() << "archive des systèmes absente";
    const QString pro = fixture(QStringLiteral("moyen.pro"));
    for (const char* g : {"10", "11", "12"}) {
        SCOPED_TRACE(g);
        const QString garantie = QString::fromLatin1(g);
        const Execution e = lancer({QStringLiteral("reduire"), pro, QStringLiteral("--mode"), QStringLiteral("systeme"),
                                    QStringLiteral("--orienter"), QStringLiteral("--garantie"), garantie,
                                    QStringLiteral("--sortie"), chemin("s.jeu")});
        ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
        const TIntegerList tourne = ouvrirGrilles(chemin("s.jeu"));
        const TIntegerList plain = ouvrirGrilles(fixture(QStringLiteral("moyen_systeme_") + garantie + QStringLiteral(".jeu")));
        EXPECT_EQ(tourne.Count(), plain.Count());
        EXPECT_EQ(lancer({QStringLiteral("verifier"), chemin("s.jeu"), pro, QStringLiteral("--garantie"), garantie}).code,
                  0);
        const TPronostics p = ouvrirPronostics(pro).pronostics;
        EXPECT_GE(calculerChances(tourne, p, {}).auMoins(12), calculerChances(plain, p, {}).auMoins(12) - 1e-12);
    }
}

TEST_F(CliChances, BestChanceSaysItHasNoGuarantee)
{
    const QString pro = fixture(QStringLiteral("moyen.pro"));
    const Execution e = lancer({QStringLiteral("meilleures-chances"), pro, QStringLiteral("--grilles"),
                                QStringLiteral("20"), QStringLiteral("--sortie"), chemin("m.jeu")});
    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    EXPECT_TRUE(e.sortie.contains(QStringLiteral("SANS GARANTIE"))) << e.sortie.toStdString();
    EXPECT_EQ(ouvrirGrilles(chemin("m.jeu")).Count(), 20);
    // verifier tells the truth about such a list.
    const Execution v = lancer({QStringLiteral("verifier"), chemin("m.jeu"), pro, QStringLiteral("--garantie"),
                                QStringLiteral("10")});
    EXPECT_EQ(v.code, 1);
    EXPECT_TRUE(v.sortie.contains(QStringLiteral("non tenue"))) << v.sortie.toStdString();
}

// Every way of reducing, with "--sortie -", writes the tickets alone on the
// standard output (they read back as a ";" file) and its summary on the errors.
TEST_F(CliChances, StandardOutputHoldsTheTicketsOnly)
{
    const QString pro = fixture(QStringLiteral("moyen.pro"));
    const QString g11 = QStringLiteral("--garantie=11");
    const QString sortie = QStringLiteral("--sortie=-");
    struct Cas {
        QStringList arguments;
        const char* resume;
        bool archive;
    };
    const Cas cas[] = {
        {{QStringLiteral("meilleures-chances"), pro, QStringLiteral("--grilles=20"), sortie}, "SANS GARANTIE", false},
        {{QStringLiteral("reduire"), pro, g11, QStringLiteral("--optimiser=0"), QStringLiteral("--coups=50"), sortie},
         "Optimisation : ", false},
        {{QStringLiteral("reduire"), pro, g11, QStringLiteral("--mode=systeme"), QStringLiteral("--orienter"), sortie},
         "Système orienté", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        if (c.archive && !archivePresente())
            continue;
        const Execution e = lancer(c.arguments);
        ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
        const auto relu = lireGrilles(std::span(reinterpret_cast<const std::uint8_t*>(e.octetsSortie.constData()),
                                                std::size_t(e.octetsSortie.size())),
                                      FormeGrilles::PointVirgule);
        EXPECT_GT(relu.Count(), 0);
        EXPECT_EQ(ecrireGrilles(relu, FormeGrilles::PointVirgule).size(), std::size_t(e.octetsSortie.size()));
        EXPECT_TRUE(e.erreurs.contains(QString::fromUtf8(c.resume))) << e.erreurs.toStdString();
    }
}

TEST_F(CliChances, BadOptionsWriteNothing)
{
    const QString pro = fixture(QStringLiteral("moyen.pro"));
    const QString jeu = fixture(QStringLiteral("moyen_conditions_12.jeu"));
    const QString sortie = chemin("x.jeu");
    const QString g = QStringLiteral("--garantie");
    const QString s = QStringLiteral("--sortie");
    struct Cas {
        QStringList arguments;
        const char* message;
    };
    const Cas cas[] = {
        {{QStringLiteral("reduire"), pro, g, QStringLiteral("11"), s, sortie, QStringLiteral("--mode=systeme"),
          QStringLiteral("--optimiser=2")},
         "--optimiser va avec le mode conditions"},
        {{QStringLiteral("reduire"), pro, g, QStringLiteral("11"), s, sortie, QStringLiteral("--orienter")},
         "--orienter va avec le mode systeme"},
        {{QStringLiteral("reduire"), pro, g, QStringLiteral("11"), s, sortie, QStringLiteral("--graine=3")},
         "--graine et --coups vont avec --optimiser"},
        {{QStringLiteral("reduire"), pro, g, QStringLiteral("11"), s, sortie, QStringLiteral("--optimiser=-1")},
         "durée « -1 » impossible"},
        {{QStringLiteral("reduire"), pro, g, QStringLiteral("11"), s, sortie, QStringLiteral("--optimiser=0")},
         "sans limite de temps, --coups est obligatoire"},
        {{QStringLiteral("chances"), jeu, pro, QStringLiteral("--poids=60,30")}, "Poids « 60,30 » illisibles"},
        {{QStringLiteral("chances"), jeu, pro, QStringLiteral("--poids=0,0,0")}, "au moins un poids doit être positif"},
        {{QStringLiteral("meilleures-chances"), pro, QStringLiteral("--grilles=0"), s, sortie},
         "nombre de grilles « 0 » impossible"},
        {{QStringLiteral("optimiser"), fixture(QStringLiteral("moyen_conditions_10.jeu")), pro, g, QStringLiteral("12"),
          QStringLiteral("--secondes=1"), s, sortie},
         "ne tiennent pas la garantie 12"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.message);
        const Execution e = lancer(c.arguments);
        EXPECT_EQ(e.code, 2);
        EXPECT_TRUE(e.erreurs.contains(QString::fromUtf8(c.message))) << e.erreurs.toStdString();
        EXPECT_FALSE(QFile::exists(sortie));
    }
}

TEST_F(CliChances, InterruptedPassWritesNothing)
{
    const Execution e = lancer({QStringLiteral("reduire"), fixture(QStringLiteral("moyen.pro")),
                                QStringLiteral("--garantie"), QStringLiteral("11"), QStringLiteral("--sortie"),
                                chemin("i.jeu"), QStringLiteral("--optimiser"), QStringLiteral("0"),
                                QStringLiteral("--coups"), QStringLiteral("100000")},
                               200);
    EXPECT_EQ(e.code, 130);
    EXPECT_FALSE(QFile::exists(chemin("i.jeu")));
}

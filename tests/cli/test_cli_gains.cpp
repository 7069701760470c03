// zintara-cli gains through a matchday: results typed on the line, matches
// still to play, the winning tickets. With 13 known results and none of the
// new options the output stays byte for byte what it was (a reference made by
// the command before they existed).
#include "Commandes.h"
#include "ExecutionCli.h"
#include "FichierUtilisateur.h"
#include "Journee.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace zintara;
using zintara::test::Execution;
using zintara::test::lancer;

namespace {

// The application must exist before the tests start, and it refers to these variables for as long
// as it lives, so they sit at namespace scope, ahead of it.
int argc_ = 1;
char nomProgramme[] = "test_cli_gains";
char* argv_[] = {nomProgramme, nullptr};
QCoreApplication application(argc_, argv_);

QString fixture(const char* nom)
{
    return QStringLiteral(ZINTARA_FIXTURES "/defaut/") + QString::fromLatin1(nom);
}

// A missing file reads as empty, so a test that relies on a reference must first check that it has
// some content.
QByteArray octets(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString gains = QStringLiteral("gains");
const QString liste = fixture("moyen_conditions_12.jeu");
// The results of that file, "1111111N11N2G", and its payouts 1,50 / 7,25 /
// 120 / 25 000 euros.
const QString resultatsConnus = fixture("moyen_gains.res");

class CliGains : public test::DossierCli {
protected:
    void SetUp() override
    {
        DossierCli::SetUp();
        TIntegerList petite;
        // Tickets 1, 2 and 4 differ only on match 7, where they play N, 2 and 1: together they
        // cover that match. Ticket 3, all "2", shares no sign with the others except on match 7,
        // with ticket 2.
        for (const char* g : {"111111N111111", "1111112111111", "2222222222222", "1111111111111"}) {
            CodeBulletin c = 0;
            // The signs 1, N and 2 become 0, 1 and 2. avecSigne returns the changed code, so the
            // result has to be assigned back at each match.
            for (int m = 0; m < NbMatchs; ++m)
                c = avecSigne(c, m, g[m] == '1' ? 0 : g[m] == 'N' ? 1 : 2);
            petite.Add(c);
        }
        enregistrerGrilles(chemin("petite.txt"), petite);
    }
};

} // namespace

TEST_F(CliGains, TreizeResultatsConnusCommeAvant)
{
    const QByteArray reference = octets(fixture("moyen_gains_12.txt"));
    // Without this check, a missing reference would be compared as an empty text.
    ASSERT_FALSE(reference.isEmpty());
    const Execution e = lancer({gains, liste, resultatsConnus});
    EXPECT_EQ(e.code, 0) << e.erreurs.toStdString();
    EXPECT_EQ(e.octetsSortie, reference);
    // The same results typed replace the file's, payouts kept.
    const Execution tapes = lancer({gains, liste, resultatsConnus, QStringLiteral("--resultats=1111111N 11N2g")});
    // The typed line has a space and a small "g", yet must give the same bytes as the file. That
    // includes the amounts, which can only come from the file.
    EXPECT_EQ(tapes.octetsSortie, reference);
}

TEST_F(CliGains, MatchsAJouer)
{
    const Execution e = lancer({gains, chemin("petite.txt"), QStringLiteral("--resultats"),
                                QStringLiteral("111111?111?11")});
    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    // Matches 7 and 11 are open, which makes 9 equally likely endings. Tickets 1, 2 and 4 already
    // have 11 good and one of them is right on match 7 whatever happens, so the best ticket
    // reaches 13 when match 11 ends in "1" (3 endings of 9) and 12 otherwise (6 of 9). Ranks 11
    // and 10 are then never the best one, and match 7 does not appear in the condition for 13.
    EXPECT_EQ(e.sortie, QStringLiteral("Matchs à jouer : 7, 11\n"
                                       "Rang 13 : encore possible pour 3 grilles, probabilité 33,3333 %\n"
                                       "Rang 12 : encore possible pour 3 grilles, probabilité 66,6667 %\n"
                                       "Rang 11 : encore possible pour 3 grilles, probabilité 0,0000 %\n"
                                       "Rang 10 : encore possible pour 0 grille, probabilité 0,0000 %\n"
                                       "Meilleur rang encore possible : 13\n"
                                       "Probabilité de gagner : 100,0000 %\n"
                                       "Probabilités : chances égales pour chaque signe\n"
                                       "13 si : 11 → 1\n"));

    // A results file with matches still to play says the same as the line.
    Resultats r;
    r.codes = lireLigneResultats("111111?111?11");
    enregistrerResultats(chemin("journee.res"), r);
    // No payouts were entered in this file, so the two outputs can be compared whole.
    EXPECT_EQ(lancer({gains, chemin("petite.txt"), chemin("journee.res")}).sortie, e.sortie);

    // Ticket 1 has one good sign, its N on match 7, and two matches are open: 1 + 2 = 3, far from
    // the 10 needed.
    const Execution loin = lancer({gains, chemin("petite.txt"), QStringLiteral("--resultats=NNNNNNNNNNN??")});
    EXPECT_TRUE(loin.sortie.contains(QStringLiteral("\nAucun rang encore possible (au mieux 3 bons)\n")))
        << loin.sortie.toStdString();
}

// The class weights of the forecast, as the odds line takes them.
TEST_F(CliGains, PoidsDesPronostics)
{
    const QString ligne = QStringLiteral("1111111N?????");
    // The empty string stands for a run without --poids. The command must then use, and name, the
    // weights 60,30,10.
    for (const char* poids : {"", "70,20,10"}) {
        SCOPED_TRACE(poids);
        QStringList arguments{gains, liste, QStringLiteral("--resultats"), ligne, QStringLiteral("--pronostics"),
                              fixture("moyen.pro")};
        PoidsClasses w;
        if (*poids) {
            arguments << QStringLiteral("--poids") << QString::fromLatin1(poids);
            w = lirePoids(poids);
        }
        const Execution e = lancer(arguments);
        ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
        ProgressionMuette muette;
        const auto attendu = suivreJournee(ouvrirGrilles(liste), lireLigneResultats(ligne.toStdString()),
                                           probabilitesSignes(ouvrirPronostics(fixture("moyen.pro")).pronostics, w),
                                           muette);
        // Index 3 is rank 13, the ranks running from 10 at index 0. The plural starts at 2, so 0
        // and 1 both take "grille". The last percent sign is followed by a line break, not a
        // digit, so arg() leaves it as it is.
        const QString treize = QStringLiteral("Rang 13 : encore possible pour %1, probabilité %2 %\n")
                                   .arg(attendu->possibles[3] > 1 ? QString::number(attendu->possibles[3]) +
                                                                        QStringLiteral(" grilles")
                                                                  : QString::number(attendu->possibles[3]) +
                                                                        QStringLiteral(" grille"))
                                   .arg(QLocale().toString(attendu->probabilites[3] * 100, 'f', 4));
        EXPECT_TRUE(e.sortie.contains(treize)) << treize.toStdString() << e.sortie.toStdString();
        EXPECT_TRUE(e.sortie.contains(QStringLiteral("Probabilités : poids des classes des pronostics (") +
                                      QString::fromLatin1(*poids ? poids : "60,30,10") + QStringLiteral(")\n")))
            << e.sortie.toStdString();
    }
}

TEST_F(CliGains, Detail)
{
    // The detail is added after the usual output, so the reference must be an exact prefix and
    // only the remainder is parsed.
    const Execution e = lancer({gains, liste, resultatsConnus, QStringLiteral("--detail")});
    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    const QByteArray reference = octets(fixture("moyen_gains_12.txt"));
    ASSERT_TRUE(e.octetsSortie.startsWith(reference));
    const QStringList lignes = QString::fromUtf8(e.octetsSortie.mid(reference.size())).split(u'\n');
    ASSERT_EQ(lignes.size(), 1 + 56 + 1); // title, 1 + 2 + 5 + 48 tickets, the last newline
    EXPECT_EQ(lignes[0], QStringLiteral("Grilles gagnantes : 56"));
    // Best first; every line's number and signs are that ticket's.
    const TIntegerList jeu = ouvrirGrilles(liste);
    const CodesResultats r = lireLigneResultats("1111111N11N2G");
    // 13 is the highest possible score, so the first ticket passes the order check whatever it
    // has.
    int precedent = 13;
    for (qsizetype i = 1; i <= 56; ++i) {
        const QStringList champs = lignes[i].split(u' ', Qt::SkipEmptyParts); // Grille N : B bons SIGNES
        // Splitting on spaces gives "Grille", the number, ":", the score, "bons" and the signs,
        // hence the indexes 1, 3 and 5 below.
        ASSERT_EQ(champs.size(), 6) << lignes[i].toStdString();
        const int numero = champs[1].toInt();
        const int bons = champs[3].toInt();
        // Printed numbers start at 1 while the list starts at 0.
        EXPECT_EQ(bons, nombreBons(jeu[numero - 1], r));
        EXPECT_EQ(champs[5], QString::fromStdString(texteBulletin(jeu[numero - 1])));
        EXPECT_LE(bons, precedent);
        precedent = bons;
    }

    const Execution enCours = lancer({gains, chemin("petite.txt"), QStringLiteral("--resultats=111111?111?11"),
                                      QStringLiteral("--detail")});
    // Only the 11 played matches count here. Ticket 3 has none right and is left out, but ticket 4
    // keeps its number from the list; tickets with equal scores stay in list order.
    EXPECT_TRUE(enCours.sortie.endsWith(QStringLiteral("Grilles à 10 bons ou plus sur les matchs joués : 3\n"
                                                       "Grille 1 : 11 bons  111111N111111\n"
                                                       "Grille 2 : 11 bons  1111112111111\n"
                                                       "Grille 4 : 11 bons  1111111111111\n")))
        << enCours.sortie.toStdString();
}

TEST_F(CliGains, Refus)
{
    Resultats r;
    enregistrerResultats(chemin("bon.res"), r);
    QByteArray code5 = octets(chemin("bon.res"));
    // Each result takes four bytes, low byte first, so offset 4 * 6 is the code of match 7. The
    // rest of the file stays valid, and the message must name that match.
    code5[4 * 6] = 5;
    QFile f(chemin("code5.res"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(code5) == code5.size());
    // Closing writes out the buffered bytes before the command opens the file.
    f.close();
    const QString petite = chemin("petite.txt");
    const struct {
        const char* nom;
        QStringList arguments;
        const char* message;
    } cas[] = {
        {"code 5", {gains, petite, chemin("code5.res")},
         "code5.res » : résultat 5 inconnu pour le match 7 (0 à 4 attendu)"},
        {"ligne illisible", {gains, petite, QStringLiteral("--resultats=111111X111111")},
         "« X » n'est pas un résultat"},
        {"ligne trop courte", {gains, petite, QStringLiteral("--resultats=1111")}, "4 résultats au lieu de 13"},
        {"ni fichier ni ligne", {gains, petite}, "fichier manquant"},
        {"argument en trop", {gains, petite, chemin("bon.res"), petite, QStringLiteral("--resultats=1111111111111")},
         "argument en trop"},
        {"poids sans pronostics",
         {gains, petite, QStringLiteral("--resultats=111111111111?"), QStringLiteral("--poids=1,1,1")},
         "--poids demande --pronostics"},
        {"poids illisibles",
         {gains, petite, QStringLiteral("--resultats=111111111111?"), QStringLiteral("--pronostics"),
          fixture("moyen.pro"), QStringLiteral("--poids=1,1")},
         "illisibles"},
    };
    // A refusal gives code 2 and explains itself on the error stream only, so a script reading the
    // standard output gets nothing.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Execution e = lancer(c.arguments);
        EXPECT_EQ(e.code, 2);
        EXPECT_TRUE(e.sortie.isEmpty()) << e.sortie.toStdString();
        EXPECT_TRUE(e.erreurs.contains(QString::fromUtf8(c.message))) << e.erreurs.toStdString();
    }
}

TEST_F(CliGains, CtrlCPendantLeCompte)
{
    // With 13 open matches there are 3^13 = 1,594,323 possible endings to count, which gives the
    // interruption, requested at 0, some work to stop.
    const Execution e = lancer({gains, liste, QStringLiteral("--resultats=?????????????")}, 0);
    EXPECT_EQ(e.code, 130);
    // No figure may appear, since those from an unfinished count would be wrong.
    EXPECT_TRUE(e.sortie.isEmpty()) << e.sortie.toStdString();
    EXPECT_TRUE(e.erreurs.contains(QStringLiteral("interrompu"))) << e.erreurs.toStdString();
}

#include "Commandes.h"
#include "ExecutionCli.h"
#include "FichierUtilisateur.h"
#include "NomSysteme.h"
#include "formats/FichierGrilles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SystemeEssai.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace zintara;
using zintara::test::Execution;
using zintara::test::lancer;

namespace {

int argc_ = 1;
char nomProgramme[] = "test_cli";
char* argv_[] = {nomProgramme, nullptr};
QCoreApplication application(argc_, argv_);

QString fixture(const char* nom)
{
    return QStringLiteral(ZINTARA_FIXTURES "/files/") + QString::fromLatin1(nom);
}

class Cli : public test::DossierCli {
protected:
    QStringList fichiers() const { return QDir(m_dossier.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST_F(Cli, ResumeDUnPronostic)
{
    const Execution e = lancer({QStringLiteral("resume"), fixture("petit.pro")});
    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    for (const char* attendu : {"Match  1 : 1N2  Domicile 1 - Extérieur 1", "Simples : 8", "Doubles : 2",
                                "Triples : 3", "Bulletins de base : 108", "\"1\" : Entre 8 et 13",
                                "Logique : Entre 10 et 13", "Garantie 10 : "})
        EXPECT_TRUE(e.sortie.contains(QString::fromUtf8(attendu))) << attendu << "\n" << e.sortie.toStdString();

    const Execution court = lancer({QStringLiteral("resume"), fixture("court.pro")});
    ASSERT_EQ(court.code, 0);
    EXPECT_TRUE(court.sortie.contains(QStringLiteral("Match  2 : 1N2\n"))) << court.sortie.toStdString();
}

TEST_F(Cli, ReduireVerifierConvertirGains)
{
    const Execution r = lancer({QStringLiteral("reduire"), fixture("petit.pro"), QStringLiteral("--garantie"),
                                QStringLiteral("12"), QStringLiteral("--sortie=") + chemin("g.jeu")});
    ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
    const TIntegerList jeu = ouvrirGrilles(chemin("g.jeu"));
    ASSERT_GT(jeu.Count(), 1);
    EXPECT_EQ(r.sortie, QString::number(jeu.Count()) + QStringLiteral(" grilles (") +
                            QLocale().toString(jeu.Count() / 2.0, 'f', 1) + QStringLiteral(" €)\n"));

    const Execution v = lancer({QStringLiteral("verifier"), chemin("g.jeu"), fixture("petit.pro"),
                                QStringLiteral("--garantie"), QStringLiteral("12")});
    EXPECT_EQ(v.code, 0) << v.sortie.toStdString() << v.erreurs.toStdString();
    EXPECT_TRUE(v.sortie.contains(QStringLiteral("Garantie 12 : tenue")));

    // One ticket fewer breaks the guarantee: exit 1 and a counter-example.
    TIntegerList moins = jeu;
    moins.Delete(0);
    enregistrerGrilles(chemin("moins.txt"), moins);
    const Execution v2 = lancer({QStringLiteral("verifier"), chemin("moins.txt"), fixture("petit.pro"),
                                 QStringLiteral("--garantie"), QStringLiteral("12")});
    EXPECT_EQ(v2.code, 1);
    EXPECT_TRUE(v2.sortie.contains(QStringLiteral("Pire cas : 11 bons"))) << v2.sortie.toStdString();
    EXPECT_TRUE(v2.sortie.contains(QStringLiteral("Contre-exemple : "))) << v2.sortie.toStdString();

    const Execution c = lancer({QStringLiteral("convertir"), chemin("g.jeu"), chemin("g.csv")});
    ASSERT_EQ(c.code, 0) << c.erreurs.toStdString();
    EXPECT_EQ(ouvrirGrilles(chemin("g.csv")), jeu);
    EXPECT_EQ(lireFichier(chemin("g.csv")).size(), jeu.Count() * 27);

    // Two tickets against all-"1" results: 13 and 10 correct.
    TIntegerList deux;
    deux.Add(0);
    deux.Add(2 | 8 | 32);
    enregistrerGrilles(chemin("deux.txt"), deux);
    Resultats res;
    enregistrerResultats(chemin("r.res"), res);
    const Execution g = lancer({QStringLiteral("gains"), chemin("deux.txt"), chemin("r.res")});
    ASSERT_EQ(g.code, 0) << g.erreurs.toStdString();
    EXPECT_EQ(g.sortie, QStringLiteral("Rang 10 : 1 grille\nRang 11 : 0 grille\nRang 12 : 0 grille\n"
                                       "Rang 13 : 1 grille\nGains : 50\u202F010,00 €\n"));
}

TEST_F(Cli, ReduireGarantie13GardeToutEtConditions)
{
    // With the start conditions and guarantee 13 every base ticket is kept.
    const Execution r = lancer({QStringLiteral("reduire"), fixture("petit.pro"), QStringLiteral("--garantie"),
                                QStringLiteral("13"), QStringLiteral("--sortie"), chemin("tout.txt")});
    ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
    EXPECT_EQ(ouvrirGrilles(chemin("tout.txt")).Count(), 108);

    // At most 1 "N" per ticket: of the 108, those with 0 or 1 "N".
    TConditions c = conditionsDeDepart();
    c[3] = 1;
    enregistrerConditions(chemin("c.cdt"), c);
    const Execution rc = lancer({QStringLiteral("reduire"), fixture("petit.pro"), QStringLiteral("--garantie"),
                                 QStringLiteral("13"), QStringLiteral("--conditions"), chemin("c.cdt"),
                                 QStringLiteral("--sortie"), chemin("c.txt")});
    ASSERT_EQ(rc.code, 0) << rc.erreurs.toStdString();
    const TIntegerList filtre = ouvrirGrilles(chemin("c.txt"));
    // 5 matches may hold "N": 3 triples (then 2 other signs) and 2 doubles (then 1 other).
    // No "N": 2*2*2*1*1 = 8; one "N": on a triple 3*(2*2*1*1) = 12, on a double 2*(2*2*2*1) = 16.
    EXPECT_EQ(filtre.Count(), 8 + 12 + 16);
    for (auto code : filtre.items()) {
        const std::string signes = texteBulletin(code);
        EXPECT_LE(std::count(signes.begin(), signes.end(), 'N'), 1) << signes;
    }
}

// Stored systems: each holds its guarantee, and its size is the one the
// catalogue announces in the summary.
TEST_F(Cli, ReduireParSysteme)
{
    if (!QFile::exists(QStringLiteral(ZINTARA_BIN_DIR "/Zintara.dat")))
        GTEST_SKIP() << "archive des systèmes absente";
    const Execution resume = lancer({QStringLiteral("resume"), fixture("petit.pro")});
    for (const char* g : {"10", "11", "12"}) {
        SCOPED_TRACE(g);
        const QString garantie = QString::fromLatin1(g);
        const Execution r = lancer({QStringLiteral("reduire"), fixture("petit.pro"), QStringLiteral("--mode=systeme"),
                                    QStringLiteral("--garantie"), garantie, QStringLiteral("--sortie"),
                                    chemin("s.jeu")});
        ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
        const TIntegerList jeu = ouvrirGrilles(chemin("s.jeu"));
        EXPECT_TRUE(resume.sortie.contains(QStringLiteral("Garantie ") + garantie + QStringLiteral(" : ") +
                                           QString::number(jeu.Count()) + QStringLiteral(" g.")))
            << resume.sortie.toStdString();
        const Execution v = lancer({QStringLiteral("verifier"), chemin("s.jeu"), fixture("petit.pro"),
                                    QStringLiteral("--garantie"), garantie});
        EXPECT_EQ(v.code, 0) << v.sortie.toStdString();
    }
}

TEST_F(Cli, InterruptionNEcritRien)
{
    for (int n : {0, 5, 150}) {
        SCOPED_TRACE(n);
        const Execution r = lancer({QStringLiteral("reduire"), fixture("petit.pro"), QStringLiteral("--garantie"),
                                    QStringLiteral("11"), QStringLiteral("--sortie"), chemin("g.jeu")},
                                   n);
        EXPECT_EQ(r.code, 130);
        EXPECT_TRUE(r.sortie.isEmpty());
        EXPECT_TRUE(r.erreurs.contains(QStringLiteral("aucun fichier écrit"))) << r.erreurs.toStdString();
        EXPECT_TRUE(fichiers().isEmpty()) << fichiers().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(Cli, ErreursSansFichierDeSortie)
{
    enregistrerFichier(chemin("court.res"), QByteArray(60, '\0'));
    enregistrerFichier(chemin("tronque.jeu"), QByteArray("\x05\0\0\0\x01\0\0\0", 8));
    enregistrerFichier(chemin("faux.pro"), QByteArray(100, '\0'));
    enregistrerFichier(chemin("lettre.txt"), QByteArray("1111111111111\r\n11111a1111111\r\n"));
    enregistrerConditions(chemin("c.cdt"), conditionsDeDepart());
    ASSERT_TRUE(QFile::copy(fixture("petit.pro"), chemin("p.pro")));
    const QString pro = fixture("petit.pro");
    const QString sortie = chemin("sortie.jeu");
    struct Cas {
        const char* nom;
        QStringList arguments;
        const char* message;
    };
    const Cas cas[] = {
        {"aucune commande", {}, "Usage"},
        {"commande inconnue", {QStringLiteral("reduit")}, "commande inconnue « reduit »"},
        {"garantie manquante", {QStringLiteral("reduire"), pro, QStringLiteral("--sortie"), sortie},
         "option --garantie manquante"},
        {"garantie 9",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie"), QStringLiteral("9"), QStringLiteral("--sortie"),
          sortie},
         "garantie « 9 » impossible : de 10 à 13"},
        {"garantie non numérique",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=douze"), QStringLiteral("--sortie"), sortie},
         "garantie « douze »"},
        {"système en garantie 13",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=13"), QStringLiteral("--mode=systeme"),
          QStringLiteral("--sortie"), sortie},
         "de 10 à 12"},
        {"système avec conditions",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=12"), QStringLiteral("--mode=systeme"),
          QStringLiteral("--conditions"), fixture("hors_limites.cdt"), QStringLiteral("--sortie"), sortie},
         "n'utilise pas de conditions"},
        {"mode inconnu",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=12"), QStringLiteral("--mode=rapide"),
          QStringLiteral("--sortie"), sortie},
         "mode « rapide » inconnu"},
        {"sortie manquante", {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=12")},
         "option --sortie manquante"},
        {"option inconnue", {QStringLiteral("reduire"), pro, QStringLiteral("--vite")}, "option inconnue : --vite"},
        {"option répétée",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=12"), QStringLiteral("--garantie=11")},
         "donnée deux fois"},
        {"valeur absente", {QStringLiteral("reduire"), pro, QStringLiteral("--sortie")}, "attend une valeur"},
        {"argument en trop", {QStringLiteral("resume"), pro, pro}, "argument en trop"},
        {"fichier manquant", {QStringLiteral("gains"), chemin("g.jeu")}, "fichier manquant"},
        {"pronostics absents",
         {QStringLiteral("reduire"), chemin("absent.pro"), QStringLiteral("--garantie=12"), QStringLiteral("--sortie"),
          sortie},
         "Impossible d'ouvrir"},
        {"pronostics trop courts",
         {QStringLiteral("reduire"), chemin("faux.pro"), QStringLiteral("--garantie=12"), QStringLiteral("--sortie"),
          sortie},
         "faux.pro"},
        {"pronostic incomplet",
         {QStringLiteral("reduire"), fixture("incomplet.pro"), QStringLiteral("--garantie=12"),
          QStringLiteral("--sortie"), sortie},
         "incomplet.pro » : aucun signe n'est joué sur le match 8"},
        {"verifier sur un pronostic incomplet",
         {QStringLiteral("verifier"), fixture("commentaires.txt"), fixture("incomplet.pro"),
          QStringLiteral("--garantie=12")},
         "incomplet.pro » : aucun signe n'est joué sur le match 8"},
        {"un seul bulletin",
         {QStringLiteral("reduire"), fixture("simples.pro"), QStringLiteral("--garantie=12"),
          QStringLiteral("--sortie"), sortie},
         "simples.pro » : les pronostics ne couvrent qu'un bulletin"},
        {"sortie sur les pronostics",
         {QStringLiteral("reduire"), chemin("p.pro"), QStringLiteral("--garantie=12"), QStringLiteral("--sortie"),
          chemin("p.pro")},
         "est aussi un fichier d'entrée"},
        {"sortie sur les conditions",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=12"), QStringLiteral("--conditions"),
          chemin("c.cdt"), QStringLiteral("--sortie"), chemin("c.cdt")},
         "est aussi un fichier d'entrée"},
        {"dossier de sortie absent",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=12"), QStringLiteral("--sortie"),
          chemin("nulle/part/g.jeu")},
         "Dossier introuvable"},
        {"conditions trop courtes",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=12"), QStringLiteral("--conditions"),
          fixture("court.cdt"), QStringLiteral("--sortie"), sortie},
         "fichier de conditions trop court"},
        {"résultats trop courts", {QStringLiteral("gains"), fixture("commentaires.txt"), chemin("court.res")},
         "60 octets au lieu de 68"},
        {"grilles tronquées", {QStringLiteral("convertir"), chemin("tronque.jeu"), chemin("sortie.txt")},
         "tronqué"},
        {"grille avec une lettre", {QStringLiteral("convertir"), chemin("lettre.txt"), chemin("sortie.csv")},
         "lettre.txt » : ligne 2, colonne 6 : « a » n'est pas un signe"},
        {"verifier sans garantie", {QStringLiteral("verifier"), fixture("commentaires.txt"), pro},
         "option --garantie manquante"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QStringList avant = fichiers();
        const Execution e = lancer(c.arguments);
        EXPECT_EQ(e.code, 2);
        EXPECT_TRUE(e.sortie.isEmpty()) << e.sortie.toStdString();
        EXPECT_TRUE(e.erreurs.contains(QString::fromUtf8(c.message))) << e.erreurs.toStdString();
        EXPECT_EQ(fichiers(), avant);
    }
}

TEST_F(Cli, AideDeChaqueCommande)
{
    for (const char* commande : {"resume", "reduire", "gains", "verifier", "convertir", "systemes"}) {
        SCOPED_TRACE(commande);
        const Execution e = lancer({QString::fromLatin1(commande), QStringLiteral("--help")});
        EXPECT_EQ(e.code, 0);
        EXPECT_TRUE(e.sortie.startsWith(QStringLiteral("Usage : zintara-cli ") + QString::fromLatin1(commande)));
        EXPECT_TRUE(e.erreurs.isEmpty());
    }
    EXPECT_EQ(lancer({QStringLiteral("--help")}).code, 0);
}

TEST_F(Cli, ListeDesSystemes)
{
    const Execution e = lancer({QStringLiteral("systemes")});
    if (e.code == 2 && e.erreurs.contains(QStringLiteral("catalogue")))
        GTEST_SKIP() << "programme construit sans catalogue";
    ASSERT_EQ(e.code, 0) << e.erreurs.toStdString();
    EXPECT_TRUE(e.sortie.contains(QStringLiteral("00T01D12          1"))) << e.sortie.left(300).toStdString();
    EXPECT_TRUE(e.sortie.endsWith(QStringLiteral("312 systèmes\n"))) << e.sortie.right(100).toStdString();
}

// The built program, once, as a user runs it: reduce, then check.
TEST_F(Cli, ProgrammeDeBoutEnBout)
{
    const QString programme = QStringLiteral(ZINTARA_BIN_DIR "/zintara-cli" ZINTARA_SUFFIXE_PROGRAMME);
    QProcess p;
    p.start(programme, {QStringLiteral("reduire"), fixture("petit.pro"), QStringLiteral("--garantie"),
                        QStringLiteral("11"), QStringLiteral("--sortie"), chemin("g.txt")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // No progress bar when stderr is no terminal.
    EXPECT_FALSE(p.readAllStandardError().contains("Ctrl-C"));
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral(" grilles (")));

    p.start(programme, {QStringLiteral("verifier"), chemin("g.txt"), fixture("petit.pro"),
                        QStringLiteral("--garantie=11")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();

    p.start(programme, {QStringLiteral("reduire"), fixture("petit.pro")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("--garantie")));
}

// Both programs answer --help and --version on the standard output, without
// a display and without opening a window.
TEST_F(Cli, AideEtVersionDesDeuxProgrammes)
{
    struct Cas {
        const char* programme;
        const char* option;
        const char* debut;
    };
    const Cas cas[] = {
        {"zintara", "--help", "Usage : zintara [OPTIONS] [FICHIER]\n"},
        {"zintara", "-h", "Usage : zintara [OPTIONS] [FICHIER]\n"},
        {"zintara", "--version", "zintara " ZINTARA_VERSION "\n"},
        {"zintara-cli", "--help", "Usage : zintara-cli COMMANDE"},
        {"zintara-cli", "--version", "zintara-cli " ZINTARA_VERSION "\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.programme) + ' ' + c.option);
        const QString programme = QStringLiteral(ZINTARA_BIN_DIR "/") + QString::fromLatin1(c.programme);
        if (!QFileInfo::exists(programme))
            continue; // a build without the windows
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(env);
        p.start(programme, {QString::fromLatin1(c.option)});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
        const QByteArray sortie = p.readAllStandardOutput();
        EXPECT_TRUE(sortie.startsWith(c.debut)) << sortie.toStdString();
        EXPECT_EQ(p.readAllStandardError(), QByteArray());
    }
}

// Inputs that are no regular file, or larger than their layout allows, are
// refused at once with exit code 2, whatever command reads them.
TEST_F(Cli, EntreesRefuseesSansAttendre)
{
    for (const char* nom : {"gros.txt", "gros.res"}) {
        QFile f(chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(1) << 30)); // sparse: no room taken
    }
    enregistrerGrilles(chemin("g.txt"), TIntegerList{});
    const QString peri = essai::peripherique();
    const QString pasOrdinaire = QStringLiteral("« %1 » : ce n'est pas un fichier ordinaire").arg(peri);
    struct Cas {
        const char* nom;
        QStringList arguments;
        QString message;
    };
    const Cas cas[] = {
        {"périphérique en pronostics", {QStringLiteral("resume"), peri}, pasOrdinaire},
        {"grilles de 1 Gio", {QStringLiteral("gains"), chemin("gros.txt"), fixture("resultats.res")},
         QStringLiteral("gros.txt » : fichier trop gros : 1073741824 octets")},
        {"résultats de 1 Gio", {QStringLiteral("gains"), chemin("g.txt"), chemin("gros.res")},
         QStringLiteral("gros.res » : fichier trop gros")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QStringList avant = fichiers();
        const Execution e = lancer(c.arguments);
        EXPECT_EQ(e.code, 2);
        EXPECT_TRUE(e.erreurs.contains(c.message)) << e.erreurs.toStdString();
        EXPECT_EQ(fichiers(), avant);
    }
}

// A FIFO given as any input is refused at once with exit code 2.
TEST_F(Cli, TubesRefusesSansAttendre)
{
    if (const std::string raison = essai::sansTubes(); !raison.empty())
        GTEST_SKIP() << raison;
    const QByteArray tube = QFile::encodeName(chemin("tube"));
    ASSERT_TRUE(essai::creerTube(tube));
    // Opens the FIFO's other end, late, so a reader waiting on it fails the
    // test on its message rather than hanging it.
    std::atomic<bool> fini{false};
    std::thread liberateur([&] {
        for (int i = 0; i < 100 && !fini; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!fini)
            essai::liberer(tube);
    });
    enregistrerGrilles(chemin("g.txt"), TIntegerList{});
    const QString pro = fixture("petit.pro");
    const QString t = chemin("tube");
    const std::pair<const char*, QStringList> cas[] = {
        {"tube en pronostics", {QStringLiteral("resume"), t}},
        {"tube en conditions",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=12"), QStringLiteral("--conditions"), t,
          QStringLiteral("--sortie"), chemin("s.jeu")}},
        {"tube en résultats", {QStringLiteral("gains"), chemin("g.txt"), t}},
        {"tube en grilles", {QStringLiteral("convertir"), t, chemin("s.jeu")}},
    };
    for (const auto& [nom, arguments] : cas) {
        SCOPED_TRACE(nom);
        const QStringList avant = fichiers();
        const Execution e = lancer(arguments);
        EXPECT_EQ(e.code, 2);
        EXPECT_TRUE(e.erreurs.contains(QStringLiteral("ce n'est pas un fichier ordinaire"))) << e.erreurs.toStdString();
        EXPECT_EQ(fichiers(), avant);
    }
    fini = true;
    liberateur.join();
}

// Control characters in team names and in the names quoted by messages are
// shown escaped, never sent raw to the terminal.
TEST_F(Cli, CaracteresDeControleEchappes)
{
    const Execution r = lancer({QStringLiteral("resume"), fixture("controles.pro")});
    ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
    EXPECT_TRUE(r.sortie.startsWith(QStringLiteral("Match  1 : 1N2  Nul\\x00ici - \\x1B[2JEfface\n"
                                                   "Match  2 : 1N2  Ligne\\nsuivante - Octet\\u0081C1\n")))
        << r.sortie.toStdString();

    const QString piege = chemin("a\n\x1b[31mb.pro");
    struct Cas {
        const char* nom;
        QStringList arguments;
        QString message;
        qsizetype lignes; // of the message, with its "Voir ..." line
    };
    const Cas cas[] = {
        {"fichier absent", {QStringLiteral("resume"), piege},
         QStringLiteral("a\\n\\x1B[31mb.pro » : fichier introuvable"), 1},
        {"argument en trop", {QStringLiteral("systemes"), QStringLiteral("\x1b]0;titre\x07")},
         QStringLiteral("argument en trop : \\x1B]0;titre\\x07"), 2},
        {"commande inconnue", {QStringLiteral("\x1b[2J")}, QStringLiteral("commande inconnue « \\x1B[2J »"), 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const Execution e = lancer(c.arguments);
        EXPECT_EQ(e.code, 2);
        EXPECT_TRUE(e.erreurs.contains(c.message)) << e.erreurs.toStdString();
        EXPECT_FALSE(e.erreurs.contains(QLatin1Char('\x1b'))) << e.erreurs.toStdString();
        EXPECT_EQ(e.erreurs.count(QLatin1Char('\n')), c.lignes) << e.erreurs.toStdString();
    }
}

// A report the standard output refuses (a full disk) fails the command with
// a French reason, and so does a loop of symbolic links, read or written.
TEST_F(Cli, SortiesRefuseesParLeSysteme)
{
    if (const std::string raison = essai::sansPeripheriquePlein(); !raison.empty())
        GTEST_SKIP() << raison;
    ASSERT_EQ(essai::creerLien("boucle2", QFile::encodeName(chemin("boucle1"))), "");
    ASSERT_EQ(essai::creerLien("boucle1", QFile::encodeName(chemin("boucle2"))), "");
    TIntegerList deux;
    deux.Add(0);
    deux.Add(2);
    enregistrerGrilles(chemin("g.txt"), deux);
    const QString pro = fixture("petit.pro");
    const QString plein = QStringLiteral("Écriture impossible sur la sortie standard : plus de place sur le disque");
    const QString boucle = QStringLiteral("trop de liens symboliques");
    struct Cas {
        const char* nom;
        QStringList arguments;
        bool versDevFull;
        QString message;
    };
    const Cas cas[] = {
        {"resume", {QStringLiteral("resume"), pro}, true, plein},
        {"gains", {QStringLiteral("gains"), chemin("g.txt"), fixture("resultats.res")}, true, plein},
        {"systemes", {QStringLiteral("systemes")}, true, plein},
        {"chances", {QStringLiteral("chances"), chemin("g.txt"), pro}, true, plein},
        {"verifier, garantie non tenue", {QStringLiteral("verifier"), chemin("g.txt"), pro, QStringLiteral("--garantie=12")},
         true, plein},
        {"boucle lue", {QStringLiteral("resume"), chemin("boucle1")}, false,
         QStringLiteral("Impossible d'ouvrir « ") + chemin("boucle1") + QStringLiteral(" » : ") + boucle},
        {"boucle écrite", {QStringLiteral("convertir"), chemin("g.txt"), chemin("boucle1")}, false,
         QStringLiteral("Impossible de créer « ") + chemin("boucle1") + QStringLiteral(" » : ") + boucle},
        {"boucle en sortie d'un calcul",
         {QStringLiteral("reduire"), pro, QStringLiteral("--garantie=11"), QStringLiteral("--sortie"), chemin("boucle2")},
         false, boucle},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QProcess p;
        if (c.versDevFull)
            p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(QStringLiteral(ZINTARA_BIN_DIR "/zintara-cli" ZINTARA_SUFFIXE_PROGRAMME), c.arguments);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString erreurs = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 2) << erreurs.toStdString();
        EXPECT_TRUE(erreurs.contains(c.message)) << erreurs.toStdString();
        if (!c.versDevFull) {
            EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
        }
    }
    EXPECT_TRUE(QFileInfo(chemin("boucle1")).isSymLink());
    EXPECT_TRUE(QFileInfo(chemin("boucle2")).isSymLink());
}

// "-" is the standard output; a FIFO is written into, never replaced.
TEST_F(Cli, SortieStandardEtTube)
{
    TIntegerList deux;
    deux.Add(0);
    deux.Add(2);
    enregistrerGrilles(chemin("deux.jeu"), deux);
    // Only the tickets go to the standard output, the summary to the errors,
    // so the output reads back as a ticket file.
    const Execution c = lancer({QStringLiteral("convertir"), chemin("deux.jeu"), QStringLiteral("-")});
    ASSERT_EQ(c.code, 0) << c.erreurs.toStdString();
    EXPECT_EQ(c.octetsSortie, QByteArray("1;1;1;1;1;1;1;1;1;1;1;1;1\r\nN;1;1;1;1;1;1;1;1;1;1;1;1\r\n"));
    EXPECT_EQ(c.erreurs, QStringLiteral("2 grilles écrites\n"));

    const Execution r = lancer({QStringLiteral("reduire"), fixture("petit.pro"), QStringLiteral("--garantie=13"),
                                QStringLiteral("--sortie"), QStringLiteral("-")});
    ASSERT_EQ(r.code, 0) << r.erreurs.toStdString();
    const auto relu = lireGrilles(std::span(reinterpret_cast<const std::uint8_t*>(r.octetsSortie.constData()),
                                            std::size_t(r.octetsSortie.size())),
                                  FormeGrilles::PointVirgule);
    EXPECT_EQ(relu.Count(), 108);
    EXPECT_EQ(ecrireGrilles(relu, FormeGrilles::PointVirgule).size(), std::size_t(r.octetsSortie.size()));
    EXPECT_EQ(r.erreurs, QStringLiteral("108 grilles (54,0 €)\n"));
    EXPECT_EQ(fichiers(), QStringList{QStringLiteral("deux.jeu")});

    if (const std::string raison = essai::sansTubes(); !raison.empty())
        GTEST_SKIP() << "standard output checked; " << raison;
    const QByteArray tube = QFile::encodeName(chemin("tube.txt"));
    ASSERT_TRUE(essai::creerTube(tube));
    const int lecteur = essai::ouvrirLecteur(tube);
    ASSERT_GE(lecteur, 0);
    const Execution t = lancer({QStringLiteral("convertir"), chemin("deux.jeu"), chemin("tube.txt")});
    EXPECT_EQ(t.code, 0) << t.erreurs.toStdString();
    char recu[64] = {};
    EXPECT_EQ(essai::lireLecteur(lecteur, recu, sizeof recu), 30);
    EXPECT_EQ(QByteArray(recu), QByteArray("1111111111111\r\nN111111111111\r\n"));
    essai::fermerLecteur(lecteur);
    EXPECT_TRUE(essai::estTube(tube));
}

// A FIFO nobody reads makes the command wait, as the help says; Ctrl-C ends
// the wait with code 130 and the FIFO stays.
TEST_F(Cli, TubeSansLecteurInterrompuParCtrlC)
{
    TIntegerList deux;
    deux.Add(0);
    deux.Add(2);
    enregistrerGrilles(chemin("deux.jeu"), deux);
    if (const std::string raison = essai::sansTubes(); !raison.empty())
        GTEST_SKIP() << raison;
    const QByteArray tube = QFile::encodeName(chemin("tube.txt"));
    ASSERT_TRUE(essai::creerTube(tube));
    QProcess p;
    p.start(QStringLiteral(ZINTARA_BIN_DIR "/zintara-cli" ZINTARA_SUFFIXE_PROGRAMME),
            {QStringLiteral("convertir"), chemin("deux.jeu"), chemin("tube.txt")});
    ASSERT_TRUE(p.waitForStarted(10000));
    EXPECT_FALSE(p.waitForFinished(500)); // waits for a reader
    essai::interrompre(p.processId());
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 130) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(essai::estTube(tube));
}

// Conditions that keep no base ticket leave nothing to play: a message, exit
// code 3, and no file written, in every way of reducing with conditions.
TEST_F(Cli, ConditionsQuiNeGardentRien)
{
    TConditions c = conditionsDeDepart();
    c[2] = 13; // at least 13 "N", where the forecast has at most 5
    enregistrerConditions(chemin("rien.cdt"), c);
    const QStringList base{QStringLiteral("reduire"), fixture("petit.pro"), QStringLiteral("--conditions"),
                           chemin("rien.cdt")};
    const QStringList cas[] = {
        {QStringLiteral("--garantie=13"), QStringLiteral("--sortie"), chemin("g.txt")},
        {QStringLiteral("--garantie=11"), QStringLiteral("--sortie"), chemin("g.txt")},
        {QStringLiteral("--garantie=11"), QStringLiteral("--sortie"), QStringLiteral("-")},
        {QStringLiteral("--garantie=11"), QStringLiteral("--optimiser=1"), QStringLiteral("--sortie"), chemin("g.txt")},
    };
    for (const QStringList& options : cas) {
        SCOPED_TRACE(options.join(u' ').toStdString());
        const Execution e = lancer(base + options);
        EXPECT_EQ(e.code, 3);
        EXPECT_TRUE(e.sortie.isEmpty()) << e.sortie.toStdString();
        EXPECT_TRUE(e.erreurs.contains(QStringLiteral("Aucun bulletin de base ne respecte les conditions de « ")))
            << e.erreurs.toStdString();
        EXPECT_TRUE(e.erreurs.contains(QStringLiteral("rien.cdt » : rien à jouer, aucun fichier écrit.")))
            << e.erreurs.toStdString();
        EXPECT_EQ(fichiers(), QStringList{QStringLiteral("rien.cdt")});
    }
}

// Names that are not UTF-8 (a Latin-1 "é") are read and written under their
// very bytes, in the commands and through the program's own argv.
TEST_F(Cli, NomsQuiNeSontPasDeLUtf8)
{
    if (const std::string raison = essai::sansNomsNonUtf8(); !raison.empty())
        GTEST_SKIP() << raison;
    const QByteArray dossier = QFile::encodeName(m_dossier.path()) + '/';
    TIntegerList deux;
    deux.Add(0);
    deux.Add(2);
    enregistrerGrilles(nomDepuisOctets(dossier + "entr\xe9" "e.txt"), deux);
    const Execution c = lancer({QStringLiteral("convertir"), nomDepuisOctets(dossier + "entr\xe9" "e.txt"),
                                nomDepuisOctets(dossier + "sorti\xe9.jeu")});
    ASSERT_EQ(c.code, 0) << c.erreurs.toStdString();
    EXPECT_TRUE(essai::existe(dossier + "sorti\xe9.jeu"));
    EXPECT_EQ(ouvrirGrilles(nomDepuisOctets(dossier + "sorti\xe9.jeu")), deux);

    const Execution absent = lancer({QStringLiteral("resume"), nomDepuisOctets(dossier + "absent\xe9.pro")});
    EXPECT_EQ(absent.code, 2);
    EXPECT_TRUE(absent.erreurs.contains(QStringLiteral("absent\uFFFD.pro » : fichier introuvable")))
        << absent.erreurs.toStdString();

    // The program itself, given the bytes by the shell; /dev/stdout redirected
    // to a file gets the tickets alone (the count goes to the errors), the
    // file is not replaced.
    QProcess p;
    p.setWorkingDirectory(m_dossier.path());
    p.start(QStringLiteral("/bin/sh"),
            {QStringLiteral("-c"),
             QStringLiteral("\"$0\" convertir \"$(printf 'entr\\351e.txt')\" \"$(printf 'prog\\351.csv')\" && "
                            "\"$0\" convertir \"$(printf 'prog\\351.csv')\" /dev/stdout > copie.txt"),
             QStringLiteral(ZINTARA_BIN_DIR "/zintara-cli" ZINTARA_SUFFIXE_PROGRAMME)});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(ouvrirGrilles(nomDepuisOctets(dossier + "prog\xe9.csv")), deux);
    QFile copie(chemin("copie.txt"));
    ASSERT_TRUE(copie.open(QIODevice::ReadOnly));
    EXPECT_EQ(copie.readAll(), QByteArray("1;1;1;1;1;1;1;1;1;1;1;1;1\r\nN;1;1;1;1;1;1;1;1;1;1;1;1\r\n"));
    EXPECT_TRUE(p.readAllStandardError().contains("2 grilles écrites\n"));
    for (const char* nom : {"entr\xe9" "e.txt", "sorti\xe9.jeu", "prog\xe9.csv"})
        essai::supprimer(dossier + nom); // QTemporaryDir cannot name them
}

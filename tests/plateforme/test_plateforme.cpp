// The calls that differ between systems, checked for what the program relies
// on: bytes unchanged, a replacement that overwrites, one file seen through
// two names, devices and folders told apart, folders split as the system
// writes names.

#include "plateforme/Emplacements.h"
#include "plateforme/Fichiers.h"

#include "SystemeEssai.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <string>

using namespace zintara;
namespace sys = zintara::plateforme;

namespace {

std::string dans(const QTemporaryDir& d, const char* nom) { return essai::octets(d, nom).toStdString(); }

void ecrire(const std::string& nom, const std::string& octets)
{
    const int fd = sys::ouvrir(nom, sys::Ouverture::Creation);
    ASSERT_GE(fd, 0) << nom;
    ASSERT_TRUE(sys::ecrireTout(fd, octets.data(), octets.size()));
    ASSERT_TRUE(sys::synchroniser(fd));
    ASSERT_TRUE(sys::fermer(fd));
}

std::string lire(const std::string& nom)
{
    const int fd = sys::ouvrir(nom, sys::Ouverture::Lecture);
    EXPECT_GE(fd, 0) << nom;
    std::string octets;
    char tampon[7]; // small: several reads
    for (long long n; (n = sys::lire(fd, tampon, sizeof tampon)) > 0;)
        octets.append(tampon, std::size_t(n));
    sys::fermer(fd);
    return octets;
}

} // namespace

TEST(Plateforme, DossierDUnNom)
{
    const bool windows = sys::estSeparateur('\\');
    struct Cas {
        const char* nom;
        const char* posix;
        const char* windows;
    };
    const Cas cas[] = {
        {"grilles.jeu", ".", "."},
        {"sous/dossier/g.txt", "sous/dossier", "sous/dossier"},
        {"/g.txt", "/", "/"},
        {"/tmp/g.txt", "/tmp", "/tmp"},
        {"sous\\dossier\\g.txt", ".", "sous\\dossier"},
        {"mêlé/sous\\g.txt", "mêlé", "mêlé/sous"},
        {"C:\\g.txt", ".", "C:\\"},
        {"C:\\Jeux\\g.txt", ".", "C:\\Jeux"},
        {"C:g.txt", ".", "C:"},
        {"\\\\serveur\\partage\\g.txt", ".", "\\\\serveur\\partage\\"},
        {"\\\\serveur\\partage\\Jeux\\g.txt", ".", "\\\\serveur\\partage\\Jeux"},
        {"\\\\?\\C:\\Jeux\\g.txt", ".", "\\\\?\\C:\\Jeux"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(sys::dossierDe(c.nom), windows ? c.windows : c.posix);
    }
}

// Every byte comes back as written: no CR added before LF, no end at 0x1A.
TEST(Plateforme, OctetsInchanges)
{
    QTemporaryDir d;
    const std::string nom = dans(d, "g.txt");
    const std::string octets("1;N;2\n1;1;1\r\n\x1a\r\r\n\0fin", 24);
    ecrire(nom, octets);
    EXPECT_EQ(lire(nom), octets);
    sys::Etat etat;
    ASSERT_EQ(sys::etatDe(nom, etat), 0);
    EXPECT_EQ(etat.genre, sys::Genre::Ordinaire);
    EXPECT_EQ(etat.taille, std::int64_t(octets.size()));
}

// Reads and writes at a position leave the rest of the file as it was.
TEST(Plateforme, LectureEtEcritureAUnePosition)
{
    QTemporaryDir d;
    const std::string nom = dans(d, "g.jeu");
    ecrire(nom, "0123456789");
    const int fd = sys::ouvrir(nom, sys::Ouverture::LectureEcriture);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(sys::ecrireA(fd, "ab", 2, 4), 2);
    char tampon[4] = {};
    EXPECT_EQ(sys::lireA(fd, tampon, 3, 3), 3);
    EXPECT_EQ(std::string(tampon, 3), "3ab");
    EXPECT_EQ(sys::lireA(fd, tampon, 3, 10), 0);
    EXPECT_EQ(sys::reserverPlace(fd, 10, 4096), 0);
    EXPECT_TRUE(sys::tronquer(fd, 8));
    ASSERT_TRUE(sys::fermer(fd));
    EXPECT_EQ(lire(nom), "0123ab67");
}

// The replacement of a save overwrites an existing file (rename() does not
// on Windows) and leaves no source behind.
TEST(Plateforme, RemplacementDUnFichierExistant)
{
    QTemporaryDir d;
    const std::string ancien = dans(d, "Zintara.ini");
    const std::string nouveau = dans(d, ".Zintara.ini.tmp");
    ecrire(ancien, "ancien");
    ecrire(nouveau, "nouveau");
    ASSERT_EQ(sys::remplacer(nouveau, ancien), 0);
    EXPECT_EQ(lire(ancien), "nouveau");
    EXPECT_EQ(essai::nomsDuDossier(d), QByteArrayList{"Zintara.ini"});
    EXPECT_EQ(sys::remplacer(nouveau, ancien), ENOENT);
    EXPECT_EQ(lire(ancien), "nouveau");
}

// One file through two names is one file; two files with equal bytes are two.
TEST(Plateforme, MemeFichier)
{
    QTemporaryDir d;
    ASSERT_TRUE(QDir(d.path()).mkdir(QStringLiteral("sous")));
    const std::string a = dans(d, "sous/a.pro");
    const std::string b = dans(d, "b.pro");
    ecrire(a, "même");
    ecrire(b, "même");
    sys::Identite ia, ia2, ib, ouvert;
    ASSERT_EQ(sys::identiteDe(a, ia), 0);
    ASSERT_EQ(sys::identiteDe(dans(d, "sous/../sous/./a.pro"), ia2), 0);
    ASSERT_EQ(sys::identiteDe(b, ib), 0);
    EXPECT_TRUE(ia == ia2);
    EXPECT_FALSE(ia == ib);
    const int fd = sys::ouvrir(a, sys::Ouverture::Lecture);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(sys::identiteOuverte(fd, ouvert), 0);
    sys::fermer(fd);
    EXPECT_TRUE(ouvert == ia);
    EXPECT_EQ(sys::identiteDe(dans(d, "absent.pro"), ib), ENOENT);
}

// A device and a folder are told from a file without waiting on them.
TEST(Plateforme, GenresDeFichiers)
{
    QTemporaryDir d;
    sys::Etat etat;
    ASSERT_EQ(sys::etatDe(essai::peripherique().toStdString(), etat), 0);
    EXPECT_EQ(etat.genre, sys::Genre::Special);
    const int fd = sys::ouvrir(essai::peripherique().toStdString(), sys::Ouverture::Lecture);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(sys::etatOuvert(fd, etat), 0);
    EXPECT_EQ(etat.genre, sys::Genre::Special);
    sys::fermer(fd);
    ASSERT_EQ(sys::etatDe(d.path().toStdString(), etat), 0);
    EXPECT_EQ(etat.genre, sys::Genre::Dossier);
    // A folder opened to be read is refused as a folder, or seen as one.
    const int dossier = sys::ouvrir(d.path().toStdString(), sys::Ouverture::Lecture);
    if (dossier < 0) {
        EXPECT_EQ(errno, EISDIR);
    } else {
        EXPECT_EQ(sys::etatOuvert(dossier, etat), 0);
        EXPECT_EQ(etat.genre, sys::Genre::Dossier);
        sys::fermer(dossier);
    }
    EXPECT_EQ(sys::etatDe(dans(d, "absent/g.txt"), etat), ENOENT);
}

TEST(Plateforme, FichiersUniquesEtCreation)
{
    QTemporaryDir d;
    const std::string prefixe = dans(d, ".g.txt.");
    std::set<std::string> noms;
    for (int i = 0; i < 20; ++i) {
        std::string nom;
        const int fd = sys::creerFichierUnique(prefixe, nom, sys::Droits::Prives);
        ASSERT_GE(fd, 0);
        sys::fermer(fd);
        EXPECT_EQ(nom.rfind(prefixe, 0), 0u) << nom;
        noms.insert(nom);
    }
    EXPECT_EQ(noms.size(), 20u);
    EXPECT_EQ(sys::ouvrir(*noms.begin(), sys::Ouverture::Creation), -1);
    EXPECT_EQ(errno, EEXIST);
    EXPECT_TRUE(sys::peutCreerDans(d.path().toStdString()));
    EXPECT_FALSE(sys::peutCreerDans(dans(d, "absent")));
    // The trial leaves nothing behind.
    EXPECT_EQ(essai::nomsDuDossier(d).size(), 20);
}

TEST(Plateforme, DossiersDuProgrammeEtDeLUtilisateur)
{
    const std::string programme = sys::dossierDuProgramme();
    ASSERT_FALSE(programme.empty());
    EXPECT_TRUE(sys::estSeparateur(programme.back())) << programme;
    EXPECT_TRUE(essai::existe(QByteArray::fromStdString(programme + "test_plateforme" ZINTARA_SUFFIXE_PROGRAMME)))
        << programme;
    EXPECT_FALSE(sys::estDansProgrammesInstalles(programme));
    const std::string temporaire = sys::dossierTemporaire();
    EXPECT_TRUE(sys::estSeparateur(temporaire.back())) << temporaire;
    const std::string prive = sys::creerDossierPrive("zintara-essai-");
    EXPECT_EQ(prive.rfind(temporaire, 0), 0u) << prive;
    sys::Etat etat;
    EXPECT_EQ(sys::etatDe(prive, etat), 0);
    sys::supprimerDossierEntier(prive);
    EXPECT_EQ(sys::etatDe(prive, etat), ENOENT);
    // Where the system has folders of its own, settings and session are
    // apart, each in a Zintara folder.
    const std::string reglages = sys::dossierUtilisateur(sys::DossierUtilisateur::Reglages);
    const std::string session = sys::dossierUtilisateur(sys::DossierUtilisateur::Session);
    EXPECT_EQ(reglages.empty(), session.empty());
    if (!reglages.empty()) {
        EXPECT_NE(reglages, session);
        for (const std::string& dossier : {reglages, session})
            EXPECT_EQ(dossier.substr(dossier.size() - 8, 7), "Zintara") << dossier;
    }
}

// An installed copy is told by the system's folder for programs, in any
// spelling of it, and a folder that only starts with the same letters is not.
TEST(Plateforme, CopieInstallee)
{
    const char* programmes = std::getenv("ProgramW6432");
    if (!programmes)
        programmes = std::getenv("ProgramFiles");
    if (!programmes || !sys::estSeparateur('\\'))
        GTEST_SKIP() << "no folder for installed programs on this system: an install is told by its data folder";
    const std::string dossier = programmes;
    std::string autreForme = dossier;
    for (char& c : autreForme)
        c = c == '\\' ? '/' : char(std::tolower(static_cast<unsigned char>(c)));
    struct Cas {
        std::string dossier;
        bool installe;
    };
    const Cas cas[] = {
        {dossier + "\\Zintara\\", true},
        {autreForme + "/Zintara/", true},
        {dossier + " (essai)\\Zintara\\", false},
        {"C:\\Jeux\\Zintara\\", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.dossier);
        EXPECT_EQ(sys::estDansProgrammesInstalles(c.dossier), c.installe);
    }
}

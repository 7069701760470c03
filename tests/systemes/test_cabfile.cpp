#include "systemes/DossierPrive.h"
#include "systemes/TCABFile.h"
#include "EcrireCabinet.h"
#include "Outils.h"
#include "TubeSansEcrivain.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <limits>
#include <random>
#include <sys/stat.h>

using namespace zintara;
using namespace outils;

namespace {

std::vector<std::uint8_t> aleatoire(std::size_t n, unsigned graine)
{
    std::mt19937 g(graine);
    std::vector<std::uint8_t> o(n);
    for (auto& b : o)
        b = std::uint8_t(g());
    return o;
}

// A work folder with the archive beside a separate target folder, so that a
// member escaping the target would show up in the work folder.
struct CabFileTest : ::testing::Test {
    DossierPrive dossier;
    std::string archive = dossier.chemin() + "test.cab";
    std::string cible = dossier.chemin() + "cible/";
    TCABFile cab;

    void SetUp() override
    {
        std::filesystem::create_directory(cible);
        cab.CABFile = archive;
        cab.TargetPath = cible;
    }
};

} // namespace

TEST(DossierPrive, IsPrivateEndsWithSlashAndIsRemovedWithItsContent)
{
    std::string chemin;
    {
        DossierPrive d;
        chemin = d.chemin();
        ASSERT_EQ(chemin.back(), '/');
        struct stat st{};
        ASSERT_EQ(stat(chemin.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        std::filesystem::create_directory(chemin + "sous");
        ecrire(chemin + "sous/f", {1, 2, 3});
        DossierPrive autre;
        EXPECT_NE(autre.chemin(), chemin);
    }
    EXPECT_FALSE(std::filesystem::exists(chemin));
}

TEST_F(CabFileTest, FindsEveryMemberIgnoringCase)
{
    std::vector<MembreCabinet> membres;
    for (int i = 0; i < 12; ++i)
        membres.push_back({"05T03D" + std::to_string(i), aleatoire(std::size_t(300 + 97 * i), unsigned(i))});
    ecrireCabinet(archive, membres);

    for (const auto& m : membres) {
        std::string demande = m.nom;
        demande[2] = 't'; // "05t03D…"
        ASSERT_TRUE(cab.Extract(demande)) << cab.Erreur();
        EXPECT_EQ(cab.Fichier(), cible + demande);
        EXPECT_EQ(lire(cible + demande), m.octets) << m.nom;
    }
    EXPECT_EQ(contenu(cible).size(), membres.size()); // no temporary left behind
}

TEST_F(CabFileTest, ExistingFileIsReplaced)
{
    ecrireCabinet(archive, {{"00T02D12", octetsDe({0, 8})}});
    ecrire(cible + "00T02D12", {'a', 'n', 'c', 'i', 'e', 'n', ' ', 'p', 'l', 'u', 's', ' ', 'l', 'o', 'n', 'g'});
    ASSERT_TRUE(cab.Extract("00T02D12")) << cab.Erreur();
    EXPECT_EQ(lire(cible + "00T02D12"), octetsDe({0, 8}));
    EXPECT_EQ(contenu(cible), std::vector<std::string>{"00T02D12"});
}

TEST_F(CabFileTest, FailuresProduceNoFileAndNameTheProblem)
{
    const auto bon = aleatoire(120000, 7); // incompressible: several data blocks
    ecrireCabinet(archive, {{"gros", bon}, {"petit", {1, 2, 3, 4}}});
    const auto cabinet = lire(archive);

    struct Cas {
        const char* nom;
        std::vector<std::uint8_t> octets; // empty: no archive at all
        const char* membre;
        std::string attendu; // part of the message
        std::uint64_t tailleMax = std::numeric_limits<std::uint64_t>::max();
    };
    auto corrompu = cabinet;
    corrompu[corrompu.size() / 2] ^= 0x55;
    // "petit" claims to continue a folder of a previous cabinet, which the
    // library reports in a message of its own.
    auto suite = cabinet;
    const std::string nomPetit("petit", 6);
    const auto position = std::search(suite.begin(), suite.end(), nomPetit.begin(), nomPetit.end()) - suite.begin();
    suite[std::size_t(position) - 8] = 0xFD;
    suite[std::size_t(position) - 7] = 0xFF;
    // The folder's compression field (after the 36 bytes of the header and
    // the folder's start and block count): method, then window in bits.
    ASSERT_EQ(cabinet[43], 0); // MSZIP or none: no window
    ASSERT_LE(cabinet[42], 1);
    auto compression = [&](std::uint8_t methode, std::uint8_t fenetre) {
        auto c = cabinet;
        c[42] = methode;
        c[43] = fenetre;
        return c;
    };
    const std::vector<Cas> cas = {
        {"archive absente", {}, "petit", "introuvable"},
        {"pas un cabinet", std::vector<std::uint8_t>(200, 'x'), "petit", "pas une archive cabinet"},
        {"membre absent", cabinet, "05T03D12", "absent"},
        {"archive tronquée", std::vector<std::uint8_t>(cabinet.begin(), cabinet.begin() + long(cabinet.size() / 2)),
         "gros", "gros"},
        {"données corrompues", corrompu, "gros", "endommagée"},
        {"nom vide", cabinet, "", "invalide"},
        {"membre plus grand que permis", cabinet, "petit", "annonce 4 octets, plus que les 3 attendus", 3},
        {"membre d'un cabinet précédent", suite, "petit", "(détail : ERROR; file \"petit\" cannot be extracted"},
        {"fenêtre Quantum de 2^31", compression(2, 31), "petit", "compression Quantum à une fenêtre de 2^31"},
        {"fenêtre Quantum de 2^9", compression(2, 9), "petit", "compression Quantum à une fenêtre de 2^9"},
        {"fenêtre LZX de 2^31", compression(3, 31), "petit", "compression LZX à une fenêtre de 2^31"},
        {"fenêtre LZX de 2^14", compression(3, 14), "petit", "compression LZX à une fenêtre de 2^14"},
        {"méthode inconnue", compression(7, 0), "petit", "méthode de compression 7 inconnue"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove(archive);
        if (!c.octets.empty())
            ecrire(archive, c.octets);
        // An earlier file of that name survives a failed extraction.
        if (*c.membre)
            ecrire(cible + c.membre, {'v', 'i', 'e', 'u', 'x'});
        cab.TailleMax = c.tailleMax;
        // The cabinet library's own English lines stay off the standard error.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cab.Extract(c.membre));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_NE(cab.Erreur().find(c.attendu), std::string::npos) << cab.Erreur();
        if (*c.membre) {
            EXPECT_EQ(lire(cible + c.membre), (std::vector<std::uint8_t>{'v', 'i', 'e', 'u', 'x'}));
            std::filesystem::remove(cible + c.membre);
        }
        EXPECT_TRUE(contenu(cible).empty());
    }
}

// An archive that is a FIFO or a folder is refused at once, never waited on.
TEST_F(CabFileTest, SpecialArchivesAreRefusedWithoutWaiting)
{
    {
        TubeSansEcrivain tube(archive);
        const auto debut = std::chrono::steady_clock::now();
        EXPECT_FALSE(cab.Extract("petit"));
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
        EXPECT_NE(cab.Erreur().find("ce n'est pas un fichier ordinaire"), std::string::npos) << cab.Erreur();
    }
    std::filesystem::create_directory(archive);
    EXPECT_FALSE(cab.Extract("petit"));
    EXPECT_NE(cab.Erreur().find("c'est un dossier"), std::string::npos) << cab.Erreur();
    EXPECT_TRUE(contenu(cible).empty());
}

TEST_F(CabFileTest, MemberNamesCannotWriteOutsideTheTarget)
{
    ecrireCabinet(archive, {{"../evade", {1, 2, 3, 4}}, {"..\\evade2", {5, 6, 7, 8}}, {"/tmp/evade3", {9}}});
    const auto avant = contenu(dossier.chemin());
    for (const char* nom : {"../evade", "..\\evade2", "/tmp/evade3", "..", "."}) {
        SCOPED_TRACE(nom);
        EXPECT_FALSE(cab.Extract(nom));
        EXPECT_NE(cab.Erreur().find("invalide"), std::string::npos) << cab.Erreur();
    }
    // Asking for the bare name does not match a member stored with a path.
    EXPECT_FALSE(cab.Extract("evade"));
    EXPECT_EQ(contenu(dossier.chemin()), avant);
    EXPECT_TRUE(contenu(cible).empty());
    EXPECT_FALSE(std::filesystem::exists("/tmp/evade3"));
}

#include "systemes/DossierPrive.h"
#include "systemes/Sha256.h"
#include "systemes/Systemes.h"
#include "EcrireCabinet.h"
#include "Outils.h"
#include "TubeSansEcrivain.h"

#include <gtest/gtest.h>
#include <chrono>
#include <optional>
#include <set>

using namespace zintara;
using namespace outils;

namespace {

// Simples "2" on matches 0 to 7, the triple on 8, doubles "N2" on 9 to 12.
const TPronostics exemple =
    pronostic({"2", "2", "2", "2", "2", "2", "2", "2", "1N2", "N2", "N2", "N2", "N2"});

// Every point of the space of one triple and four doubles, as records.
std::vector<std::uint32_t> espace01T04D()
{
    std::vector<std::uint32_t> recs;
    for (std::uint32_t t : {0u, 1u << 1, 1u << 0})
        for (std::uint32_t d = 0; d < 16; ++d) {
            std::uint32_t r = t;
            for (int k = 0; k < 4; ++k)
                if (d >> k & 1)
                    r |= 1u << (2 * (1 + k) + 1);
            recs.push_back(r);
        }
    return recs;
}

// What the build would record for this archive: its size and digest, and
// for each member as many records as its bytes can hold.
CatalogueArchive catalogueDe(const std::string& archive, const std::vector<MembreCabinet>& membres)
{
    const auto octets = lire(archive);
    CatalogueArchive c{octets.size(), enHexadecimal(sha256(octets)), {}};
    for (const MembreCabinet& m : membres)
        c.membres.push_back({m.nom, std::uint32_t((m.octets.size() + 3) / 4)});
    return c;
}

struct RunTest : ::testing::Test {
    DossierPrive depot;
    DossierPrive temp;
    std::string archive = depot.chemin() + NomArchiveSystemes;
    CatalogueArchive catalogue;
    TIntegerList jeu;
    ProgressionEnregistree prog;

    void ecrireArchive(const std::vector<MembreCabinet>& membres)
    {
        ecrireCabinet(archive, membres);
        catalogue = catalogueDe(archive, membres);
    }

    FinCalcul executer(const TPronostics& p, int g)
    {
        return executerSysteme(p, g, archive, temp.chemin(), jeu, prog, catalogue);
    }
};

} // namespace

TEST(Decodage, PositionsFollowTriplesThenDoublesThenSimples)
{
    EXPECT_EQ(cleSysteme(1, 4, 12), "01T04D12");
    const auto pos = positionsSysteme(masques(exemple));
    EXPECT_EQ(pos, (std::array<int, 13>{5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2, 3, 4}));

    const auto melange = pronostic({"1N", "1N2", "1", "12", "1N2", "N", "N2", "2", "1", "1", "1", "1", ""});
    EXPECT_EQ(positionsSysteme(masques(melange)), (std::array<int, 13>{2, 0, 5, 3, 1, 6, 4, 7, 8, 9, 10, 11, -1}));
}

TEST(Decodage, RecordZeroTakesFirstOutcomeOfEachMatch)
{
    const auto p = pronostic({"1N2", "1N", "12", "N2", "1", "N", "2", "1N2", "1N", "12", "N2", "2", "N"});
    const auto m = masques(p);
    EXPECT_EQ(texteBulletin(decoderEnregistrement(0, m, positionsSysteme(m))), "111N1N2111N2N");
}

TEST(Decodage, FlagsMeanOutcomesByKindOfMatch)
{
    // Match 0 is the triple (position 0), match 1 the double (position 1).
    struct Cas {
        const char* doubleJoue;
        std::uint32_t rec;
        const char* attendu; // matches 0 and 1
    };
    const Cas cas[] = {
        {"1N", 0, "11"},           {"1N", 1u << 3, "1N"},    {"12", 0, "11"},
        {"12", 1u << 3, "12"},     {"N2", 0, "1N"},          {"N2", 1u << 3, "12"},
        {"N2", 1u << 1, "NN"},     {"N2", 1u << 0, "2N"},    {"1N", (1u << 0) | (1u << 3), "2N"},
    };
    for (const Cas& c : cas) {
        const auto p = pronostic({"1N2", c.doubleJoue, "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "2"});
        const auto m = masques(p);
        const std::string t = texteBulletin(decoderEnregistrement(c.rec, m, positionsSysteme(m)));
        EXPECT_EQ(t.substr(0, 2), c.attendu) << c.doubleJoue << " rec " << c.rec;
        EXPECT_EQ(t.substr(2), "11111111112") << "simples keep their own outcome";
    }
}

TEST(Decodage, OnlyFlagsOfTheSystemAreValid)
{
    struct Cas {
        std::uint32_t rec;
        int t, d;
        bool valide;
    };
    const Cas cas[] = {
        {0, 1, 4, true},
        {1u << 1, 1, 4, true},           // "N" on the triple
        {1u << 0, 1, 4, true},           // "2" on the triple
        {3u, 1, 4, false},               // both flags on the triple
        {1u << 9, 1, 4, true},           // "N" flag of the last double
        {1u << 8, 1, 4, false},          // "2" flag on a double
        {1u << 11, 1, 4, false},         // a simple position
        {1u << 30, 13, 0, false},        // beyond the 13 matches
        {0x2AAAAAAu, 13, 0, true},       // "N" on all 13 triples
        {0x3FFFFFFu, 13, 0, false},
        {0x2AAAAAAu, 0, 13, true},
        {0x1555555u, 0, 13, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(enregistrementValide(c.rec, c.t, c.d), c.valide) << std::hex << c.rec << " " << c.t << "T" << c.d << "D";
}

TEST_F(RunTest, LoadsTheSystemOfTheChosenGuaranteeOntoTheForecast)
{
    const auto espace = espace01T04D();
    std::vector<std::uint32_t> cent;
    for (int i = 0; i < 100; ++i)
        cent.push_back(espace[std::size_t(i) % espace.size()]);
    ecrireArchive({{"01T04D10", octetsDe({0, 1u << 1})}, {"01t04d11", octetsDe(cent)},
                            {"01T04D12", octetsDe(espace)}});

    jeu.Add(42); // tickets are appended after what the list holds
    ASSERT_EQ(executer(exemple, 12), FinCalcul::Termine);
    ASSERT_EQ(jeu.Count(), 49);
    EXPECT_EQ(jeu[0], 42);
    EXPECT_EQ(texteBulletin(jeu[1]), "222222221NNNN");
    std::set<std::string> vus;
    for (int i = 1; i < jeu.Count(); ++i) {
        const std::string t = texteBulletin(jeu[i]);
        EXPECT_EQ(t.substr(0, 8), "22222222");
        EXPECT_EQ(t.substr(9).find('1'), std::string::npos) << t;
        vus.insert(t);
    }
    EXPECT_EQ(vus.size(), 48u) << "every base ticket of the forecast once";
    ASSERT_EQ(prog.etapes.size(), 2u);
    EXPECT_EQ(prog.etapes[0].ligne, 2);
    EXPECT_EQ(prog.etapes[0].etat, EtatEtape::EnCours);
    EXPECT_EQ(prog.etapes[0].texte, "Sélection/Chargement du système");
    EXPECT_EQ(prog.etapes[1].ligne, 2);
    EXPECT_EQ(prog.etapes[1].etat, EtatEtape::Terminee);
    EXPECT_EQ(prog.max, 83);
    EXPECT_EQ(prog.positions.size(), 48u);
    EXPECT_TRUE(contenu(temp.chemin()).empty());

    jeu.Clear();
    prog = {};
    ASSERT_EQ(executer(exemple, 10), FinCalcul::Termine);
    ASSERT_EQ(jeu.Count(), 2);
    EXPECT_EQ(texteBulletin(jeu[1]), "22222222NNNNN"); // only bit 1: "N" on the triple

    jeu.Clear();
    prog = {};
    ASSERT_EQ(executer(exemple, 11), FinCalcul::Termine);
    EXPECT_EQ(jeu.Count(), 100);
    ASSERT_EQ(prog.positions.size(), 100u);
    EXPECT_EQ(prog.positions[81], 82);
    EXPECT_EQ(prog.positions[82], 83);
    EXPECT_EQ(prog.positions.back(), 83) << "the bar stays full past its maximum";
}

TEST_F(RunTest, RunsTwiceAndReplacesAStaleFile)
{
    ecrireArchive({{"01T04D12", octetsDe(espace01T04D())}});
    ecrire(temp.chemin() + "01T04D12", {1, 2, 3, 4, 5}); // left by a crashed run
    for (int fois = 0; fois < 2; ++fois) {
        jeu.Clear();
        ASSERT_EQ(executer(exemple, 12), FinCalcul::Termine);
        EXPECT_EQ(jeu.Count(), 48);
        EXPECT_TRUE(contenu(temp.chemin()).empty());
    }
}

TEST_F(RunTest, CancellingKeepsTheTicketsReadSoFar)
{
    ecrireArchive({{"01T04D12", octetsDe(espace01T04D())}});
    prog.annulerApres = 5;
    EXPECT_EQ(executer(exemple, 12), FinCalcul::Annule);
    EXPECT_EQ(jeu.Count(), 6); // the sixth ticket was appended before the flag was seen
    EXPECT_EQ(prog.positions.size(), 5u);
    ASSERT_EQ(prog.etapes.size(), 1u);
    EXPECT_EQ(prog.etapes[0].etat, EtatEtape::EnCours);
    EXPECT_TRUE(contenu(temp.chemin()).empty());
}

TEST_F(RunTest, MalformedSystemsAreErrorsNotTickets)
{
    struct Cas {
        const char* nom;
        std::vector<MembreCabinet> membres; // empty: no archive
        const char* attendu;
    };
    auto avecLong = [](std::vector<std::uint32_t> recs, std::size_t enTrop) {
        auto o = octetsDe(recs);
        o.resize(o.size() + enTrop, 0);
        return o;
    };
    const std::vector<Cas> cas = {
        {"longueur impaire", {{"01T04D12", avecLong({0, 2}, 3)}}, "multiple de 4"},
        {"membre vide", {{"01T04D12", {}}}, "aucun bulletin"},
        {"deux drapeaux sur le triple", {{"01T04D12", octetsDe({0, 3})}}, "enregistrement 2 (00000003)"},
        {"drapeau 2 sur un double", {{"01T04D12", octetsDe({1u << 2})}}, "enregistrement 1"},
        {"position d'un simple", {{"01T04D12", octetsDe({0, 0, 1u << 11})}}, "enregistrement 3"},
        {"bit 30", {{"01T04D12", octetsDe({1u << 30})}}, "40000000"},
        {"système absent", {{"01T04D11", octetsDe({0})}}, "absent"},
        {"archive absente", {}, "introuvable"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove(archive);
        if (!c.membres.empty())
            ecrireArchive(c.membres);
        jeu.Clear();
        jeu.Add(7);
        try {
            executer(exemple, 12);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("01T04D12"), std::string::npos) << message;
            EXPECT_NE(message.find(c.attendu), std::string::npos) << message;
        }
        EXPECT_EQ(jeu.items(), std::vector<std::int32_t>{7});
        EXPECT_TRUE(contenu(temp.chemin()).empty());
    }
}

// An archive replaced by a FIFO or a folder is refused at once, never waited on.
TEST_F(RunTest, SpecialArchivesAreRefusedWithoutWaiting)
{
    struct Cas {
        const char* nom;
        bool tube; // else a folder
        const char* attendu;
    };
    const Cas cas[] = {
        {"tube", true, "n'est pas un fichier ordinaire"},
        {"dossier", false, "est un dossier"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove_all(archive);
        std::optional<TubeSansEcrivain> tube;
        if (c.tube)
            tube.emplace(archive);
        else
            std::filesystem::create_directory(archive);
        const auto debut = std::chrono::steady_clock::now();
        try {
            executer(exemple, 12);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.attendu), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(archive), std::string::npos) << e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(2));
        EXPECT_EQ(jeu.Count(), 0);
    }
    std::filesystem::remove_all(archive);
}

TEST_F(RunTest, ForecastsWithoutASystemAreRefused)
{
    ecrireArchive({{"01T04D12", octetsDe({0})}});
    struct Cas {
        TPronostics p;
        int garantie;
        const char* attendu;
    };
    const Cas cas[] = {
        {pronostic({"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}), 12, "qu'un bulletin"},
        {pronostic({"1N2", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", ""}), 12, "match 13"},
        {exemple, 13, "Garantie 13"},
        {exemple, 9, "Garantie 9"},
    };
    for (const Cas& c : cas) {
        try {
            executer(c.p, c.garantie);
            ADD_FAILURE() << c.attendu;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.attendu), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(jeu.Count(), 0);
    EXPECT_TRUE(prog.etapes.empty());
}

TEST_F(RunTest, TheArchiveMustBeTheOneOfTheCatalogue)
{
    const auto espace = espace01T04D();
    struct Cas {
        const char* nom;
        void (*abimer)(RunTest&); // after the archive and its catalogue were written
        const char* attendu;
    };
    const Cas cas[] = {
        {"un octet changé", [](RunTest& t) {
             auto o = lire(t.archive);
             o[o.size() / 2] ^= 1;
             ecrire(t.archive, o);
         }, "empreinte SHA-256"},
        {"un octet de plus", [](RunTest& t) {
             auto o = lire(t.archive);
             o.push_back(0);
             ecrire(t.archive, o);
         }, "plus de"},
        {"moins d'enregistrements au catalogue", [](RunTest& t) { t.catalogue.membres[0].nbEnregistrements = 1; },
         "annonce 192 octets, plus que les 4 attendus"},
        {"plus d'enregistrements au catalogue", [](RunTest& t) { t.catalogue.membres[0].nbEnregistrements = 60; },
         "48 enregistrements au lieu des 60"},
        {"clé hors catalogue", [](RunTest& t) { t.catalogue.membres[0].cle = "01T04D11"; }, "absent du catalogue"},
        {"catalogue du programme", [](RunTest& t) { t.catalogue = catalogueIntegre(); },
         "ne vient pas de cette version du programme"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrireArchive({{"01T04D12", octetsDe(espace)}});
        c.abimer(*this);
        jeu.Clear();
        jeu.Add(7);
        try {
            executer(exemple, 12);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("01T04D12"), std::string::npos) << message;
            EXPECT_NE(message.find(c.attendu), std::string::npos) << message;
        }
        EXPECT_EQ(jeu.items(), std::vector<std::int32_t>{7});
        EXPECT_TRUE(contenu(temp.chemin()).empty());
    }
}

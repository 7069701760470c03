#include "Gains.h"

#include <gtest/gtest.h>

#include <random>

using namespace zintara;

namespace {

CodeBulletin code(std::string_view signes)
{
    CodeBulletin c = 0;
    for (int j = 0; j < NbMatchs; ++j)
        c = avecSigne(c, j, signes[std::size_t(j)] == '2' ? 2 : signes[std::size_t(j)] == 'N' ? 1 : 0);
    return c;
}

CodesResultats resultats(std::string_view signes) // "1", "N", "2", "G"
{
    CodesResultats r{};
    for (int j = 0; j < NbMatchs; ++j)
        r[std::size_t(j)] = int(std::string_view("1N2G").find(signes[std::size_t(j)]));
    return r;
}

const std::array<double, 4> defauts{10, 100, 2000, 50000};

} // namespace

TEST(Gains, Cas)
{
    struct Cas {
        const char* nom;
        std::vector<const char*> grilles;
        const char* resultats;
        std::array<std::int32_t, 4> nombres;
        double total;
    };
    const Cas cas[] = {
        {"10 et 13 bons", {"1111111111111", "NNN1111111111"}, "1111111111111", {1, 0, 0, 1}, 50010.0},
        {"13 bons compte au rang 13 seulement", {"12N12N12N12N1"}, "12N12N12N12N1", {0, 0, 0, 1}, 50000.0},
        {"G partout", {"1111111111111", "2222222222222", "NNNNNNNNNNNNN"}, "GGGGGGGGGGGGG", {0, 0, 0, 3}, 150000.0},
        {"aucun à 10", {"2222222221111", "NNNNNNNNNNNNN"}, "1111111111111", {0, 0, 0, 0}, 0.0},
        {"11 et 12 bons", {"2211111111111", "1211111111111", "222111111111G"}, "111111111111N", {1, 1, 0, 0}, 110.0},
        {"G sur 3 matchs", {"2221111111111"}, "GGG1111111111", {0, 0, 0, 1}, 50000.0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TIntegerList jeu;
        for (auto g : c.grilles)
            jeu.Add(code(g));
        const Gains g = calculerGains(jeu, resultats(c.resultats), defauts);
        EXPECT_EQ(g.nombres, c.nombres);
        EXPECT_DOUBLE_EQ(g.total, c.total);
    }
}

// Against a slow count through the decoded signs, on random tickets and
// results that include "G".
TEST(Gains, CommeUnComptageNaif)
{
    std::mt19937 hasard(7);
    for (int essai = 0; essai < 2000; ++essai) {
        CodesResultats r{};
        std::string attendu(13, '1');
        CodeBulletin c = 0;
        for (int j = 0; j < NbMatchs; ++j) {
            r[std::size_t(j)] = int(hasard() % 4);
            c = avecSigne(c, j, int(hasard() % 3));
        }
        const std::string signes = texteBulletin(c);
        int bons = 0;
        for (int j = 0; j < NbMatchs; ++j)
            bons += r[std::size_t(j)] == 3 || "1N2"[r[std::size_t(j)]] == signes[std::size_t(j)];
        ASSERT_EQ(nombreBons(c, r), bons);
    }
}

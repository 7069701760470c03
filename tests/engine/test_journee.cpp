#include "Aides.h"
#include "IssuesRegroupees.h"
#include "Journee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>

using namespace zintara;
using namespace zintara::essais;

namespace {

CodesResultats resultats(const std::string& signes) // "1", "N", "2", "G", "?"
{
    CodesResultats r{};
    for (int j = 0; j < NbMatchs; ++j)
        r[std::size_t(j)] = int(std::string("1N2G?").find(signes[std::size_t(j)]));
    return r;
}

TIntegerList liste(const std::vector<std::string>& grilles)
{
    TIntegerList l;
    for (const auto& g : grilles)
        l.Add(bulletin(g));
    return l;
}

std::string texte(const Issue& issue)
{
    std::string t;
    for (const auto& s : issue)
        t += std::to_string(s.match) + "=" + std::to_string(s.signe) + " ";
    return t;
}

// The whole outcomes of a group: every sign of each open match it leaves out.
std::set<std::string> issuesDe(const Issue& groupe, const std::vector<int>& ouverts)
{
    std::vector<Issue> issues{{}};
    for (int m : ouverts) {
        const auto fixe = std::find_if(groupe.begin(), groupe.end(), [&](const SigneMatch& s) { return s.match == m; });
        std::vector<Issue> suite;
        for (const Issue& i : issues)
            for (int s = 0; s < 3; ++s)
                if (fixe == groupe.end() || fixe->signe == s) {
                    suite.push_back(i);
                    suite.back().push_back({m, s});
                }
        issues = suite;
    }
    std::set<std::string> textes;
    for (const Issue& i : issues)
        textes.insert(texte(i));
    return textes;
}

// The matchday by the obvious route: every outcome of the open matches in
// turn, every ticket's right answers counted match by match.
struct Attendu {
    std::array<std::int32_t, 4> possibles{};
    int meilleurPossible = 0;
    std::array<double, 4> probabilites{};
    int rangVise = 0;
    std::set<std::string> issues;
};

Attendu journeeLente(const TIntegerList& grilles, const CodesResultats& r, const ProbabilitesSignes& p)
{
    std::vector<int> ouverts;
    for (int m = 0; m < NbMatchs; ++m)
        if (r[std::size_t(m)] == ResultatAJouer)
            ouverts.push_back(m);
    std::size_t nbIssues = 1;
    for (std::size_t i = 0; i < ouverts.size(); ++i)
        nbIssues *= 3;

    Attendu a;
    std::vector<std::set<int>> atteints(std::size_t(grilles.Count()));
    std::vector<std::pair<int, Issue>> meilleurs;
    for (std::size_t n = 0; n < nbIssues; ++n) {
        CodesResultats fini = r;
        Issue issue;
        double proba = 1;
        std::size_t reste = n;
        for (int m : ouverts) {
            const int s = int(reste % 3);
            reste /= 3;
            fini[std::size_t(m)] = s;
            issue.push_back({m, s});
            const auto& q = p[std::size_t(m)];
            proba *= q[std::size_t(s)] / (q[0] + q[1] + q[2]);
        }
        int meilleur = 0;
        for (int t = 0; t < grilles.Count(); ++t) {
            int bons = 0;
            for (int m = 0; m < NbMatchs; ++m)
                bons += fini[std::size_t(m)] == 3 || fini[std::size_t(m)] == signeDe(grilles[t], m);
            atteints[std::size_t(t)].insert(bons);
            meilleur = std::max(meilleur, bons);
        }
        if (meilleur >= 10)
            a.probabilites[std::size_t(meilleur - 10)] += proba;
        a.meilleurPossible = std::max(a.meilleurPossible, meilleur);
        meilleurs.emplace_back(meilleur, issue);
    }
    for (const auto& s : atteints)
        for (int k = 0; k < 4; ++k)
            a.possibles[std::size_t(k)] += s.count(10 + k) ? 1 : 0;
    if (!ouverts.empty())
        for (int vise : {13, 12}) {
            for (const auto& [meilleur, issue] : meilleurs)
                if (meilleur == vise)
                    a.issues.insert(texte(issue));
            if (!a.issues.empty()) {
                a.rangVise = vise;
                break;
            }
        }
    return a;
}

EtatJournee suivre(const TIntegerList& grilles, const CodesResultats& r, const ProbabilitesSignes& p,
                   int maxIssues = 1 << 20)
{
    ProgressionMuette muette;
    const auto e = suivreJournee(grilles, r, p, muette, maxIssues);
    if (!e)
        throw std::logic_error("annulé sans qu'on le demande");
    return *e;
}

void comparer(const TIntegerList& grilles, const CodesResultats& r, const ProbabilitesSignes& p)
{
    const Attendu a = journeeLente(grilles, r, p);
    const EtatJournee e = suivre(grilles, r, p, 8);
    EXPECT_EQ(e.possibles, a.possibles);
    EXPECT_EQ(e.meilleurPossible, a.meilleurPossible);
    double gagner = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(e.probabilites[k], a.probabilites[k], 1e-12) << "rang " << 10 + k;
        gagner += a.probabilites[k];
    }
    EXPECT_NEAR(e.probabiliteGagner, gagner, 1e-12);
    EXPECT_EQ(e.rangVise, a.rangVise);
    EXPECT_EQ(e.nbIssues, std::int64_t(a.issues.size()));
    // The groups together are exactly the outcomes, and none is useless.
    std::vector<int> ouverts;
    for (int m = 0; m < NbMatchs; ++m)
        if (r[std::size_t(m)] == ResultatAJouer)
            ouverts.push_back(m);
    std::set<std::string> issues;
    for (const auto& g : e.issues) {
        const auto siennes = issuesDe(g, ouverts);
        issues.insert(siennes.begin(), siennes.end());
    }
    // Eight outcomes or fewer always fit in eight groups.
    if (!e.issues.empty() || a.issues.size() <= 8) {
        EXPECT_EQ(issues, a.issues);
    }
    for (std::size_t g = 0; g < e.issues.size(); ++g) {
        std::set<std::string> autres;
        for (std::size_t h = 0; h < e.issues.size(); ++h)
            if (h != g) {
                const auto siennes = issuesDe(e.issues[h], ouverts);
                autres.insert(siennes.begin(), siennes.end());
            }
        const auto siennes = issuesDe(e.issues[g], ouverts);
        EXPECT_FALSE(std::includes(autres.begin(), autres.end(), siennes.begin(), siennes.end()))
            << "groupe inutile " << texte(e.issues[g]);
    }
}

} // namespace

// Random small lists gathered round one matchday, so that every rank occurs,
// with "G", several matches open and unequal, sometimes zero, odds.
TEST(Journee, CommeLeCompteDirect)
{
    std::mt19937 alea(37);
    for (int essai = 0; essai < 300; ++essai) {
        SCOPED_TRACE(essai);
        CodeBulletin verite = 0;
        for (int m = 0; m < NbMatchs; ++m)
            verite = avecSigne(verite, m, int(alea() % 3));
        TIntegerList grilles;
        const int nb = 1 + int(alea() % 25);
        for (int t = 0; t < nb; ++t) {
            CodeBulletin g = verite;
            for (int k = int(alea() % 6); k > 0; --k)
                g = avecSigne(g, int(alea() % NbMatchs), int(alea() % 3));
            grilles.Add(g);
        }
        CodesResultats r{};
        for (int m = 0; m < NbMatchs; ++m)
            r[std::size_t(m)] = signeDe(verite, m);
        for (int k = int(alea() % 8); k > 0; --k)
            r[std::size_t(alea() % NbMatchs)] = ResultatAJouer;
        if (alea() % 4 == 0)
            r[std::size_t(alea() % NbMatchs)] = 3;
        ProbabilitesSignes p{};
        for (auto& m : p)
            for (auto& s : m)
                s = double(alea() % 4); // 0 now and then
        for (auto& m : p)
            if (m[0] + m[1] + m[2] == 0)
                m[alea() % 3] = 1;
        comparer(grilles, r, p);
    }
}

TEST(Journee, CasParticuliers)
{
    struct Cas {
        const char* nom;
        std::vector<std::string> grilles;
        const char* resultats;
    };
    const Cas cas[] = {
        {"tout est connu", {"1111111111111", "111111111NN22"}, "1111111111111"},
        {"tout est à jouer", {"1111111111111", "2222222222222"}, "?????????????"},
        {"liste vide", {}, "11111?1111111"},
        {"G et à jouer", {"1N21N21N21N21"}, "GGG??????GGG1"},
        {"aucun rang encore possible", {"2222222222222"}, "1111111111??1"},
        {"une même grille deux fois", {"11111N1111111", "11111N1111111"}, "11111?1111?11"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        comparer(liste(c.grilles), resultats(c.resultats), probabilitesEgales());
    }
}

TEST(Journee, CeQuIlFaut)
{
    struct Cas {
        const char* nom;
        std::vector<std::string> grilles;
        const char* resultats;
        int maxIssues;
        const char* texte;
        std::int64_t nbIssues;
    };
    const Cas cas[] = {
        {"un 13 encore possible", {"111111N111111"}, "111111?111?11", 8, "13 si : 7 → N, 11 → 1", 1},
        {"deux issues", {"111111N111111", "1111112111111"}, "111111?111?11", 8,
         "13 si : 7 → N, 11 → 1 ou 7 → 2, 11 → 1", 2},
        // One wrong answer already: a 12 needs the two open matches right.
        {"sinon un 12", {"211111N111111"}, "111111?111?11", 8, "12 si : 7 → N, 11 → 1", 1},
        // Match 7 does not matter: any of its signs gives a 13.
        {"un match indifférent", {"111111N111111", "1111112111111", "1111111111111"}, "111111?111?11", 8,
         "13 si : 11 → 1", 3},
        {"sinon un 12 indifférent", {"1111111111111"}, "2?11111111111", 8, "12 si : 2 → 1", 1},
        {"quelle que soit l'issue", {"1111111111111", "111111111111N", "1111111111112"}, "111111111111?", 8,
         "13 quelle que soit l'issue", 3},
        {"regroupées", {"1111111111111", "N111111111111", "2111111111111", "1N11111111111"}, "??11111111111", 8,
         "13 si : 1 → 1, 2 → N ou 2 → 1", 4},
        {"trop d'issues", {"1111111111111", "N111111111111", "2111111111111", "1N11111111111"}, "??11111111111", 1,
         "", 4},
        {"rien de possible", {"2222222222222"}, "111111?111?11", 8, "", 0},
        {"rien à jouer", {"1111111111111"}, "1111111111111", 8, "", 0},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const EtatJournee e = suivre(liste(c.grilles), resultats(c.resultats), probabilitesEgales(), c.maxIssues);
        EXPECT_EQ(texteIssues(e), c.texte);
        EXPECT_EQ(e.nbIssues, c.nbIssues);
    }
}

// The forecast's class weights, as the odds line uses them: an outcome the
// forecast does not play never happens, the others in their classes' ratio.
TEST(Journee, PoidsDuPronostic)
{
    const std::array<const char*, NbMatchs> signes{"1N2", "1N", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    const std::array<const char*, NbMatchs> classes{"123", "12", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"};
    const TPronostics p = pronostic(signes, &classes);
    const TIntegerList grilles = liste({"1111111111111"});
    const EtatJournee e = suivre(grilles, resultats("??11111111111"), probabilitesSignes(p, PoidsClasses{}));
    // 13 when both are "1": 0.6 * 2/3; 12 when one of them is.
    EXPECT_NEAR(e.probabilites[3], 0.6 * (60.0 / 90.0), 1e-12);
    EXPECT_NEAR(e.probabilites[2], 0.6 * (30.0 / 90.0) + 0.4 * (60.0 / 90.0), 1e-12);
    EXPECT_NEAR(e.probabilites[1], 0.4 * (30.0 / 90.0), 1e-12);
    EXPECT_NEAR(e.probabiliteGagner, 1.0, 1e-12);
}

// With every match still to play and the forecast's weights, the list ends
// at each rank as often as its odds line says.
TEST(Journee, ToutAJouerCommeLesChances)
{
    const std::array<const char*, NbMatchs> signes{"1N2", "1N2", "1N2", "1N", "N2", "12", "1N2", "1", "1", "2",
                                                   "N", "1", "1"};
    const std::array<const char*, NbMatchs> classes{"123", "312", "231", "12", "21", "13", "123", "1", "1", "1",
                                                    "1", "1", "1"};
    const TPronostics p = pronostic(signes, &classes);
    std::mt19937 alea(7);
    TIntegerList grilles;
    for (int t = 0; t < 12; ++t) {
        CodeBulletin g = 0;
        for (int m = 0; m < NbMatchs; ++m) {
            const std::string joues = signes[std::size_t(m)];
            const char c = joues[alea() % joues.size()];
            g = avecSigne(g, m, c == '1' ? 0 : c == 'N' ? 1 : 2);
        }
        grilles.Add(g);
    }
    const PoidsClasses poids{{50, 35, 15}};
    const Chances c = calculerChances(grilles, p, poids);
    const EtatJournee e = suivre(grilles, resultats("?????????????"), probabilitesSignes(p, poids));
    for (std::size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(e.probabilites[k], c.exactement[10 + k], 1e-12) << "rang " << 10 + k;
}

TEST(Journee, Refus)
{
    const TIntegerList grilles = liste({"1111111111111"});
    ProbabilitesSignes nulle = probabilitesEgales();
    nulle[1] = {0, 0, 0};
    ProbabilitesSignes negative = probabilitesEgales();
    negative[1] = {1, -1, 1};
    const std::pair<CodesResultats, ProbabilitesSignes> refus[] = {
        {resultats("1?11111111111"), nulle},
        {resultats("1?11111111111"), negative},
        {[] {
             CodesResultats r = resultats("1111111111111");
             r[4] = 5;
             return r;
         }(),
         probabilitesEgales()},
    };
    for (const auto& [r, p] : refus)
        EXPECT_THROW(suivre(grilles, r, p), std::invalid_argument);
    // A match already played may carry any odds: they are not read.
    EXPECT_NO_THROW(suivre(grilles, resultats("1111111111111"), nulle));
}

TEST(Journee, Annulation)
{
    const TIntegerList grilles = liste({"1111111111111", "NNNNNNNNNNNNN"});
    for (long apres : {0L, 1L, 3L}) {
        ProgressionEnregistree p(apres);
        EXPECT_FALSE(suivreJournee(grilles, resultats("1111111??????"), probabilitesEgales(), p)) << apres;
    }
    ProgressionEnregistree p;
    ASSERT_TRUE(suivreJournee(grilles, resultats("1111111??????"), probabilitesEgales(), p));
    ASSERT_EQ(p.maximums.size(), 1u);
    EXPECT_EQ(p.positions.back(), p.maximums[0]);
    EXPECT_TRUE(std::is_sorted(p.positions.begin(), p.positions.end()));
}

TEST(Journee, LigneDeResultats)
{
    EXPECT_EQ(lireLigneResultats("1N2G? 1n2g? 111"), resultats("1N2G?1N2G?111"));
    EXPECT_EQ(texteLigneResultats(lireLigneResultats(" 1 N 2 G ? 1 N 2 G ? 1 1 1 ")), "1N2G?1N2G?111");
    const std::pair<const char*, const char*> refus[] = {
        {"1N2G?1N2G?11", "12 résultats au lieu de 13"},
        {"1N2G?1N2G?1111", "plus de 13 résultats"},
        {"1N2G?1N2X?111", "« X » n'est pas un résultat"},
        {"1N2G?1N2é?111", "seuls 1, N, 2, G, ? et des espaces"},
        {"", "0 résultats au lieu de 13"},
    };
    for (const auto& [ligne, message] : refus) {
        try {
            lireLigneResultats(ligne);
            ADD_FAILURE() << ligne;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(IssuesRegroupees, Cas)
{
    const std::int8_t X = Indifferent;
    struct Cas {
        const char* nom;
        std::vector<Motif> issues;
        std::size_t maxGroupes;
        std::vector<Motif> groupes;
    };
    const Cas cas[] = {
        {"tout le carré", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}, 8, {{X, X}}},
        {"une ligne et une colonne", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}, 8, {{0, X}, {X, 0}}},
        // All but one corner: four groups, none of them useless.
        {"tout sauf un coin",
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}},
         8,
         {{0, X}, {1, X}, {X, 0}, {X, 1}}},
        {"tout sauf un coin, trop de groupes", {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}}, 3, {}},
        {"rien à regrouper", {{2, 1, 0}, {0, 1, 2}}, 8, {{0, 1, 2}, {2, 1, 0}}},
        {"sur trois matchs", {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {1, 2, 2}}, 8, {{1, 2, 2}, {X, 0, 1}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(regrouperIssues(c.issues, c.maxGroupes), c.groupes);
    }
}

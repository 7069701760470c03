// The live matchday figures on the list the program makes for 13 triples at
// guarantee 12 (110,740 tickets): matches still to play 6 (target 0.2 s) and
// 13 (target 1 s), single thread, best of 5, weights 60/30/10. Then the
// slowest "what it takes" there is: about 3,000 scattered outcomes giving a
// 13, just under the count the engine still groups.
//
// bench_journee

#include "Journee.h"
#include "Pipeline.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

using namespace zintara;

namespace {

using Horloge = std::chrono::steady_clock;

double secondesDepuis(Horloge::time_point debut)
{
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// Every match a triple, Logique turning round the outcomes.
TPronostics treizeTriples()
{
    TPronostics p{};
    for (int j = 0; j < NbMatchs; ++j)
        for (int o = 0; o < 3; ++o)
            p[std::size_t(3 * j + o)] = std::uint8_t(1 + (o + j % 3) % 3);
    return p;
}

void mesurer(const TIntegerList& jeu, const ProbabilitesSignes& probabilites, const std::string& ligne,
             double objectif)
{
    const CodesResultats r = lireLigneResultats(ligne);
    double meilleur = 1e9;
    EtatJournee e;
    for (int i = 0; i < 5; ++i) {
        ProgressionMuette muette;
        const auto t = Horloge::now();
        e = *suivreJournee(jeu, r, probabilites, muette);
        meilleur = std::min(meilleur, secondesDepuis(t));
    }
    std::printf("%s (%d à jouer) : meilleur de 5 %.3f s (objectif %.1f s)\n", ligne.c_str(), e.nbAJouer, meilleur,
                objectif);
    for (int k = 3; k >= 0; --k)
        std::printf("  rang %d : encore possible pour %d grilles, probabilité %.4f %%\n", 10 + k,
                    e.possibles[std::size_t(k)], 100 * e.probabilites[std::size_t(k)]);
    std::printf("  au moins un rang %.4f %%, meilleur rang possible %d, %lld issues pour un %d\n",
                100 * e.probabiliteGagner, e.meilleurPossible, static_cast<long long>(e.nbIssues), e.rangVise);
}

} // namespace

int main()
{
    const TPronostics p = treizeTriples();
    DemandeConditions d;
    d.pronostics = p;
    d.garantie = 12;
    TIntegerList jeu;
    ProgressionMuette muette;
    executerConditions(d, jeu, muette);
    std::printf("%d grilles (13 triples, garantie 12)\n", jeu.Count());
    const ProbabilitesSignes probabilites = probabilitesSignes(p, PoidsClasses{});
    mesurer(jeu, probabilites, "1N21N21??????", 0.2);
    mesurer(jeu, probabilites, "?????????????", 1.0);

    // Tickets right on the 5 played matches, at random on the 8 others.
    std::mt19937 alea(13);
    TIntegerList epars;
    for (int i = 0; i < 4000; ++i) {
        CodeBulletin g = 0;
        for (int m = 5; m < NbMatchs; ++m)
            g = avecSigne(g, m, int(alea() % 3));
        epars.Add(g);
    }
    mesurer(epars, probabilitesEgales(), "11111????????", 0.2);
}

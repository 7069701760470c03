// What the winnings page and the matchday window do on the interface thread
// for each result entered or each calculation, on a list as long as the
// stored system for 13 triples at guarantee 12 (110,740 tickets): the
// conditions against the result with the nearest ticket, the winning tickets
// with the spread of right forecasts, and the winnings themselves. The
// tickets are drawn at random: the cost depends on the count, not on which.
//
// bench_analyse [TOURS]   (default 50; prints the mean of each, in ms)

#include "AnalyseResultat.h"
#include "GrillesGagnantes.h"

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <random>

using namespace zintara;

namespace {

using Horloge = std::chrono::steady_clock;

template <class F>
double millisecondes(int tours, F f)
{
    const auto debut = Horloge::now();
    for (int t = 0; t < tours; ++t)
        f(t);
    return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count() / tours;
}

} // namespace

int main(int argc, char** argv)
{
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    std::mt19937 alea(110740);
    TIntegerList jeu;
    for (int i = 0; i < 110740; ++i) {
        CodeBulletin c = 0;
        for (int m = 0; m < NbMatchs; ++m)
            c = avecSigne(c, m, int(alea() % 3));
        jeu.Add(c);
    }
    TPronostics p{};
    p.fill(csLogique);
    const TConditions c = conditionsDeDepart();
    std::vector<CodesResultats> resultats(static_cast<std::size_t>(tours));
    for (auto& r : resultats)
        for (int& code : r)
            code = int(alea() % 3);
    long somme = 0; // keeps the work from being optimised away
    const double analyse = millisecondes(tours, [&](int t) {
        somme += analyserResultat(resultats[std::size_t(t)], p, c, jeu).bonsPlusProche;
    });
    const double detail = millisecondes(tours, [&](int t) {
        somme += long(detaillerGains(jeu, resultats[std::size_t(t)]).gagnantes.size());
    });
    const double gains = millisecondes(tours, [&](int t) {
        somme += calculerGains(jeu, resultats[std::size_t(t)], {10, 100, 2000, 50000}).nombres[0];
    });
    std::printf("110740 grilles, %d tours (contrôle %ld)\n", tours, somme);
    std::printf("analyserResultat : %.2f ms\n", analyse);
    std::printf("detaillerGains   : %.2f ms\n", detail);
    std::printf("calculerGains    : %.2f ms\n", gains);
    return 0;
}

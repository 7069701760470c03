// Speed of a conditions run on the largest forecast (13 triples, every base
// ticket kept) and of the greedy covering against the reference scan.
//
//   bench_reduction            all measures
//   bench_reduction 12         only the whole run at guarantee 12 (also 10, 11)
//   bench_reduction comparer   only fast versus reference on 8 and 9 triples
//   bench_reduction conditions 13 triples under typical conditions, guarantees 12 to 10
//
// Single thread; peak memory is the process's maximum resident set size.

#include "Filtre.h"
#include "Generation.h"
#include "Pipeline.h"
#include "Reduction.h"
#include "Verification.h"
#include "../tests/engine/ReductionLitterale.h"
#include "plateforme/Emplacements.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

using namespace zintara;

namespace {

double secondesDepuis(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

long pointeMemoireKo() { return long(plateforme::memoireMaximaleKio()); }

TPronostics triples(std::initializer_list<int> matchs)
{
    TPronostics p{};
    for (int j = 0; j < NbMatchs; ++j)
        p[3 * j] = csLogique;
    for (int j : matchs)
        p[3 * j + 1] = p[3 * j + 2] = csLogique;
    return p;
}

const TPronostics treizeTriples = triples({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});

void generationEtFiltre()
{
    ProgressionMuette muette;
    const auto m = masques(treizeTriples);
    double meilleur = 1e9;
    for (int essai = 0; essai < 5; ++essai) {
        const auto t0 = std::chrono::steady_clock::now();
        TIntegerList base;
        genererBulletins(m, 1594323, base, muette);
        const double tGen = secondesDepuis(t0);
        TBits retenus;
        const int n = filtrer(base, treizeTriples, conditionsDeDepart(), retenus, muette);
        const double total = secondesDepuis(t0);
        meilleur = std::min(meilleur, total);
        std::printf("13 triples: generation %.3f s, generation + filter %.3f s (%d kept)\n", tGen, total, n);
    }
    std::printf("13 triples: generation + filter, best of 5: %.3f s\n", meilleur);
}

void runComplet(int garantie, bool avecConditions = false)
{
    DemandeConditions d;
    d.pronostics = treizeTriples;
    d.garantie = garantie;
    if (avecConditions) {
        // A typical player's choice: at most 7 of each sign, 4 to 9 breaks.
        d.conditions[1] = d.conditions[3] = d.conditions[5] = 7;
        d.conditions[12] = 4;
        d.conditions[13] = 9;
    }
    TIntegerList jeu;
    ProgressionMuette muette;
    const auto t0 = std::chrono::steady_clock::now();
    executerConditions(d, jeu, muette);
    const double t = secondesDepuis(t0);
    std::printf("13 triples%s, guarantee %d: whole run %.3f s, %d tickets, peak memory %ld MB\n",
                avecConditions ? " with conditions" : "", garantie, t, jeu.Count(), pointeMemoireKo() / 1024);
    const auto t1 = std::chrono::steady_clock::now();
    const auto v = verifierGarantie(jeu, d.pronostics, d.conditions, garantie);
    std::printf("   check %.3f s: %s (%d kept, worst case %d correct)\n", secondesDepuis(t1),
                v.tient ? "holds" : "FAILS", v.nbRetenus, v.pireCas);
}

void comparer(const TPronostics& p, const char* nom)
{
    const int garantie = 11;
    const auto m = masques(p);
    ProgressionMuette muette;
    TIntegerList base;
    genererBulletins(m, nombreBulletinsBase(m), base, muette);
    TBits retenus;
    const int n = filtrer(base, p, conditionsDeDepart(), retenus, muette);

    // The fast one is repeated and its best time kept, as the machine is shared.
    TIntegerList rapide;
    double tRapide = 1e9;
    for (int r = 0; r < 200; ++r) {
        TBits b = retenus;
        rapide.Clear();
        const auto t0 = std::chrono::steady_clock::now();
        reduire(m, base, b, n, garantie, rapide, muette);
        tRapide = std::min(tRapide, secondesDepuis(t0));
    }

    TIntegerList litteral;
    TBits b = retenus;
    const auto t1 = std::chrono::steady_clock::now();
    reference::ReductionLitterale(m, base.Count(), garantie).reduire(base, b, n, litteral, muette);
    const double tLitteral = secondesDepuis(t1);
    std::printf("%s, guarantee 11: fast %.6f s, reference %.3f s, speed-up %.0fx, %d tickets, %s\n", nom, tRapide,
                tLitteral, tLitteral / tRapide, rapide.Count(), rapide == litteral ? "same tickets" : "DIFFERENT");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string quoi = argc > 1 ? argv[1] : "";
    if (quoi.empty() || quoi == "filtre")
        generationEtFiltre();
    for (int g : {12, 11, 10})
        if (quoi.empty() || quoi == std::to_string(g))
            runComplet(g);
    for (int g : {12, 11, 10})
        if (quoi == "conditions")
            runComplet(g, true);
    if (quoi.empty() || quoi == "comparer") {
        comparer(triples({0, 2, 3, 5, 7, 8, 10, 12}), "8 triples");
        comparer(triples({0, 1, 3, 4, 6, 7, 9, 10, 12}), "9 triples");
    }
    std::printf("peak memory %ld MB\n", pointeMemoireKo() / 1024);
    return 0;
}

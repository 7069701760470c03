// The four ways side by side: for each forecast and guarantee, the greedy
// reduction, the stored system pruned to the kept tickets, the optimising pass
// after 2 s and 10 s, the sphere-covering bound, and the chance of 12 or more
// and of 13 right of each list (weights 60/30/10), plus the turned system for
// whole shapes and the best-chance list with as many tickets as the pass.
// Also the time of the odds on 13 triples (110,740 tickets) and the peak memory.
//
// bench_chances [formes|filtres|chances|tout] [ARCHIVE]   (default: tout, Zintara.dat beside the program)

#include "Chances.h"
#include "Filtre.h"
#include "Generation.h"
#include "MeilleuresChances.h"
#include "Orientation.h"
#include "Pipeline.h"
#include "ReductionOptimisee.h"
#include "Verification.h"
#include "systemes/DossierPrive.h"
#include "systemes/Systemes.h"
#include "plateforme/Emplacements.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

using namespace zintara;

namespace {

using Horloge = std::chrono::steady_clock;

double secondesDepuis(Horloge::time_point debut)
{
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

long memoireMo() { return long(plateforme::memoireMaximaleKio() / 1024); }

// Triples first, then doubles ("1N"), then simples; classes turn round so
// that Logique falls on each outcome in turn.
TPronostics forme(int triples, int doubles)
{
    TPronostics p{};
    for (int j = 0; j < NbMatchs; ++j) {
        const int tour = j % 3;
        if (j < triples) {
            for (int o = 0; o < 3; ++o)
                p[std::size_t(3 * j + o)] = std::uint8_t(1 + (o + tour) % 3);
        } else if (j < triples + doubles) {
            p[std::size_t(3 * j + tour % 2)] = csLogique;
            p[std::size_t(3 * j + 2)] = csPossible;
        } else {
            p[std::size_t(3 * j + tour)] = csLogique;
        }
    }
    return p;
}

struct Cas {
    std::string nom;
    TPronostics pronostics;
    TConditions conditions;
    int garantie;
    bool entier; // every base ticket kept
};

std::string archive;

TIntegerList systemeDe(const TPronostics& p, int garantie)
{
    TIntegerList jeu;
    try {
        const DossierPrive temp;
        ProgressionMuette muette;
        executerSysteme(p, garantie, archive, temp.chemin(), jeu, muette);
    } catch (const std::exception&) {
        jeu.Clear();
    }
    return jeu;
}

void mesurer(const Cas& c)
{
    const PoidsClasses poids;
    const auto m = masques(c.pronostics);
    const EspaceBase e(m);
    DemandeConditions d;
    d.pronostics = c.pronostics;
    d.conditions = c.conditions;
    d.garantie = c.garantie;
    ProgressionMuette muette;

    auto t = Horloge::now();
    TIntegerList glouton;
    executerConditions(d, glouton, muette);
    const double tGlouton = secondesDepuis(t);
    const TIntegerList systeme = systemeDe(c.pronostics, c.garantie);

    ResultatReductionOptimisee r2, r10;
    ReglagesOptimisation reglages;
    reglages.secondes = 2;
    executerConditionsOptimisees(d, systeme, reglages, r2, muette);
    reglages.secondes = 10;
    executerConditionsOptimisees(d, systeme, reglages, r10, muette);
    const bool tient = verifierGarantie(r10.jeu, d.pronostics, d.conditions, d.garantie).tient &&
                       verifierGarantie(r2.jeu, d.pronostics, d.conditions, d.garantie).tient;
    const long boule = e.tailleBoule(NbMatchs - c.garantie);
    const long sphere = (long(r10.nbRetenus) + boule - 1) / boule;

    t = Horloge::now();
    const Chances cg = calculerChances(glouton, c.pronostics, poids);
    const double tChances = secondesDepuis(t);
    const Chances co = calculerChances(r10.jeu, c.pronostics, poids);
    std::printf("%-28s G%d retenus %8d | glouton %6d (%.2f s) | système %6d élagué %6d | passe 2 s %6d, 10 s %6d "
                "(%+.1f %% vs glouton, %ld coups) | sphères %6ld (passe %.2f×) | %s\n",
                c.nom.c_str(), c.garantie, r10.nbRetenus, glouton.Count(), tGlouton, r10.nbSysteme,
                r10.nbSystemeElague, r2.jeu.Count(), r10.jeu.Count(),
                100.0 * (r10.jeu.Count() - glouton.Count()) / glouton.Count(), long(r10.iterations), sphere,
                double(r10.jeu.Count()) / double(sphere), tient ? "garantie vérifiée" : "GARANTIE NON TENUE");
    std::printf("%-28s     P(>=12)/P(13) : glouton %.4f/%.5f (calcul %.3f s), passe %.4f/%.5f", "",
                cg.auMoins(12), cg.auMoins(13), tChances, co.auMoins(12), co.auMoins(13));
    if (systeme.Count() > 0) {
        const Chances cs = calculerChances(systeme, c.pronostics, poids);
        std::printf(", système %.4f/%.5f", cs.auMoins(12), cs.auMoins(13));
        if (c.entier) {
            t = Horloge::now();
            const Orientation o = orienter(systeme, c.pronostics, poids, muette);
            std::printf(", système orienté %.4f/%.5f (×%.2f sur 12+, %.2f s)", o.apres.auMoins(12),
                        o.apres.auMoins(13), o.apres.auMoins(12) / o.avant.auMoins(12), secondesDepuis(t));
        }
    }
    const TIntegerList meilleures = meilleuresChances(c.pronostics, poids, r10.jeu.Count(), muette);
    const Chances cm = calculerChances(meilleures, c.pronostics, poids);
    std::printf(", meilleures chances (%d grilles, sans garantie) %.4f/%.5f pire cas %d\n", meilleures.Count(),
                cm.auMoins(12), cm.auMoins(13), cm.pireCas);
    std::fflush(stdout);
}

// Conditions keeping a share of the base: "N" count, classes, breaks.
TConditions conditions(int nMin, int nMax, int logiqueMin, int surpriseMax, int rupturesMax)
{
    TConditions c = conditionsDeDepart();
    c[2] = std::uint8_t(nMin);
    c[3] = std::uint8_t(nMax);
    c[6] = std::uint8_t(logiqueMin);
    c[11] = std::uint8_t(surpriseMax);
    c[13] = std::uint8_t(rupturesMax);
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string quoi = argc > 1 ? argv[1] : "tout";
    archive = argc > 2 ? argv[2]
                       : (std::filesystem::canonical("/proc/self/exe").parent_path() / NomArchiveSystemes).string();
    const bool tout = quoi == "tout";

    if (tout || quoi == "chances") {
        const TPronostics p = forme(13, 0);
        DemandeConditions d;
        d.pronostics = p;
        TIntegerList jeu;
        ProgressionMuette muette;
        executerConditions(d, jeu, muette);
        double meilleur = 1e9;
        for (int i = 0; i < 5; ++i) {
            const auto t = Horloge::now();
            const Chances c = calculerChances(jeu, p, {});
            meilleur = std::min(meilleur, secondesDepuis(t));
            if (i == 0)
                std::printf("Chances de %d grilles sur 13 triples : 12+ %.4f, 13 %.5f, pire cas %d\n", jeu.Count(),
                            c.auMoins(12), c.auMoins(13), c.pireCas);
        }
        std::printf("Calcul des chances : meilleur de 5 %.3f s (objectif 1 s) ; mémoire de pointe %ld Mo\n", meilleur,
                    memoireMo());
    }
    if (tout || quoi == "formes") {
        const TConditions toutes = conditionsDeDepart();
        for (int g : {10, 11, 12})
            mesurer({"13 triples", forme(13, 0), toutes, g, true});
        std::printf("Mémoire de pointe après 13 triples : %ld Mo (objectif 200 Mo)\n", memoireMo());
        for (int g : {10, 11, 12})
            mesurer({"9 triples 2 doubles", forme(9, 2), toutes, g, true});
        mesurer({"7 triples 2 doubles", forme(7, 2), toutes, 11, true});
        mesurer({"5 triples 3 doubles", forme(5, 3), toutes, 12, true});
    }
    if (tout || quoi == "filtres") {
        struct Filtre {
            std::string nom;
            TPronostics p;
            TConditions c;
        };
        const Filtre filtres[] = {
            {"9T2D, 3 à 4 \"N\"", forme(9, 2), conditions(3, 4, 0, 13, 12)},
            {"10T1D, 5+ Logique, <=2 Surprise", forme(10, 1), conditions(0, 13, 5, 2, 12)},
            {"8T3D, <=7 ruptures, 1 à 4 \"N\"", forme(8, 3), conditions(1, 4, 0, 13, 7)},
        };
        for (const auto& f : filtres)
            for (int g : {10, 11, 12})
                mesurer({f.nom, f.p, f.c, g, false});
    }
    std::printf("Mémoire de pointe : %ld Mo\n", memoireMo());
    return 0;
}

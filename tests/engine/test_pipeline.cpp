#include "Aides.h"
#include "Filtre.h"
#include "Generation.h"
#include "Pipeline.h"

#include <gtest/gtest.h>

using namespace zintara;
using namespace zintara::essais;

namespace {
std::vector<std::string> lignes(const ProgressionEnregistree& s)
{
    std::vector<std::string> v;
    for (const auto& l : s.etapes)
        v.push_back(std::to_string(l.ligne) + (l.etat == EtatEtape::EnCours ? " en cours " : " fait ") + l.texte);
    return v;
}
} // namespace

TEST(Pipeline, StepLinesOfAReduction)
{
    DemandeConditions d;
    d.pronostics = pronostic({10, 11, 12}, "1N2");
    TIntegerList jeu;
    ProgressionEnregistree suivi;
    EXPECT_EQ(executerConditions(d, jeu, suivi), FinCalcul::Termine);
    EXPECT_EQ(lignes(suivi), (std::vector<std::string>{
                                 "1 en cours Génération des 27 bulletins de base",
                                 "1 fait Génération des 27 bulletins de base",
                                 "2 en cours Application des conditions choisies",
                                 "2 fait Application des conditions choisies",
                                 "3 en cours Réduction (cette étape peut être longue !)",
                             }));
    EXPECT_EQ(suivi.maximums, (std::vector<int>{27, 27}));
    EXPECT_EQ(jeu.Count(), 6);
    EXPECT_EQ(texteBulletin(jeu[1]), "1111111111NNN"); // base index 13
}

TEST(Pipeline, ThirteenTriplesAnnouncedInPlainDigits)
{
    DemandeConditions d;
    d.pronostics.fill(csLogique);
    TIntegerList jeu;
    ProgressionEnregistree suivi(0); // cancelled before the first ticket
    EXPECT_EQ(executerConditions(d, jeu, suivi), FinCalcul::Annule);
    ASSERT_EQ(suivi.etapes.size(), 1u);
    EXPECT_EQ(suivi.etapes[0].texte, "Génération des 1594323 bulletins de base");
    EXPECT_EQ(suivi.maximums, std::vector<int>{1594323});
    EXPECT_EQ(jeu.Count(), 0);
}

TEST(Pipeline, GuaranteeThirteenCopiesKeptTicketsInBaseOrder)
{
    DemandeConditions d;
    d.pronostics = pronostic({0, 1, 2}, "1N2");
    d.pronostics[3 * 5 + 2] = csLogique; // "12" on match 5
    d.pronostics[3 * 7 + 1] = csLogique; // "1N" on match 7: 108 base tickets
    d.conditions[2] = 2;                 // at least two "N"
    d.garantie = 13;
    TIntegerList jeu;
    ProgressionEnregistree suivi;
    ASSERT_EQ(executerConditions(d, jeu, suivi), FinCalcul::Termine);
    EXPECT_EQ(suivi.maximums, std::vector<int>{108});

    // The same tickets the filter keeps, in base order.
    TIntegerList base;
    ProgressionMuette muette;
    genererBulletins(masques(d.pronostics), 108, base, muette);
    TIntegerList attendu;
    for (auto c : base.items())
        if (passeConditions(mesurer(c, d.pronostics), d.conditions))
            attendu.Add(c);
    EXPECT_EQ(jeu, attendu);
    EXPECT_GT(jeu.Count(), 0);
    EXPECT_LT(jeu.Count(), 108);
    for (const auto& l : suivi.etapes)
        EXPECT_NE(l.ligne, 3);
}

TEST(Pipeline, ConditionsKeepingNothingFinishWithNoTicket)
{
    for (int g : {10, 12, 13}) {
        DemandeConditions d;
        d.pronostics = pronostic({3, 4, 5}, "N2");
        d.conditions[0] = 13; // thirteen "1" needed
        d.garantie = g;
        TIntegerList jeu;
        ProgressionEnregistree suivi;
        EXPECT_EQ(executerConditions(d, jeu, suivi), FinCalcul::Termine);
        EXPECT_EQ(jeu.Count(), 0);
        EXPECT_EQ(suivi.etapes.size(), 4u);
    }
}

TEST(Pipeline, CancelInEachStep)
{
    // 729 base tickets, all kept: step 8 everywhere.
    const auto p = pronostic({0, 2, 4, 6, 8, 10}, "1N2");
    struct Cas {
        const char* nom;
        long annulerApres; // calls of annulation() answered "no"
        size_t nbEtapes;   // step line changes seen
    } cas[] = {
        {"before the first ticket", 0, 1},
        {"during generation", 300, 1},
        {"at the last generated ticket", 728, 1},
        {"during the filter", 729 + 100, 4},
        {"at the last filtered ticket", 729 + 728, 4},
        {"during the reduction", 729 + 729 + 2 + 5, 5},
    };
    for (const auto& c : cas) {
        DemandeConditions d;
        d.pronostics = p;
        TIntegerList jeu;
        ProgressionEnregistree suivi(c.annulerApres);
        EXPECT_EQ(executerConditions(d, jeu, suivi), FinCalcul::Annule) << c.nom;
        EXPECT_EQ(suivi.etapes.size(), c.nbEtapes) << c.nom;
        if (c.nbEtapes == 4) {
            EXPECT_EQ(suivi.etapes.back().etat, EtatEtape::Terminee) << c.nom;
        }
    }
}

TEST(Pipeline, RejectsIncompleteForecastAndBadGuarantee)
{
    DemandeConditions d;
    d.pronostics = pronostic({1}, "1N");
    d.pronostics[3 * 4] = csExclu;
    TIntegerList jeu;
    ProgressionMuette muette;
    EXPECT_THROW(executerConditions(d, jeu, muette), std::invalid_argument);
    d.pronostics[3 * 4] = csLogique;
    d.garantie = 9;
    EXPECT_THROW(executerConditions(d, jeu, muette), std::invalid_argument);
}

#include "Pipeline.h"

#include "Filtre.h"
#include "Generation.h"
#include "Reduction.h"

#include <stdexcept>

namespace zintara {

std::string texteEtapeGeneration(std::int32_t nbBase)
{
    return "Génération des " + std::to_string(nbBase) + " bulletins de base";
}

FinCalcul executerConditions(const DemandeConditions& d, TIntegerList& jeu, Progression& p)
{
    if (d.garantie < 10 || d.garantie > NbMatchs)
        throw std::invalid_argument("Garantie " + std::to_string(d.garantie) +
                                    " impossible : elle doit aller de 10 à 13");
    const auto m = masques(d.pronostics);
    for (int j = 0; j < NbMatchs; ++j)
        if (m[j] == 0)
            throw std::invalid_argument("Pronostic incomplet : aucun signe n'est joué sur le match " +
                                        std::to_string(j + 1));
    const std::int32_t nbBase = nombreBulletinsBase(m);
    const auto fin = [&p] { return p.annulation() ? FinCalcul::Annule : FinCalcul::Termine; };

    TIntegerList base;
    const std::string ligne1 = texteEtapeGeneration(nbBase);
    p.maximum(nbBase);
    p.etape(1, EtatEtape::EnCours, ligne1);
    genererBulletins(m, nbBase, base, p);
    if (p.annulation())
        return FinCalcul::Annule;

    p.etape(1, EtatEtape::Terminee, ligne1);
    p.etape(2, EtatEtape::EnCours, texteEtapeFiltre);
    TBits retenus;
    const int nbRetenus = filtrer(base, d.pronostics, d.conditions, retenus, p);
    p.etape(2, EtatEtape::Terminee, texteEtapeFiltre);
    if (p.annulation())
        return FinCalcul::Annule;
    if (nbRetenus == 0)
        return fin();

    if (d.garantie == NbMatchs) {
        for (std::int32_t i = 0; i < nbBase; ++i)
            if (retenus[i])
                jeu.Add(base[i]);
        return fin();
    }

    p.etape(3, EtatEtape::EnCours, texteEtapeReduction);
    p.maximum(nbRetenus);
    p.position(0);
    if (!reduire(m, base, retenus, nbRetenus, d.garantie, jeu, p))
        return FinCalcul::Annule;
    return fin();
}

} // namespace zintara

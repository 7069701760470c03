#pragma once
// Reference for the greedy covering: the plain scan over every candidate, with
// the target size and the early stop, written for clarity, not speed. The
// tests and the benchmark compare the program's reduction with it.

#include "Progression.h"
#include "Pronostics.h"
#include "TBits.h"
#include "TIntegerList.h"

#include <array>
#include <cstdint>

namespace zintara::reference {

class ReductionLitterale {
public:
    ReductionLitterale(const std::array<std::uint8_t, NbMatchs>& masques, std::int32_t nbBase, int garantie)
        : m_nbBase(nbBase), m_rayon(NbMatchs - garantie)
    {
        for (int j = 0; j < NbMatchs; ++j)
            m_genres[j] = genreMasque(masques[j]);
    }

    // Base indices within the radius of a (a excluded), each once: matches in
    // increasing order with the running stride, recursing over later matches.
    template <class F>
    void voisins(std::int32_t a, int depuis, std::int32_t b, int budget, F& f) const
    {
        for (int j = depuis; j < NbMatchs; ++j) {
            const int n = m_genres[j];
            if (n < 2)
                continue;
            b /= n;
            const int chiffre = (a / b) % n;
            std::int32_t autres[2];
            if (n == 2) {
                autres[0] = chiffre == 0 ? a + b : a - b;
            } else if (chiffre == 0) {
                autres[0] = a + b, autres[1] = a + 2 * b;
            } else if (chiffre == 1) {
                autres[0] = a + b, autres[1] = a - b;
            } else {
                autres[0] = a - b, autres[1] = a - 2 * b;
            }
            for (int i = 0; i < n - 1; ++i) {
                f(autres[i]);
                if (budget > 1)
                    voisins(autres[i], j + 1, b, budget - 1, f);
            }
        }
    }

    void couverture(std::int32_t c, const TBits& retenus, TIntegerList& liste) const
    {
        liste.Clear();
        if (retenus[c])
            liste.Add(c);
        auto ajouter = [&](std::int32_t x) {
            if (retenus[x])
                liste.Add(x);
        };
        if (m_rayon > 0)
            voisins(c, 0, m_nbBase, m_rayon, ajouter);
    }

    std::int32_t tailleBoule() const
    {
        std::int32_t n = 1;
        auto compter = [&](std::int32_t) { ++n; };
        if (m_rayon > 0)
            voisins(0, 0, m_nbBase, m_rayon, compter);
        return n;
    }

    bool reduire(const TIntegerList& base, TBits& retenus, int nbRetenus, TIntegerList& jeu, Progression& p) const
    {
        std::int32_t cible = tailleBoule();
        const int pas = nbRetenus / 100 + 1;
        int couverts = 0;
        TIntegerList candidats;
        for (std::int32_t i = 0; i < m_nbBase; ++i)
            candidats.Add(i);
        TIntegerList liste;
        while (nbRetenus > 0) {
            int meilleur = 0;
            int meilleureTaille = 0;
            bool atteint = false;
            for (int k = 0; k < candidats.Count(); ++k) {
                couverture(candidats[k], retenus, liste);
                if (liste.Count() == cible) {
                    meilleur = k;
                    atteint = true;
                    break;
                }
                if (liste.Count() > meilleureTaille) {
                    meilleureTaille = liste.Count();
                    meilleur = k;
                }
            }
            if (!atteint)
                cible = meilleureTaille;
            const std::int32_t choisi = candidats[meilleur];
            couverture(choisi, retenus, liste);
            for (int k = 0; k < liste.Count(); ++k) {
                retenus.clear(liste[k]);
                --nbRetenus;
                ++couverts;
                if (couverts % pas == 0) {
                    if (p.annulation())
                        return false;
                    p.position(couverts);
                }
            }
            candidats.Delete(meilleur);
            jeu.Add(base[choisi]);
        }
        return true;
    }

private:
    std::int32_t m_nbBase;
    int m_rayon;
    std::array<int, NbMatchs> m_genres{};
};

} // namespace zintara::reference

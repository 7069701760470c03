#include "Reduction.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

namespace zintara {

EspaceBase::EspaceBase(const std::array<std::uint8_t, NbMatchs>& masques)
{
    nbBase = 1;
    for (int j = 0; j < NbMatchs; ++j) {
        const int g = genreMasque(masques[j]);
        if (g == 0) {
            nbBase = 0;
            nbActifs = 0;
            return;
        }
        nbBase *= g;
        if (g > 1) {
            match[nbActifs] = j;
            genre[nbActifs] = g;
            ++nbActifs;
        }
    }
    std::int32_t s = 1;
    for (int k = nbActifs - 1; k >= 0; --k) {
        pas[k] = s;
        s *= genre[k];
    }
}

std::int32_t EspaceBase::tailleBoule(int rayon) const
{
    // Elementary symmetric sums of (n_k - 1): e[d] counts the indices at
    // exactly d changed matches.
    std::array<std::int64_t, NbMatchs + 1> e{};
    e[0] = 1;
    for (int k = 0; k < nbActifs; ++k)
        for (int d = std::min(rayon, k + 1); d >= 1; --d)
            e[std::size_t(d)] += e[std::size_t(d - 1)] * (genre[k] - 1);
    std::int64_t total = 0;
    for (int d = 0; d <= std::min(rayon, NbMatchs); ++d)
        total += e[std::size_t(d)];
    return std::int32_t(total);
}

namespace {

// Walks the ball of one base index: the index itself, then every index at 1 to
// `rayon` changed matches, each exactly once (the changed matches are taken in
// increasing order). The other values of every active match are flattened into
// one list of index offsets, so that the walk is three plain nested loops.
class Boule {
public:
    Boule(const EspaceBase& e, int rayon) : m_e(e), m_rayon(rayon) {}

    template <class F>
    void visiter(std::int32_t a, F&& f)
    {
        preparer(a);
        f(a);
        switch (m_rayon) {
        case 0: break;
        case 1: parcourir<1>(a, f); break;
        case 2: parcourir<2>(a, f); break;
        default: parcourir<3>(a, f); break;
        }
    }

private:
    void preparer(std::int32_t a)
    {
        m_nb = 0;
        for (int k = 0; k < m_e.nbActifs; ++k) {
            const int d = (a / m_e.pas[k]) % m_e.genre[k];
            const int premier = m_nb;
            for (int v = 0; v < m_e.genre[k]; ++v)
                if (v != d)
                    m_decalage[m_nb++] = (v - d) * m_e.pas[k];
            for (int i = premier; i < m_nb; ++i)
                m_suite[i] = m_nb;
        }
    }

    template <int R, class F>
    void parcourir(std::int32_t a, F& f) const
    {
        for (int i = 0; i < m_nb; ++i) {
            const std::int32_t x = a + m_decalage[i];
            f(x);
            if constexpr (R >= 2) {
                for (int j = m_suite[i]; j < m_nb; ++j) {
                    const std::int32_t y = x + m_decalage[j];
                    f(y);
                    if constexpr (R >= 3)
                        for (int l = m_suite[j]; l < m_nb; ++l)
                            f(y + m_decalage[l]);
                }
            }
        }
    }

    const EspaceBase& m_e;
    int m_rayon;
    int m_nb = 0;
    std::int32_t m_decalage[2 * NbMatchs] = {};
    int m_suite[2 * NbMatchs] = {};
};

// Cover of every base index at once: a[d][x] = number of marked indices at
// exactly d changed matches from x, built one active match at a time (after
// match k, a[d] counts the differences on matches 0..k only). Processing d
// downwards lets a[d] read the previous match's a[d - 1].
std::vector<std::uint16_t> couverturesInitiales(const EspaceBase& e, const TBits& marques, int rayon)
{
    const std::int32_t n = e.nbBase;
    std::vector<std::vector<std::uint16_t>> a(std::size_t(rayon) + 1);
    a[0].resize(std::size_t(n));
    for (std::int32_t i = 0; i < n; ++i)
        a[0][std::size_t(i)] = marques[i];
    for (int d = 1; d <= rayon; ++d)
        a[std::size_t(d)].assign(std::size_t(n), 0);

    for (int k = 0; k < e.nbActifs; ++k) {
        const std::int32_t s = e.pas[k];
        const int g = e.genre[k];
        const std::int32_t bloc = s * g;
        for (std::int32_t debut = 0; debut < n; debut += bloc) {
            for (int d = std::min(rayon, k + 1); d >= 1; --d) {
                const std::uint16_t* prec = a[std::size_t(d - 1)].data() + debut;
                std::uint16_t* cour = a[std::size_t(d)].data() + debut;
                if (g == 2) {
                    for (std::int32_t i = 0; i < s; ++i) {
                        cour[i] = std::uint16_t(cour[i] + prec[i + s]);
                        cour[i + s] = std::uint16_t(cour[i + s] + prec[i]);
                    }
                } else {
                    for (std::int32_t i = 0; i < s; ++i) {
                        const int p0 = prec[i], p1 = prec[i + s], p2 = prec[i + 2 * s];
                        cour[i] = std::uint16_t(cour[i] + p1 + p2);
                        cour[i + s] = std::uint16_t(cour[i + s] + p0 + p2);
                        cour[i + 2 * s] = std::uint16_t(cour[i + 2 * s] + p0 + p1);
                    }
                }
            }
        }
    }
    for (int d = 1; d <= rayon; ++d) {
        auto& total = a[0];
        const auto& ad = a[std::size_t(d)];
        for (std::int32_t i = 0; i < n; ++i)
            total[std::size_t(i)] = std::uint16_t(total[std::size_t(i)] + ad[std::size_t(i)]);
        a[std::size_t(d)] = {};
    }
    return std::move(a[0]);
}

// Leftmost index holding the greatest count. Counts only decrease, so while
// the greatest count stays M, every index left of the last one found holds
// less than M for good and the search resumes where it stopped.
class Sommet {
public:
    explicit Sommet(const std::vector<std::uint16_t>& comptes) : m_c(comptes) {}

    // -1 when every count is 0.
    std::int32_t suivant()
    {
        if (m_niveau > 0) {
            const std::int32_t x = chercher(m_debut, m_niveau);
            if (x >= 0)
                return m_debut = x;
        }
        std::uint16_t plusGrand = 0;
        for (auto v : m_c)
            plusGrand = std::max(plusGrand, v);
        m_niveau = plusGrand;
        if (m_niveau == 0)
            return -1;
        return m_debut = chercher(0, m_niveau);
    }
    std::uint16_t niveau() const { return m_niveau; }

private:
    std::int32_t chercher(std::size_t debut, std::uint16_t v) const
    {
        const std::size_t n = m_c.size();
        const std::uint16_t* c = m_c.data();
        std::size_t i = debut;
        // Blocks of 32 without a branch per item, so that the compiler can
        // vectorise the test.
        for (; i + 32 <= n; i += 32) {
            int trouve = 0;
            for (int k = 0; k < 32; ++k)
                trouve |= c[i + std::size_t(k)] == v;
            if (trouve)
                break;
        }
        for (; i < n; ++i)
            if (c[i] == v)
                return std::int32_t(i);
        return -1;
    }

    const std::vector<std::uint16_t>& m_c;
    std::uint16_t m_niveau = 0;
    std::size_t m_debut = 0;
};

} // namespace

bool reduire(const std::array<std::uint8_t, NbMatchs>& masques, const TIntegerList& base, TBits& retenus,
             int nbRetenus, int garantie, TIntegerList& jeu, Progression& p)
{
    if (garantie < 10 || garantie > NbMatchs)
        throw std::invalid_argument("Garantie " + std::to_string(garantie) + " impossible : elle doit aller de 10 à 13");
    const EspaceBase e(masques);
    if (e.nbBase == 0 || base.Count() != e.nbBase || retenus.size() != e.nbBase)
        throw std::invalid_argument("Les bulletins de base ne correspondent pas au pronostic");
    std::int64_t marques = 0;
    for (auto mot : retenus.mots())
        marques += std::popcount(mot);
    if (marques != nbRetenus)
        throw std::invalid_argument("Le nombre de bulletins retenus ne correspond pas à leurs marques");

    const int rayon = NbMatchs - garantie;
    const int pas = nbRetenus / 100 + 1;
    std::int32_t couverts = 0;

    // Exact covers of every index, kept up to date: when a ticket gets
    // covered, every index whose ball holds it loses one (the ball relation is
    // symmetric, so those are the indices of the ticket's own ball).
    std::vector<std::uint16_t> comptes = couverturesInitiales(e, retenus, rayon);
    Sommet sommet(comptes);
    Boule bouleChoix(e, rayon);
    Boule bouleCouvert(e, rayon);

    for (;;) {
        const std::int32_t c = sommet.suivant();
        if (c < 0)
            break;
        bool annule = false;
        bouleChoix.visiter(c, [&](std::int32_t x) {
            if (annule || !retenus[x])
                return;
            retenus.clear(x);
            bouleCouvert.visiter(x, [&](std::int32_t y) { --comptes[std::size_t(y)]; });
            ++couverts;
            if (couverts % pas == 0) {
                if (p.annulation()) {
                    annule = true;
                    return;
                }
                p.position(couverts);
            }
        });
        if (annule)
            return false;
        jeu.Add(base[c]);
    }
    return true;
}

} // namespace zintara

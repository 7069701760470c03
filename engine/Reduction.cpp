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
    Boule(const EspaceBase& e, int rayon) : m_e(e), m_rayon(rayon)
    {
        // The walk runs once per covered ticket: digits come from a multiply
        // and a shift instead of two divisions per match. With indices below
        // 2^21 and strides at most 3^12, (a * inverse) >> 42 is exactly a / stride.
        for (int k = 0; k < e.nbActifs; ++k) {
            m_inverse[k] = (std::uint64_t(1) << 42) / std::uint64_t(e.pas[k]) + 1;
            const int premier = m_nb;
            for (int d = 0; d < e.genre[k]; ++d)
                for (int v = 0, i = 0; v < e.genre[k]; ++v)
                    if (v != d)
                        m_autres[k][d][i++] = (v - d) * e.pas[k];
            m_nb += e.genre[k] - 1;
            for (int i = premier; i < m_nb; ++i)
                m_suite[i] = m_nb;
        }
    }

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
        std::uint64_t quotientPrecedent = 0;
        int n = 0;
        for (int k = 0; k < m_e.nbActifs; ++k) {
            const std::uint64_t quotient = (std::uint64_t(a) * m_inverse[k]) >> 42;
            const int d = int(quotient - quotientPrecedent * std::uint64_t(m_e.genre[k]));
            quotientPrecedent = quotient;
            m_decalage[n++] = m_autres[k][d][0];
            if (m_e.genre[k] == 3)
                m_decalage[n++] = m_autres[k][d][1];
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
    std::uint64_t m_inverse[NbMatchs] = {};
    std::int32_t m_autres[NbMatchs][3][2] = {};
    std::int32_t m_decalage[2 * NbMatchs] = {};
    int m_suite[2 * NbMatchs] = {};
};

// Cover of every base index at once. a[d][x] = number of marked indices that
// differ from x on at most d of the matches handled so far and agree with it
// on the others; handling one more match adds, for every x, a[d - 1] of the
// indices that differ from x on that match alone (d taken downwards, so a[d - 1]
// is still the previous match's). After every active match a[rayon] is the
// cover. The matches with small strides are handled block by block while a
// block of every array stays in cache; the buffers are kept for the next call.
class ComptesBoules {
public:
    ComptesBoules(const EspaceBase& e, int rayon) : m_e(e), m_rayon(rayon), m_a(std::size_t(rayon) + 1) {}

    void calculer(const TBits& marques, std::vector<std::uint16_t>& total)
    {
        const std::size_t n = std::size_t(m_e.nbBase);
        auto& a0 = m_a[0];
        a0.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            a0[i] = marques[int(i)];
        for (int d = 1; d <= m_rayon; ++d)
            m_a[std::size_t(d)] = a0;

        // Strides shrink with k: the last matches span small contiguous blocks.
        constexpr std::size_t blocCache = 8192;
        int kInterne = m_e.nbActifs;
        while (kInterne > 0 && std::size_t(m_e.pas[kInterne - 1]) * std::size_t(m_e.genre[kInterne - 1]) <= blocCache)
            --kInterne;
        for (int k = 0; k < kInterne; ++k)
            appliquer(k, 0, n);
        if (kInterne < m_e.nbActifs) {
            const std::size_t bloc = std::size_t(m_e.pas[kInterne]) * std::size_t(m_e.genre[kInterne]);
            for (std::size_t debut = 0; debut < n; debut += bloc)
                for (int k = kInterne; k < m_e.nbActifs; ++k)
                    appliquer(k, debut, debut + bloc);
        }
        std::swap(total, m_a[std::size_t(m_rayon)]);
    }

private:
    // One match over the indices [debut, fin), a whole number of its blocks.
    void appliquer(int k, std::size_t debut, std::size_t fin)
    {
        const std::size_t s = std::size_t(m_e.pas[k]);
        const int g = m_e.genre[k];
        for (int d = m_rayon; d >= 1; --d) {
            const std::uint16_t* prec = m_a[std::size_t(d - 1)].data();
            std::uint16_t* cour = m_a[std::size_t(d)].data();
            if (g == 2) {
                for (std::size_t b = debut; b < fin; b += 2 * s)
                    ajouterDouble(cour + b, cour + b + s, prec + b, prec + b + s, s);
            } else if (s == 1) {
                for (std::size_t i = debut; i < fin; i += 3) {
                    const int p0 = prec[i], p1 = prec[i + 1], p2 = prec[i + 2];
                    cour[i] = std::uint16_t(cour[i] + p1 + p2);
                    cour[i + 1] = std::uint16_t(cour[i + 1] + p0 + p2);
                    cour[i + 2] = std::uint16_t(cour[i + 2] + p0 + p1);
                }
            } else {
                for (std::size_t b = debut; b < fin; b += 3 * s)
                    ajouterTriple(cour + b, cour + b + s, cour + b + 2 * s, prec + b, prec + b + s, prec + b + 2 * s, s);
            }
        }
    }

    // The rows of one block never overlap: restrict lets the loops vectorise.
    static void ajouterDouble(std::uint16_t* __restrict c0, std::uint16_t* __restrict c1,
                              const std::uint16_t* __restrict p0, const std::uint16_t* __restrict p1, std::size_t s)
    {
        for (std::size_t i = 0; i < s; ++i) {
            c0[i] = std::uint16_t(c0[i] + p1[i]);
            c1[i] = std::uint16_t(c1[i] + p0[i]);
        }
    }
    static void ajouterTriple(std::uint16_t* __restrict c0, std::uint16_t* __restrict c1, std::uint16_t* __restrict c2,
                              const std::uint16_t* __restrict p0, const std::uint16_t* __restrict p1,
                              const std::uint16_t* __restrict p2, std::size_t s)
    {
        for (std::size_t i = 0; i < s; ++i) {
            c0[i] = std::uint16_t(c0[i] + p1[i] + p2[i]);
            c1[i] = std::uint16_t(c1[i] + p0[i] + p2[i]);
            c2[i] = std::uint16_t(c2[i] + p0[i] + p1[i]);
        }
    }

    const EspaceBase& m_e;
    int m_rayon;
    std::vector<std::vector<std::uint16_t>> m_a;
};

// Maxima over a segment tree, for the leftmost index holding the greatest value.
class ArbreMax {
public:
    void reconstruire(const std::vector<std::uint16_t>& valeurs)
    {
        m_feuilles = std::bit_ceil(std::max<std::size_t>(valeurs.size(), 1));
        m_t.assign(2 * m_feuilles, 0);
        std::copy(valeurs.begin(), valeurs.end(), m_t.begin() + std::ptrdiff_t(m_feuilles));
        for (std::size_t i = m_feuilles - 1; i >= 1; --i)
            m_t[i] = std::max(m_t[2 * i], m_t[2 * i + 1]);
    }
    std::uint16_t maximum() const { return m_t[1]; }
    std::int32_t premierMaximum() const
    {
        std::size_t i = 1;
        while (i < m_feuilles) {
            i *= 2;
            if (m_t[i] != m_t[i / 2])
                ++i;
        }
        return std::int32_t(i - m_feuilles);
    }
    void fixer(std::int32_t pos, std::uint16_t v)
    {
        std::size_t i = std::size_t(pos) + m_feuilles;
        m_t[i] = v;
        for (i /= 2; i >= 1; i /= 2) {
            const std::uint16_t m = std::max(m_t[2 * i], m_t[2 * i + 1]);
            if (m_t[i] == m)
                break;
            m_t[i] = m;
        }
    }

private:
    std::size_t m_feuilles = 1;
    std::vector<std::uint16_t> m_t;
};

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

namespace {

// One reduction under way: the kept tickets not yet covered, the progress
// points with their cancel checks, and the tickets played so far.
class Couverture {
public:
    Couverture(TBits& retenus, int nbRetenus, Progression& p, const TIntegerList& base, TIntegerList& jeu)
        : m_retenus(retenus), m_restants(nbRetenus), m_pas(nbRetenus / 100 + 1), m_p(p), m_base(base), m_jeu(jeu)
    {
    }

    bool reste() const { return m_restants > 0; }
    const TBits& retenus() const { return m_retenus; }

    // Clears the kept bits of the ball of `c`, with the progress points;
    // `couvert` is told of each ticket newly covered. Then plays `c`. False,
    // with `c` not played, when the run was cancelled at a progress point.
    template <class F>
    bool jouer(Boule& boule, std::int32_t c, F&& couvert)
    {
        bool annule = false;
        boule.visiter(c, [&](std::int32_t x) {
            if (annule || !m_retenus[x])
                return;
            m_retenus.clear(x);
            couvert(x);
            --m_restants;
            ++m_couverts;
            if (m_couverts % m_pas == 0) {
                if (m_p.annulation()) {
                    annule = true;
                    return;
                }
                m_p.position(m_couverts);
            }
        });
        if (annule)
            return false;
        m_jeu.Add(m_base[c]);
        return true;
    }

private:
    TBits& m_retenus;
    std::int32_t m_restants;
    std::int32_t m_couverts = 0;
    int m_pas;
    Progression& m_p;
    const TIntegerList& m_base;
    TIntegerList& m_jeu;
};

// Exact covers kept up to date: when a ticket gets covered, every index whose
// ball holds it loses one (the ball relation is symmetric, so those are the
// indices of the ticket's own ball).
bool reduireExacte(const EspaceBase& e, int rayon, std::vector<std::uint16_t>& comptes, Couverture& couverture)
{
    Sommet sommet(comptes);
    Boule bouleChoix(e, rayon);
    Boule bouleCouvert(e, rayon);
    while (couverture.reste()) {
        const std::int32_t c = sommet.suivant();
        if (c < 0) // a kept ticket always lies in its own ball
            throw std::logic_error("Réduction : bulletin retenu impossible à couvrir");
        if (!couverture.jouer(bouleChoix, c, [&](std::int32_t x) {
                bouleCouvert.visiter(x, [&](std::int32_t y) { --comptes[std::size_t(y)]; });
            }))
            return false;
    }
    return true;
}

// Lazy: the tree holds an upper bound of every index's cover (covers only
// shrink). The leftmost index with the greatest bound M is checked: if its
// true cover is M it is the exact greedy choice (no index has more, and every
// lower index has a bound, hence a cover, below M); otherwise its bound drops
// to its true cover and the search goes on. Once the checks have cost a tenth
// of a full computation, all bounds are made exact again at once: without
// that, the many indices whose cover drops a little at every choice would
// each be checked again and again.
bool reduireParesseuse(const EspaceBase& e, int rayon, ComptesBoules& calcul, std::vector<std::uint16_t>& comptes,
                       Couverture& couverture)
{
    ArbreMax arbre;
    arbre.reconstruire(comptes);
    Boule bouleChoix(e, rayon);
    const double coutComplet = 0.1 * double(e.nbBase) * double(e.nbActifs) * double(rayon + 1);
    const double coutVerification = double(e.tailleBoule(rayon));
    double travail = 0;
    const TBits& retenus = couverture.retenus();
    while (couverture.reste()) {
        if (travail > coutComplet) {
            calcul.calculer(retenus, comptes);
            arbre.reconstruire(comptes);
            travail = 0;
        }
        const std::uint16_t borne = arbre.maximum();
        if (borne == 0)
            throw std::logic_error("Réduction : bulletin retenu impossible à couvrir");
        const std::int32_t c = arbre.premierMaximum();
        int vraie = 0;
        bouleChoix.visiter(c, [&](std::int32_t x) { vraie += int(retenus[x]); });
        travail += coutVerification;
        if (vraie != borne) {
            arbre.fixer(c, std::uint16_t(vraie));
            continue;
        }
        if (!couverture.jouer(bouleChoix, c, [](std::int32_t) {}))
            return false;
        arbre.fixer(c, 0);
    }
    return true;
}

} // namespace

std::vector<std::uint16_t> couvertures(const std::array<std::uint8_t, NbMatchs>& masques, const TBits& marques,
                                       int garantie)
{
    if (garantie < 10 || garantie > NbMatchs)
        throw std::invalid_argument("Garantie " + std::to_string(garantie) + " impossible : elle doit aller de 10 à 13");
    const EspaceBase e(masques);
    if (e.nbBase == 0 || marques.size() != e.nbBase)
        throw std::invalid_argument("Les bulletins de base ne correspondent pas au pronostic");
    std::vector<std::uint16_t> comptes;
    ComptesBoules(e, NbMatchs - garantie).calculer(marques, comptes);
    return comptes;
}

bool reduire(const std::array<std::uint8_t, NbMatchs>& masques, const TIntegerList& base, TBits& retenus,
             int nbRetenus, int garantie, TIntegerList& jeu, Progression& p)
{
    return reduire(masques, base, retenus, nbRetenus, garantie, jeu, p, MethodeReduction::Auto);
}

bool reduire(const std::array<std::uint8_t, NbMatchs>& masques, const TIntegerList& base, TBits& retenus,
             int nbRetenus, int garantie, TIntegerList& jeu, Progression& p, MethodeReduction methode)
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
    ComptesBoules calcul(e, rayon);
    std::vector<std::uint16_t> comptes;
    calcul.calculer(retenus, comptes);
    Couverture couverture(retenus, nbRetenus, p, base, jeu);

    // Two ways to the same choices. Keeping every cover exact costs one walk
    // of a ball per kept ticket: cheapest for small balls or few tickets,
    // while large ones go faster with the lazy checks (measured on 8 and 13
    // triples, every ticket kept).
    const std::int64_t coutExact = std::int64_t(nbRetenus) * e.tailleBoule(rayon);
    if (methode == MethodeReduction::Exacte ||
        (methode == MethodeReduction::Auto && (rayon <= 1 || coutExact <= (std::int64_t(1) << 22))))
        return reduireExacte(e, rayon, comptes, couverture);
    return reduireParesseuse(e, rayon, calcul, comptes, couverture);
}

} // namespace zintara

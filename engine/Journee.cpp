#include "Journee.h"

#include "IssuesRegroupees.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zintara {

namespace {

// Only 0..3 wrong answers on the whole ticket can still win; 4 stands for
// "4 or more".
constexpr std::uint8_t Hors = 4;

std::size_t puissance3(int n)
{
    std::size_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 3;
    return p;
}

void verifierCodes(const CodesResultats& resultats)
{
    for (int m = 0; m < NbMatchs; ++m) {
        const int r = resultats[std::size_t(m)];
        if (r < 0 || r > ResultatAJouer)
            throw std::invalid_argument("Résultat " + std::to_string(r) + " inconnu pour le match " +
                                        std::to_string(m + 1) + " (0 à 4 attendu)");
    }
}

// The open matches in order, and each one's outcome probabilities scaled to
// sum to 1.
struct Ouverts {
    std::vector<int> matchs;
    std::vector<std::array<double, NbSignes>> probabilites;
};

Ouverts ouverts(const CodesResultats& resultats, const ProbabilitesSignes& probabilites)
{
    Ouverts o;
    for (int m = 0; m < NbMatchs; ++m) {
        if (resultats[std::size_t(m)] != ResultatAJouer)
            continue;
        std::array<double, NbSignes> p = probabilites[std::size_t(m)];
        double total = 0;
        for (double v : p) {
            if (!std::isfinite(v) || v < 0)
                throw std::invalid_argument("Probabilités impossibles pour le match " + std::to_string(m + 1) +
                                            " : chaque signe doit avoir un poids positif ou nul");
            total += v;
        }
        if (!(total > 0) || !std::isfinite(total))
            throw std::invalid_argument("Probabilités impossibles pour le match " + std::to_string(m + 1) +
                                        " : aucun signe n'a de chance");
        for (double& v : p)
            v /= total;
        o.matchs.push_back(m);
        o.probabilites.push_back(p);
    }
    return o;
}

// Wrong answers of a ticket on the known matches ("G" is always right).
int fautesConnues(CodeBulletin code, const CodesResultats& resultats)
{
    int fautes = 0;
    for (int m = 0; m < NbMatchs; ++m) {
        const int r = resultats[std::size_t(m)];
        if (r <= 2 && signeDe(code, m) != r)
            ++fautes;
    }
    return fautes;
}

std::size_t cellule(CodeBulletin code, const std::vector<int>& matchs)
{
    std::size_t c = 0;
    for (std::size_t i = matchs.size(); i-- > 0;)
        c = 3 * c + std::size_t(signeDe(code, matchs[i]));
    return c;
}

// fautes[x]: fewest wrong answers of any ticket if the open matches end as
// cell x (open match i's outcome is digit i in base 3), capped at Hors. Each
// pass lets a ticket one coordinate away count with one more wrong answer;
// after every coordinate, each cell has seen every ticket at its distance.
bool propager(std::vector<std::uint8_t>& fautes, int nbOuverts, Progression& progression)
{
    std::size_t pas = 1;
    for (int i = 0; i < nbOuverts; ++i, pas *= 3) {
        if (progression.annulation())
            return false;
        const std::size_t bloc = 3 * pas;
        for (std::size_t debut = 0; debut < fautes.size(); debut += bloc) {
            std::uint8_t* a = fautes.data() + debut;
            std::uint8_t* b = a + pas;
            std::uint8_t* c = b + pas;
            for (std::size_t x = 0; x < pas; ++x) {
                const std::uint8_t va = a[x], vb = b[x], vc = c[x];
                a[x] = std::min<std::uint8_t>(va, std::uint8_t(1 + std::min(vb, vc)));
                b[x] = std::min<std::uint8_t>(vb, std::uint8_t(1 + std::min(va, vc)));
                c[x] = std::min<std::uint8_t>(vc, std::uint8_t(1 + std::min(va, vb)));
            }
        }
        progression.position(i + 2);
    }
    return true;
}

// Probability of every cell: the product of its open matches' outcomes,
// built so that the last open match varies slowest, as in `cellule`.
std::vector<double> probabilitesCellules(const Ouverts& o)
{
    std::vector<double> p(puissance3(int(o.matchs.size())), 0.0);
    p[0] = 1.0;
    std::size_t taille = 1;
    for (const auto& q : o.probabilites) {
        for (int s = 2; s >= 0; --s)
            for (std::size_t x = 0; x < taille; ++x)
                p[std::size_t(s) * taille + x] = p[x] * q[std::size_t(s)];
        taille *= 3;
    }
    return p;
}

Motif motifDe(std::size_t x, std::size_t nbOuverts)
{
    Motif m(nbOuverts);
    for (auto& s : m) {
        s = std::int8_t(x % 3);
        x /= 3;
    }
    return m;
}

Issue issueDe(const Motif& motif, const std::vector<int>& matchs)
{
    Issue issue;
    for (std::size_t i = 0; i < motif.size(); ++i)
        if (motif[i] != Indifferent)
            issue.push_back({matchs[i], motif[i]});
    return issue;
}

void compterPossibles(const TIntegerList& grilles, const CodesResultats& resultats, int nbOuverts, EtatJournee& e)
{
    int moinsDeFautes = NbMatchs + 1;
    for (int i = 0; i < grilles.Count(); ++i) {
        const int fautes = fautesConnues(grilles[i], resultats);
        moinsDeFautes = std::min(moinsDeFautes, fautes);
        const int maxi = NbMatchs - fautes, mini = maxi - nbOuverts;
        for (int k = 0; k < 4; ++k)
            if (mini <= 10 + k && 10 + k <= maxi)
                ++e.possibles[std::size_t(k)];
    }
    e.meilleurPossible = grilles.Count() == 0 ? 0 : NbMatchs - moinsDeFautes;
}

// Beyond this many outcomes they are not grouped: far too many to read.
constexpr std::int64_t MaxIssuesRegroupees = 4096;

void retenirIssues(const std::vector<std::uint8_t>& fautes, const std::vector<int>& matchs, int maxIssues,
                   EtatJournee& e)
{
    if (matchs.empty())
        return;
    for (std::uint8_t vise : {std::uint8_t(0), std::uint8_t(1)}) {
        const auto n = std::count(fautes.begin(), fautes.end(), vise);
        if (n == 0)
            continue;
        e.rangVise = NbMatchs - vise;
        e.nbIssues = n;
        if (n > MaxIssuesRegroupees)
            return;
        std::vector<Motif> issues;
        for (std::size_t x = 0; x < fautes.size(); ++x)
            if (fautes[x] == vise)
                issues.push_back(motifDe(x, matchs.size()));
        for (const Motif& g : regrouperIssues(issues, std::size_t(std::max(maxIssues, 0))))
            e.issues.push_back(issueDe(g, matchs));
        return;
    }
}

} // namespace

ProbabilitesSignes probabilitesEgales()
{
    ProbabilitesSignes p;
    for (auto& m : p)
        m.fill(1.0 / 3.0);
    return p;
}

std::optional<EtatJournee> suivreJournee(const TIntegerList& grilles, const CodesResultats& resultats,
                                         const ProbabilitesSignes& probabilites, Progression& progression,
                                         int maxIssues)
{
    verifierCodes(resultats);
    const Ouverts o = ouverts(resultats, probabilites);
    const int u = int(o.matchs.size());
    progression.maximum(u + 2);
    progression.position(0);

    EtatJournee e;
    e.nbAJouer = u;
    compterPossibles(grilles, resultats, u, e);

    std::vector<std::uint8_t> fautes(puissance3(u), Hors);
    for (int i = 0; i < grilles.Count(); ++i) {
        if ((i & 0xffff) == 0 && progression.annulation())
            return std::nullopt;
        const int f = fautesConnues(grilles[i], resultats);
        if (f >= Hors)
            continue;
        std::uint8_t& c = fautes[cellule(grilles[i], o.matchs)];
        c = std::min(c, std::uint8_t(f));
    }
    progression.position(1);
    if (!propager(fautes, u, progression))
        return std::nullopt;

    const std::vector<double> p = probabilitesCellules(o);
    std::array<double, Hors + 1> parFautes{};
    for (std::size_t x = 0; x < fautes.size(); ++x)
        parFautes[fautes[x]] += p[x];
    for (int k = 0; k < 4; ++k)
        e.probabilites[std::size_t(k)] = parFautes[std::size_t(3 - k)];
    e.probabiliteGagner = e.probabilites[0] + e.probabilites[1] + e.probabilites[2] + e.probabilites[3];

    retenirIssues(fautes, o.matchs, maxIssues, e);
    progression.position(u + 2);
    return e;
}

std::string texteIssues(const EtatJournee& etat)
{
    if (etat.rangVise == 0 || etat.issues.empty())
        return {};
    static const char* const signes[] = {"1", "N", "2"};
    // One group with no match in it: every outcome gives the rank.
    if (etat.issues.size() == 1 && etat.issues[0].empty())
        return std::to_string(etat.rangVise) + " quelle que soit l'issue";
    std::string texte = std::to_string(etat.rangVise) + " si : ";
    for (std::size_t i = 0; i < etat.issues.size(); ++i) {
        if (i > 0)
            texte += " ou ";
        const Issue& issue = etat.issues[i];
        for (std::size_t j = 0; j < issue.size(); ++j) {
            if (j > 0)
                texte += ", ";
            texte += std::to_string(issue[j].match + 1) + " → " + signes[issue[j].signe];
        }
    }
    return texte;
}

CodesResultats lireLigneResultats(const std::string& ligne)
{
    static const std::string codes = "1N2G?";
    CodesResultats r{};
    int n = 0;
    for (char c : ligne) {
        if (c == ' ')
            continue;
        const char haut = c == 'n' ? 'N' : c == 'g' ? 'G' : c;
        const auto code = codes.find(haut);
        if (static_cast<unsigned char>(c) >= 0x80)
            throw std::invalid_argument("Résultats « " + ligne +
                                        " » illisibles : seuls 1, N, 2, G, ? et des espaces sont attendus");
        if (code == std::string::npos)
            throw std::invalid_argument("Résultats « " + ligne + " » illisibles : « " + std::string(1, c) +
                                        " » n'est pas un résultat (1, N, 2, G ou ? attendu)");
        if (n == NbMatchs)
            throw std::invalid_argument("Résultats « " + ligne + " » illisibles : plus de 13 résultats");
        r[std::size_t(n++)] = int(code);
    }
    if (n != NbMatchs)
        throw std::invalid_argument("Résultats « " + ligne + " » illisibles : " + std::to_string(n) +
                                    " résultats au lieu de 13");
    return r;
}

std::string texteLigneResultats(const CodesResultats& resultats)
{
    verifierCodes(resultats);
    std::string texte;
    for (int r : resultats)
        texte += "1N2G?"[r];
    return texte;
}

} // namespace zintara

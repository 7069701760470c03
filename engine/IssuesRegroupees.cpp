#include "IssuesRegroupees.h"

#include <algorithm>
#include <set>

namespace zintara {

namespace {

// Two bits per open match: the sign in `signes`, 3 in `fixes` unless
// Indifferent. A group covers an outcome when they agree on its fixed bits.
struct Code {
    std::uint32_t signes = 0;
    std::uint32_t fixes = 0;
};

Code codeDe(const Motif& m)
{
    Code c;
    for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i] != Indifferent) {
            c.signes |= std::uint32_t(m[i]) << (2 * i);
            c.fixes |= 3u << (2 * i);
        }
    return c;
}

bool couvre(const Code& groupe, const Code& issue)
{
    return ((groupe.signes ^ issue.signes) & groupe.fixes) == 0;
}

// Every group that no wider group contains: three groups equal but for one
// match, where they take its three signs, make one group a notch wider.
std::set<Motif> groupesLesPlusLarges(const std::vector<Motif>& issues)
{
    std::set<Motif> larges;
    std::set<Motif> courants(issues.begin(), issues.end());
    while (!courants.empty()) {
        std::set<Motif> suivants;
        for (const Motif& m : courants) {
            bool elargi = false;
            for (std::size_t i = 0; i < m.size(); ++i) {
                if (m[i] == Indifferent)
                    continue;
                Motif autre = m;
                bool freres = true;
                for (std::int8_t s = 0; s < 3 && freres; ++s) {
                    autre[i] = s;
                    freres = courants.count(autre) > 0;
                }
                if (freres) {
                    autre[i] = Indifferent;
                    suivants.insert(autre);
                    elargi = true;
                }
            }
            if (!elargi)
                larges.insert(m);
        }
        courants = std::move(suivants);
    }
    return larges;
}

bool avant(const Motif& a, const Motif& b)
{
    // Indifferent sorts after the signs.
    auto rang = [](std::int8_t s) { return s == Indifferent ? 3 : int(s); };
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](std::int8_t x, std::int8_t y) { return rang(x) < rang(y); });
}

} // namespace

std::vector<Motif> regrouperIssues(const std::vector<Motif>& issues, std::size_t maxGroupes)
{
    const std::set<Motif> larges = groupesLesPlusLarges(issues);
    const std::vector<Motif> candidats(larges.begin(), larges.end());
    std::vector<Code> codesCandidats, codesIssues;
    for (const Motif& m : candidats)
        codesCandidats.push_back(codeDe(m));
    for (const Motif& m : issues)
        codesIssues.push_back(codeDe(m));

    std::vector<bool> couverte(issues.size(), false);
    std::size_t reste = issues.size();
    std::vector<std::size_t> choisis;
    // Each time the group that covers the most outcomes still uncovered.
    while (reste > 0) {
        if (choisis.size() == maxGroupes)
            return {};
        std::size_t meilleur = 0, gain = 0;
        for (std::size_t c = 0; c < candidats.size(); ++c) {
            std::size_t n = 0;
            for (std::size_t i = 0; i < issues.size(); ++i)
                n += !couverte[i] && couvre(codesCandidats[c], codesIssues[i]);
            if (n > gain) {
                gain = n;
                meilleur = c;
            }
        }
        for (std::size_t i = 0; i < issues.size(); ++i)
            if (!couverte[i] && couvre(codesCandidats[meilleur], codesIssues[i])) {
                couverte[i] = true;
                --reste;
            }
        choisis.push_back(meilleur);
    }
    // A group picked early may have been covered since by later ones.
    for (std::size_t c = choisis.size(); c-- > 0;) {
        const bool inutile = std::all_of(codesIssues.begin(), codesIssues.end(), [&](const Code& i) {
            if (!couvre(codesCandidats[choisis[c]], i))
                return true;
            for (std::size_t d = 0; d < choisis.size(); ++d)
                if (d != c && couvre(codesCandidats[choisis[d]], i))
                    return true;
            return false;
        });
        if (inutile)
            choisis.erase(choisis.begin() + std::ptrdiff_t(c));
    }
    std::vector<Motif> groupes;
    for (std::size_t c : choisis)
        groupes.push_back(candidats[c]);
    std::sort(groupes.begin(), groupes.end(), avant);
    return groupes;
}

} // namespace zintara

#include "Filtre.h"

namespace zintara {

namespace {
// Outcome index from the two code bits of a match (bit 2j = "2", bit 2j+1 = "N").
constexpr int signeDesBits[4] = {0, 2, 1, 2};
} // namespace

Mesures mesurer(CodeBulletin code, const TPronostics& pronostics)
{
    Mesures m{};
    int o[NbMatchs];
    int cl[NbMatchs]; // 0 = no class, 1..3
    for (int j = 0; j < NbMatchs; ++j) {
        o[j] = signeDesBits[(code >> (2 * j)) & 3];
        cl[j] = pronostics[3 * j + o[j]] & 3;
        ++m.signes[o[j]];
        m.totalSignes += o[j];
        if (cl[j])
            ++m.classes[cl[j] - 1];
    }
    int serieS[3] = {1, 1, 1};
    int serieC[4] = {1, 1, 1, 1};
    int courS = 1;
    int courC = 1;
    for (int j = 1; j < NbMatchs; ++j) {
        if (o[j] != o[j - 1]) {
            ++m.ruptures;
            courS = 1;
        } else if (++courS > serieS[o[j]]) {
            serieS[o[j]] = courS;
        }
        if (cl[j] != cl[j - 1] || cl[j] == 0)
            courC = 1;
        else if (++courC > serieC[cl[j]])
            serieC[cl[j]] = courC;
    }
    for (int i = 0; i < 6; ++i)
        m.symetries += o[i] == o[NbMatchs - 1 - i];
    for (int s = 0; s < 3; ++s) {
        m.serieSignes[s] = serieS[s];
        m.serieClasses[s] = serieC[s + 1];
    }
    return m;
}

bool passeConditions(const Mesures& m, const TConditions& c)
{
    const auto dans = [&](int v, int k) { return v >= c[k] && v <= c[k + 1]; };
    for (int s = 0; s < 3; ++s)
        if (!dans(m.signes[s], 2 * s))
            return false;
    for (int k = 0; k < 3; ++k)
        if (!dans(m.classes[k], 6 + 2 * k))
            return false;
    if (!dans(m.ruptures, 12) || !dans(m.symetries, 14) || !dans(m.totalSignes, 16))
        return false;
    for (int s = 0; s < 3; ++s)
        if (m.serieSignes[s] > c[18 + s])
            return false;
    for (int k = 0; k < 3; ++k)
        if (m.serieClasses[k] > c[21 + k])
            return false;
    return true;
}

int filtrer(const TIntegerList& base, const TPronostics& pronostics, const TConditions& c, TBits& retenus,
            Progression& p)
{
    const int n = base.Count();
    retenus.setSize(0);
    retenus.setSize(n);
    const int pas = n / 100 + 1;
    int nbRetenus = 0;
    const auto& codes = base.items();
    for (int i = 0; i < n; ++i) {
        if (passeConditions(mesurer(codes[std::size_t(i)], pronostics), c)) {
            retenus.set(i);
            ++nbRetenus;
        }
        if (p.annulation())
            return nbRetenus;
        if ((i + 1) % pas == 0)
            p.position(i + 1);
    }
    return nbRetenus;
}

} // namespace zintara

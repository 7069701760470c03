#include "Pronostics.h"

#include <cstdio>

namespace zintara {

std::uint8_t masqueSignes(const TPronostics& p, int match)
{
    std::uint8_t m = 0;
    for (int o = 0; o < NbSignes; ++o)
        if (p[3 * match + o] != csExclu)
            m |= std::uint8_t(1 << o);
    return m;
}

std::array<std::uint8_t, NbMatchs> masques(const TPronostics& p)
{
    std::array<std::uint8_t, NbMatchs> m{};
    for (int j = 0; j < NbMatchs; ++j)
        m[j] = masqueSignes(p, j);
    return m;
}

int genreMasque(std::uint8_t masque)
{
    static constexpr int genres[8] = {0, 1, 1, 2, 1, 2, 2, 3};
    return genres[masque & 7];
}

const char* chaineSignes(std::uint8_t masque)
{
    static constexpr const char* chaines[8] = {"", "1", "N", "1N", "2", "12", "N2", "1N2"};
    return chaines[masque & 7];
}

std::string texteBulletin(CodeBulletin code)
{
    std::string s(NbMatchs, '1');
    for (int j = 0; j < NbMatchs; ++j)
        s[j] = "1N2"[signeDe(code, j)];
    return s;
}

ResumePronostics resumer(const TPronostics& p)
{
    ResumePronostics r;
    for (int j = 0; j < NbMatchs; ++j) {
        const std::uint8_t m = masqueSignes(p, j);
        switch (genreMasque(m)) {
        case 1: ++r.NbSimples; break;
        case 2: ++r.NbDoubles; break;
        case 3: ++r.NbTriples; break;
        default: break;
        }
        for (int s = 0; s < NbSignes; ++s) {
            if (m == (1 << s))
                ++r.signes[s].min;
            if (m & (1 << s))
                ++r.signes[s].max;
        }
        for (int c = 0; c < 3; ++c) {
            int deClasse = 0;
            for (int o = 0; o < NbSignes; ++o)
                if (p[3 * j + o] == c + 1)
                    ++deClasse;
            if (deClasse > 0)
                ++r.classes[c].max;
            if (m != 0 && deClasse == genreMasque(m))
                ++r.classes[c].min;
        }
    }
    if (r.complet()) {
        std::int32_t n = 1;
        for (int i = 0; i < r.NbDoubles; ++i)
            n *= 2;
        for (int i = 0; i < r.NbTriples; ++i)
            n *= 3;
        r.NbBulletins = n;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2dT%.2dD", r.NbTriples, r.NbDoubles);
        r.prefixeCle = buf;
    }
    return r;
}

std::string textePlage(const Plage& plage)
{
    if (plage.min == plage.max)
        return std::to_string(plage.min);
    return "Entre " + std::to_string(plage.min) + " et " + std::to_string(plage.max);
}

std::string cleSysteme(int triples, int doubles, int garantie)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2dT%.2dD%d", triples, doubles, garantie);
    return buf;
}

} // namespace zintara

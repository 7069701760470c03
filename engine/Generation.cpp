#include "Generation.h"

namespace zintara {

std::int32_t nombreBulletinsBase(const std::array<std::uint8_t, NbMatchs>& masques)
{
    std::int32_t n = 1;
    for (auto m : masques)
        n *= genreMasque(m);
    return n;
}

void genererBulletins(const std::array<std::uint8_t, NbMatchs>& masques, std::int32_t nbBase, TIntegerList& base,
                      Progression& p)
{
    // Per match, the code bits of each played outcome, in the order 1, N, 2.
    std::array<std::array<CodeBulletin, 3>, NbMatchs> valeurs{};
    std::array<int, NbMatchs> genres{};
    for (int j = 0; j < NbMatchs; ++j) {
        const char* chaine = chaineSignes(masques[j]);
        genres[j] = 0;
        for (const char* c = chaine; *c; ++c)
            valeurs[j][genres[j]++] = *c == '2' ? CodeBulletin(1) << (2 * j) : *c == 'N' ? CodeBulletin(1) << (2 * j + 1) : 0;
        if (genres[j] == 0)
            return;
    }

    const std::int32_t pas = (nbBase > 0 ? nbBase : 0) / 100 + 1;
    base.reserve(std::size_t(base.Count()) + std::size_t(nombreBulletinsBase(masques)));

    std::array<int, NbMatchs> chiffres{};
    CodeBulletin code = 0;
    for (int j = 0; j < NbMatchs; ++j)
        code |= valeurs[j][0];
    std::int32_t nb = 0;
    for (;;) {
        if (p.annulation())
            return;
        base.Add(code);
        ++nb;
        if (nb % pas == 0)
            p.position(nb);
        // Odometer, match 12 fastest.
        int j = NbMatchs - 1;
        for (; j >= 0; --j) {
            code ^= valeurs[j][chiffres[j]];
            if (++chiffres[j] < genres[j]) {
                code |= valeurs[j][chiffres[j]];
                break;
            }
            chiffres[j] = 0;
            code |= valeurs[j][0];
        }
        if (j < 0)
            return;
    }
}

} // namespace zintara

#include "Gains.h"

namespace zintara {

int nombreBons(CodeBulletin code, const CodesResultats& resultats)
{
    int bons = 0;
    for (int m = 0; m < NbMatchs; ++m) {
        const int r = resultats[std::size_t(m)];
        if (r == 3 || (r >= 0 && r <= 2 && signeDe(code, m) == r))
            ++bons;
    }
    return bons;
}

Gains calculerGains(const TIntegerList& jeu, const CodesResultats& resultats, const std::array<double, 4>& rapports)
{
    Gains g;
    for (int i = 0; i < jeu.Count(); ++i) {
        const int bons = nombreBons(jeu[i], resultats);
        if (bons >= 10)
            ++g.nombres[std::size_t(bons - 10)];
    }
    for (std::size_t k = 0; k < 4; ++k)
        g.total += rapports[k] * double(g.nombres[k]);
    return g;
}

} // namespace zintara

#include "GrillesGagnantes.h"

#include <algorithm>

namespace zintara {

DetailGains detaillerGains(const TIntegerList& jeu, const CodesResultats& resultats)
{
    DetailGains d;
    for (int i = 0; i < jeu.Count(); ++i) {
        const int bons = nombreBons(jeu[i], resultats);
        ++d.repartition[std::size_t(bons)];
        if (bons >= 10)
            d.gagnantes.push_back({i, bons});
    }
    std::stable_sort(d.gagnantes.begin(), d.gagnantes.end(),
                     [](const GrilleGagnante& a, const GrilleGagnante& b) { return a.bons > b.bons; });
    return d;
}

} // namespace zintara

#include "AnalyseResultat.h"

#include "Filtre.h"

namespace zintara {

int AnalyseResultat::conditionsNonTenues() const
{
    int n = 0;
    for (const EtatCondition& e : conditions)
        n += !e.tenue();
    return n;
}

bool estMinimum(int k)
{
    return k < 18 && k % 2 == 0;
}

int valeurCondition(const Mesures& m, int k)
{
    if (k < 6)
        return m.signes[k / 2];
    if (k < 12)
        return m.classes[(k - 6) / 2];
    if (k < 14)
        return m.ruptures;
    if (k < 16)
        return m.symetries;
    if (k < 18)
        return m.totalSignes;
    if (k < 21)
        return m.serieSignes[k - 18];
    return m.serieClasses[k - 21];
}

std::string libelleCondition(int k)
{
    static const char* const paires[9] = {"Signe 1", "Signe N", "Signe 2", "Logique", "Possible",
                                          "Surprise", "Ruptures", "Symétries", "Total des signes"};
    static const char* const series[6] = {"Série de 1", "Série de N", "Série de 2",
                                          "Série Logique", "Série Possible", "Série Surprise"};
    if (k < 18)
        return std::string(paires[k / 2]) + (k % 2 == 0 ? " mini" : " maxi");
    return series[k - 18];
}

AnalyseResultat analyserResultat(const CodesResultats& resultats, const TPronostics& pronostics,
                                 const TConditions& conditions, const TIntegerList& jeu)
{
    AnalyseResultat a;
    a.complet = true;
    CodeBulletin colonne = 0;
    for (int m = 0; m < NbMatchs; ++m) {
        const int r = resultats[std::size_t(m)];
        if (r < 0 || r > 2) {
            a.complet = false;
            continue;
        }
        colonne = avecSigne(colonne, m, r);
        if (pronostics[std::size_t(3 * m + r)] == csExclu)
            a.horsPronostic.push_back(m);
    }
    if (a.complet) {
        const Mesures mesures = mesurer(colonne, pronostics);
        for (int k = 0; k < NbConditions; ++k) {
            EtatCondition& e = a.conditions[std::size_t(k)];
            e.valeur = valeurCondition(mesures, k);
            e.limite = conditions[std::size_t(k)];
            e.ecart = estMinimum(k) ? std::max(0, e.limite - e.valeur) : std::max(0, e.valeur - e.limite);
        }
        a.retenu = a.horsPronostic.empty() && a.conditionsNonTenues() == 0;
    }
    for (int i = 0; i < jeu.Count(); ++i) {
        const int bons = nombreBons(jeu[i], resultats);
        if (bons > a.bonsPlusProche) {
            a.bonsPlusProche = bons;
            a.plusProche = i;
        }
    }
    return a;
}

} // namespace zintara

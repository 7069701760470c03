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

namespace {

std::string texteResultats(const CodesResultats& r)
{
    std::string t;
    for (int c : r)
        t += c >= 0 && c <= 3 ? "1N2G"[c] : '?';
    return t;
}

std::string listeMatchs(const std::vector<int>& matchs)
{
    std::string t;
    for (std::size_t i = 0; i < matchs.size(); ++i)
        t += (i ? ", " : "") + std::to_string(matchs[i] + 1);
    return t;
}

std::string texteCondition(int k, const EtatCondition& e)
{
    std::string t = "  " + libelleCondition(k) + " " + std::to_string(e.limite) + " : " + std::to_string(e.valeur);
    if (e.tenue())
        return t + ", tenue";
    return t + (estMinimum(k) ? ", manque " : ", dépasse de ") + std::to_string(e.ecart);
}

} // namespace

std::vector<LigneAnalyse> lignesAnalyse(const AnalyseResultat& a, const CodesResultats& resultats)
{
    std::vector<LigneAnalyse> l;
    l.push_back({"Résultat : " + texteResultats(resultats)});
    if (!a.horsPronostic.empty()) {
        const bool un = a.horsPronostic.size() == 1;
        l.push_back({std::string(un ? "Hors pronostic au match " : "Hors pronostic aux matchs ") +
                         listeMatchs(a.horsPronostic),
                     true});
    } else {
        l.push_back({a.complet ? "Dans le pronostic" : "Dans le pronostic sur les matchs connus"});
    }
    if (!a.complet) {
        l.push_back({"Conditions : à mesurer quand les 13 résultats sont 1, N ou 2"});
    } else {
        const int n = a.conditionsNonTenues();
        l.push_back({n == 0 ? "Conditions : toutes tenues"
                            : "Conditions : " + std::to_string(n) + (n > 1 ? " non tenues" : " non tenue"),
                     n > 0});
        for (int k = 0; k < NbConditions; ++k) {
            const EtatCondition& e = a.conditions[std::size_t(k)];
            l.push_back({texteCondition(k, e), !e.tenue(), true});
        }
        l.push_back({a.retenu ? "Colonne gagnante retenue par les conditions"
                              : "Colonne gagnante écartée avant la réduction",
                     !a.retenu});
    }
    if (a.plusProche < 0)
        l.push_back({"Aucune grille jouée"});
    else
    {
        bool aJouer = false;
        for (int c : resultats)
            aJouer = aJouer || c < 0 || c > 3;
        l.push_back({std::string(aJouer ? "Grille jouée la plus proche sur les matchs joués : n° "
                                        : "Grille jouée la plus proche : n° ") +
                     std::to_string(a.plusProche + 1) + ", " + std::to_string(a.bonsPlusProche) +
                     (a.bonsPlusProche > 1 ? " bons" : " bon")});
    }
    return l;
}

} // namespace zintara

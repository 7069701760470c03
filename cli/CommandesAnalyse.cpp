/*
 * Extends "gains" with an optional analysis: the forecast and conditions files are loaded, the
 * entered result is analysed against them, and the text of each resulting line is returned for the
 * caller to print.
 */
#include "CommandesAnalyse.h"
#include "OutilsCommandes.h"

#include "AnalyseResultat.h"
#include "FichierUtilisateur.h"

namespace zintara::cli {

QStringList optionsAnalyse()
{
    return {QStringLiteral("analyse"), QStringLiteral("conditions")};
}

QStringList lignesAnalyseDemandee(const Analyse& a, const TIntegerList& jeu, const CodesResultats& resultats)
{
    const auto pro = a.option(QStringLiteral("analyse"));
    const auto cdt = a.option(QStringLiteral("conditions"));
    if (!pro) {
        if (cdt)
            throw ErreurArguments{QStringLiteral("l'option --conditions va avec --analyse")};
        return {};
    }
    const TPronostics p = ouvrirPronostics(*pro).pronostics;
    // Without --conditions the analysis uses the starting conditions; --conditions without
    // --analyse was refused above.
    const TConditions c = cdt ? ouvrirConditions(*cdt) : conditionsDeDepart();
    QStringList lignes;
    for (const LigneAnalyse& l : lignesAnalyse(analyserResultat(resultats, p, c, jeu), resultats))
        lignes << Q(l.texte);
    return lignes;
}

} // namespace zintara::cli

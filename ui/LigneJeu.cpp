#include "LigneJeu.h"

#include <QLocale>

namespace zintara {

namespace {

QString majuscule(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

QString grilles(int n)
{
    return QStringLiteral("%1 %2").arg(QLocale().toString(n), n == 1 ? QStringLiteral("grille") : QStringLiteral("grilles"));
}

// "72 grilles (36,0 €)": half a euro a ticket, as the page's total shows it.
QString grillesEtCout(int n)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("%1 %2 (%3 €)")
        .arg(QLocale().toString(n), n == 1 ? QStringLiteral("grille") : QStringLiteral("grilles"),
             locale.toString(n / 2.0, 'f', 1));
}

QString tiret() { return QStringLiteral(" — "); }

QString garantieTenue(const EtatJeu& e)
{
    // With the conditions, the guarantee holds for the kept base tickets; the
    // worst case over the whole base tells what the dropped ones may give.
    if (e.conditions && e.pireCas >= 0 && e.pireCas < e.garantie)
        return QStringLiteral("garantie %1 sur les grilles retenues (pire cas %2 hors conditions)")
            .arg(e.garantie)
            .arg(e.pireCas);
    return QStringLiteral("garantie %1").arg(e.garantie);
}

QString sansGarantie(int pireCas)
{
    return pireCas >= 0 ? QStringLiteral("SANS GARANTIE — pire cas %1").arg(pireCas)
                        : QStringLiteral("SANS GARANTIE");
}

} // namespace

QString nomFacon(FaconReduction f)
{
    switch (f) {
    case FaconReduction::Simple:
        return QStringLiteral("réduction habituelle");
    case FaconReduction::Optimisee:
        return QStringLiteral("optimisée");
    case FaconReduction::Orientee:
        return QStringLiteral("système orienté");
    case FaconReduction::MeilleuresChances:
        return QStringLiteral("meilleures chances");
    }
    return {};
}

bool faconPossible(FaconReduction f, bool conditions)
{
    switch (f) {
    case FaconReduction::Optimisee:
        return conditions;
    case FaconReduction::Orientee:
        return !conditions;
    default:
        return true;
    }
}

QString raisonFaconImpossible(FaconReduction f, bool conditions)
{
    if (faconPossible(f, conditions))
        return {};
    return f == FaconReduction::Optimisee
               ? QStringLiteral("seulement avec les conditions")
               : QStringLiteral("seulement avec un système réducteur");
}

QString decrireProchainCalcul(const EtatJeu& e)
{
    if (e.facon == FaconReduction::MeilleuresChances)
        return nomFacon(e.facon) + QStringLiteral(" pour ") + grilles(e.budget) + QStringLiteral(", sans garantie");
    return nomFacon(e.facon) + QStringLiteral(", garantie %1").arg(e.garantie);
}

LigneJeu decrireJeu(const EtatJeu& e)
{
    const bool budget = e.facon == FaconReduction::MeilleuresChances;
    if (e.origine == OrigineJeu::Aucune || e.nbGrilles == 0) {
        const QString debut = QStringLiteral("Prochain calcul : ") + nomFacon(e.facon);
        QString suite;
        if (!budget)
            suite = QStringLiteral(", garantie %1").arg(e.garantie);
        if (e.faconEcartee != FaconReduction::Simple)
            suite += QStringLiteral(" (« %1 » : %2)")
                         .arg(nomFacon(e.faconEcartee), raisonFaconImpossible(e.faconEcartee, e.conditions));
        if (budget)
            return {debut + QStringLiteral(" pour ") + grillesEtCout(e.budget) + tiret() + sansGarantie(-1),
                    debut + QStringLiteral(" pour ") + grilles(e.budget) + tiret() + sansGarantie(-1), true};
        return {debut + suite, debut + suite, false};
    }
    QString debut, fin;
    if (e.origine == OrigineJeu::Fichier || e.origine == OrigineJeu::Reprise) {
        debut = e.origine == OrigineJeu::Fichier ? QStringLiteral("Grilles ouvertes : ")
                                                 : QStringLiteral("Grilles de la dernière séance : ");
        if (e.pireCas >= 0)
            fin = tiret() + QStringLiteral("pire cas %1").arg(e.pireCas);
    } else {
        debut = majuscule(nomFacon(e.facon)) + QStringLiteral(" : ");
        if (e.perime)
            fin = tiret() + QStringLiteral("calculées pour d'autres pronostics ou conditions");
        else
            fin = tiret() + (budget ? sansGarantie(e.pireCas) : garantieTenue(e));
    }
    return {debut + grillesEtCout(e.nbGrilles) + fin, debut + grilles(e.nbGrilles) + fin,
            budget && e.origine == OrigineJeu::Calcul && !e.perime};
}

} // namespace zintara

#include "CommandesJournee.h"

#include "CommandesChances.h"
#include "FichierUtilisateur.h"
#include "Journee.h"
#include "OutilsCommandes.h"

#include <QLocale>

#include <algorithm>

namespace zintara::cli {

namespace {

QString pourcent(double p)
{
    return QLocale().toString(p * 100.0, 'f', 4) + QStringLiteral(" %");
}

CodesResultats ligneDe(const QString& texte)
{
    try {
        return lireLigneResultats(texte.toStdString());
    } catch (const std::invalid_argument& e) {
        throw ErreurArguments{QStringLiteral("--resultats : ") + QString::fromUtf8(e.what())};
    }
}

// The odds of the open matches, and the line that says where they come from.
std::pair<ProbabilitesSignes, QString> probabilitesDe(const Analyse& a)
{
    const auto pro = a.option(QStringLiteral("pronostics"));
    const auto poids = a.option(QStringLiteral("poids"));
    if (!pro) {
        if (poids)
            throw ErreurArguments{QStringLiteral("--poids demande --pronostics")};
        return {probabilitesEgales(), QStringLiteral("Probabilités : chances égales pour chaque signe")};
    }
    const PoidsClasses w = poidsDe(poids);
    QString texte;
    for (double v : w.valeurs)
        texte += (texte.isEmpty() ? QString() : QStringLiteral(",")) + QLocale::c().toString(v);
    return {probabilitesSignes(pronosticsComplets(*pro), w),
            QStringLiteral("Probabilités : poids des classes des pronostics (") + texte + QStringLiteral(")")};
}

QString matchsAJouer(const CodesResultats& codes)
{
    QStringList matchs;
    for (int m = 0; m < NbMatchs; ++m)
        if (codes[std::size_t(m)] == ResultatAJouer)
            matchs << QString::number(m + 1);
    return matchs.join(QStringLiteral(", "));
}

} // namespace

QStringList optionsJournee()
{
    return {QStringLiteral("resultats"), QStringLiteral("pronostics"), QStringLiteral("poids")};
}

void exigerFichiersGains(const Analyse& a)
{
    const bool ligne = a.option(QStringLiteral("resultats")).has_value();
    exigerPositionnels(a, ligne && a.positionnels.size() <= 1 ? 1 : 2);
}

Resultats resultatsDemandes(const Analyse& a)
{
    const auto ligne = a.option(QStringLiteral("resultats"));
    if (!ligne)
        return ouvrirResultats(a.positionnels[1]);
    Resultats r = a.positionnels.size() == 2 ? ouvrirResultats(a.positionnels[1]) : Resultats{};
    const CodesResultats codes = ligneDe(*ligne);
    std::copy(codes.begin(), codes.end(), r.codes.begin());
    return r;
}

bool resteAJouer(const CodesResultats& codes)
{
    return std::find(codes.begin(), codes.end(), ResultatAJouer) != codes.end();
}

int ecrireJournee(const Analyse& a, const TIntegerList& jeu, const CodesResultats& codes, Contexte& ctx)
{
    const auto [probabilites, source] = probabilitesDe(a);
    ctx.surveiller(true);
    std::optional<EtatJournee> etat;
    try {
        etat = suivreJournee(jeu, codes, probabilites, ctx.progression);
    } catch (...) {
        ctx.surveiller(false);
        throw;
    }
    ctx.surveiller(false);
    if (!etat) {
        ctx.erreurs << "Calcul interrompu." << Qt::endl;
        return Interrompu;
    }
    const EtatJournee& e = *etat;
    QTextStream& s = ctx.sortie;
    s << "Matchs à jouer : " << matchsAJouer(codes) << '\n';
    for (int k = 3; k >= 0; --k)
        s << "Rang " << 10 + k << " : encore possible pour " << pluriel(e.possibles[std::size_t(k)], "grille")
          << ", probabilité " << pourcent(e.probabilites[std::size_t(k)]) << '\n';
    if (e.meilleurPossible >= 10)
        s << "Meilleur rang encore possible : " << e.meilleurPossible << '\n';
    else
        s << "Aucun rang encore possible (au mieux " << e.meilleurPossible << " bons)" << '\n';
    s << "Probabilité de gagner : " << pourcent(e.probabiliteGagner) << '\n' << source << '\n';
    const std::string faut = texteIssues(e);
    if (!faut.empty())
        s << Q(faut) << '\n';
    else if (e.rangVise > 0)
        s << e.rangVise << " possible dans " << e.nbIssues << " issues des matchs à jouer" << '\n';
    return Succes;
}

void ecrireGagnantes(QTextStream& s, const TIntegerList& jeu, const CodesResultats& codes)
{
    struct Gagnante {
        int numero;
        int bons;
    };
    std::vector<Gagnante> gagnantes;
    for (int i = 0; i < jeu.Count(); ++i)
        if (const int bons = nombreBons(jeu[i], codes); bons >= 10)
            gagnantes.push_back({i + 1, bons});
    std::stable_sort(gagnantes.begin(), gagnantes.end(),
                     [](const Gagnante& x, const Gagnante& y) { return x.bons > y.bons; });
    s << (resteAJouer(codes) ? "Grilles à 10 bons ou plus sur les matchs joués : " : "Grilles gagnantes : ")
      << gagnantes.size() << '\n';
    for (const Gagnante& g : gagnantes)
        s << "Grille " << g.numero << " : " << g.bons << " bons  " << Q(texteBulletin(jeu[g.numero - 1])) << '\n';
}

} // namespace zintara::cli

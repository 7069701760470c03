#include "CommandesChances.h"

#include "FichierSysteme.h"
#include "FichierUtilisateur.h"
#include "NomSysteme.h"
#include "MeilleuresChances.h"
#include "Orientation.h"
#include "OutilsCommandes.h"
#include "ReductionOptimisee.h"
#include "Sorties.h"
#include "Verification.h"
#include "systemes/DossierPrive.h"
#include "systemes/Systemes.h"

#include <QDir>
#include <QLocale>

#include <cmath>

namespace zintara::cli {

namespace {

const char* const aideChances =
    "Usage : zintara-cli chances GRILLES PRONOSTICS.pro [--poids L,P,S]\n"
    "\n"
    "Probabilités d'avoir 13, 12 ou plus, 11 ou plus, 10 ou plus bons avec les\n"
    "grilles, si chaque signe joué d'un match a une chance proportionnelle au\n"
    "poids de sa classe (Logique, Possible, Surprise ; 60,30,10 par défaut).\n"
    "Tous les bulletins de base des pronostics sont comptés, quelles que soient\n"
    "les conditions qui ont choisi les grilles. Le pire cas est le moins de bons\n"
    "que la meilleure grille peut avoir.\n";

const char* const aideOptimiser =
    "Usage : zintara-cli optimiser GRILLES PRONOSTICS.pro --garantie G --secondes S --sortie SORTIE\n"
    "                              [--conditions CONDITIONS.cdt] [--graine N] [--coups N]\n"
    "\n"
    "Cherche moins de grilles tenant la même garantie G (10 à 12) que les grilles\n"
    "données, pour les bulletins de base des pronostics qui respectent les\n"
    "conditions (celles de départ sans --conditions). Les grilles données doivent\n"
    "tenir la garantie. La recherche dure S secondes (0 : sans limite de temps,\n"
    "--coups est alors obligatoire) ou N coups avec --coups ; pour une même graine\n"
    "et un même nombre de coups sans limite de temps, le résultat est toujours le\n"
    "même. Le résultat est vérifié avant d'être écrit.\n";

const char* const aideMeilleuresChances =
    "Usage : zintara-cli meilleures-chances PRONOSTICS.pro --grilles N --sortie SORTIE [--poids L,P,S]\n"
    "\n"
    "Choisit N grilles pour la meilleure chance d'avoir 12 bons ou plus (puis 13)\n"
    "selon les poids des classes (Logique, Possible, Surprise ; 60,30,10 par\n"
    "défaut). SANS GARANTIE : ces grilles ne garantissent aucun nombre de bons.\n";

QString pourcent(double p)
{
    return QLocale().toString(p * 100.0, 'f', 4) + QStringLiteral(" %");
}

// Writing the tickets over an input would destroy the user's file.
void refuserEntrees(const QStringList& entrees, const QString& sortie)
{
    for (const QString& entree : entrees)
        if (!entree.isEmpty() && memeFichier(entree, sortie))
            throw ErreurArguments{QStringLiteral("le fichier de sortie « ") + nomAffichable(sortie) +
                                  QStringLiteral(" » est aussi un fichier d'entrée")};
}

QString archive(const Contexte& ctx)
{
    return QDir(ctx.dossierProgramme).filePath(QString::fromLatin1(NomArchiveSystemes));
}

// The run of a cancellable engine call, with Ctrl-C watched meanwhile.
template <class F>
auto surveille(Contexte& ctx, F&& f)
{
    ctx.surveiller(true);
    try {
        auto r = f();
        ctx.surveiller(false);
        return r;
    } catch (...) {
        ctx.surveiller(false);
        throw;
    }
}

ReglagesOptimisation reglagesDe(const Analyse& a, const QString& optionSecondes)
{
    ReglagesOptimisation r;
    const QString texte = a.option(optionSecondes).value_or(QString());
    bool ok = false;
    r.secondes = QLocale::c().toDouble(texte, &ok);
    if (!ok || r.secondes < 0 || r.secondes > 86400)
        throw ErreurArguments{QStringLiteral("durée « ") + texte + QStringLiteral(" » impossible pour --") +
                              optionSecondes + QStringLiteral(" : un nombre de secondes de 0 à 86400 attendu")};
    if (const auto graine = a.option(QStringLiteral("graine"))) {
        r.graine = graine->toULongLong(&ok);
        if (!ok)
            throw ErreurArguments{QStringLiteral("graine « ") + *graine +
                                  QStringLiteral(" » impossible : un entier positif attendu")};
    }
    if (const auto coups = a.option(QStringLiteral("coups"))) {
        r.iterations = coups->toLongLong(&ok);
        if (!ok || r.iterations < 0)
            throw ErreurArguments{QStringLiteral("nombre de coups « ") + *coups +
                                  QStringLiteral(" » impossible : un entier positif attendu")};
    }
    if (r.secondes == 0 && r.iterations < 0)
        throw ErreurArguments{QStringLiteral("sans limite de temps, --coups est obligatoire")};
    return r;
}

void ecrireGarantie(QTextStream& s, const TIntegerList& jeu, const TPronostics& p, const TConditions& c,
                    int garantie)
{
    // Every result of an optional way is checked before it is written.
    const Verdict v = verifierGarantie(jeu, p, c, garantie);
    if (!v.tient)
        throw std::logic_error("garantie " + std::to_string(garantie) + " non tenue par le résultat (pire cas " +
                               std::to_string(v.pireCas) + ") : rien n'est écrit");
    s << "Garantie " << garantie << " vérifiée" << '\n';
}

int ecrireResultat(const QString& sortie, const TIntegerList& jeu, Contexte& ctx)
{
    const int code = enregistrer(sortie, jeu, ctx);
    if (code == Succes)
        fluxResume(ctx, sortie) << pluriel(jeu.Count(), "grille") << ' ' << cout(jeu.Count()) << '\n';
    return code;
}

} // namespace

PoidsClasses poidsDe(const std::optional<QString>& texte)
{
    if (!texte)
        return {};
    return lirePoids(texte->toStdString());
}

void ecrireChances(QTextStream& s, const Chances& c)
{
    const char* const libelles[] = {"13 bons : ", "12 bons ou plus : ", "11 bons ou plus : ", "10 bons ou plus : "};
    for (int k = 13; k >= 10; --k) {
        const double p = c.auMoins(k);
        s << libelles[13 - k] << pourcent(p);
        if (p > 0 && p < 0.5)
            s << QStringLiteral(" (1 chance sur ") << QLocale().toString(std::llround(1.0 / p)) << ')';
        s << '\n';
    }
    s << "Pire cas : " << c.pireCas << " bons" << '\n';
}

int chances(const QStringList& arguments, Contexte& ctx)
{
    return lancer("chances", aideChances, arguments, {QStringLiteral("poids")}, ctx, [&](const Analyse& a) {
        exigerPositionnels(a, 2);
        const PoidsClasses poids = poidsDe(a.option(QStringLiteral("poids")));
        const TIntegerList jeu = ouvrirGrilles(a.positionnels[0]);
        const TPronostics p = pronosticsComplets(a.positionnels[1]);
        const Chances c = calculerChances(jeu, p, poids);
        QTextStream& s = ctx.sortie;
        s << "Grilles : " << jeu.Count() << '\n'
          << "Poids Logique / Possible / Surprise : " << QLocale().toString(poids.valeurs[0]) << " / "
          << QLocale().toString(poids.valeurs[1]) << " / " << QLocale().toString(poids.valeurs[2]) << '\n';
        ecrireChances(s, c);
        return Succes;
    });
}


QStringList optionsReduireAutrement()
{
    return {QStringLiteral("optimiser"), QStringLiteral("graine"), QStringLiteral("coups"), QStringLiteral("poids")};
}

bool reduireAutrement(const Analyse& a, bool orienter)
{
    if (orienter)
        return true;
    for (const QString& o : optionsReduireAutrement())
        if (a.option(o))
            return true;
    return false;
}

namespace {

// Systems mode, the stored system turned toward the likely outcomes.
int reduireOriente(const Analyse& a, const DemandeConditions& demande, const QString& sortie, Contexte& ctx)
{
    const PoidsClasses poids = poidsDe(a.option(QStringLiteral("poids")));
    const DossierPrive temp;
    TIntegerList plain;
    Orientation o;
    const FinCalcul fin = surveille(ctx, [&] {
        const FinCalcul f = executerSysteme(demande.pronostics, demande.garantie, archive(ctx).toStdString(),
                                            temp.chemin(), plain, ctx.progression);
        if (f == FinCalcul::Termine)
            o = orienter(plain, demande.pronostics, poids, ctx.progression);
        return ctx.progression.annulation() ? FinCalcul::Annule : f;
    });
    if (fin == FinCalcul::Annule) {
        ctx.erreurs << "Calcul annulé : aucun fichier écrit." << Qt::endl;
        return Interrompu;
    }
    const TIntegerList jeu = appliquerOrientation(plain, o);
    QTextStream& s = fluxResume(ctx, sortie);
    // The check comes before the write: a turned system that failed would not be saved.
    QString verdict;
    QTextStream v(&verdict);
    ecrireGarantie(v, jeu, demande.pronostics, conditionsDeDepart(), demande.garantie);
    v.flush();
    const int code = ecrireResultat(sortie, jeu, ctx);
    if (code != Succes)
        return code;
    s << verdict << "Système orienté vers les classes : 12 bons ou plus " << pourcent(o.apres.auMoins(12))
      << " au lieu de " << pourcent(o.avant.auMoins(12)) << ", 13 bons " << pourcent(o.apres.auMoins(13))
      << " au lieu de " << pourcent(o.avant.auMoins(13)) << '\n';
    ecrireChances(s, o.apres);
    return Succes;
}

// Conditions mode, the greedy result and the pruned stored system improved
// by the local search.
int reduireOptimise(const Analyse& a, const DemandeConditions& demande, const QString& sortie, Contexte& ctx)
{
    const ReglagesOptimisation reglages = reglagesDe(a, QStringLiteral("optimiser"));
    // The stored system of the forecast's shape, when there is one: a start
    // only, so any failure to load it just leaves the greedy start.
    TIntegerList systeme;
    if (demande.garantie <= 12) {
        try {
            const DossierPrive temp;
            ProgressionMuette muette;
            executerSysteme(demande.pronostics, demande.garantie, archive(ctx).toStdString(), temp.chemin(), systeme,
                            muette);
        } catch (const std::exception&) {
            systeme.Clear();
        }
    }
    ResultatReductionOptimisee r;
    const FinCalcul fin = surveille(ctx, [&] {
        const FinCalcul f = executerConditionsOptimisees(demande, systeme, reglages, r, ctx.progression);
        return ctx.progression.annulation() ? FinCalcul::Annule : f;
    });
    if (fin == FinCalcul::Annule) {
        ctx.erreurs << "Calcul annulé : aucun fichier écrit." << Qt::endl;
        return Interrompu;
    }
    if (r.nbRetenus == 0)
        return rienAJouer(ctx, a.option(QStringLiteral("conditions")));
    QString verdict;
    QTextStream v(&verdict);
    if (demande.garantie < NbMatchs && r.nbRetenus > 0)
        ecrireGarantie(v, r.jeu, demande.pronostics, demande.conditions, demande.garantie);
    v.flush();
    const int code = ecrireResultat(sortie, r.jeu, ctx);
    if (code != Succes)
        return code;
    QTextStream& s = fluxResume(ctx, sortie);
    s << verdict;
    if (demande.garantie < NbMatchs && r.nbRetenus > 0) {
        s << "Réduction simple : " << pluriel(r.nbGlouton, "grille") << '\n';
        if (r.nbSysteme >= 0)
            s << "Système enregistré : " << pluriel(r.nbSysteme, "grille") << ", "
              << pluriel(r.nbSystemeElague, "grille") << " utiles aux bulletins retenus" << '\n';
        s << "Optimisation : " << pluriel(r.nbDepart, "grille") << " au départ, " << pluriel(r.jeu.Count(), "grille")
          << " à l'arrivée (" << r.iterations << " coups, graine " << reglages.graine << ')' << '\n';
        if (r.nbRetenus == r.nbBase && r.nbSysteme >= 0 && r.nbSysteme < r.jeu.Count())
            s << "Le mode système joue moins de grilles : " << r.nbSysteme << " au lieu de " << r.jeu.Count()
              << '\n';
    }
    return Succes;
}

} // namespace

int reduireAvecOptions(const Analyse& a, const DemandeConditions& demande, bool systeme, bool orienter,
                       const QString& sortie, Contexte& ctx)
{
    const bool optimise = a.option(QStringLiteral("optimiser")).has_value();
    if (systeme && optimise)
        throw ErreurArguments{QStringLiteral("--optimiser va avec le mode conditions")};
    if (!systeme && orienter)
        throw ErreurArguments{QStringLiteral("--orienter va avec le mode systeme")};
    if (!optimise && (a.option(QStringLiteral("graine")) || a.option(QStringLiteral("coups"))))
        throw ErreurArguments{QStringLiteral("--graine et --coups vont avec --optimiser")};
    if (!orienter && a.option(QStringLiteral("poids")))
        throw ErreurArguments{QStringLiteral("--poids va avec --orienter")};
    return orienter ? reduireOriente(a, demande, sortie, ctx) : reduireOptimise(a, demande, sortie, ctx);
}

int optimiser(const QStringList& arguments, Contexte& ctx)
{
    const QStringList options{QStringLiteral("conditions"), QStringLiteral("garantie"), QStringLiteral("secondes"),
                              QStringLiteral("sortie"),     QStringLiteral("graine"),   QStringLiteral("coups")};
    return lancer("optimiser", aideOptimiser, arguments, options, ctx, [&](const Analyse& a) {
        exigerPositionnels(a, 2);
        const int garantie = garantieDe(a, 10, 12);
        if (!a.option(QStringLiteral("secondes")))
            throw ErreurArguments{QStringLiteral("option --secondes manquante")};
        const ReglagesOptimisation reglages = reglagesDe(a, QStringLiteral("secondes"));
        const auto sortie = a.option(QStringLiteral("sortie"));
        if (!sortie || sortie->isEmpty())
            throw ErreurArguments{QStringLiteral("option --sortie manquante")};
        const TIntegerList grilles = ouvrirGrilles(a.positionnels[0]);
        const TPronostics p = pronosticsComplets(a.positionnels[1]);
        TConditions c = conditionsDeDepart();
        if (const auto cdt = a.option(QStringLiteral("conditions")))
            c = ouvrirConditions(*cdt);
        verifierSortie(*sortie, ctx.sortie.device());
        // The tickets may be replaced by fewer, never the forecast or the conditions.
        refuserEntrees({a.positionnels[1], a.option(QStringLiteral("conditions")).value_or(QString())}, *sortie);
        ResultatReductionOptimisee r =
            surveille(ctx, [&] { return optimiserGrilles(grilles, p, c, garantie, reglages, ctx.progression); });
        if (ctx.progression.annulation()) {
            ctx.erreurs << "Calcul annulé : aucun fichier écrit." << Qt::endl;
            return int(Interrompu);
        }
        QString verdict;
        QTextStream v(&verdict);
        ecrireGarantie(v, r.jeu, p, c, garantie);
        v.flush();
        const int code = ecrireResultat(*sortie, r.jeu, ctx);
        if (code != Succes)
            return code;
        fluxResume(ctx, *sortie) << verdict << "Optimisation : " << pluriel(grilles.Count(), "grille") << " données, "
                   << pluriel(r.nbDepart, "grille") << " utiles, " << pluriel(r.jeu.Count(), "grille")
                   << " à l'arrivée (" << r.iterations << " coups, graine " << reglages.graine << ')' << '\n';
        return int(Succes);
    });
}

int meilleuresChances(const QStringList& arguments, Contexte& ctx)
{
    const QStringList options{QStringLiteral("grilles"), QStringLiteral("poids"), QStringLiteral("sortie")};
    return lancer("meilleures-chances", aideMeilleuresChances, arguments, options, ctx, [&](const Analyse& a) {
        exigerPositionnels(a, 1);
        const QString texte = a.option(QStringLiteral("grilles")).value_or(QString());
        bool ok = false;
        const int nombre = texte.toInt(&ok);
        if (texte.isEmpty())
            throw ErreurArguments{QStringLiteral("option --grilles manquante")};
        if (!ok || nombre < 1)
            throw ErreurArguments{QStringLiteral("nombre de grilles « ") + texte +
                                  QStringLiteral(" » impossible : un entier de 1 ou plus attendu")};
        const auto sortie = a.option(QStringLiteral("sortie"));
        if (!sortie || sortie->isEmpty())
            throw ErreurArguments{QStringLiteral("option --sortie manquante")};
        const PoidsClasses poids = poidsDe(a.option(QStringLiteral("poids")));
        const TPronostics p = pronosticsComplets(a.positionnels[0]);
        refuserEntrees({a.positionnels[0]}, *sortie);
        verifierSortie(*sortie, ctx.sortie.device());
        const TIntegerList jeu =
            surveille(ctx, [&] { return zintara::meilleuresChances(p, poids, nombre, ctx.progression); });
        if (ctx.progression.annulation()) {
            ctx.erreurs << "Calcul annulé : aucun fichier écrit." << Qt::endl;
            return int(Interrompu);
        }
        const int code = enregistrer(*sortie, jeu, ctx);
        if (code != Succes)
            return code;
        QTextStream& s = fluxResume(ctx, *sortie);
        s << pluriel(jeu.Count(), "grille") << ' ' << cout(jeu.Count())
          << ", SANS GARANTIE : choisies pour la meilleure chance de 12 bons" << '\n';
        ecrireChances(s, calculerChances(jeu, p, poids));
        return int(Succes);
    });
}

} // namespace zintara::cli

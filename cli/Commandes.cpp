#include "Commandes.h"
#include "CommandesAnalyse.h"
#include "CommandesChances.h"
#include "CommandesJournee.h"
#include "OutilsCommandes.h"

#include "FichierSysteme.h"
#include "FichierUtilisateur.h"
#include "Gains.h"
#include "NomSysteme.h"
#include "Pipeline.h"
#include "Sorties.h"
#include "TzuIniFiles.h"
#include "Verification.h"
#include "formats/FichierResultats.h"
#include "systemes/DossierPrive.h"
#include "systemes/Systemes.h"

#ifdef ZINTARA_AVEC_CATALOGUE
#include "Catalogue.h"
#endif
#ifdef ZINTARA_AVEC_IMPRESSION
#include "Imprimer.h"
#endif

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <optional>
#include <stdexcept>

namespace zintara::cli {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Options are "--nom VALEUR" or "--nom=VALEUR"; every option of `connues`
// takes a value. "--help" and "-h" ask for the command's help.
Analyse analyser(const QStringList& arguments, const QStringList& connues)
{
    Analyse a;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            a.aide = true;
            continue;
        }
        if (!arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
            if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1)
                throw ErreurArguments{QStringLiteral("option inconnue : ") + arg};
            a.positionnels << arg;
            continue;
        }
        QString nom = arg.mid(2);
        std::optional<QString> valeur;
        if (const auto egal = nom.indexOf(QLatin1Char('=')); egal >= 0) {
            valeur = nom.mid(egal + 1);
            nom = nom.left(egal);
        }
        if (!connues.contains(nom))
            throw ErreurArguments{QStringLiteral("option inconnue : --") + nom};
        if (!valeur) {
            if (i + 1 >= arguments.size())
                throw ErreurArguments{QStringLiteral("l'option --") + nom + QStringLiteral(" attend une valeur")};
            valeur = arguments[++i];
        }
        if (a.options.contains(nom))
            throw ErreurArguments{QStringLiteral("l'option --") + nom + QStringLiteral(" est donnée deux fois")};
        a.options.insert(nom, *valeur);
    }
    return a;
}

void exigerPositionnels(const Analyse& a, qsizetype nombre)
{
    if (a.positionnels.size() < nombre)
        throw ErreurArguments{QStringLiteral("fichier manquant")};
    if (a.positionnels.size() > nombre)
        throw ErreurArguments{QStringLiteral("argument en trop : ") + a.positionnels[nombre]};
}

int garantieDe(const Analyse& a, int min, int max)
{
    const auto texte = a.option(QStringLiteral("garantie"));
    if (!texte)
        throw ErreurArguments{QStringLiteral("option --garantie manquante")};
    bool ok = false;
    const int g = texte->toInt(&ok);
    if (!ok || g < min || g > max)
        throw ErreurArguments{QStringLiteral("garantie « ") + *texte + QStringLiteral(" » impossible : de ") +
                              QString::number(min) + QStringLiteral(" à ") + QString::number(max) +
                              QStringLiteral(" attendu")};
    return g;
}

TzuIniFiles catalogue()
{
    TzuIniFiles ini;
#ifdef ZINTARA_AVEC_CATALOGUE
    ini.LoadFromBytes(texteCatalogue());
#endif
    return ini;
}

QString montant(double euros, int decimales, bool grouper)
{
    QLocale locale;
    locale.setNumberOptions(grouper ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return locale.toString(euros, 'f', decimales);
}

// "(7,5 €)": a ticket costs 0.50 euro.
QString cout(qsizetype nombre)
{
    return QStringLiteral("(") + montant(double(nombre) / 2.0, 1, false) + QStringLiteral(" €)");
}

QString pluriel(qsizetype n, const char* mot)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(mot) + (n > 1 ? QStringLiteral("s") : QString());
}

// Writes the tickets unless the run was interrupted in the meantime.
int enregistrer(const QString& chemin, const TIntegerList& grilles, Contexte& ctx)
{
    ctx.surveiller(true);
    if (ctx.progression.annulation()) {
        ctx.surveiller(false);
        ctx.erreurs << "Interrompu : aucun fichier écrit." << Qt::endl;
        return Interrompu;
    }
    try {
        const std::vector<std::uint8_t> octets = ecrireGrilles(grilles, formeDe(chemin));
        ctx.sortie.flush(); // what was printed before comes first on a shared output
        ecrireSortie(chemin, QByteArray(reinterpret_cast<const char*>(octets.data()), qsizetype(octets.size())),
                     ctx.sortie.device());
    } catch (const ErreurFichier&) {
        ctx.surveiller(false);
        // Ctrl-C while a FIFO waits for its reader ends the wait with an error.
        if (ctx.progression.annulation()) {
            ctx.erreurs << "Interrompu : aucun fichier écrit." << Qt::endl;
            return Interrompu;
        }
        throw;
    } catch (...) {
        ctx.surveiller(false);
        throw;
    }
    ctx.surveiller(false);
    return Succes;
}

QTextStream& fluxResume(Contexte& ctx, const QString& sortie)
{
    return estSortieStandard(sortie, ctx.sortie.device()) ? ctx.erreurs : ctx.sortie;
}

int rienAJouer(Contexte& ctx, const std::optional<QString>& conditions)
{
    ctx.erreurs << "Aucun bulletin de base ne respecte les conditions";
    if (conditions)
        ctx.erreurs << " de « " << nomAffichable(*conditions) << " »";
    ctx.erreurs << " : rien à jouer, aucun fichier écrit." << Qt::endl;
    return RienAJouer;
}

// The forecast of a file; a match with nothing played is refused with the
// file's name, since the engine's own message cannot know it.
TPronostics pronosticsComplets(const QString& chemin)
{
    const TPronostics p = ouvrirPronostics(chemin).pronostics;
    for (int m = 0; m < NbMatchs; ++m)
        if (masqueSignes(p, m) == 0)
            throw erreurFichier(QStringLiteral("Pronostics incomplets dans"), chemin,
                                QStringLiteral("aucun signe n'est joué sur le match %1").arg(m + 1));
    return p;
}

const char* const aideGenerale =
    "Usage : zintara-cli COMMANDE [OPTIONS]\n"
    "\n"
    "Commandes :\n"
    "  resume     résumé d'un fichier de pronostics (.pro)\n"
    "  reduire    réduit des pronostics en grilles (.jeu, .txt ou .csv)\n"
    "  gains      compte les grilles gagnantes d'après un fichier de résultats (.res)\n"
    "  verifier   vérifie qu'une liste de grilles tient une garantie\n"
    "  convertir  convertit un fichier de grilles d'une forme à l'autre\n"
    "  systemes   liste les systèmes réducteurs enregistrés\n"
    "  chances    probabilités de 13, 12, 11 et 10 bons d'une liste de grilles\n"
    "  optimiser  cherche moins de grilles tenant la même garantie\n"
    "  meilleures-chances  N grilles pour la meilleure chance, sans garantie\n"
#ifdef ZINTARA_AVEC_IMPRESSION
    "  imprimer   enregistre les bulletins des grilles en PDF, prêts à imprimer\n"
#endif
    "\n"
    "« zintara-cli COMMANDE --help » décrit une commande ; « zintara-cli --version »\n"
    "donne la version.\n"
    "Codes de sortie : 0 succès, 1 garantie non tenue (verifier), 2 arguments ou\n"
    "fichiers incorrects, 3 rien à jouer (conditions qui ne gardent aucun\n"
    "bulletin), 130 calcul interrompu par Ctrl-C.\n";

const char* const aideResume =
    "Usage : zintara-cli resume PRONOSTICS.pro\n"
    "\n"
    "Affiche les matchs, le nombre de simples, doubles et triples, le nombre de\n"
    "bulletins de base, les plages de \"1\", \"N\", \"2\", Logique, Possible et\n"
    "Surprise, et la taille des systèmes enregistrés pour les garanties 12, 11, 10.\n";

const char* const aideReduire =
    "Usage : zintara-cli reduire PRONOSTICS.pro --garantie G --sortie GRILLES\n"
    "                            [--conditions CONDITIONS.cdt] [--mode conditions|systeme]\n"
    "\n"
    "Mode conditions (par défaut) : génère les bulletins de base, applique les\n"
    "conditions (celles de départ sans --conditions) et réduit avec la garantie G\n"
    "(10 à 13 ; 13 garde toutes les grilles retenues).\n"
    "Mode systeme : applique le système enregistré pour G (10 à 12), sans conditions.\n"
    "\n"
    "Options qui changent le résultat :\n"
    "  --optimiser S [--graine N] [--coups N]  (mode conditions) cherche pendant S\n"
    "      secondes moins de grilles tenant la même garantie, en partant de la\n"
    "      réduction simple ou du système enregistré élagué, le plus petit des deux.\n"
    "  --orienter [--poids L,P,S]  (mode systeme) tourne le système, match par\n"
    "      match, vers les signes les plus probables selon les poids des classes\n"
    "      (60,30,10 par défaut) ; la garantie reste la même.\n"
    "\n"
    "La forme du fichier de sortie suit son extension : .jeu binaire, .txt un\n"
    "bulletin de 13 signes par ligne, toute autre (.csv) signes séparés par « ; ».\n"
    "« --sortie - » écrit les grilles sur la sortie standard (signes séparés par\n"
    "« ; ») et le résumé sur la sortie d'erreur : la sortie se relit comme un\n"
    "fichier de grilles. Un tube ou un périphérique est écrit tel quel ; un tube\n"
    "attend qu'un programme le lise : Ctrl-C arrête l'attente sans rien écrire.\n"
    "Des pronostics incomplets (un match sans signe) sont refusés (code 2) ; des\n"
    "conditions qui ne gardent aucun bulletin de base ne laissent rien à jouer :\n"
    "message, aucun fichier écrit (code 3).\n"
    "Ctrl-C interrompt le calcul sans rien écrire (code 130).\n";

const char* const aideGains =
    "Usage : zintara-cli gains GRILLES RESULTATS.res\n"
    "                          [--resultats 1N2G?...] [--pronostics PRONOSTICS.pro [--poids L,P,S]] [--detail]\n"
    "                          [--analyse PRONOSTICS.pro [--conditions CONDITIONS.cdt]]\n"
    "\n"
    "Compte les grilles à 10, 11, 12 et 13 bons et le total des gains, d'après\n"
    "les résultats et les rapports du fichier .res.\n"
    "--resultats remplace les résultats du fichier par 13 signes (1, N, 2, G : tout\n"
    "signe est bon, ? : match à jouer ; espaces ignorés) ; sans fichier .res, les\n"
    "rapports sont ceux par défaut.\n"
    "Tant que des matchs sont à jouer (?), affiche pour chaque rang combien de\n"
    "grilles peuvent encore l'atteindre et la probabilité que la meilleure grille\n"
    "finisse à ce rang, le meilleur rang encore possible et, s'il y en a peu, les\n"
    "issues qui donnent un 13 (sinon un 12). Les signes des matchs à jouer ont des\n"
    "chances égales, ou proportionnelles au poids de leur classe avec --pronostics\n"
    "(60,30,10 par défaut, --poids pour d'autres).\n"
    "--detail liste les grilles à 10 bons ou plus avec leur numéro.\n"
    "--analyse confronte le résultat aux pronostics et aux conditions (celles de\n"
    "départ sans --conditions) : matchs hors pronostic, chacune des 24 conditions\n"
    "tenue ou non et de combien, colonne retenue ou non, grille la plus proche.\n";

const char* const aideVerifier =
    "Usage : zintara-cli verifier GRILLES PRONOSTICS.pro --garantie G [--conditions CONDITIONS.cdt]\n"
    "\n"
    "Vérifie que tout bulletin de base des pronostics qui respecte les conditions\n"
    "a au moins G bons dans l'une des grilles. Affiche le pire cas et, si la\n"
    "garantie n'est pas tenue, un bulletin contre-exemple.\n"
    "Code de sortie : 0 garantie tenue, 1 garantie non tenue, 2 erreur.\n";

const char* const aideConvertir =
    "Usage : zintara-cli convertir ENTREE SORTIE\n"
    "\n"
    "Convertit un fichier de grilles ; la forme de chaque fichier suit son\n"
    "extension (.jeu binaire, .txt texte, toute autre séparée par « ; »).\n"
    "SORTIE « - » écrit les grilles sur la sortie standard, le résumé sur la\n"
    "sortie d'erreur. Un tube attend qu'un programme le lise : Ctrl-C arrête\n"
    "l'attente sans rien écrire (code 130).\n";

const char* const aideSystemes =
    "Usage : zintara-cli systemes\n"
    "\n"
    "Liste les systèmes réducteurs enregistrés : pour chaque clé (triples T,\n"
    "doubles D, garantie), le nombre de grilles du système, la meilleure borne\n"
    "supérieure connue et la borne inférieure des sphères.\n";

// Parses, shows the help when asked, and turns every failure into exit code 2
// with one message.
int lancer(const char* commande, const char* aide, const QStringList& arguments, const QStringList& options,
           Contexte& ctx, const Corps& corps)
{
    const QString prefixe = QStringLiteral("zintara-cli ") + QLatin1String(commande) + QStringLiteral(" : ");
    try {
        const Analyse a = analyser(arguments, options);
        if (a.aide) {
            ctx.sortie << QString::fromUtf8(aide);
            ctx.sortie.flush();
            return Succes;
        }
        const int code = corps(a);
        terminerSortieStandard(ctx.sortie);
        return code;
    } catch (const ErreurArguments& e) {
        // Arguments and file names quoted in a message may hold control
        // characters: shown escaped, they cannot drive the terminal.
        ctx.erreurs << prefixe << nomAffichable(e.message) << Qt::endl
                    << QStringLiteral("Voir « zintara-cli ") << commande << QStringLiteral(" --help ».") << Qt::endl;
    } catch (const std::exception& e) {
        // ErreurFichier and the engine's refusals carry French messages.
        ctx.erreurs << prefixe << nomAffichable(QString::fromUtf8(e.what())) << Qt::endl;
    }
    ctx.sortie.flush();
    return ErreurUsage;
}

QString texteFin(FinCalcul fin)
{
    return fin == FinCalcul::Annule ? QStringLiteral("annulé") : QStringLiteral("terminé");
}

int resume(const QStringList& arguments, Contexte& ctx)
{
    return lancer("resume", aideResume, arguments, {}, ctx, [&](const Analyse& a) {
        exigerPositionnels(a, 1);
        const FichierPronostics f = ouvrirPronostics(a.positionnels[0]);
        const ResumePronostics r = resumer(f.pronostics);
        QTextStream& s = ctx.sortie;
        for (int m = 0; m < NbMatchs; ++m) {
            s << QStringLiteral("Match %1 : ").arg(m + 1, 2)
              << QString::fromLatin1(chaineSignes(masqueSignes(f.pronostics, m))).leftJustified(3);
            if (f.equipes)
                s << QStringLiteral("  ") << texteAffichable(Q((*f.equipes)[std::size_t(2 * m)]))
                  << QStringLiteral(" - ") << texteAffichable(Q((*f.equipes)[std::size_t(2 * m + 1)]));
            s << '\n';
        }
        s << "Simples : " << r.NbSimples << '\n'
          << "Doubles : " << r.NbDoubles << '\n'
          << "Triples : " << r.NbTriples << '\n'
          << "Bulletins de base : " << r.NbBulletins << '\n';
        const char* const signes[] = {"\"1\"", "\"N\"", "\"2\""};
        for (int k = 0; k < 3; ++k)
            s << signes[k] << " : " << Q(textePlage(r.signes[std::size_t(k)])) << '\n';
        const char* const classes[] = {"Logique", "Possible", "Surprise"};
        for (int k = 0; k < 3; ++k)
            s << classes[k] << " : " << Q(textePlage(r.classes[std::size_t(k)])) << '\n';
        const TzuIniFiles systemes = catalogue();
        for (int g = 12; g >= 10; --g) {
            const int n = systemes.ReadInteger(QStringLiteral("NbBulletins"),
                                               Q(r.prefixeCle) + QString::number(g), 0);
            s << "Garantie " << g << " : " << n << " g." << '\n';
        }
        return Succes;
    });
}

int reduire(const QStringList& arguments, Contexte& ctx)
{
    const QStringList options = QStringList{QStringLiteral("conditions"), QStringLiteral("garantie"),
                                            QStringLiteral("sortie"), QStringLiteral("mode")} +
                                optionsReduireAutrement();
    // --orienter is the one option without a value.
    QStringList valeurs = arguments;
    const bool orienter = valeurs.removeAll(QStringLiteral("--orienter")) > 0;
    return lancer("reduire", aideReduire, valeurs, options, ctx, [&](const Analyse& a) {
        exigerPositionnels(a, 1);
        const QString mode = a.option(QStringLiteral("mode")).value_or(QStringLiteral("conditions"));
        if (mode != QLatin1String("conditions") && mode != QLatin1String("systeme"))
            throw ErreurArguments{QStringLiteral("mode « ") + mode +
                                  QStringLiteral(" » inconnu : conditions ou systeme attendu")};
        const bool systeme = mode == QLatin1String("systeme");
        if (systeme && a.option(QStringLiteral("conditions")))
            throw ErreurArguments{QStringLiteral("le mode systeme n'utilise pas de conditions")};
        const int garantie = garantieDe(a, 10, systeme ? 12 : 13);
        const auto sortie = a.option(QStringLiteral("sortie"));
        if (!sortie || sortie->isEmpty())
            throw ErreurArguments{QStringLiteral("option --sortie manquante")};

        DemandeConditions demande;
        demande.pronostics = pronosticsComplets(a.positionnels[0]);
        demande.garantie = garantie;
        if (const auto cdt = a.option(QStringLiteral("conditions")))
            demande.conditions = ouvrirConditions(*cdt);
        if (!resumer(demande.pronostics).reductible())
            throw erreurFichier(QStringLiteral("Rien à réduire dans"), a.positionnels[0],
                                QStringLiteral("les pronostics ne couvrent qu'un bulletin"));
        // The output must be writable before a long run starts.
        verifierSortie(*sortie, ctx.sortie.device());
        // Writing the tickets over an input would destroy the user's forecast or conditions.
        for (const QString& entree : {a.positionnels[0], a.option(QStringLiteral("conditions")).value_or(QString())})
            if (!entree.isEmpty() && memeFichier(entree, *sortie))
                throw ErreurArguments{QStringLiteral("le fichier de sortie « ") + nomAffichable(*sortie) +
                                      QStringLiteral(" » est aussi un fichier d'entrée")};

        if (reduireAutrement(a, orienter))
            return reduireAvecOptions(a, demande, systeme, orienter, *sortie, ctx);

        TIntegerList jeu;
        FinCalcul fin;
        ctx.surveiller(true);
        try {
            if (systeme) {
                const DossierPrive temp;
                const QString archive = QDir(ctx.dossierProgramme).filePath(QString::fromLatin1(NomArchiveSystemes));
                fin = executerSysteme(demande.pronostics, garantie, archive.toStdString(), temp.chemin(), jeu,
                                      ctx.progression);
            } else {
                fin = executerConditions(demande, jeu, ctx.progression);
            }
        } catch (...) {
            ctx.surveiller(false);
            throw;
        }
        ctx.surveiller(false);
        if (fin == FinCalcul::Annule) {
            ctx.erreurs << "Calcul " << texteFin(fin) << " : aucun fichier écrit." << Qt::endl;
            return int(Interrompu);
        }
        if (jeu.Count() == 0)
            return rienAJouer(ctx, a.option(QStringLiteral("conditions")));
        const int code = enregistrer(*sortie, jeu, ctx);
        if (code != Succes)
            return code;
        fluxResume(ctx, *sortie) << pluriel(jeu.Count(), "grille") << ' ' << cout(jeu.Count()) << '\n';
        return int(Succes);
    });
}

int gains(const QStringList& arguments, Contexte& ctx)
{
    // --detail is the one option without a value.
    QStringList valeurs = arguments;
    const bool detail = valeurs.removeAll(QStringLiteral("--detail")) > 0;
    return lancer("gains", aideGains, valeurs, optionsJournee() + optionsAnalyse(), ctx, [&](const Analyse& a) {
        exigerFichiersGains(a);
        const TIntegerList jeu = ouvrirGrilles(a.positionnels[0]);
        const Resultats res = resultatsDemandes(a);
        std::array<double, 4> rapports{};
        for (std::size_t k = 0; k < 4; ++k)
            rapports[k] = double(res.centimes[k]) / 100.0;
        CodesResultats codes{};
        std::copy(res.codes.begin(), res.codes.end(), codes.begin());
        const QStringList analyse = lignesAnalyseDemandee(a, jeu, codes);
        const auto ecrireAnalyse = [&] {
            if (!analyse.isEmpty())
                ctx.sortie << '\n' << analyse.join(QLatin1Char('\n')) << '\n';
        };
        // While matches are still to play nothing is won yet: no payout line.
        if (resteAJouer(codes)) {
            const int code = ecrireJournee(a, jeu, codes, ctx);
            if (code == Succes && detail)
                ecrireGagnantes(ctx.sortie, jeu, codes);
            if (code == Succes)
                ecrireAnalyse();
            return code;
        }
        const Gains g = calculerGains(jeu, codes, rapports);
        for (int k = 0; k < 4; ++k)
            ctx.sortie << "Rang " << 10 + k << " : " << pluriel(g.nombres[std::size_t(k)], "grille") << '\n';
        ctx.sortie << "Gains : " << montant(g.total, 2, true) << " €" << '\n';
        if (detail)
            ecrireGagnantes(ctx.sortie, jeu, codes);
        ecrireAnalyse();
        return int(Succes);
    });
}

int verifier(const QStringList& arguments, Contexte& ctx)
{
    const QStringList options{QStringLiteral("conditions"), QStringLiteral("garantie")};
    return lancer("verifier", aideVerifier, arguments, options, ctx, [&](const Analyse& a) {
        exigerPositionnels(a, 2);
        const int garantie = garantieDe(a, 10, 13);
        const TIntegerList jeu = ouvrirGrilles(a.positionnels[0]);
        const TPronostics p = pronosticsComplets(a.positionnels[1]);
        TConditions c = conditionsDeDepart();
        if (const auto cdt = a.option(QStringLiteral("conditions")))
            c = ouvrirConditions(*cdt);
        const Verdict v = verifierGarantie(jeu, p, c, garantie);
        QTextStream& s = ctx.sortie;
        s << "Grilles : " << jeu.Count() << '\n' << "Bulletins de base retenus : " << v.nbRetenus << '\n';
        if (v.nbRetenus == 0)
            s << "Aucun bulletin de base ne respecte les conditions." << '\n';
        else
            s << "Pire cas : " << v.pireCas << " bons" << '\n';
        s << "Garantie " << garantie << " : " << (v.tient ? "tenue" : "non tenue") << '\n';
        if (!v.tient && v.contreExemple)
            s << "Contre-exemple : " << Q(texteBulletin(*v.contreExemple)) << " (au mieux " << v.pireCas
              << " bons)" << '\n';
        return v.tient ? Succes : GarantieNonTenue;
    });
}

int convertir(const QStringList& arguments, Contexte& ctx)
{
    return lancer("convertir", aideConvertir, arguments, {}, ctx, [&](const Analyse& a) {
        exigerPositionnels(a, 2);
        const TIntegerList jeu = ouvrirGrilles(a.positionnels[0]);
        const int code = enregistrer(a.positionnels[1], jeu, ctx);
        if (code == Succes)
            fluxResume(ctx, a.positionnels[1])
                << pluriel(jeu.Count(), "grille") << " écrite" << (jeu.Count() > 1 ? "s" : "") << '\n';
        return code;
    });
}

int systemes(const QStringList& arguments, Contexte& ctx)
{
    return lancer("systemes", aideSystemes, arguments, {}, ctx, [&](const Analyse& a) {
        exigerPositionnels(a, 0);
#ifndef ZINTARA_AVEC_CATALOGUE
        throw std::runtime_error("cette version ne contient pas le catalogue des systèmes");
#else
        struct Bornes {
            QString superieure;
            QString spheres;
        };
        QHash<QString, Bornes> bornes;
        const QList<QByteArray> lignes = texteBornes().split('\n');
        for (qsizetype i = 1; i < lignes.size(); ++i) { // line 0 names the columns
            const QList<QByteArray> colonnes = lignes[i].trimmed().split('\t');
            if (colonnes.size() >= 9)
                bornes.insert(QString::fromLatin1(colonnes[0]),
                              {QString::fromLatin1(colonnes[6]), QString::fromLatin1(colonnes[8])});
        }
        TzuIniFiles ini;
        ini.LoadFromBytes(texteCatalogue());
        QTextStream& s = ctx.sortie;
        s << QStringLiteral("Clé").leftJustified(10) << QStringLiteral("Grilles").rightJustified(9)
          << QStringLiteral("Meilleure connue").rightJustified(18) << QStringLiteral("Sphères").rightJustified(10)
          << '\n';
        bool dansSection = false;
        int nombre = 0;
        for (const QByteArray& brut : ini.Lines()) {
            const QByteArray ligne = brut.trimmed();
            if (ligne.startsWith('[')) {
                dansSection = ligne.compare("[NbBulletins]", Qt::CaseInsensitive) == 0;
                continue;
            }
            const qsizetype egal = ligne.indexOf('=');
            if (!dansSection || egal <= 0)
                continue;
            const QString cle = QString::fromLatin1(ligne.left(egal).trimmed());
            const int taille = ini.ReadInteger(QStringLiteral("NbBulletins"), cle, 0);
            const Bornes b = bornes.value(cle, {QStringLiteral("?"), QStringLiteral("?")});
            s << cle.leftJustified(10) << QString::number(taille).rightJustified(9)
              << b.superieure.rightJustified(18) << b.spheres.rightJustified(10) << '\n';
            ++nombre;
        }
        s << pluriel(nombre, "système") << '\n';
        return Succes;
#endif
    });
}

int executer(const QStringList& arguments, Contexte& ctx)
{
    struct Entree {
        const char* nom;
        int (*commande)(const QStringList&, Contexte&);
    };
    static const Entree commandes[] = {
        {"resume", resume},       {"reduire", reduire},     {"gains", gains},
        {"verifier", verifier},   {"convertir", convertir}, {"systemes", systemes},
        {"chances", chances},     {"optimiser", optimiser}, {"meilleures-chances", meilleuresChances},
#ifdef ZINTARA_AVEC_IMPRESSION
        {"imprimer", imprimer},
#endif
    };
    if (arguments.isEmpty()) {
        ctx.erreurs << QString::fromUtf8(aideGenerale) << Qt::flush;
        return ErreurUsage;
    }
    const QString nom = arguments.first();
    if (nom == QLatin1String("--help") || nom == QLatin1String("-h") || nom == QLatin1String("aide")) {
        ctx.sortie << QString::fromUtf8(aideGenerale) << Qt::flush;
        return Succes;
    }
    if (nom == QLatin1String("--version")) {
        ctx.sortie << "zintara-cli " ZINTARA_VERSION "\n" << Qt::flush;
        return Succes;
    }
    for (const auto& c : commandes)
        if (nom == QLatin1String(c.nom))
            return c.commande(arguments.mid(1), ctx);
    ctx.erreurs << "zintara-cli : commande inconnue « " << nomAffichable(nom) << " »" << Qt::endl
                << "Voir « zintara-cli --help »." << Qt::endl;
    return ErreurUsage;
}

} // namespace zintara::cli

#include "Imprimer.h"

#include "FichierUtilisateur.h"
#include "Impression.h"
#include "NomSysteme.h"
#include "Sorties.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <optional>

namespace zintara::cli {

namespace {

const char* const aide =
    "Usage : zintara-cli imprimer GRILLES --pdf SORTIE.pdf [--noms PRONOSTICS.pro]\n"
    "                             [--numeros] [--decalage-x N] [--decalage-y N]\n"
    "                             [--de A --a B]\n"
    "\n"
    "Enregistre les bulletins des grilles en PDF (A4, 600 points par pouce), tels\n"
    "que la fenêtre d'impression les imprime : six grilles par bulletin, un\n"
    "bulletin par page, une croix dans la case du signe de chaque match.\n"
    "\n"
    "  --noms PRO        imprime le nom des équipes lu dans ce fichier de pronostics\n"
    "  --numeros         imprime le numéro des grilles de chaque bulletin\n"
    "  --decalage-x N    décale l'impression de N dixièmes de mm vers la droite\n"
    "  --decalage-y N    décale l'impression de N dixièmes de mm vers le bas\n"
    "                    (de -1000 à 1000, 0 par défaut ; négatif : gauche, haut)\n"
    "  --de A --a B      n'imprime que les grilles A à B (numérotées à partir de 1)\n"
    "\n"
    "Le fichier SORTIE n'est remplacé qu'une fois le document complet.\n";

struct ErreurUsageImprimer {
    QString message;
};

struct Options {
    QString grilles;
    QString pdf;
    std::optional<QString> noms;
    bool numeros = false;
    int decalX = 0;
    int decalY = 0;
    std::optional<int> de;
    std::optional<int> a;
    bool aide = false;
};

int entier(const QString& option, const QString& texte, int min, int max)
{
    bool ok = false;
    const int n = texte.toInt(&ok);
    if (!ok || n < min || n > max)
        throw ErreurUsageImprimer{QStringLiteral("--%1 « %2 » impossible : entier de %3 à %4 attendu")
                                      .arg(option, texte)
                                      .arg(min)
                                      .arg(max)};
    return n;
}

// "--nom VALEUR" or "--nom=VALEUR"; --numeros and --help take no value.
Options analyser(const QStringList& arguments)
{
    Options o;
    QStringList positionnels;
    QStringList vues;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == u"--help" || arg == u"-h") {
            o.aide = true;
            continue;
        }
        if (!arg.startsWith(u"--")) {
            if (arg.startsWith(u'-') && arg.size() > 1)
                throw ErreurUsageImprimer{QStringLiteral("option inconnue : ") + arg};
            positionnels << arg;
            continue;
        }
        QString nom = arg.mid(2);
        std::optional<QString> valeur;
        if (const auto egal = nom.indexOf(u'='); egal >= 0) {
            valeur = nom.mid(egal + 1);
            nom = nom.left(egal);
        }
        static const QStringList avecValeur{QStringLiteral("pdf"), QStringLiteral("noms"),
                                            QStringLiteral("decalage-x"), QStringLiteral("decalage-y"),
                                            QStringLiteral("de"), QStringLiteral("a")};
        if (nom != u"numeros" && !avecValeur.contains(nom))
            throw ErreurUsageImprimer{QStringLiteral("option inconnue : --") + nom};
        if (vues.contains(nom))
            throw ErreurUsageImprimer{QStringLiteral("l'option --%1 est donnée deux fois").arg(nom)};
        vues << nom;
        if (nom == u"numeros") {
            if (valeur)
                throw ErreurUsageImprimer{QStringLiteral("l'option --numeros ne prend pas de valeur")};
            o.numeros = true;
            continue;
        }
        if (!valeur) {
            if (i + 1 >= arguments.size())
                throw ErreurUsageImprimer{QStringLiteral("l'option --%1 attend une valeur").arg(nom)};
            valeur = arguments[++i];
        }
        if (nom == u"pdf")
            o.pdf = *valeur;
        else if (nom == u"noms")
            o.noms = *valeur;
        else if (nom == u"decalage-x")
            o.decalX = entier(nom, *valeur, -1000, 1000);
        else if (nom == u"decalage-y")
            o.decalY = entier(nom, *valeur, -1000, 1000);
        else if (nom == u"de")
            o.de = entier(nom, *valeur, 1, 1 << 30);
        else
            o.a = entier(nom, *valeur, 1, 1 << 30);
    }
    if (o.aide)
        return o;
    if (positionnels.isEmpty())
        throw ErreurUsageImprimer{QStringLiteral("fichier de grilles manquant")};
    if (positionnels.size() > 1)
        throw ErreurUsageImprimer{QStringLiteral("argument en trop : ") + positionnels[1]};
    o.grilles = positionnels[0];
    if (o.pdf.isEmpty())
        throw ErreurUsageImprimer{QStringLiteral("option --pdf manquante")};
    if (o.de.has_value() != o.a.has_value())
        throw ErreurUsageImprimer{QStringLiteral("--de et --a vont ensemble")};
    if (o.de && *o.de > *o.a)
        throw ErreurUsageImprimer{QStringLiteral("--de %1 --a %2 : la première grille est après la dernière")
                                      .arg(*o.de)
                                      .arg(*o.a)};
    return o;
}

int executerImprimer(const Options& o, Contexte& ctx)
{
    const TIntegerList jeu = ouvrirGrilles(o.grilles);
    const int n = jeu.Count();
    if (n == 0)
        throw ErreurFichier(
            (QStringLiteral("Aucune grille dans « ") + o.grilles + QStringLiteral(" »")).toStdString());
    ChoixImpression choix;
    choix.premier = 0;
    choix.dernier = n - 1;
    if (o.de) {
        if (*o.a > n)
            throw ErreurUsageImprimer{
                QStringLiteral("--a %1 : « %2 » n'a que %3 grille(s)").arg(*o.a).arg(o.grilles).arg(n)};
        choix.premier = *o.de - 1;
        choix.dernier = *o.a - 1;
    }
    if (o.noms) {
        const FichierPronostics f = ouvrirPronostics(*o.noms);
        if (!f.equipes)
            throw ErreurFichier((QStringLiteral("Pas de nom d'équipe dans « ") + *o.noms +
                                 QStringLiteral(" » : ce fichier de pronostics est de la forme courte"))
                                    .toStdString());
        choix.noms = true;
        for (std::size_t k = 0; k < choix.equipes.size(); ++k)
            choix.equipes[k] = QString::fromStdString((*f.equipes)[k]);
    }
    choix.numeros = o.numeros;
    choix.decalX = o.decalX;
    choix.decalY = o.decalY;
    if (QFileInfo(o.pdf).canonicalFilePath() == QFileInfo(o.grilles).canonicalFilePath()
        || (o.noms && QFileInfo(o.pdf).canonicalFilePath() == QFileInfo(*o.noms).canonicalFilePath()))
        throw ErreurUsageImprimer{QStringLiteral("le fichier PDF « %1 » est aussi un fichier d'entrée").arg(o.pdf)};

    ctx.surveiller(true);
    const QString erreur = enregistrerPdf(o.pdf, jeu, choix, [&](int, int) {
        return !ctx.progression.annulation();
    });
    ctx.surveiller(false);
    if (!erreur.isEmpty())
        throw ErreurFichier(erreur.toStdString());
    if (ctx.progression.annulation()) {
        ctx.erreurs << "Interrompu : aucun fichier écrit." << Qt::endl;
        return Interrompu;
    }
    const int grilles = choix.dernier - choix.premier + 1;
    const int pages = pagesPour(grilles);
    ctx.sortie << grilles << (grilles > 1 ? " grilles, " : " grille, ") << pages
               << (pages > 1 ? " pages" : " page") << '\n';
    return Succes;
}

} // namespace

int imprimer(const QStringList& arguments, Contexte& ctx)
{
    const QString prefixe = QStringLiteral("zintara-cli imprimer : ");
    try {
        const Options o = analyser(arguments);
        if (o.aide) {
            ctx.sortie << QString::fromUtf8(aide) << Qt::flush;
            return Succes;
        }
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw std::runtime_error("l'impression a besoin de l'application graphique de Qt");
        const int code = executerImprimer(o, ctx);
        terminerSortieStandard(ctx.sortie);
        return code;
    } catch (const ErreurUsageImprimer& e) {
        ctx.erreurs << prefixe << nomAffichable(e.message) << Qt::endl
                    << QStringLiteral("Voir « zintara-cli imprimer --help ».") << Qt::endl;
    } catch (const std::exception& e) {
        ctx.erreurs << prefixe << nomAffichable(QString::fromUtf8(e.what())) << Qt::endl;
    }
    ctx.sortie.flush();
    return ErreurUsage;
}

} // namespace zintara::cli

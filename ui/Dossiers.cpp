#include "Dossiers.h"

#include "DossierDonnees.h"
#include "NomSysteme.h"

#include "plateforme/Emplacements.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zintara {

QString dossierProgramme()
{
    return QDir::fromNativeSeparators(nomDepuisOctets(QByteArray::fromStdString(plateforme::dossierDuProgramme())));
}

QString cheminReglagesParDefaut(const QString& dossierProg)
{
    const QString nom = QStringLiteral("Zintara.ini");
    const std::string dossier = octetsDuNom(QDir::toNativeSeparators(dossierProg)).toStdString();
    const QFileInfo fichier(dossierProg + nom);
    const bool portable = !estInstalle(dossierProg) && !plateforme::estDansProgrammesInstalles(dossier);
    if (portable && plateforme::peutCreerDans(dossier) && (!fichier.exists() || fichier.isWritable()))
        return dossierProg + nom;
    const std::string systeme = plateforme::dossierUtilisateur(plateforme::DossierUtilisateur::Reglages);
    const QString config = systeme.empty() ? QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                                           : QDir::fromNativeSeparators(nomDepuisOctets(QByteArray::fromStdString(systeme)));
    return QDir(config).filePath(nom);
}

OptionsProgramme lireOptions(const QStringList& arguments)
{
    OptionsProgramme o;
    o.reglages = qEnvironmentVariable("ZINTARA_REGLAGES");
    bool finOptions = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (!finOptions && a == QLatin1String("--")) {
            finOptions = true;
            continue;
        }
        if (finOptions || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            if (!o.fichier.isEmpty()) {
                o.erreur = QStringLiteral("Un seul fichier s'ouvre à la fois : « %1 » et « %2 ».")
                               .arg(o.fichier, a);
                return o;
            }
            o.fichier = a;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.aide = true;
            continue;
        }
        if (a == QLatin1String("--version")) {
            o.version = true;
            continue;
        }
        QString* cible = nullptr;
        if (a == QLatin1String("--reglages"))
            cible = &o.reglages;
        else if (a == QLatin1String("--captures"))
            cible = &o.captures;
        if (!cible) {
            o.erreur = QStringLiteral("Option inconnue : « %1 ».").arg(a);
            return o;
        }
        if (i + 1 >= arguments.size()) {
            o.erreur = QStringLiteral("L'option « %1 » attend un nom de fichier ou de dossier.").arg(a);
            return o;
        }
        *cible = arguments.at(++i);
    }
    return o;
}

QString texteAide()
{
    return QStringLiteral(
        "Usage : zintara [OPTIONS] [FICHIER]\n"
        "\n"
        "Réducteur de grilles de Lotofoot. Un FICHIER nommé s'ouvre sur la page qui\n"
        "le lit : .pro pronostics, .cdt conditions, .jeu .txt .csv grilles,\n"
        ".res résultats.\n"
        "\n"
        "Options :\n"
        "  --reglages FICHIER  lit et enregistre les réglages dans FICHIER\n"
        "                      (aussi la variable d'environnement ZINTARA_REGLAGES)\n"
        "  --captures DOSSIER  enregistre une image de chaque page dans DOSSIER,\n"
        "                      puis s'arrête\n"
        "  --help, -h          affiche cette aide\n"
        "  --version           affiche la version\n"
        "  --                  ce qui suit est un nom de fichier, même commençant par « - »\n"
        "\n"
        "Codes de sortie : 0 fermeture normale, 1 captures non écrites, 2 ligne de\n"
        "commande incorrecte. Les calculs en ligne de commande : zintara-cli --help.\n");
}

QString texteVersion()
{
    return QStringLiteral("zintara " ZINTARA_VERSION "\n");
}

} // namespace zintara

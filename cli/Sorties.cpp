#include "Sorties.h"

#include "FichierUtilisateur.h"
#include "NomSysteme.h"
#include "RaisonSysteme.h"

#include "plateforme/Fichiers.h"

#include <QDir>
#include <QFileDevice>
#include <QTextStream>

#include <cerrno>

namespace zintara::cli {

QStringList argumentsDuSysteme(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << nomDepuisOctets(QByteArray(argv[i]));
    return arguments;
}

bool estSortieStandard(const QString& chemin, QIODevice* sortieStandard)
{
    if (chemin == QLatin1String("-"))
        return true;
    const auto* fichier = qobject_cast<QFileDevice*>(sortieStandard);
    plateforme::Identite sortie;
    plateforme::Identite nomme;
    return fichier && fichier->handle() >= 0 && plateforme::identiteOuverte(fichier->handle(), sortie) == 0 &&
           plateforme::identiteDe(octetsDuNom(chemin).toStdString(), nomme) == 0 && sortie == nomme;
}

namespace {

ErreurFichier erreurSortie(const char* avant, const QString& chemin, const char* apres)
{
    return ErreurFichier((QString::fromUtf8(avant) + QDir::toNativeSeparators(nomAffichable(chemin)) +
                          QString::fromUtf8(apres))
                             .toStdString());
}

} // namespace

void verifierSortie(const QString& chemin, QIODevice* sortieStandard)
{
    if (estSortieStandard(chemin, sortieStandard))
        return;
    const std::string nom = octetsDuNom(chemin).toStdString();
    plateforme::Etat st;
    const int erreur = plateforme::etatDe(nom, st);
    if (erreur == 0) {
        if (st.genre == plateforme::Genre::Dossier)
            throw erreurSortie("« ", chemin, " » est un dossier");
        return;
    }
    // A loop of links, say: the save would refuse it after the whole run.
    if (erreur != ENOENT)
        throw erreurFichier(QStringLiteral("Impossible de créer"), chemin, raisonSysteme(erreur));
    if (plateforme::etatDe(plateforme::dossierDe(nom), st) != 0 || st.genre != plateforme::Genre::Dossier)
        throw erreurSortie("Dossier introuvable pour « ", chemin, " »");
}

void ecrireSortie(const QString& chemin, const QByteArray& octets, QIODevice* sortieStandard)
{
    if (!estSortieStandard(chemin, sortieStandard)) {
        enregistrerFichier(chemin, octets);
        return;
    }
    if (!sortieStandard)
        throw erreurFichier(QStringLiteral("Écriture impossible dans"), chemin,
                            QStringLiteral("pas de sortie standard"));
    ecrireTout(sortieStandard, octets, chemin);
    if (auto* fichier = qobject_cast<QFileDevice*>(sortieStandard); fichier && !fichier->flush())
        throw erreurFichier(QStringLiteral("Écriture impossible dans"), chemin, raisonAppareil(*fichier));
}

void terminerSortieStandard(QTextStream& sortie)
{
    sortie.flush();
    QIODevice* appareil = sortie.device();
    const auto* fichier = qobject_cast<QFileDevice*>(appareil);
    if (sortie.status() != QTextStream::WriteFailed && (!fichier || fichier->error() == QFileDevice::NoError))
        return;
    const QString raison = appareil ? raisonAppareil(*appareil) : QStringLiteral("écriture refusée");
    throw ErreurFichier((QStringLiteral("Écriture impossible sur la sortie standard : ") + raison).toStdString());
}

} // namespace zintara::cli

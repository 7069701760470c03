#include "Sorties.h"

#include "FichierUtilisateur.h"
#include "NomSysteme.h"
#include "RaisonSysteme.h"

#include <QDir>
#include <QFileDevice>
#include <QTextStream>

#include <cerrno>
#include <sys/stat.h>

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
    struct stat sortie {};
    struct stat nomme {};
    return fichier && fichier->handle() >= 0 && ::fstat(fichier->handle(), &sortie) == 0 &&
           ::stat(octetsDuNom(chemin).constData(), &nomme) == 0 && sortie.st_dev == nomme.st_dev &&
           sortie.st_ino == nomme.st_ino;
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
    const QByteArray nom = octetsDuNom(chemin);
    struct stat st {};
    if (::stat(nom.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            throw erreurSortie("« ", chemin, " » est un dossier");
        return;
    }
    // A loop of links, say: the save would refuse it after the whole run.
    if (errno != ENOENT)
        throw erreurFichier(QStringLiteral("Impossible de créer"), chemin, raisonSysteme(errno));
    const qsizetype barre = nom.lastIndexOf('/');
    const QByteArray dossier = barre < 0 ? QByteArrayLiteral(".") : barre == 0 ? QByteArrayLiteral("/") : nom.left(barre);
    if (::stat(dossier.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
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

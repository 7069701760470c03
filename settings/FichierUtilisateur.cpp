#include "FichierUtilisateur.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace zintara {

ErreurFichier erreurFichier(const QString& action, const QString& chemin, const QString& raison)
{
    const QString texte = action + QStringLiteral(" « ") + QDir::toNativeSeparators(chemin) +
                          QStringLiteral(" » : ") + raison;
    return ErreurFichier(texte.toStdString());
}

QByteArray lireTout(QIODevice* appareil, const QString& nom)
{
    QByteArray octets;
    char tampon[16384];
    for (;;) {
        const qint64 n = appareil->read(tampon, sizeof tampon);
        if (n < 0)
            throw erreurFichier(QStringLiteral("Lecture impossible de"), nom, appareil->errorString());
        if (n == 0 && (appareil->atEnd() || !appareil->waitForReadyRead(-1)))
            break;
        octets.append(tampon, n);
    }
    return octets;
}

QByteArray lireFichier(const QString& chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        throw erreurFichier(QStringLiteral("Impossible d'ouvrir"), chemin, fichier.errorString());
    return lireTout(&fichier, chemin);
}

void ecrireTout(QIODevice* appareil, const QByteArray& octets, const QString& nom)
{
    if (appareil->write(octets) != octets.size())
        throw erreurFichier(QStringLiteral("Écriture impossible dans"), nom, appareil->errorString());
}

void enregistrerFichier(QSaveFile& fichier, const std::function<void(QIODevice*)>& ecrire)
{
    const QString chemin = fichier.fileName();
    if (!fichier.open(QIODevice::WriteOnly))
        throw erreurFichier(QStringLiteral("Impossible de créer"), chemin, fichier.errorString());
    try {
        ecrire(&fichier);
    } catch (...) {
        fichier.cancelWriting();
        throw;
    }
    if (!fichier.commit())
        throw erreurFichier(QStringLiteral("Écriture impossible dans"), chemin, fichier.errorString());
}

void enregistrerFichier(const QString& chemin, const std::function<void(QIODevice*)>& ecrire)
{
    QSaveFile fichier(chemin);
    enregistrerFichier(fichier, ecrire);
}

void enregistrerFichier(const QString& chemin, const QByteArray& octets)
{
    enregistrerFichier(chemin, [&](QIODevice* d) { ecrireTout(d, octets, chemin); });
}

} // namespace zintara

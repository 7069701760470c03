#include "FichierUtilisateur.h"

#include "FichierSysteme.h"
#include "NomSysteme.h"
#include "RaisonSysteme.h"
#include "formats/ErreurFormat.h"
#include "formats/FichierConditions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace zintara {

ErreurFichier erreurFichier(const QString& action, const QString& chemin, const QString& raison)
{
    const QString texte = action + QStringLiteral(" « ") + QDir::toNativeSeparators(nomAffichable(chemin)) +
                          QStringLiteral(" » : ") + raison;
    return ErreurFichier(texte.toStdString());
}

namespace {

// The common causes get a reason of their own, clearer than the system's.
QString raisonOuverture(const QString& chemin, const QString& systeme, bool ecriture)
{
    const QFileInfo info(chemin);
    if (ecriture && !info.absoluteDir().exists())
        return QStringLiteral("dossier introuvable");
    if (info.isDir())
        return QStringLiteral("c'est un dossier");
    if (!ecriture && !info.exists())
        return QStringLiteral("fichier introuvable");
    return systeme;
}

} // namespace

QByteArray lireTout(QIODevice* appareil, const QString& nom, qint64 maximum, bool refuserAuDela)
{
    const qint64 aLire = refuserAuDela ? maximum + 1 : maximum;
    QByteArray octets;
    char tampon[16384];
    while (octets.size() < aLire) {
        const qint64 n = appareil->read(tampon, std::min<qint64>(qint64(sizeof tampon), aLire - octets.size()));
        if (n < 0)
            throw erreurFichier(QStringLiteral("Lecture impossible de"), nom, raisonAppareil(*appareil));
        if (n == 0 && (appareil->atEnd() || !appareil->waitForReadyRead(-1)))
            break;
        octets.append(tampon, n);
    }
    if (refuserAuDela && octets.size() > maximum)
        throw erreurFichier(QStringLiteral("Contenu invalide dans"), nom,
                            QStringLiteral("plus de %1 octets, alors qu'un fichier de ce type en compte au plus %1")
                                .arg(maximum));
    return octets;
}

QByteArray lireTout(QIODevice* appareil, const QString& nom)
{
    return lireTout(appareil, nom, TailleMaxFichier, true);
}

QByteArray lireFichier(const QString& chemin, qint64 maximum)
{
    return lireFichierBorne(chemin, maximum, true);
}

QByteArray lireFichier(const QString& chemin)
{
    return lireFichier(chemin, TailleMaxFichier);
}

QByteArray lireDebut(const QString& chemin, qint64 longueur)
{
    return lireFichierBorne(chemin, longueur, false);
}

void ecrireTout(QIODevice* appareil, const QByteArray& octets, const QString& nom)
{
    if (appareil->write(octets) != octets.size())
        throw erreurFichier(QStringLiteral("Écriture impossible dans"), nom, raisonAppareil(*appareil));
}

void enregistrerFichier(QSaveFile& fichier, const std::function<void(QIODevice*)>& ecrire)
{
    const QString chemin = fichier.fileName();
    if (!fichier.open(QIODevice::WriteOnly))
        throw erreurFichier(QStringLiteral("Impossible de créer"), chemin,
                            raisonOuverture(chemin, raisonAppareil(fichier), true));
    try {
        ecrire(&fichier);
    } catch (...) {
        fichier.cancelWriting();
        throw;
    }
    if (!fichier.commit())
        throw erreurFichier(QStringLiteral("Écriture impossible dans"), chemin, raisonAppareil(fichier));
}

void enregistrerFichier(const QString& chemin, const std::function<void(QIODevice*)>& ecrire)
{
    sauverFichier(chemin, ecrire);
}

void enregistrerFichier(const QString& chemin, const QByteArray& octets)
{
    enregistrerFichier(chemin, [&](QIODevice* d) { ecrireTout(d, octets, chemin); });
}

namespace {

std::span<const std::uint8_t> vue(const QByteArray& octets)
{
    return {reinterpret_cast<const std::uint8_t*>(octets.constData()), std::size_t(octets.size())};
}

QByteArray enQByteArray(const std::vector<std::uint8_t>& octets)
{
    return QByteArray(reinterpret_cast<const char*>(octets.data()), qsizetype(octets.size()));
}

QString depuisUtf8(const char* texte)
{
    return QString::fromUtf8(texte);
}

// Decodes the bytes of `nom`; a layout fault becomes an ErreurFichier.
template <class Lecteur>
auto decoder(const QByteArray& octets, const QString& nom, Lecteur lecteur)
{
    try {
        return lecteur(vue(octets));
    } catch (const ErreurFormat& e) {
        throw erreurFichier(QStringLiteral("Contenu invalide dans"), nom, depuisUtf8(e.what()));
    }
}

template <class Encodeur>
QByteArray encoder(const QString& nom, Encodeur encodeur)
{
    try {
        return enQByteArray(encodeur());
    } catch (const ErreurFormat& e) {
        throw erreurFichier(QStringLiteral("Enregistrement impossible de"), nom, depuisUtf8(e.what()));
    }
}

} // namespace

FichierPronostics lirePronostics(QIODevice* appareil, const QString& nom)
{
    return decoder(lireTout(appareil, nom, TaillePro, false), nom, [](auto o) { return lirePronostics(o); });
}

FichierPronostics ouvrirPronostics(const QString& chemin)
{
    return decoder(lireDebut(chemin, TaillePro), chemin, [](auto o) { return lirePronostics(o); });
}

void enregistrerPronostics(const QString& chemin, const TPronostics& pronostics, const NomsEquipes& equipes)
{
    enregistrerFichier(chemin, encoder(chemin, [&] { return ecrirePronostics(pronostics, equipes); }));
}

TConditions lireConditions(QIODevice* appareil, const QString& nom)
{
    return decoder(lireTout(appareil, nom, TailleCdt, false), nom, [](auto o) { return lireConditions(o); });
}

TConditions ouvrirConditions(const QString& chemin)
{
    return decoder(lireDebut(chemin, TailleCdt), chemin, [](auto o) { return lireConditions(o); });
}

void enregistrerConditions(const QString& chemin, const TConditions& conditions)
{
    enregistrerFichier(chemin, encoder(chemin, [&] { return ecrireConditions(conditions); }));
}

FormeGrilles formeDe(const QString& chemin)
{
    return formeSelonExtension(octetsDuNom(chemin).toStdString());
}

TIntegerList lireGrilles(QIODevice* appareil, FormeGrilles forme, const QString& nom)
{
    return decoder(lireTout(appareil, nom, qint64(tailleMaxGrilles(forme)), true), nom,
                   [forme](auto o) { return lireGrilles(o, forme); });
}

TIntegerList ouvrirGrilles(const QString& chemin)
{
    const FormeGrilles forme = formeDe(chemin);
    return decoder(lireFichier(chemin, qint64(tailleMaxGrilles(forme))), chemin,
                   [forme](auto o) { return lireGrilles(o, forme); });
}

void enregistrerGrilles(const QString& chemin, const TIntegerList& grilles)
{
    enregistrerFichier(chemin, encoder(chemin, [&] { return ecrireGrilles(grilles, formeDe(chemin)); }));
}

Resultats lireResultats(QIODevice* appareil, const QString& nom)
{
    return decoder(lireTout(appareil, nom, TailleRes, true), nom, [](auto o) { return lireResultats(o); });
}

Resultats ouvrirResultats(const QString& chemin)
{
    return decoder(lireFichier(chemin, TailleRes), chemin, [](auto o) { return lireResultats(o); });
}

void enregistrerResultats(const QString& chemin, const Resultats& resultats)
{
    enregistrerFichier(chemin, encoder(chemin, [&] { return ecrireResultats(resultats); }));
}

} // namespace zintara

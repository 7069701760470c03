#pragma once
// Reading and saving the user's files. A save goes through QSaveFile: the new
// content replaces the old file only once it has been written whole, so a
// failed save leaves the previous file as it was.

#include "Conditions.h"
#include "Pronostics.h"
#include "TIntegerList.h"
#include "formats/FichierGrilles.h"
#include "formats/FichierPronostics.h"
#include "formats/FichierResultats.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>

class QIODevice;
class QSaveFile;

namespace zintara {

// A file that could not be read or written; the message (UTF-8, French) names
// the file and says why.
class ErreurFichier : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the message of an ErreurFichier: "<verbe> « <fichier> » : <raison>".
ErreurFichier erreurFichier(const QString& action, const QString& chemin, const QString& raison);

// The whole content of a file. Throws ErreurFichier when it cannot be opened
// or read.
QByteArray lireFichier(const QString& chemin);

// Reads a device to its end. Throws ErreurFichier naming `nom` on failure.
QByteArray lireTout(QIODevice* appareil, const QString& nom);

// Writes `octets` to `appareil` whole. Throws ErreurFichier naming `nom` when
// the device takes fewer bytes than given.
void ecrireTout(QIODevice* appareil, const QByteArray& octets, const QString& nom);

// Replaces the file by the bytes that `ecrire` puts on the device it is given,
// atomically: nothing reaches `chemin` unless everything was written and
// committed. Any failure leaves the previous file untouched and no temporary
// file behind: a failure to create, write or commit throws one ErreurFichier
// naming the file; an exception thrown by `ecrire` goes through unchanged.
void enregistrerFichier(const QString& chemin, const std::function<void(QIODevice*)>& ecrire);
void enregistrerFichier(const QString& chemin, const QByteArray& octets);

// The same, on a save file whose name is already set. Tests pass a QSaveFile
// subclass here to make the writing fail where they choose.
void enregistrerFichier(QSaveFile& fichier, const std::function<void(QIODevice*)>& ecrire);

// The user's files by type. Readers take a device (read to its end) or a
// path; `nom` is the name given in messages. A content that does not follow
// the layout throws ErreurFichier naming the file and the fault; nothing is
// returned then. Writers encode first, so a content that cannot be written
// (a class above 3, a payout too large) is refused before the file is touched.
FichierPronostics lirePronostics(QIODevice* appareil, const QString& nom);
FichierPronostics ouvrirPronostics(const QString& chemin);
void enregistrerPronostics(const QString& chemin, const TPronostics& pronostics, const NomsEquipes& equipes);

TConditions lireConditions(QIODevice* appareil, const QString& nom);
TConditions ouvrirConditions(const QString& chemin);
void enregistrerConditions(const QString& chemin, const TConditions& conditions);

// The form follows the extension of `chemin` (formeSelonExtension).
TIntegerList lireGrilles(QIODevice* appareil, FormeGrilles forme, const QString& nom);
TIntegerList ouvrirGrilles(const QString& chemin);
void enregistrerGrilles(const QString& chemin, const TIntegerList& grilles);
FormeGrilles formeDe(const QString& chemin);

Resultats lireResultats(QIODevice* appareil, const QString& nom);
Resultats ouvrirResultats(const QString& chemin);
void enregistrerResultats(const QString& chemin, const Resultats& resultats);

} // namespace zintara

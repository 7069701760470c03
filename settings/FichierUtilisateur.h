#pragma once
// Reading and saving the user's files. A save goes through QSaveFile: the new
// content replaces the old file only once it has been written whole, so a
// failed save leaves the previous file as it was.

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

} // namespace zintara

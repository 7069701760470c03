#pragma once
// The system calls behind reading and saving the user's files, on names in
// the system's own bytes (NomSysteme.h). FichierUtilisateur.h builds on these;
// use that header unless a test needs the seam below.

#include "plateforme/Fichiers.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace zintara {

// Reads a regular file: at most `maximum` bytes when `refuserAuDela` is
// false (the rest is never read), else the whole file, refused unread when
// longer than `maximum`. A FIFO, a device or a folder is refused without
// waiting on it. Throws ErreurFichier naming the file.
QByteArray lireFichierBorne(const QString& chemin, qint64 maximum, bool refuserAuDela);

// The one system call of a save that tests replace: plateforme::ouvrir(),
// returning a descriptor or -1 with errno set. CI runs as root, which
// permissions never stop, so a refused folder is shown by injection.
using OuvertureSysteme =
    std::function<int(const QByteArray& chemin, plateforme::Ouverture ouverture, plateforme::Droits droits)>;
OuvertureSysteme ouvertureParDefaut();

// Saves what `ecrire` puts on the device it is given:
// - a regular file (or a new one) is replaced atomically through a temporary
//   file beside it, which takes the old file's permissions; a symbolic link
//   keeps pointing at the saved file;
// - when the folder refuses the temporary file (EACCES, EPERM) but the file
//   exists and can be written, the content is first built whole in memory,
//   then written in place, so the file keeps its permissions and owner; the
//   room for it is reserved on the disk first and the old content kept in
//   memory, so that a write failing midway puts the old bytes back;
// - a FIFO or a device (/dev/stdout) is written straight into, never replaced.
// A failure throws one ErreurFichier naming the file; the previous file is
// then untouched (the in-place write restores it, or says in its message
// that it could not) and no temporary file is left. An exception thrown by `ecrire` goes through
// unchanged, with the same guarantees.
void sauverFichier(const QString& chemin, const std::function<void(QIODevice*)>& ecrire,
                   const OuvertureSysteme& ouvrir = ouvertureParDefaut());

// Leaves the regular file at `chemin` (or a link's target) readable and
// writable by its owner only, creating it empty when missing; a device or a
// FIFO is left as it is. sauverFichier then copies these permissions onto the new file.
// Throws ErreurFichier naming the file when the system refuses.
void rendrePrive(const QString& chemin);

// True when both names exist and lead to the same file.
bool memeFichier(const QString& a, const QString& b);

} // namespace zintara

#pragma once
// The files every command reads and writes, as the command line names them:
// the system's bytes, "-" for the standard output, and FIFOs or devices
// written straight into.

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;
class QTextStream;

namespace zintara::cli {

// The arguments after the program name, each as the system's bytes carried
// in a QString (NomSysteme.h): a file name that is not valid UTF-8 keeps its
// bytes, where Qt's own list would have turned them into U+FFFD.
QStringList argumentsDuSysteme(int argc, const char* const* argv);

// True for "-", and for a name that leads to the file the standard output
// `sortieStandard` already writes to (/dev/stdout redirected to a file):
// replacing that file would lose what the command prints after it.
bool estSortieStandard(const QString& chemin, QIODevice* sortieStandard);

// Checks, before a long run, that the output can be written where named: its
// folder exists and it is no folder. Throws ErreurFichier.
void verifierSortie(const QString& chemin, QIODevice* sortieStandard);

// Writes `octets` to the standard output when estSortieStandard(), else saves
// the file (atomically for a regular file, straight into a FIFO or a device).
// Throws ErreurFichier naming the file.
void ecrireSortie(const QString& chemin, const QByteArray& octets, QIODevice* sortieStandard);

// Flushes a command's report; throws ErreurFichier saying why when the
// standard output refused any of it (a full disk, a reader gone), so that
// the command fails instead of ending as if the report had been read.
void terminerSortieStandard(QTextStream& sortie);

} // namespace zintara::cli

#pragma once
// What the tests need from the system beyond what the program does: FIFOs,
// symbolic links, permission bits and raw file names, made and read the way
// each system allows. A case that needs what this system lacks asks the
// matching `sans…()` for the reason it is skipped, so that no case is dropped
// without a word.

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <string>

class QTemporaryDir;

namespace zintara::essai {

// The folder of `d` followed by a separator and `nom`, as the system's bytes.
QByteArray octets(const QTemporaryDir& d, const char* nom);

// Files by their raw names: created (replaced) with `contenu`, sized without
// taking room on the disk, removed, listed (names only, sorted, hidden ones
// included).
void creerFichier(const QByteArray& nom, const QByteArray& contenu);
void creerFichierCreux(const QByteArray& nom, qint64 taille);
void supprimer(const QByteArray& nom);
bool existe(const QByteArray& nom);
QByteArrayList nomsDuDossier(const QTemporaryDir& d);

// FIFOs: empty where the system has them in its folders, else the reason.
std::string sansTubes();
bool creerTube(const QByteArray& nom);
bool estTube(const QByteArray& nom);
// Opens the FIFO's reading end without waiting; -1 on failure.
int ouvrirLecteur(const QByteArray& nom);
long long lireLecteur(int lecteur, char* tampon, std::size_t taille);
void fermerLecteur(int lecteur);
// Opens and closes the writing end, which frees a reader that waits on it.
void liberer(const QByteArray& nom);

// Ctrl-C for the program `pid` (SIGINT); nothing where the system has no
// such signal between programs.
void interrompre(qint64 pid);

// A device that is no regular file, always there ("/dev/zero", "NUL").
QString peripherique();

// Local sockets as files in a folder: empty where the system makes them so,
// else the reason.
std::string sansPrisesDansLesDossiers();

// A device every write to fails for want of room (/dev/full): empty where the
// system has one, else the reason.
std::string sansPeripheriquePlein();

// A device a test may give as the file to save ("NUL"): empty where none is
// safe, with the reason in `raison`.
QString peripheriqueAEcrire(std::string& raison);

// The private print server of the printing tests (CUPS, .ci/print-queue.sh):
// empty where the system prints through it, else the reason.
std::string sansServeurImpression();

// POSIX permission bits: empty where the system keeps them, else the reason.
std::string sansDroits();
unsigned droits(const QByteArray& nom);
bool changerDroits(const QByteArray& nom, unsigned droits);
// Sets the mask of new files' permissions and returns the previous one.
unsigned changerMasque(unsigned masque);
// The file's own number on its volume (inode, or Windows' file index).
std::uint64_t numero(const QByteArray& nom);

// Symbolic links: empty when `lien` now points at `cible` (a name relative
// to the link's folder), else the reason none can be made here.
std::string creerLien(const char* cible, const QByteArray& lien);
bool estLien(const QByteArray& nom);

// A limit on the size of the files this process writes, which stands in for
// a full disk: empty where the system has one, else the reason.
std::string sansLimiteDeTaille();
class LimiteDeTaille {
public:
    explicit LimiteDeTaille(qint64 octets);
    ~LimiteDeTaille();
    LimiteDeTaille(const LimiteDeTaille&) = delete;
    LimiteDeTaille& operator=(const LimiteDeTaille&) = delete;

private:
    unsigned long long m_avant = 0;
    void (*m_signalAvant)(int) = nullptr;
};

// Texts measured as on Linux: empty where the test fonts render as there,
// else the reason they measure otherwise.
std::string sansMesuresDeLinux();

// Names that are not valid UTF-8: empty where the system keeps such names.
std::string sansNomsNonUtf8();

} // namespace zintara::essai

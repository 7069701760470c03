#pragma once
// The file calls that differ from one system to the other, behind one
// interface: binary I/O on descriptors, the kind and identity of a file, the
// atomic replacement of a save, private files. Plain C++ so the engine uses
// it as well as the Qt layers.
//
// Names are the system's narrow names: bytes on POSIX, UTF-8 on Windows (the
// programs carry a manifest that makes UTF-8 the process code page). Every
// call that fails returns its fault as an errno value (or -1 with errno set,
// as noted), so the callers and their tests speak one language on both.

#include <cstdint>
#include <string>

namespace zintara::plateforme {

enum class Genre {
    Ordinaire,
    Dossier,
    Special, // a FIFO, a device, a socket, a console: written straight into, never replaced
};

struct Etat {
    Genre genre = Genre::Ordinaire;
    std::int64_t taille = 0;
    // POSIX permission bits and owner; Windows has none worth copying
    // (privacy there comes from the user's own folders).
    unsigned droits = 0;
    long proprietaire = -1;
    long groupe = -1;
};

// The state of a name, links followed: 0, or the errno of the failure
// (ENOENT for a missing file).
int etatDe(const std::string& nom, Etat& etat);
int etatOuvert(int fd, Etat& etat);

enum class Ouverture {
    Lecture,  // binary; a FIFO does not wait for a writer
    Ecriture, // an existing file, binary, not truncated
    Creation, // a new file, binary; fails with EEXIST when the name exists
    LectureEcriture, // an existing file, binary, not truncated
};
enum class Droits {
    Ordinaires, // the usual ones (0666 less the umask)
    Prives,     // the owner's only, from the first moment
};

// A descriptor, or -1 with errno set. Never inherited by child programs.
int ouvrir(const std::string& nom, Ouverture ouverture, Droits droits = Droits::Ordinaires);

// Reads at most `taille` bytes: the count, 0 at the end, -1 with errno set.
long long lire(int fd, char* tampon, std::size_t taille);
// Reads at most `taille` bytes at `position`, the file's own position left
// alone: the count, 0 at the end, -1 with errno set.
long long lireA(int fd, char* tampon, std::size_t taille, std::int64_t position);
// Writes at most `taille` bytes at `position`: the count, or -1 with errno set.
long long ecrireA(int fd, const char* octets, std::size_t taille, std::int64_t position);
// Makes sure the disk has room for a file of `taille` bytes (now
// `tailleAvant`) before any byte is written: 0 or errno (ENOSPC). Where the
// file system cannot reserve, its free room is compared instead.
int reserverPlace(int fd, std::int64_t tailleAvant, std::int64_t taille);
// Writes everything; false with errno set.
bool ecrireTout(int fd, const char* octets, std::size_t taille);
// Closes; false (errno set) when the system reports a late write error.
bool fermer(int fd);
// Puts the file's data on the disk before returning; false with errno set.
bool synchroniser(int fd);
// Cuts the file at `taille`; false with errno set.
bool tronquer(int fd, std::int64_t taille);
// Gives an open file the permissions and owner of `ancien` (the owner only
// where the system lets this user); false with errno set.
bool reprendreDroits(int fd, const Etat& ancien);

// Replaces `cible` by `source` in one step, written through to the disk: an
// existing `cible` is either the old file or the new one, never missing.
// 0 or errno.
int remplacer(const std::string& source, const std::string& cible);
// 0 or errno.
int supprimer(const std::string& nom);
// True when this user may write into the existing file `nom`; errno set otherwise.
bool peutEcrire(const std::string& nom);
// Leaves the regular file readable and writable by its owner only; 0 or errno.
int rendrePrive(const std::string& nom, const Etat& etat);

// The end of a chain of symbolic links, so that a save replaces the file the
// link points at; the name itself when it cannot be resolved.
std::string cibleDesLiens(const std::string& nom);

// What tells two names of one file apart from two files: the device and
// inode on POSIX, the volume serial number and file index on Windows.
struct Identite {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const Identite&) const = default;
};
// 0 or errno.
int identiteDe(const std::string& nom, Identite& identite);
int identiteOuverte(int fd, Identite& identite);

// True for the characters that end a folder in a name: '/' everywhere, and
// '\' on Windows.
bool estSeparateur(char c);
// The folder part of a name, without its last separator: "." for a bare
// name, the root itself for a file at the root ("/", "C:\", "\\serveur\partage\").
std::string dossierDe(const std::string& nom);

// Creates a new file whose name is `prefixe` followed by random letters;
// returns its descriptor and sets `nom`, or -1 with errno set.
int creerFichierUnique(const std::string& prefixe, std::string& nom, Droits droits);

} // namespace zintara::plateforme

/*
 * Carries out the file calls on POSIX descriptors and hands failures back as an errno value, or as
 * -1 or false with errno left set. Positioned reads and writes leave the descriptor's own offset
 * alone, whereas lire and ecrireTout move it forward. State and identity are taken from the same
 * stat fields for a name and for an open descriptor, so the two can be compared.
 */
#include "Fichiers.h"

#include "Racine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zintara::plateforme {

namespace detail {

std::size_t longueurRacine(const std::string& nom) { return !nom.empty() && nom[0] == '/' ? 1 : 0; }

} // namespace detail

namespace {

void remplir(const struct stat& st, Etat& etat)
{
    etat.genre = S_ISREG(st.st_mode) ? Genre::Ordinaire : S_ISDIR(st.st_mode) ? Genre::Dossier : Genre::Special;
    etat.taille = st.st_size;
    // The mask drops the file type and keeps the permissions with the set-uid, set-gid and sticky
    // bits.
    etat.droits = st.st_mode & 07777;
    etat.proprietaire = long(st.st_uid);
    etat.groupe = long(st.st_gid);
}

} // namespace

int etatDe(const std::string& nom, Etat& etat)
{
    struct stat st {};
    if (::stat(nom.c_str(), &st) != 0)
        return errno;
    remplir(st, etat);
    return 0;
}

int etatOuvert(int fd, Etat& etat)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    remplir(st, etat);
    return 0;
}

int ouvrir(const std::string& nom, Ouverture ouverture, Droits droits)
{
    // O_CLOEXEC closes the descriptor when another program is executed; O_NOCTTY keeps an opened
    // terminal from becoming the controlling one.
    const int communs = O_CLOEXEC | O_NOCTTY;
    switch (ouverture) {
    case Ouverture::Lecture:
        // Without O_NONBLOCK, opening a FIFO would wait for a writer forever.
        return ::open(nom.c_str(), O_RDONLY | O_NONBLOCK | communs);
    case Ouverture::Ecriture:
        return ::open(nom.c_str(), O_WRONLY | communs);
    case Ouverture::LectureEcriture:
        return ::open(nom.c_str(), O_RDWR | communs);
    case Ouverture::Creation:
        // O_EXCL makes the existence test and the creation one step, which creerFichierUnique
        // relies on. The mode applies from creation, so a private file is never open to others,
        // even briefly.
        return ::open(nom.c_str(), O_WRONLY | O_CREAT | O_EXCL | communs, droits == Droits::Prives ? 0600 : 0666);
    }
    errno = EINVAL;
    return -1;
}

long long lire(int fd, char* tampon, std::size_t taille)
{
    // A signal that arrives before any byte is read gives EINTR, and the call is repeated. A short
    // count is returned as it is, so callers go by the count.
    for (;;) {
        const ssize_t n = ::read(fd, tampon, taille);
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

long long lireA(int fd, char* tampon, std::size_t taille, std::int64_t position)
{
    for (;;) {
        const ssize_t n = ::pread(fd, tampon, taille, off_t(position));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

long long ecrireA(int fd, const char* octets, std::size_t taille, std::int64_t position)
{
    for (;;) {
        const ssize_t n = ::pwrite(fd, octets, taille, off_t(position));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

int reserverPlace(int fd, std::int64_t tailleAvant, std::int64_t taille)
{
    if (taille <= tailleAvant)
        return 0;
    // posix_fallocate returns its error instead of setting errno. On success it also extends a
    // shorter file to `taille`, so the length changes before the data is written.
    const int r = ::posix_fallocate(fd, 0, off_t(taille));
    if (r == 0)
        return 0;
    if (r != EOPNOTSUPP && r != EINVAL && r != ENOSYS)
        return r;
    struct statvfs disque {};
    if (::fstatvfs(fd, &disque) != 0)
        return errno;
    // One block more: the new length may end in a block of its own.
    const unsigned long long libre = static_cast<unsigned long long>(disque.f_bavail) * disque.f_frsize;
    // Growing from 1000 to 9000 bytes with units of 4096 asks for 8000 + 4096 = 12096 free bytes.
    if (libre < static_cast<unsigned long long>(taille - tailleAvant) + disque.f_frsize)
        return ENOSPC;
    return 0;
}

bool ecrireTout(int fd, const char* octets, std::size_t taille)
{
    while (taille > 0) {
        const ssize_t n = ::write(fd, octets, taille);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes would repeat forever and sets no errno, so it ends as EIO.
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        octets += n;
        taille -= std::size_t(n);
    }
    return true;
}

bool fermer(int fd) { return ::close(fd) == 0; }

bool synchroniser(int fd) { return ::fsync(fd) == 0; }

bool tronquer(int fd, std::int64_t taille) { return ::ftruncate(fd, off_t(taille)) == 0; }

bool reprendreDroits(int fd, const Etat& ancien)
{
    // Only root or a member of the group may give the file back its owner:
    // otherwise the saved file is the user's, as with any save.
    [[maybe_unused]] const int proprietaire = ::fchown(fd, uid_t(ancien.proprietaire), gid_t(ancien.groupe));
    // The mode comes after the owner, because changing the owner can clear the set-uid and set-gid
    // bits.
    return ::fchmod(fd, mode_t(ancien.droits)) == 0;
}

int remplacer(const std::string& source, const std::string& cible)
{
    // rename works within one file system; across two it fails with EXDEV, so `source` belongs on
    // the same one as `cible`.
    return ::rename(source.c_str(), cible.c_str()) == 0 ? 0 : errno;
}

int supprimer(const std::string& nom) { return ::unlink(nom.c_str()) == 0 ? 0 : errno; }

bool peutEcrire(const std::string& nom) { return ::access(nom.c_str(), W_OK) == 0; }

int rendrePrive(const std::string& nom, const Etat& etat)
{
    // A file with no group or other bits needs no change. Otherwise those bits are cleared: 0644
    // becomes 0600, and 0755 becomes 0700.
    if (etat.genre != Genre::Ordinaire || (etat.droits & 077) == 0)
        return 0;
    return ::chmod(nom.c_str(), mode_t(etat.droits & 07700)) == 0 ? 0 : errno;
}

std::string cibleDesLiens(const std::string& nom)
{
    char resolu[PATH_MAX];
    return ::realpath(nom.c_str(), resolu) ? std::string(resolu) : nom;
}

int identiteDe(const std::string& nom, Identite& identite)
{
    struct stat st {};
    if (::stat(nom.c_str(), &st) != 0)
        return errno;
    identite = {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
    return 0;
}

int identiteOuverte(int fd, Identite& identite)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return errno;
    identite = {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
    return 0;
}

bool estSeparateur(char c) { return c == '/'; }

} // namespace zintara::plateforme

#include "FichierSysteme.h"

#include "FichierUtilisateur.h"
#include "NomSysteme.h"
#include "RaisonSysteme.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace zintara {

namespace {

// Closes its descriptor on every way out.
class Descripteur {
public:
    explicit Descripteur(int fd) : m_fd(fd) {}
    ~Descripteur()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int fd() const { return m_fd; }
    // Closes now; false (errno set) when the system reports a late write error.
    bool fermer()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

QString raison(int erreur)
{
    return raisonSysteme(erreur);
}

const QString nonOrdinaire = QStringLiteral("ce n'est pas un fichier ordinaire (tube, périphérique ou prise)");

QString tropGros(qint64 taille, qint64 maximum)
{
    return QStringLiteral("fichier trop gros : %1 octets, alors qu'un fichier de ce type en compte au plus %2")
        .arg(taille)
        .arg(maximum);
}

bool ecrireOctets(int fd, const QByteArray& octets)
{
    const char* p = octets.constData();
    qsizetype reste = octets.size();
    while (reste > 0) {
        const ssize_t n = ::write(fd, p, std::size_t(reste));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        reste -= n;
    }
    return true;
}

QByteArray dossierDe(const QByteArray& chemin)
{
    const qsizetype barre = chemin.lastIndexOf('/');
    if (barre < 0)
        return QByteArrayLiteral(".");
    return barre == 0 ? QByteArrayLiteral("/") : chemin.left(barre);
}

// The file a save must replace: the end of a chain of symbolic links, so
// that the link keeps pointing at the saved file.
QByteArray cibleDe(const QByteArray& nom)
{
    char resolu[PATH_MAX];
    return ::realpath(nom.constData(), resolu) ? QByteArray(resolu) : nom;
}

void echec(const char* action, const QString& chemin, int erreur)
{
    throw erreurFichier(QString::fromUtf8(action), chemin, raison(erreur));
}

void ecrireDirectement(const QString& chemin, const QByteArray& nom, const QByteArray& contenu,
                       const OuvertureSysteme& ouvrir)
{
    Descripteur f(ouvrir(nom, O_WRONLY | O_CLOEXEC | O_NOCTTY, 0));
    if (f.fd() < 0)
        echec("Impossible d'ouvrir", chemin, errno);
    if (!ecrireOctets(f.fd(), contenu) || !f.fermer())
        echec("Écriture impossible dans", chemin, errno);
}

// Reads the whole file from its start; false with errno set on a failure.
bool lireTout(int fd, QByteArray& octets)
{
    octets.clear();
    char tampon[65536];
    for (off_t position = 0;;) {
        const ssize_t n = ::pread(fd, tampon, sizeof tampon, position);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        octets.append(tampon, n);
        position += n;
    }
}

// Writes `octets` from the start of the file; `ecrits` tells how far the
// file was changed, even when the write fails midway.
bool ecrireDepuisDebut(int fd, const QByteArray& octets, qsizetype& ecrits)
{
    ecrits = 0;
    while (ecrits < octets.size()) {
        const ssize_t n = ::pwrite(fd, octets.constData() + ecrits, std::size_t(octets.size() - ecrits), ecrits);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        ecrits += n;
    }
    return true;
}

// Makes sure the disk has room for `taille` bytes in the file before any of
// its bytes is overwritten; false with errno set when it has not. A file
// system that cannot reserve is asked for its free room instead.
bool reserver(int fd, qint64 tailleAvant, qint64 taille)
{
    if (taille <= tailleAvant)
        return true;
    const int r = ::posix_fallocate(fd, 0, off_t(taille));
    if (r == 0)
        return true;
    if (r != EOPNOTSUPP && r != EINVAL && r != ENOSYS) {
        errno = r;
        return false;
    }
    struct statvfs disque {};
    if (::fstatvfs(fd, &disque) != 0)
        return false;
    // One block more: the new length may end in a block of its own.
    const unsigned long long libre = static_cast<unsigned long long>(disque.f_bavail) * disque.f_frsize;
    if (libre < static_cast<unsigned long long>(taille - tailleAvant) + disque.f_frsize) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// Puts the old content back over what a failed write changed (the first
// `touches` bytes) and gives the file its old length.
bool remettre(int fd, const QByteArray& ancien, qsizetype touches)
{
    qsizetype ecrits = 0;
    return ecrireDepuisDebut(fd, ancien.left(std::min(touches, ancien.size())), ecrits)
        && ::ftruncate(fd, off_t(ancien.size())) == 0 && ::fsync(fd) == 0;
}

// The old bytes are overwritten only once the room for the new ones is
// reserved, and they are kept in memory: a write that still fails midway (an
// input-output error, a file size limit) puts them back. A file that may be
// written but not read cannot be kept, and says so when that write fails.
void ecrireEnPlace(const QString& chemin, const QByteArray& cible, const QByteArray& contenu,
                   const OuvertureSysteme& ouvrir)
{
    bool garde = true;
    int fd = ouvrir(cible, O_RDWR | O_CLOEXEC | O_NOCTTY, 0);
    if (fd < 0 && errno == EACCES) {
        garde = false;
        fd = ouvrir(cible, O_WRONLY | O_CLOEXEC | O_NOCTTY, 0);
    }
    Descripteur f(fd);
    if (f.fd() < 0)
        echec("Impossible de créer", chemin, errno);
    QByteArray ancien;
    struct stat st {};
    if (garde ? !lireTout(f.fd(), ancien) : ::fstat(f.fd(), &st) != 0)
        echec("Écriture impossible dans", chemin, errno);
    const qint64 tailleAvant = garde ? ancien.size() : qint64(st.st_size);
    if (!reserver(f.fd(), tailleAvant, contenu.size())) {
        const int erreur = errno;
        // A refused reservation may still have lengthened the file.
        [[maybe_unused]] const int longueur = ::ftruncate(f.fd(), off_t(tailleAvant));
        throw erreurFichier(QStringLiteral("Écriture impossible dans"), chemin,
                            raison(erreur) + QStringLiteral(" ; l'ancien contenu est gardé"));
    }
    qsizetype touches = 0;
    bool ok = ecrireDepuisDebut(f.fd(), contenu, touches);
    if (ok && contenu.size() < tailleAvant) {
        ok = ::ftruncate(f.fd(), off_t(contenu.size())) == 0;
        touches = qsizetype(tailleAvant);
    }
    if (ok && ::fsync(f.fd()) == 0) {
        if (!f.fermer())
            echec("Écriture impossible dans", chemin, errno);
        return;
    }
    const int erreur = errno;
    const bool remis = garde && remettre(f.fd(), ancien, touches);
    throw erreurFichier(QStringLiteral("Écriture impossible dans"), chemin,
                        raison(erreur)
                            + (remis ? QStringLiteral(" ; l'ancien contenu est remis")
                                     : QStringLiteral(" ; le fichier n'a pas pu être remis dans son état d'avant")));
}

// Returns false, nothing written and errno set, when the folder refuses the
// temporary file.
bool remplacer(const QString& chemin, const QByteArray& cible, const struct stat* ancien, const QByteArray& contenu,
               const OuvertureSysteme& ouvrir)
{
    const qsizetype barre = cible.lastIndexOf('/');
    const QByteArray prefixe = cible.left(barre + 1) + '.' + cible.mid(barre + 1) + '.';
    QByteArray temporaire;
    int fd = -1;
    for (int essai = 0; essai < 100 && fd < 0; ++essai) {
        temporaire = prefixe + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // A new file gets the usual permissions (0666 less the umask); the
        // copy of an old one stays private until it has the old one's.
        fd = ouvrir(temporaire, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, ancien ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    Descripteur f(fd);
    bool ok = true;
    if (ancien) {
        // Only root or a member of the group may give the file back its
        // owner: otherwise the saved file is the user's, as with any save.
        [[maybe_unused]] const int proprietaire = ::fchown(f.fd(), ancien->st_uid, ancien->st_gid);
        ok = ::fchmod(f.fd(), ancien->st_mode & 07777) == 0;
    }
    ok = ok && ecrireOctets(f.fd(), contenu) && ::fsync(f.fd()) == 0;
    ok = f.fermer() && ok;
    ok = ok && ::rename(temporaire.constData(), cible.constData()) == 0;
    if (!ok) {
        const int erreur = errno;
        ::unlink(temporaire.constData());
        echec("Écriture impossible dans", chemin, erreur);
    }
    return true;
}

} // namespace

QByteArray lireFichierBorne(const QString& chemin, qint64 maximum, bool refuserAuDela)
{
    // Without O_NONBLOCK, opening a FIFO would wait for a writer forever.
    Descripteur f(::open(octetsDuNom(chemin).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (f.fd() < 0)
        echec("Impossible d'ouvrir", chemin, errno);
    struct stat st {};
    if (::fstat(f.fd(), &st) != 0)
        echec("Impossible d'ouvrir", chemin, errno);
    if (S_ISDIR(st.st_mode))
        echec("Impossible d'ouvrir", chemin, EISDIR);
    if (!S_ISREG(st.st_mode))
        throw erreurFichier(QStringLiteral("Impossible d'ouvrir"), chemin, nonOrdinaire);
    if (refuserAuDela && st.st_size > maximum)
        throw erreurFichier(QStringLiteral("Contenu invalide dans"), chemin, tropGros(st.st_size, maximum));
    // One byte more than allowed shows a file that grew since fstat.
    const qint64 aLire = refuserAuDela ? maximum + 1 : maximum;
    QByteArray octets(qsizetype(std::min<qint64>(aLire, st.st_size + 1)), Qt::Uninitialized);
    qsizetype lus = 0;
    while (lus < aLire) {
        if (lus == octets.size())
            octets.resize(qsizetype(std::min<qint64>(aLire, 2 * qint64(octets.size()) + 4096)));
        const ssize_t n = ::read(f.fd(), octets.data() + lus, std::size_t(octets.size() - lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            echec("Lecture impossible de", chemin, errno);
        if (n == 0)
            break;
        lus += n;
    }
    octets.truncate(lus);
    if (refuserAuDela && lus > maximum)
        throw erreurFichier(QStringLiteral("Contenu invalide dans"), chemin, tropGros(lus, maximum));
    return octets;
}

OuvertureSysteme ouvertureParDefaut()
{
    return [](const QByteArray& chemin, int drapeaux, unsigned mode) {
        return ::open(chemin.constData(), drapeaux, mode_t(mode));
    };
}

void sauverFichier(const QString& chemin, const std::function<void(QIODevice*)>& ecrire,
                   const OuvertureSysteme& ouvrir)
{
    // Built whole first: a writer that fails has touched nothing, and the
    // in-place and direct writes need the bytes in hand.
    QByteArray contenu;
    {
        QBuffer tampon(&contenu);
        tampon.open(QIODevice::WriteOnly);
        ecrire(&tampon);
    }
    const QByteArray nom = octetsDuNom(chemin);
    struct stat st {};
    const bool existe = ::stat(nom.constData(), &st) == 0;
    // A loop of links, say, must not pass for a new file that would replace it.
    if (!existe && errno != ENOENT)
        echec("Impossible de créer", chemin, errno);
    if (existe && S_ISDIR(st.st_mode))
        echec("Impossible de créer", chemin, EISDIR);
    if (existe && !S_ISREG(st.st_mode))
        return ecrireDirectement(chemin, nom, contenu, ouvrir);
    const QByteArray cible = existe ? cibleDe(nom) : nom;
    struct stat dossier {};
    if (::stat(dossierDe(cible).constData(), &dossier) != 0 || !S_ISDIR(dossier.st_mode))
        throw erreurFichier(QStringLiteral("Impossible de créer"), chemin, QStringLiteral("dossier introuvable"));
    if (existe && ::access(cible.constData(), W_OK) != 0)
        echec("Impossible de créer", chemin, errno);
    if (remplacer(chemin, cible, existe ? &st : nullptr, contenu, ouvrir))
        return;
    const int erreur = errno;
    if (existe && (erreur == EACCES || erreur == EPERM))
        return ecrireEnPlace(chemin, cible, contenu, ouvrir);
    echec("Impossible de créer", chemin, erreur);
}

void rendrePrive(const QString& chemin)
{
    const char* action = "Impossible de rendre privé";
    const QByteArray nom = octetsDuNom(chemin);
    struct stat etat {};
    if (::stat(nom.constData(), &etat) != 0) {
        if (errno != ENOENT)
            echec(action, chemin, errno);
        const int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        // A link to nowhere, or a file created meanwhile: the save itself
        // says what is wrong with the first; the second is an old file.
        if (errno != EEXIST)
            echec(action, chemin, errno);
        if (::stat(nom.constData(), &etat) != 0)
            return;
    }
    if (!S_ISREG(etat.st_mode) || (etat.st_mode & 077) == 0)
        return;
    if (::chmod(nom.constData(), etat.st_mode & 07700) != 0)
        echec(action, chemin, errno);
}

bool memeFichier(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(octetsDuNom(a).constData(), &sa) == 0 && ::stat(octetsDuNom(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

} // namespace zintara

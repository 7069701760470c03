/*
 * Maps the test helpers onto POSIX calls. Nearly all the functions that give a reason to skip
 * return an empty text here, so the cases that ask them run. Names pass through as unchanged
 * bytes, which keeps those that are not valid UTF-8 intact.
 */
#include "SystemeEssai.h"

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zintara::essai {

std::filesystem::path chemin(const QByteArray& nom) { return std::filesystem::path(nom.toStdString()); }

QByteArray octetsDe(const std::filesystem::path& chemin) { return QByteArray::fromStdString(chemin.native()); }

std::string sansTubes() { return {}; }

bool creerTube(const QByteArray& nom) { return ::mkfifo(nom.constData(), 0600) == 0; }

bool estTube(const QByteArray& nom)
{
    struct stat st {};
    return ::stat(nom.constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// With O_NONBLOCK the open returns at once even when no writer has the FIFO open.
int ouvrirLecteur(const QByteArray& nom) { return ::open(nom.constData(), O_RDONLY | O_NONBLOCK); }

long long lireLecteur(int lecteur, char* tampon, std::size_t taille) { return ::read(lecteur, tampon, taille); }

void fermerLecteur(int lecteur) { ::close(lecteur); }

// Without O_NONBLOCK this would hang when no reader is there; with it the open fails and close(-1)
// does nothing.
void liberer(const QByteArray& nom) { ::close(::open(nom.constData(), O_WRONLY | O_NONBLOCK)); }

void interrompre(qint64 pid) { ::kill(pid_t(pid), SIGINT); }

QString peripherique() { return QStringLiteral("/dev/zero"); }

std::string sansPeripheriquePlein() { return {}; }

std::string sansPrisesDansLesDossiers() { return {}; }

std::string sansServeurImpression() { return {}; }

QString peripheriqueAEcrire(std::string& raison)
{
    raison = "run as root, a save that replaced /dev/null by mistake would break it for the whole machine "
             "(the FIFO case covers the path)";
    return {};
}

std::string sansDroits() { return {}; }

unsigned droits(const QByteArray& nom)
{
    struct stat st {};
    // The mask drops the file type and keeps the permission, setuid, setgid and sticky bits. 0
    // also stands for a failed stat().
    return ::stat(nom.constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool changerDroits(const QByteArray& nom, unsigned droits) { return ::chmod(nom.constData(), mode_t(droits)) == 0; }

unsigned changerMasque(unsigned masque) { return ::umask(mode_t(masque)); }

std::string creerLien(const char* cible, const QByteArray& lien)
{
    return ::symlink(cible, lien.constData()) == 0 ? std::string() : "symlink() refused";
}

std::string sansNomsNonUtf8() { return {}; }

std::string sansMesuresDeLinux() { return {}; }

std::string sansLimiteDeTaille() { return {}; }

// The limit and the signal handling apply to the whole process, so writes to any file are bound
// while the object lives, and nested objects must end in reverse order.
LimiteDeTaille::LimiteDeTaille(qint64 octets)
{
    rlimit avant {};
    ::getrlimit(RLIMIT_FSIZE, &avant);
    m_avant = avant.rlim_cur;
    rlimit borne = avant;
    // Only the soft limit is lowered: an unprivileged process could not raise a lowered hard limit
    // again.
    borne.rlim_cur = rlim_t(octets);
    // Past the limit a write fails with EFBIG instead of ending the process.
    m_signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &borne) != 0)
        throw std::runtime_error("setrlimit(RLIMIT_FSIZE) refused");
}

LimiteDeTaille::~LimiteDeTaille()
{
    rlimit avant {};
    ::getrlimit(RLIMIT_FSIZE, &avant);
    avant.rlim_cur = rlim_t(m_avant);
    ::setrlimit(RLIMIT_FSIZE, &avant);
    // Put back after the limit, so that SIGXFSZ is still ignored while the small limit holds.
    std::signal(SIGXFSZ, m_signalAvant);
}

} // namespace zintara::essai

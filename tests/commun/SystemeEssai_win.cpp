/*
 * Maps the same test helpers onto Windows. Where the system lacks a feature, the matching function
 * returns the reason as text and the operations themselves are stubs with fixed results. A test
 * must therefore ask for the reason first, since a stub's result says nothing about the file.
 */
#include "SystemeEssai.h"

#include <filesystem>
#include <system_error>

namespace zintara::essai {

// Names are UTF-8 in the program, UTF-16 in the system.
std::filesystem::path chemin(const QByteArray& nom)
{
    // Bytes that are not valid UTF-8 become replacement characters here, so only valid names come
    // back unchanged through octetsDe().
    return std::filesystem::path(QString::fromUtf8(nom).toStdWString());
}

QByteArray octetsDe(const std::filesystem::path& chemin)
{
    return QString::fromStdWString(chemin.native()).toUtf8();
}

std::string sansTubes()
{
    return "Windows has no FIFO in its folders (its named pipes live outside them); "
           "devices such as NUL take the same path and are tested";
}

bool creerTube(const QByteArray&) { return false; }
bool estTube(const QByteArray&) { return false; }
int ouvrirLecteur(const QByteArray&) { return -1; }
long long lireLecteur(int, char*, std::size_t) { return -1; }
void fermerLecteur(int) {}
void liberer(const QByteArray&) {}

void interrompre(qint64) {}

QString peripherique() { return QStringLiteral("NUL"); }

// The reason is left untouched, as the device name returned is not empty.
QString peripheriqueAEcrire(std::string&) { return QStringLiteral("NUL"); }

std::string sansPeripheriquePlein()
{
    return "Windows has no device that refuses every write for want of room (/dev/full)";
}

std::string sansPrisesDansLesDossiers()
{
    return "Windows' local sockets are named pipes, outside the folders";
}

std::string sansServeurImpression()
{
    return "Windows prints through its own print system, which no CUPS queue of the build machine reaches";
}

std::string sansDroits()
{
    return "Windows keeps no POSIX permission bits: a file is private by the user's own folder it lies in";
}

unsigned droits(const QByteArray&) { return 0; }
// Reports success without changing anything, so a caller must not take true as proof that the bits
// were set.
bool changerDroits(const QByteArray&, unsigned) { return true; }
unsigned changerMasque(unsigned) { return 0; }

std::string creerLien(const char* cible, const QByteArray& lien)
{
    std::error_code ec;
    // The error code form does not throw on a refusal by the system, for instance for want of the
    // privilege to create links; it becomes a reason to skip.
    std::filesystem::create_symlink(chemin(cible), chemin(lien), ec);
    return ec ? "no symbolic link can be made here (" + ec.message() + ")" : std::string();
}

std::string sansLimiteDeTaille()
{
    return "Windows has no limit on the size of the files a process writes, which these cases use for a full disk";
}

// Sets no limit, so writes made while the object lives go through as usual.
LimiteDeTaille::LimiteDeTaille(qint64) {}
LimiteDeTaille::~LimiteDeTaille() {}

std::string sansMesuresDeLinux()
{
    return "the same fonts measure wider here (Windows' font rendering rounds every advance to whole pixels): "
           "the places are not checked against Windows' measures";
}

std::string sansNomsNonUtf8()
{
    return "Windows names are UTF-16 text: none holds bytes that are not UTF-8 (names in any script are tested)";
}

} // namespace zintara::essai

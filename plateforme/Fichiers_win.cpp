/*
 * Carries out the file calls with Win32 handles wrapped in C runtime descriptors, so that callers
 * hold plain integers as on POSIX. Names are converted from UTF-8 for the system calls, and Win32
 * errors are translated by errnoDe, usually through erreurSysteme, which also sets errno.
 * GetLastError has to be read before another system call can change it. Questions about a name
 * open a handle of their own and close it; those about a descriptor borrow its handle and must
 * leave it open.
 */
#include "Fichiers.h"

#include "Racine.h"
#include "Windows.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>

namespace zintara::plateforme {

namespace detail {

std::wstring large(const std::string& nom)
{
    if (nom.empty())
        return {};
    // The first call measures and the second fills. As the length is passed explicitly, no ending
    // null is counted.
    const int n = MultiByteToWideChar(CP_UTF8, 0, nom.data(), int(nom.size()), nullptr, 0);
    std::wstring texte(std::size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, nom.data(), int(nom.size()), texte.data(), n);
    return texte;
}

std::string etroit(const std::wstring& nom)
{
    if (nom.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, nom.data(), int(nom.size()), nullptr, 0, nullptr, nullptr);
    std::string texte(std::size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, nom.data(), int(nom.size()), texte.data(), n, nullptr, nullptr);
    return texte;
}

int errnoDe(DWORD erreur)
{
    // Several Win32 codes merge into one errno value. EEXIST must stay exact, since
    // creerFichierUnique draws again on it and stops at any other error; a code not listed becomes
    // EIO.
    switch (erreur) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

int erreurSysteme()
{
    errno = errnoDe(GetLastError());
    return errno;
}

// Counts the leading characters that dossierDe must not cut off: "C:\a" gives 3, "C:a" gives 2,
// "\a" gives 1 and "a" gives 0.
std::size_t longueurRacine(const std::string& nom)
{
    const auto sep = [&](std::size_t i) { return i < nom.size() && estSeparateur(nom[i]); };
    const auto lettre = [&](std::size_t i) {
        // Setting bit 0x20 turns a capital letter into its small one, so one range test covers
        // both cases.
        return i + 1 < nom.size() && nom[i + 1] == ':' && ((nom[i] | 0x20) >= 'a' && (nom[i] | 0x20) <= 'z');
    };
    // "\\serveur\partage\": the share is the root of what lies under it.
    const auto partage = [&](std::size_t debut) {
        // For "\\srv\part\x" the scan starts at 2, stops at the separator at 5, steps over it,
        // stops again at 10 and returns 11, the length of "\\srv\part\". Without the last
        // separator the result is held to the name's length.
        std::size_t i = debut;
        for (int partie = 0; partie < 2; ++partie) {
            while (i < nom.size() && !sep(i))
                ++i;
            if (partie == 0)
                ++i;
        }
        return std::min(nom.size(), i + 1);
    };
    std::size_t debut = 0;
    // Requiring more than three characters also keeps the compare at position 4 within the string.
    // "\\?\C:\a" then gives 4 + 3 = 7.
    if (sep(0) && sep(1) && nom.size() > 3 && (nom[2] == '?' || nom[2] == '.') && sep(3)) {
        debut = 4; // "\\?\C:\…" and "\\?\UNC\serveur\partage\…"
        if (nom.compare(4, 4, "UNC\\") == 0)
            return partage(8);
    } else if (sep(0) && sep(1)) {
        return partage(2);
    }
    if (lettre(debut))
        return debut + (sep(debut + 2) ? 3 : 2);
    return sep(debut) ? debut + 1 : debut;
}

} // namespace detail

using detail::erreurSysteme;
using detail::large;

namespace {

// A handle that only asks about the file: folders, devices and files that
// others hold open included.
HANDLE ouvrirPourQuestion(const std::string& nom)
{
    // An access of 0 is enough to read attributes and does not clash with the sharing mode of
    // other handles. FILE_FLAG_BACKUP_SEMANTICS is what lets a folder be opened.
    return CreateFileW(large(nom).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

int remplir(HANDLE h, Etat& etat)
{
    // Starting from defaults leaves droits at 0 and both owners at -1, as nothing below sets them.
    etat = Etat{};
    const DWORD type = GetFileType(h);
    if (type != FILE_TYPE_DISK) {
        // FILE_TYPE_UNKNOWN can be a real answer or a failure; only the last error tells them
        // apart.
        if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR)
            return erreurSysteme();
        etat.genre = Genre::Special;
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h, &info))
        return erreurSysteme();
    etat.genre = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Genre::Dossier : Genre::Ordinaire;
    // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301.
    etat.taille = (std::int64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return 0;
}

int identite(HANDLE h, Identite& id)
{
    BY_HANDLE_FILE_INFORMATION info{};
    // Only disk files have a volume and index to compare; pipes and consoles end here with EINVAL.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info))
        return EINVAL;
    id = {info.dwVolumeSerialNumber, (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    return 0;
}

bool estDossier(const std::string& nom)
{
    const DWORD attributs = GetFileAttributesW(large(nom).c_str());
    return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

int etatDe(const std::string& nom, Etat& etat)
{
    const HANDLE h = ouvrirPourQuestion(nom);
    if (h == INVALID_HANDLE_VALUE)
        return erreurSysteme();
    const int resultat = remplir(h, etat);
    CloseHandle(h);
    return resultat;
}

int etatOuvert(int fd, Etat& etat)
{
    // The descriptor still owns this handle, so it is not closed here.
    const auto h = HANDLE(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE)
        return EBADF;
    return remplir(h, etat);
}

int ouvrir(const std::string& nom, Ouverture ouverture, Droits)
{
    // Others may read, write and even rename or delete the file meanwhile,
    // as on POSIX; a save then still replaces it in one step.
    const DWORD partage = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const bool lecture = ouverture == Ouverture::Lecture;
    const DWORD acces = lecture ? GENERIC_READ
                        : ouverture == Ouverture::LectureEcriture ? GENERIC_READ | GENERIC_WRITE
                                                                  : GENERIC_WRITE;
    // CREATE_NEW fails when the name exists, which reaches the caller as EEXIST; the other modes
    // need an existing file and give ENOENT without one.
    const DWORD disposition = ouverture == Ouverture::Creation ? CREATE_NEW : OPEN_EXISTING;
    const HANDLE h = CreateFileW(large(nom).c_str(), acces, partage, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Saved first, because estDossier makes a system call that can replace the last error.
        const DWORD code = GetLastError();
        // A folder is refused as "access denied": say what it is, as POSIX does.
        errno = code == ERROR_ACCESS_DENIED && estDossier(nom) ? EISDIR : detail::errnoDe(code);
        return -1;
    }
    // From here the descriptor owns the handle and fermer closes both; if wrapping fails, the
    // handle must be closed by hand or it leaks. _O_BINARY prevents the translation of line ends.
    const int fd = _open_osfhandle(intptr_t(h), _O_BINARY | _O_NOINHERIT | (lecture ? _O_RDONLY : 0));
    if (fd < 0) {
        CloseHandle(h);
        errno = EMFILE;
    }
    return fd;
}

long long lire(int fd, char* tampon, std::size_t taille)
{
    // _read takes an unsigned count and returns an int, so a request is capped at 1 GiB. A request
    // for 3 GiB gives at most that, and the caller goes on from the count returned.
    const unsigned morceau = unsigned(std::min<std::size_t>(taille, 1u << 30));
    return _read(fd, tampon, morceau);
}

namespace {

// Splits a position into the two 32-bit halves that ReadFile and WriteFile expect: 4294967306
// becomes OffsetHigh 1 and Offset 10.
OVERLAPPED a(std::int64_t position)
{
    OVERLAPPED o{};
    o.Offset = DWORD(std::uint64_t(position) & 0xFFFFFFFFu);
    o.OffsetHigh = DWORD(std::uint64_t(position) >> 32);
    return o;
}

} // namespace

long long lireA(int fd, char* tampon, std::size_t taille, std::int64_t position)
{
    OVERLAPPED o = a(position);
    DWORD lus = 0;
    if (ReadFile(HANDLE(_get_osfhandle(fd)), tampon, DWORD(std::min<std::size_t>(taille, 1u << 30)), &lus, &o))
        return lus;
    // With an explicit position, reading at or past the end is reported as an error; it becomes
    // the 0 that means end of file.
    if (GetLastError() == ERROR_HANDLE_EOF)
        return 0;
    erreurSysteme();
    return -1;
}

long long ecrireA(int fd, const char* octets, std::size_t taille, std::int64_t position)
{
    OVERLAPPED o = a(position);
    DWORD ecrits = 0;
    if (WriteFile(HANDLE(_get_osfhandle(fd)), octets, DWORD(std::min<std::size_t>(taille, 1u << 30)), &ecrits, &o))
        return ecrits;
    erreurSysteme();
    return -1;
}

int reserverPlace(int fd, std::int64_t tailleAvant, std::int64_t taille)
{
    // This must come first: setting an allocation below the file's length would cut the file.
    // `tailleAvant` therefore has to be its real current length.
    if (taille <= tailleAvant)
        return 0;
    // Room on the disk for the new length, the file's end left where it is.
    FILE_ALLOCATION_INFO place{};
    place.AllocationSize.QuadPart = taille;
    if (SetFileInformationByHandle(HANDLE(_get_osfhandle(fd)), FileAllocationInfo, &place, sizeof place))
        return 0;
    // Only a full disk is final here. Other failures lead to the comparison of free room, and the
    // code is kept in case the volume cannot be found.
    const DWORD code = GetLastError();
    if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL)
        return ENOSPC;
    // A file system that cannot reserve: the free room of its volume is
    // compared instead.
    std::wstring nom(32768, L'\0');
    const DWORD n = GetFinalPathNameByHandleW(HANDLE(_get_osfhandle(fd)), nom.data(), DWORD(nom.size()), 0);
    if (n == 0 || n >= nom.size())
        return detail::errnoDe(code);
    nom.resize(n);
    // The free-space call takes a folder, so the file's own name is dropped: "\\?\D:\a\b.txt"
    // becomes "\\?\D:\a\".
    nom.resize(nom.find_last_of(L"\\/") + 1);
    ULARGE_INTEGER libre{};
    if (!GetDiskFreeSpaceExW(nom.c_str(), &libre, nullptr, nullptr))
        return erreurSysteme();
    // Only the growth counts, plus a margin of 4096: going from 1000 to 5000 bytes asks for 8096
    // free bytes.
    return libre.QuadPart < std::uint64_t(taille - tailleAvant) + 4096 ? ENOSPC : 0;
}

bool ecrireTout(int fd, const char* octets, std::size_t taille)
{
    while (taille > 0) {
        // The cap keeps the count within the int that _write returns; the loop then covers the
        // rest, and short writes too.
        const int n = _write(fd, octets, unsigned(std::min<std::size_t>(taille, 1u << 30)));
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

bool fermer(int fd) { return _close(fd) == 0; }

bool synchroniser(int fd)
{
    // Devices and pipes have nothing to put on a disk.
    const auto h = HANDLE(_get_osfhandle(fd));
    if (GetFileType(h) != FILE_TYPE_DISK)
        return true;
    if (FlushFileBuffers(h))
        return true;
    erreurSysteme();
    return false;
}

bool tronquer(int fd, std::int64_t taille)
{
    // _chsize_s returns its error code, which is copied into errno to keep to the interface.
    const errno_t erreur = _chsize_s(fd, taille);
    if (erreur != 0)
        errno = erreur;
    return erreur == 0;
}

// remplir records no permissions or owner here, so there is nothing to give back and the call
// succeeds.
bool reprendreDroits(int, const Etat&) { return true; }

// Copying is not allowed as a substitute for moving, so a `source` on another volume fails with
// EXDEV instead of being replaced in several steps.
int remplacer(const std::string& source, const std::string& cible)
{
    // rename() refuses an existing target here; this replaces it in one step
    // and returns only once the move is on the disk.
    if (MoveFileExW(large(source).c_str(), large(cible).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return erreurSysteme();
}

int supprimer(const std::string& nom) { return DeleteFileW(large(nom).c_str()) ? 0 : erreurSysteme(); }

bool peutEcrire(const std::string& nom)
{
    const DWORD attributs = GetFileAttributesW(large(nom).c_str());
    if (attributs == INVALID_FILE_ATTRIBUTES) {
        erreurSysteme();
        return false;
    }
    if (attributs & FILE_ATTRIBUTE_READONLY) {
        errno = EACCES;
        return false;
    }
    return true;
}

int rendrePrive(const std::string&, const Etat&)
{
    // No mode bits: a file is private by the folder it is in (the user's own
    // profile folders are closed to other accounts).
    return 0;
}

std::string cibleDesLiens(const std::string& nom)
{
    const DWORD attributs = GetFileAttributesW(large(nom).c_str());
    // A name that is not itself a link or other reparse point is returned exactly as given.
    if (attributs == INVALID_FILE_ATTRIBUTES || !(attributs & FILE_ATTRIBUTE_REPARSE_POINT))
        return nom;
    // The open follows the link, so the path asked of this handle is the target's. A link whose
    // target is gone cannot be opened, and the name is kept.
    const HANDLE h = ouvrirPourQuestion(nom);
    if (h == INVALID_HANDLE_VALUE)
        return nom;
    std::wstring final(32768, L'\0');
    const DWORD n = GetFinalPathNameByHandleW(h, final.data(), DWORD(final.size()), FILE_NAME_NORMALIZED);
    CloseHandle(h);
    // A result of the buffer's size or more is a length needed, not a path that was written.
    if (n == 0 || n >= final.size())
        return nom;
    // The UNC form has to be tested first, as it also starts with "\\?\". "\\?\UNC\srv\p\a"
    // becomes "\\srv\p\a", and "\\?\C:\a" becomes "C:\a".
    final.resize(n);
    // The answer starts with "\\?\" or "\\?\UNC\": back to the usual forms.
    if (final.rfind(L"\\\\?\\UNC\\", 0) == 0)
        final = L"\\\\" + final.substr(8);
    else if (final.rfind(L"\\\\?\\", 0) == 0)
        final = final.substr(4);
    return detail::etroit(final);
}

int identiteDe(const std::string& nom, Identite& id)
{
    const HANDLE h = ouvrirPourQuestion(nom);
    if (h == INVALID_HANDLE_VALUE)
        return erreurSysteme();
    const int resultat = identite(h, id);
    CloseHandle(h);
    return resultat;
}

int identiteOuverte(int fd, Identite& id)
{
    const auto h = HANDLE(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE)
        return EBADF;
    return identite(h, id);
}

bool estSeparateur(char c) { return c == '/' || c == '\\'; }

} // namespace zintara::plateforme

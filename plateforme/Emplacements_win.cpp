/*
 * Finds the program's folders through the Windows API, whose UTF-16 answers are turned into UTF-8
 * by etroit, while large converts names on their way out. dossierConnu serves the user, font and
 * installed-program questions alike. It gives an empty string when the system names no folder, and
 * its callers test for that or pass it on.
 */
#include "Emplacements.h"

#include "Fichiers.h"
#include "Windows.h"

#include <psapi.h>
#include <shlobj.h>

#include <cerrno>
#include <random>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zintara::plateforme {

using detail::etroit;
using detail::large;

namespace {

std::string avecSeparateur(std::string dossier)
{
    if (!dossier.empty() && !estSeparateur(dossier.back()))
        dossier += '\\';
    return dossier;
}

std::string dossierConnu(REFKNOWNFOLDERID id)
{
    PWSTR chemin = nullptr;
    std::string dossier;
    // The system allocates the path, so it is freed on both outcomes; CoTaskMemFree accepts a null
    // pointer. KF_FLAG_CREATE makes the folder if it is missing.
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &chemin)))
        dossier = avecSeparateur(etroit(chemin));
    CoTaskMemFree(chemin);
    return dossier;
}

// Lower case, '\' only, ending with '\': two forms of one folder compare equal.
std::wstring pourComparer(const std::string& dossier)
{
    // The ending separator matters for prefix tests: without it "C:\Program Files" would also
    // match "C:\Program Files (x86)\".
    std::wstring texte = large(avecSeparateur(dossier));
    for (auto& c : texte)
        if (c == L'/')
            c = L'\\';
    if (!texte.empty())
        CharLowerBuffW(texte.data(), DWORD(texte.size()));
    return texte;
}

} // namespace

std::string dossierDuProgramme()
{
    std::wstring nom(32768, L'\0');
    // When the buffer is too small the path is cut and the buffer's size comes back, so n equal to
    // the size is a failure too.
    const DWORD n = GetModuleFileNameW(nullptr, nom.data(), DWORD(nom.size()));
    if (n == 0 || n >= nom.size())
        return ".\\";
    nom.resize(n);
    return etroit(nom.substr(0, nom.find_last_of(L"\\/") + 1));
}

std::string dossierTemporaire()
{
    wchar_t nom[MAX_PATH + 2];
    const DWORD n = GetTempPathW(MAX_PATH + 2, nom);
    // A larger result is the size that would have been needed, not the length of a name in the
    // buffer.
    if (n == 0 || n > MAX_PATH + 1)
        return ".\\";
    return avecSeparateur(etroit(std::wstring(nom, n)));
}

std::string creerDossierPrive(const std::string& prefixe)
{
    // The TEMP folder lies in the user's profile, closed to other accounts.
    static const char lettres[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device source;
    // 0 to 35 covers the ten digits and 26 letters, and never draws the ending null at index 36.
    std::uniform_int_distribution<int> tirage(0, 35);
    const std::string base = dossierTemporaire() + prefixe;
    for (int essai = 0; essai < 100; ++essai) {
        std::string nom = base;
        for (int k = 0; k < 6; ++k)
            nom += lettres[tirage(source)];
        // Creation fails when the name exists, so success means the folder is new. Only a name
        // already taken is worth another draw; any other error ends the loop and throws.
        if (CreateDirectoryW(large(nom).c_str(), nullptr))
            return nom + "\\";
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    throw std::runtime_error("Impossible de créer le dossier temporaire " + base + "XXXXXX");
}

void supprimerDossierEntier(const std::string& dossier)
{
    // With an error_code, a folder that cannot be removed is reported there instead of thrown.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(large(dossier)), ec);
}

bool peutCreerDans(const std::string& dossier)
{
    // Permission lists, a read-only share or the protection of Program
    // Files: only a real file tells.
    std::string essai;
    const int fd = creerFichierUnique(avecSeparateur(dossier) + ".zintara-essai-", essai, Droits::Ordinaires);
    if (fd < 0)
        return false;
    fermer(fd);
    supprimer(essai);
    return true;
}

bool estDansProgrammesInstalles(const std::string& dossierProgramme)
{
    const std::wstring programme = pourComparer(dossierProgramme);
    for (const auto& id : {FOLDERID_ProgramFiles, FOLDERID_ProgramFilesX86}) {
        const std::string dossier = dossierConnu(id);
        // rfind from position 0 can only match at the start, which makes it a prefix test. An
        // empty folder must be skipped, as it would match every program.
        if (!dossier.empty() && programme.rfind(pourComparer(dossier), 0) == 0)
            return true;
    }
    return false;
}

std::string dossierUtilisateur(DossierUtilisateur usage)
{
    const std::string base =
        dossierConnu(usage == DossierUtilisateur::Reglages ? FOLDERID_RoamingAppData : FOLDERID_LocalAppData);
    // An empty base stays empty; adding the name to it would give a relative folder.
    return base.empty() ? base : base + "Zintara\\";
}

std::string dossierPolices() { return dossierConnu(FOLDERID_Fonts); }

std::string familleDesBulletins() { return "Verdana"; }

std::int64_t memoireMaximaleKio()
{
    PROCESS_MEMORY_COUNTERS compteurs{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &compteurs, sizeof compteurs))
        return 0;
    return std::int64_t(compteurs.PeakWorkingSetSize / 1024);
}

} // namespace zintara::plateforme

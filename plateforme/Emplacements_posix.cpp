/*
 * Answers the questions about folders and memory from /proc, the environment and getrusage. Where
 * the functions give an empty string or false, callers fall back on their own defaults. The
 * temporary folder is looked up again at each call, and private folders are created under the one
 * found at that moment.
 */
#include "Emplacements.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <sys/resource.h>
#include <unistd.h>

namespace zintara::plateforme {

std::string dossierDuProgramme()
{
    char nom[PATH_MAX];
    // readlink adds no ending null, so the string below is built from the count it returns.
    const ssize_t n = ::readlink("/proc/self/exe", nom, sizeof nom - 1);
    if (n <= 0)
        return "./";
    std::string chemin(nom, std::size_t(n));
    return chemin.substr(0, chemin.rfind('/') + 1);
}

std::string dossierTemporaire()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset, which also keeps back() below off an empty string.
    std::string dossier = (base && *base) ? base : "/tmp";
    if (dossier.back() != '/')
        dossier += '/';
    return dossier;
}

std::string creerDossierPrive(const std::string& prefixe)
{
    std::string modele = dossierTemporaire() + prefixe + "XXXXXX";
    // mkdtemp creates the folder with mode 0700 whatever the umask.
    if (!::mkdtemp(modele.data()))
        throw std::runtime_error("Impossible de créer le dossier temporaire " + modele);
    return modele + "/";
}

void supprimerDossierEntier(const std::string& dossier)
{
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(dossier), ec);
}

bool peutCreerDans(const std::string& dossier) { return ::access(dossier.c_str(), W_OK) == 0; }

bool estDansProgrammesInstalles(const std::string&) { return false; }

std::string dossierUtilisateur(DossierUtilisateur) { return {}; }

std::string dossierPolices() { return {}; }

std::string familleDesBulletins() { return {}; }

std::int64_t memoireMaximaleKio()
{
    // Linux already counts ru_maxrss in KiB, so it needs no conversion.
    struct rusage usage {};
    return ::getrusage(RUSAGE_SELF, &usage) == 0 ? std::int64_t(usage.ru_maxrss) : 0;
}

} // namespace zintara::plateforme

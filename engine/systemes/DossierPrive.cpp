#include "DossierPrive.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace zintara {

DossierPrive::DossierPrive()
{
    const char* base = std::getenv("TMPDIR");
    std::string modele = (base && *base) ? base : "/tmp";
    if (modele.back() != '/')
        modele += '/';
    modele += "zintara-XXXXXX";
    // mkdtemp creates the folder with mode 0700 whatever the umask.
    if (!mkdtemp(modele.data()))
        throw std::runtime_error("Impossible de créer le dossier temporaire " + modele);
    m_chemin = modele + "/";
}

DossierPrive::~DossierPrive()
{
    std::error_code ec;
    std::filesystem::remove_all(m_chemin, ec);
}

} // namespace zintara

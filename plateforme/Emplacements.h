#pragma once
// The folders the program works in, as each system defines them.

#include <cstdint>
#include <string>

namespace zintara::plateforme {

// Folder of the running program file, ending with a separator.
std::string dossierDuProgramme();

// The folder for temporary files ($TMPDIR or /tmp; Windows' TEMP folder),
// ending with a separator.
std::string dossierTemporaire();

// Creates a new folder readable by the user only inside dossierTemporaire();
// its name ends with a separator. Throws std::runtime_error (French message).
std::string creerDossierPrive(const std::string& prefixe);

// Removes a folder and all it holds; what cannot be removed stays, silently
// (a temporary folder that another program still holds open).
void supprimerDossierEntier(const std::string& dossier);

// True when a file can really be created in `dossier`: Windows' permission
// lists are invisible to the usual checks, so there a file is created and
// removed; POSIX asks access(2).
bool peutCreerDans(const std::string& dossier);

// True for a copy put in the system's folder for installed programs
// (Windows' Program Files); a POSIX install is told by its data folder.
bool estDansProgrammesInstalles(const std::string& dossierProgramme);

enum class DossierUtilisateur {
    Reglages, // settings that follow the user (Windows: %APPDATA%\Zintara)
    Session,  // the kept session, local to the machine (Windows: %LOCALAPPDATA%\Zintara)
};
// The system's own folder for that use, ending with a separator; empty where
// the desktop's standard locations (as the toolkit finds them) apply.
std::string dossierUtilisateur(DossierUtilisateur usage);

// The folder of the system's fonts for a program that draws text without a
// window system (Windows' Fonts folder); empty where the font configuration
// finds them by itself.
std::string dossierPolices();

// The font family of the printed slips where the toolkit's default is not
// the same on every machine (Windows: Verdana, a wide sans-serif that every
// Windows has, close to Linux's DejaVu Sans; a name too long for its box is
// fitted there as on Linux); empty where the default sans-serif is meant.
std::string familleDesBulletins();

// The most memory the process has held at once, in KiB (0 when unknown).
std::int64_t memoireMaximaleKio();

} // namespace zintara::plateforme

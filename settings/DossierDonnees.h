#pragma once
// Where the program's own read-only files lie (the systems archive, the
// guide): beside the program in a build folder or an unpacked copy, in the
// installed data folder (…/share/zintara) otherwise.

#include <QString>

namespace zintara {

// Folder of the program's files, ending with "/", for a program whose file is
// in `dossierProgramme` (ending with "/"). The folder beside the program wins
// when it holds the archive; then the data folder at the place the install
// puts it relative to the program (so a copy installed under any prefix, or
// staged under DESTDIR, finds its own files); then the data folder of the
// configured prefix. When none holds the archive, the program folder, so that
// messages name the place a build puts it.
QString dossierDonnees(const QString& dossierProgramme);

// The uninstaller the Windows installer leaves beside the program. A program
// folder holding it is an installed copy, in Program Files or wherever the
// player chose: it keeps the user's files in the user's own folders, as an
// unpacked folder does not.
inline constexpr char NomDesinstalleur[] = "desinstaller.exe";

// True for an installed program: one that reads its files from an installed
// data folder, or that lies beside the Windows uninstaller. It keeps the
// user's settings in the user's configuration folder.
bool estInstalle(const QString& dossierProgramme);

// True where an install keeps the program's files in a data folder of their
// own (…/share/zintara); false where they lie beside the program (Windows).
bool donneesAPart();

} // namespace zintara

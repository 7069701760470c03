#pragma once
// The work in progress kept from one run to the next: on closing, the
// forecast (team names included), the conditions, the mode, the guarantee,
// the tickets, and the results and payouts of the winnings page are written
// into the user's data folder; the next start puts them back. The setting GarderSession=0 turns both off. The player's
// own files are never touched: the session has its own folder.
//
// Folder content, in the program's own formats: "pronostics.pro",
// "equipes.txt" (the 26 names in UTF-8, one a line, as names may be longer
// than a ".pro" holds), "conditions.cdt", "grilles.jeu", "resultats.res" and
// "session.ini" (mode and guarantee).

#include <QString>

namespace zintara {

class TfrmMain;

// The folder, ending with "/": the environment variable ZINTARA_DONNEES when
// set (tests), otherwise the user's data folder for the program (Windows:
// %LOCALAPPDATA%\Zintara, which stays on the machine).
QString dossierSessionGardee();

// Puts back what the folder holds; a missing folder is a first run and
// changes nothing. Each damaged file is reported (French message naming it)
// and its part keeps its start value; the rest is restored.
void restaurerSession(TfrmMain& main, const QString& dossier);

// Writes the session, each file replaced whole or not at all. Throws
// ErreurFichier naming the file that could not be written.
void garderSession(TfrmMain& main, const QString& dossier);

} // namespace zintara

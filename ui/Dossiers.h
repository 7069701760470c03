#pragma once
// Where the program finds its own files and keeps the user's settings.

#include <QString>
#include <QStringList>

namespace zintara {

// Folder of the program file, ending with "/". Starting the program from
// another folder changes nothing.
QString dossierProgramme();

// The settings file: beside the program when a file can be created in that
// folder (a copy unpacked anywhere keeps its settings with it); otherwise,
// and always for an installed copy (whose files lie in the data folder, or
// which lies in Windows' Program Files; root could write in /usr/bin), in the
// user's configuration folder (Windows: %APPDATA%\Zintara).
QString cheminReglagesParDefaut(const QString& dossierProgramme);

// Options of the command line. "--reglages FILE" (or the environment variable
// ZINTARA_REGLAGES) points the run at another settings file, so tests never
// touch the user's; "--captures DIR" renders every page and info window to PNG
// files in DIR and ends the run. One other argument names a file to open at
// start (what the desktop passes when the player opens one); after "--" it
// is taken as a file name even when it starts with "-". "--help" (or "-h")
// and "--version" ask for a text on the standard output and no window.
struct OptionsProgramme {
    QString reglages;
    QString captures;
    QString fichier;
    QString erreur; // French message when the command line is not understood
    bool aide = false;
    bool version = false;
};
OptionsProgramme lireOptions(const QStringList& arguments);

// What "zintara --help" and "zintara --version" print.
QString texteAide();
QString texteVersion();

} // namespace zintara

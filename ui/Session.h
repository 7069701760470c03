#pragma once
// One run of the desktop program: the main window, then the two info
// windows, destroyed in the reverse order so that the info windows have
// written their positions before the main window saves the settings.

#include <QString>

#include <memory>

namespace zintara {

class TfrmMain;
class TfrmInfos;
class TfrmInfos2;

class SessionZintara {
public:
    // `reprendre`: the work of the previous run is put back and kept at the
    // end (see SessionGardee.h); only the program itself asks for it, so
    // tests and screenshots never touch the user's data folder.
    explicit SessionZintara(const QString& cheminReglages = {}, bool reprendre = false);
    ~SessionZintara();

    TfrmMain& principale() { return *m_main; }
    TfrmInfos& infos() { return *m_infos; }
    TfrmInfos2& infos2() { return *m_infos2; }

private:
    // Declared in creation order: members die in the reverse order.
    std::unique_ptr<TfrmMain> m_main;
    std::unique_ptr<TfrmInfos> m_infos;
    std::unique_ptr<TfrmInfos2> m_infos2;
    QString m_dossierSession; // empty when the session is not kept
};

// Fills in a demonstration forecast, reduces it (the progress window is
// rendered during the run) and checks the tickets against demonstration
// results, then renders every page of the main window, both info windows,
// the print and teams dialogs, and the reduction page with its options open
// (see CaptureOptions.h) into PNG files in `dossier`. Returns the French
// message of a failure, or "".
QString enregistrerCaptures(SessionZintara& session, const QString& dossier);

// Shows the main window again in front of the others, restored if it was
// minimised (a second start of the program asked for it).
void mettreAuPremierPlan(TfrmMain& main);

// What a second start asks of the running copy: its file opened (on the
// page of its kind) and the main window brought to the front.
class CopieUnique;
void servirLesDemandes(CopieUnique& copie, TfrmMain& main);

// Names the application for the settings and the system; sets no display
// name, so window captions stay exactly as each window gives them.
void nommerApplication();

// The whole program: options, windows, message loop. Returns the exit code.
int lancerZintara(int argc, char** argv);

} // namespace zintara

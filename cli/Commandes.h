#pragma once
// The commands of zintara-cli. Each takes its arguments (without the program
// and command names) and writes results to `sortie`, messages to `erreurs`.
//
// Exit codes: 0 success; 1 "verifier" found the guarantee broken; 2 bad
// arguments, unreadable or invalid files, impossible computations (with a
// message on `erreurs`); 3 the conditions keep no base ticket, so there is
// nothing to play; 130 the run was interrupted (Ctrl-C). After any code but
// 0 and 1 no output file has been created or changed.

#include "Progression.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

namespace zintara::cli {

enum CodeSortie : int { Succes = 0, GarantieNonTenue = 1, ErreurUsage = 2, RienAJouer = 3, Interrompu = 130 };

struct Contexte {
    QTextStream& sortie;
    QTextStream& erreurs;
    // Sees the cancel request; tests pass their own.
    Progression& progression;
    // Folder where the archive Zintara.dat lies: beside the program in a
    // build, the installed data folder otherwise.
    QString dossierProgramme;
    // Told true while a cancellable run or a file write is under way, false
    // after; the signal handler of main() lets Ctrl-C end the process at once
    // outside those zones.
    std::function<void(bool)> surveiller = [](bool) {};
};

// Dispatches on the first argument (the command name); "--help" alone or no
// argument prints the list of commands.
int executer(const QStringList& arguments, Contexte& ctx);

int resume(const QStringList& arguments, Contexte& ctx);
int reduire(const QStringList& arguments, Contexte& ctx);
int gains(const QStringList& arguments, Contexte& ctx);
int verifier(const QStringList& arguments, Contexte& ctx);
int convertir(const QStringList& arguments, Contexte& ctx);
int systemes(const QStringList& arguments, Contexte& ctx);

} // namespace zintara::cli

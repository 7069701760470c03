// zintara-cli: wires the terminal, Ctrl-C and the exit code around the
// commands of zintara_cli_lib.

#include "Commandes.h"
#include "DossierDonnees.h"
#include "ProgressionTerminal.h"
#include "SortieConsole.h"
#include "Sorties.h"

#include <QCoreApplication>
#ifdef ZINTARA_AVEC_IMPRESSION
#include <QGuiApplication>
#endif
#include <QTextStream>

#include "plateforme/Emplacements.h"
#include "plateforme/Terminal.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Inside a cancellable run or a file write, Ctrl-C only raises the flag the
// run polls, so it stops cleanly and writes nothing; elsewhere nothing is
// being written and the process ends at once.
std::atomic<bool> interruption{false};
std::atomic<bool> zoneSurveillee{false};

} // namespace

int main(int argc, char** argv)
{
    std::unique_ptr<QCoreApplication> app;
#ifdef ZINTARA_AVEC_IMPRESSION
    if (argc > 1 && std::strcmp(argv[1], "imprimer") == 0) {
        // Printing draws text, which needs Qt's graphical side and its fonts;
        // nothing is shown, so no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Without a window system Qt reads fonts from this folder only where
        // the system has no font configuration.
        if (const std::string polices = zintara::plateforme::dossierPolices();
            !polices.empty() && qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
            qputenv("QT_QPA_FONTDIR", QByteArray::fromStdString(polices));
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    if (!app)
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zintara-cli"));

    zintara::plateforme::preparerConsole();
    zintara::plateforme::intercepterInterruption(interruption, zoneSurveillee, zintara::cli::Interrompu);

    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    zintara::cli::SortieConsole consoleSortie(stdout);
    zintara::cli::SortieConsole consoleErreurs(stderr);
    if (zintara::plateforme::consoleAPart(stdout))
        sortie.setDevice(&consoleSortie);
    if (zintara::plateforme::consoleAPart(stderr))
        erreurs.setDevice(&consoleErreurs);
    zintara::cli::ProgressionTerminal progression(stderr, zintara::plateforme::estTerminal(stderr), interruption);
    zintara::cli::Contexte ctx{sortie, erreurs, progression, zintara::dossierDonnees(QCoreApplication::applicationDirPath()),
                               [](bool oui) { zoneSurveillee.store(oui); }};
    // File names as the system's bytes: Qt's own list loses those that are not UTF-8.
    const int code = zintara::cli::executer(zintara::cli::argumentsDuSysteme(argc, argv), ctx);
    sortie.flush();
    erreurs.flush();
    return code;
}

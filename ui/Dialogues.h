#pragma once
// Every question, error box and file dialog of the windows goes through this
// class. In test mode nothing modal is shown: questions and file dialogs take
// the next queued answer (Cancel when none is queued) and everything asked is
// recorded, so a test can check the exact caption and text.

#include <QList>
#include <QString>
#include <QUrl>

class QWidget;

namespace zintara {

class Dialogues {
public:
    // Question icon, OK and Cancel; true only for OK.
    static bool question(QWidget* parent, const QString& titre, const QString& texte);
    // The program's standard error box.
    static void erreur(QWidget* parent, const QString& texte);
    // A box that says what was done, with OK.
    static void information(QWidget* parent, const QString& titre, const QString& texte);
    // Shared open dialog (read-only box hidden, the file must exist). Empty when cancelled.
    static QString ouvrir(QWidget* parent, const QString& dossier, const QString& filtre);
    // Shared save dialog. The overwrite question is the caller's, asked after the
    // extension has been added. Empty when cancelled.
    static QString enregistrer(QWidget* parent, const QString& dossier, const QString& filtre);
    // The same, telling which filter (0-based, in the order of `filtre`'s
    // ";;"-separated entries) the dialog ended on.
    static QString enregistrer(QWidget* parent, const QString& dossier, const QString& filtre,
                               int& filtreChoisi);
    // Hands an address (web, mailto:, local file) to the desktop; failures are ignored.
    static void ouvrirUrl(const QUrl& url);

    // ---- test seam ----
    struct Trace {
        QString genre; // "question", "erreur", "information", "ouvrir", "enregistrer", "url"
        QString titre;
        QString texte; // question/error text, filter of a file dialog, or the address
        QString dossier;
    };
    static void activerModeTest(bool actif);
    static bool modeTest();
    static void repondre(bool ok);
    static void choisirFichier(const QString& chemin); // "" = the user cancels
    // The next file, chosen while filter `filtre` (0-based) is selected.
    static void choisirFichier(const QString& chemin, int filtre);
    static const QList<Trace>& journal();
    static void viderJournal(); // also forgets queued answers
};

} // namespace zintara

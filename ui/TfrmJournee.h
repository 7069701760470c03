#pragma once
// The matchday window, beside the winnings page: the 13 results typed as one
// line and shown with their teams, the figures while matches are still to
// play, the winning tickets of the last calculation (a click shows one on the
// reduction page) and the spread of right forecasts, the conditions held
// against the result, and the season ledger.

#include <QWidget>

#include <optional>

#include "Gains.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace zintara {

class HistogrammeBons;
class SuiviDirect;
class PageGains;
class TfrmMain;

// The typed line: 1, N, 2, G, ? (lower case too), blanks ignored. Gives the
// codes of the first matches (fewer than 13 while typing), or an error
// message naming the faulty character.
struct SaisieResultats {
    std::vector<int> codes;
    QString erreur;
};
SaisieResultats lireSaisieResultats(const QString& texte);
// The 13 results as the line shows them ("1N2G?…").
QString texteResultats(const CodesResultats& codes);

class TfrmJournee : public QWidget {
    Q_OBJECT
public:
    TfrmJournee(TfrmMain& main, PageGains& page);

    // Shows the window beside the main window, up to date.
    void montrer();

    // Applies the typed line to the page's results; the matches not typed yet
    // keep theirs.
    void appliquerSaisie(const QString& texte);
    // Records the last calculation in the season ledger.
    void inscrireAuRegistre();
    void ouvrirRegistre();

    const HistogrammeBons& histogramme() const { return *m_histogramme; }
    // Waits for the figures of the matches still to play (tests, screenshots).
    void attendreDirect();

private:
    // The parts of the window, and its ties to the winnings page.
    void creerResultats();
    void creerDirect();
    void creerListes();
    void creerRegistre();
    void relier();
    // `recopierLigne`: the typed line shows the results again (not while the
    // player is typing it).
    void majResultats(bool recopierLigne = true);
    // Asks for the figures of the open matches, or says all are known.
    void majDirect(const CodesResultats& codes);
    void majCalcul();
    void majAnalyse();
    void montrerGrille(QListWidgetItem* item);

    TfrmMain& m_main;
    PageGains& m_page;
    QLineEdit* m_saisie = nullptr;
    QLabel* m_erreurSaisie = nullptr;
    std::array<QLabel*, NbMatchs> m_equipes{};
    std::array<QLabel*, NbMatchs> m_signes{};
    QLabel* m_direct = nullptr;
    QString m_enteteDirect; // the open matches, above their figures
    SuiviDirect* m_suivi = nullptr;
    QListWidget* m_gagnantes = nullptr;
    HistogrammeBons* m_histogramme = nullptr;
    QListWidget* m_analyse = nullptr;
    QPushButton* m_inscrire = nullptr;
    QLabel* m_etatRegistre = nullptr;
    bool m_saisieEnCours = false; // the typed line is being applied
};

} // namespace zintara

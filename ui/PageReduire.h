#pragma once
// Page 2: the reduction. The guarantee, the start of a run through the
// progress window, the final tickets shown six at a time with their count and
// cost, and the ticket files (".jeu", ".txt", ".csv").

#include <QWidget>

class QLabel;
class QScrollBar;

namespace zintara {

struct LigneJeu;
class ChancesReduction;
class TfrmMain;
class TzuButton;
class VerifierJeu;

class PageReduire : public QWidget {
    Q_OBJECT
public:
    PageReduire(TfrmMain& main, QWidget* parent);

    // Refreshes everything that shows the final ticket list: count, cost,
    // enabled buttons (here and the winnings calculation), scroll bar and
    // the six columns.
    void AfficherJeu();
    // Draws the six tickets from the scroll bar's position on.
    void ScrollBar1Change();
    // Brings ticket `index` (0-based) into the six columns, framed in gold
    // until the list changes or another ticket is asked for.
    void montrerGrille(int index);
    int grilleSurlignee() const { return m_surlignee; }

    void pgReduireBtnGoButtonClick();
    void pgReduireBtnOuvrirButtonClick();
    // Loads a ticket file named by the caller (the command line); a bad file
    // is reported, changes nothing and gives false.
    bool ouvrirFichier(const QString& chemin);
    void pgReduireBtnEnregistrerButtonClick();
    void pgReduireBtnImprimerButtonClick();

    // What is played, for the line under the page, and its refresh when
    // the page is shown again (the forecast may have changed meanwhile).
    const LigneJeu& ligneJeu() const;
    void actualiserLigne();

    // Name of the copy of the previous list kept in the temporary folder
    // while a run goes on.
    static QString nomCopieJeu() { return QStringLiteral("jeu.tmp"); }

private:
    void dessinerColonne(int colonne, int index);

    TfrmMain& m_main;
    QScrollBar* m_scrollBar = nullptr;
    QLabel* m_lblNbBulletinsJeu = nullptr;
    QLabel* m_lblCout = nullptr;
    QLabel* m_lblFrom = nullptr;
    QLabel* m_lblTo = nullptr;
    TzuButton* m_btnImprimer = nullptr;
    TzuButton* m_btnEnregistrer = nullptr;
    ChancesReduction* m_chances = nullptr; // options and odds of the optional ways
    VerifierJeu* m_verifier = nullptr;
    int m_surlignee = -1;
};

} // namespace zintara

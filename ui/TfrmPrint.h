#pragma once
// The print dialog: which tickets to print (all, or a range of the list),
// whether to print the team names and the ticket numbers, and the user's
// printer offsets. Borderless, drawn from its artwork, centred on its owner.
// It ends with 1 (print), 3 (save as a PDF file instead) or 2 (cancel,
// Escape, or closed any other way); only OK and the PDF button write the four
// print settings. It shows how many tickets, bulletins and pages the choice
// prints, asks before printing more than 50 pages, and previews the slips
// over the bulletin. The player picks the printer among those installed (the
// default one first); with none installed OK is disabled and the PDF file is
// the one way out. Offsets are typed or stepped.

#include <QDialog>

#include "Impression.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace zintara {

class TfrmMain;
class TzuIniFiles;

class TfrmPrint : public QDialog {
    Q_OBJECT
public:
    // `nbBulletins`: the length of the ticket list, at least 1.
    TfrmPrint(QWidget* owner, TzuIniFiles& reglages, int nbBulletins);

    // The choices read back after OK: the range as list indices, kept within
    // the list, the two options and the offsets. Team names are the caller's.
    ChoixImpression choix() const;
    // The printer chosen; empty when none is installed.
    QString imprimante() const;

    // The tickets and team names the preview shows; without them the preview
    // button stays disabled.
    void setApercu(const TIntegerList* jeu, const std::array<QString, 2 * NbMatchs>& equipes);

    // Above this many pages OK asks before printing.
    static constexpr int pagesSansQuestion = 50;
    enum Resultat : int { Imprimer = 1, Annuler = 2, EnregistrerPdf = 3 };

    void RadioButton1Click();
    void SpinEdit1Change();
    void SpinEdit2Change();
    void fraBtnOK1ButtonClick();
    void fraBtnAnnuler1ButtonClick();
    void btnPdfClick();
    void btnApercuClick();

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject* objet, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FormCreate();
    void ecrireReglages();
    void afficherTotal();

    TzuIniFiles& m_reglages;
    int m_n;
    QRadioButton* m_radio1 = nullptr;
    QRadioButton* m_radio2 = nullptr;
    QSpinBox* m_spin1 = nullptr;
    QSpinBox* m_spin2 = nullptr;
    QSpinBox* m_spin3 = nullptr;
    QSpinBox* m_spin4 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QCheckBox* m_check2 = nullptr;
    QLabel* m_total = nullptr;
    QComboBox* m_imprimantes = nullptr;
    QPushButton* m_apercu = nullptr;
    const TIntegerList* m_jeu = nullptr;
    std::array<QString, 2 * NbMatchs> m_equipes{};
};

// The print button's operation: the dialog, then the printing of the chosen
// tickets of the main window's list on the chosen printer (or their saving
// as a PDF file), with a progress window that can stop it. Nothing is
// printed and no setting changes unless the dialog ends with OK or the PDF
// button; a printing error is shown in the program's error box, a finished
// job is confirmed: "N bulletins envoyés à <imprimante>" or "PDF enregistré :
// <fichier>".
void imprimerBulletinsJeu(TfrmMain& main);

} // namespace zintara

#pragma once
// The reduction page's part for the optional ways: the "Options…" button that
// opens TfrmOptionsReduction, the line under the tickets that shows the odds
// of the list (or, after a conditions run, that the stored system plays
// fewer tickets), and the line of what is played (see LigneJeu.h), which the
// main window shows under the page.

#include <QObject>
#include <QString>

#include "Conditions.h"
#include "LigneJeu.h"
#include "Pronostics.h"

class QLabel;
class QPushButton;
class QWidget;

namespace zintara {

class TfrmMain;
struct DemandeCalcul;

class ChancesReduction : public QObject {
    Q_OBJECT
public:
    ChancesReduction(TfrmMain& main, QWidget* page);

    // Adds the way the run applies to its request: the one chosen in the
    // options when it fits the run's mode, the plain run otherwise.
    void completer(DemandeCalcul& d) const;
    // A run of `d` ended (finished or not) with the note of the progress
    // window; the page then shows the list, which calls actualiser().
    void apresCalcul(const DemandeCalcul& d, bool termine, const QString& note);
    // A list was loaded from a file: its odds will show with no label.
    void apresChargement();
    // Shows the odds of the current list on the current forecast, or nothing
    // for an empty list or an incomplete forecast, and the line of what is
    // played.
    void actualiser();
    // The line alone, after a change of the mode, the guarantee or the way.
    void actualiserLigne();
    // What is played, as the line under the page says it now.
    const LigneJeu& ligneJeu() const { return m_ligne; }

    void ouvrirOptions();
    // The way the next run applies, and the chosen one it sets aside.
    EtatJeu prochainCalcul() const;

private:
    bool modeConditions() const;
    void marquerGarantie(bool sansGarantie);

    TfrmMain& m_main;
    QPushButton* m_options = nullptr;
    QLabel* m_chances = nullptr;
    QString m_note;
    EtatJeu m_jeu; // where the list shown comes from
    // What the run that made the list was asked: the line says when the
    // page no longer asks the same.
    TPronostics m_pronosticsCalcul{};
    TConditions m_conditionsCalcul{};
    bool memeDemande() const;
    int m_pireCas = -1; // of the list shown over the whole base, -1 unknown
    LigneJeu m_ligne;
};

} // namespace zintara

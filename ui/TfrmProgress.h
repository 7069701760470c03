#pragma once
// The progress window: runs one reduction from start to end while it is
// shown modally, with its three step lines, a progress bar and a cancel
// button. The run starts at the first tick of a 100 ms timer, once the window
// is on screen, and executes inside that tick; the window stays responsive
// because every progress point processes the pending events. It closes itself
// with result 1 (finished) or 2 (cancelled, or stopped by an error).
//
// The engine sees no widget: the caller hands over everything the run needs
// (forecast, conditions, guarantee, folders) before showing the window.

#include <QDialog>
#include <QPixmap>

#include <array>
#include <functional>
#include <string>

#include "Chances.h"
#include "Conditions.h"
#include "Progression.h"
#include "Pronostics.h"
#include "TIntegerList.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace zintara {

struct DemandeConditions;
class TImage;
class TfrmMain;

// Everything one run needs.
struct DemandeCalcul {
    int ModeCalcul = 2; // 1 conditions, 2 stored system
    TPronostics pronostics{};
    TConditions conditions = conditionsDeDepart(); // mode 1 only
    int garantie = 12;
    std::string archive;      // mode 2: the systems archive
    std::string dossierTemp;  // mode 2: where the system is extracted
    // The optional way (see FaconReduction): 0 the plain run of the mode;
    // 1 the optimising pass after a conditions run; 2 the stored system
    // turned toward the classes; 3 `budget` tickets for the best chance, with
    // no guarantee, in either mode. A way that does not fit the mode is ignored.
    int facon = 0;
    int secondes = 10;
    int budget = 100;
    PoidsClasses poids;
};

class TfrmProgress : public QDialog {
    Q_OBJECT
public:
    // What a run of mode `ModeCalcul` needs, as the main window holds it now:
    // the classes of the outcome toggles, Cond_00 to Cond_23, the guarantee
    // Cond_24, the archive beside the program and the private temporary
    // folder.
    static DemandeCalcul demandeDe(TfrmMain& main, int ModeCalcul);

    // The final tickets are appended to `jeu`, which the caller has emptied.
    TfrmProgress(QWidget* owner, const DemandeCalcul& demande, TIntegerList& jeu);
    ~TfrmProgress() override;

    bool Annulation() const { return m_annulation; }
    // The message of an engine error that stopped the run (French); empty
    // when the run ended normally or was cancelled.
    const QString& erreur() const { return m_erreur; }
    bool enCours() const { return m_enCours; }
    // What the player should know about the result of a conditions run that
    // keeps every base ticket: the systems mode plays fewer tickets (both
    // counts); empty otherwise.
    const QString& note() const { return m_note; }

    // Test and capture hook: called at every progress point of a run, after
    // the window has shown the position, with the number of the point (1, 2,
    // ...). Cleared by passing an empty function.
    using Crochet = std::function<void(TfrmProgress&, int point)>;
    static void setCrochet(Crochet crochet);

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    class Suivi;
    friend class Suivi;

    void Timer1Timer();
    void executer();
    void etape(int ligne, EtatEtape etat, const std::string& texte);
    void pointDeProgression(int position);

    DemandeCalcul m_demande;
    TIntegerList& m_jeu;
    bool m_annulation = false;
    bool m_enCours = false;
    QString m_erreur;
    QString m_note;
    // The optimising pass stopped by "Garder le meilleur" keeps its best
    // tickets: the run then ends as finished. "Annuler" cancels it.
    bool m_garderDemande = false;
    bool m_garderMeilleur = false;
    QPushButton* m_btnGarder = nullptr;
    void creerBoutonGarder();
    QLabel* creerLigneEtape(int i);
    int m_points = 0;
    std::array<QPixmap, 2> m_icones; // ICN_0 step in progress, ICN_1 step finished
    void executerFacon();
    void noterSystemePlusPetit(const DemandeConditions& d);

    std::array<TImage*, 4> m_imgEtapes{}; // line 4 only for the optimising pass
    std::array<QLabel*, 4> m_lblEtapes{};
    QProgressBar* m_barre = nullptr;
    QTimer* m_timer = nullptr;
};

} // namespace zintara

#include "TfrmProgress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <exception>

#include "BoutonsCadres.h"
#include "LabelAjuste.h"
#include "Controles.h"
#include "Decompte.h"
#include "MeilleuresChances.h"
#include "Orientation.h"
#include "Pipeline.h"
#include "ReductionOptimisee.h"
#include "Verification.h"
#include "TImage.h"
#include "TfrmMain.h"
#include "TzuButton.h"
#include "systemes/Systemes.h"

namespace zintara {

namespace {
TfrmProgress::Crochet& crochet()
{
    static TfrmProgress::Crochet c;
    return c;
}
} // namespace

// The engine's view of the window.
class TfrmProgress::Suivi : public Progression {
public:
    explicit Suivi(TfrmProgress& f) : m_f(f) { m_horloge.start(); }

    void etape(int ligne, EtatEtape etat, const std::string& texte) override
    {
        m_f.etape(ligne, etat, texte);
    }
    void maximum(int max) override { m_f.m_barre->setMaximum(max); }
    void position(int pos) override
    {
        m_f.m_barre->setValue(pos);
        // The stored-system step reports after every record although its bar
        // stops at 83: past that, events are processed only now and then,
        // which keeps the window alive without slowing the loading down.
        if (pos != m_derniere || m_horloge.elapsed() >= 20) {
            m_derniere = pos;
            m_horloge.restart();
            QCoreApplication::processEvents();
        }
        m_f.pointDeProgression(pos);
    }
    bool annulation() const override { return m_f.m_annulation; }

private:
    TfrmProgress& m_f;
    QElapsedTimer m_horloge;
    int m_derniere = -1;
};

TfrmProgress::TfrmProgress(QWidget* owner, const DemandeCalcul& demande, TIntegerList& jeu)
    : QDialog(owner), m_demande(demande), m_jeu(jeu)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Veuillez patienter !"));

    // The optimising pass has a fourth step line, inside a taller panel.
    const bool passe = demande.facon == 1 && demande.ModeCalcul == 1;
    habillerDialogue(*this, QSize(360, 240), QStringLiteral("imgBgndProgress"),
                     passe ? QStringLiteral("fond_progression_optimisation") : QStringLiteral("fond_progression"));

    m_icones = {imageProgramme(QStringLiteral("ICN_0")), imageProgramme(QStringLiteral("ICN_1"))};
    for (int i = 0; i < 3; ++i) {
        m_imgEtapes[i] = new TImage(this, QStringLiteral("imgEtape%1").arg(i + 1),
                                    QRect(48, 62 + 21 * i, 20, 20));
        m_lblEtapes[i] = creerLigneEtape(i);
    }

    m_barre = new QProgressBar(this);
    m_barre->setObjectName(QStringLiteral("ProgressBar1"));
    m_barre->setGeometry(43, 137, 274, 21);
    if (passe) {
        m_imgEtapes[3] = new TImage(this, QStringLiteral("imgEtape4"), QRect(48, 62 + 21 * 3, 20, 20));
        m_lblEtapes[3] = creerLigneEtape(3);
        m_barre->setGeometry(43, 158, 274, 14);
    }
    m_barre->setRange(0, 100);
    m_barre->setValue(0);
    m_barre->setTextVisible(false);

    auto* annuler = new TfraBtnAnnuler(this, QStringLiteral("fraBtnAnnuler1"));
    annuler->move(passe ? 196 : 152, passe ? 180 : 168);
    annuler->Button()->setToolTip(QStringLiteral("Arrêter et remettre les grilles d'avant le calcul"));
    connect(annuler->Button(), &TzuButton::clicked, this, [this] { m_annulation = true; });
    if (passe)
        creerBoutonGarder();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &TfrmProgress::Timer1Timer);
    m_timer->start();
}

TfrmProgress::~TfrmProgress() = default;

QLabel* TfrmProgress::creerLigneEtape(int i)
{
    // The line has a fixed width; a long text (the count of a large
    // forecast) is drawn a little smaller, never below 7 points.
    LabelAjuste* l = creerLabelAjuste(this, QStringLiteral("lblEtape%1").arg(i + 1), QRect(71, 66 + 21 * i, 241, 13),
                                      Qt::AlignLeft, true, 0);
    l->setTailleMin(7);
    return l;
}

void TfrmProgress::creerBoutonGarder()
{
    // Stopping the pass early is a choice of its own: the best list found so
    // far is kept, where "Annuler" gives back the list of before the run.
    m_btnGarder = new QPushButton(QStringLiteral("Garder le meilleur"), this);
    m_btnGarder->setObjectName(QStringLiteral("btnGarderMeilleur"));
    m_btnGarder->setGeometry(46, 184, 144, 28);
    m_btnGarder->setToolTip(QStringLiteral("Arrêter l'optimisation et garder la meilleure liste trouvée"));
    m_btnGarder->setFocusPolicy(Qt::NoFocus);
    // In the look of the picture button beside it.
    m_btnGarder->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-weight: bold; border: 1px solid rgb(92, 148, 220); border-radius: 6px;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(40, 100, 190), stop:1 rgb(10, 50, 120)); }"
        "QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(60, 130, 220),"
        " stop:1 rgb(20, 70, 150)); }"
        "QPushButton:disabled { color: rgb(150, 165, 190); background: rgb(20, 45, 90); }"));
    m_btnGarder->setEnabled(false); // nothing to keep before the pass has found a list
    connect(m_btnGarder, &QPushButton::clicked, this, [this] {
        m_garderDemande = true;
        m_annulation = true;
    });
}

DemandeCalcul TfrmProgress::demandeDe(TfrmMain& main, int ModeCalcul)
{
    DemandeCalcul d;
    d.ModeCalcul = ModeCalcul;
    // The same forecast the info window summarises.
    d.pronostics = main.pronostics();
    for (int k = 0; k < NbConditions; ++k)
        d.conditions[std::size_t(k)] = std::uint8_t(valeurSpin(main.SpinConditions()[k]));
    d.garantie = valeurSpin(main.SpinConditions()[24]);
    d.archive = (main.DossierDonnees() + QLatin1String(NomArchiveSystemes)).toStdString();
    d.dossierTemp = main.DossierTemp().toStdString();
    return d;
}

void TfrmProgress::setCrochet(Crochet c) { crochet() = std::move(c); }

void TfrmProgress::Timer1Timer()
{
    m_timer->stop();
    if (m_enCours)
        return;
    if (!m_annulation)
        executer();
    const bool annule = (m_annulation && !m_garderMeilleur) || !m_erreur.isEmpty();
    done(annule ? int(FinCalcul::Annule) : int(FinCalcul::Termine));
}

void TfrmProgress::executer()
{
    m_enCours = true;
    Suivi suivi(*this);
    try {
        if (m_demande.facon != 0)
            executerFacon();
        else if (m_demande.ModeCalcul == 1) {
            DemandeConditions d;
            d.pronostics = m_demande.pronostics;
            d.conditions = m_demande.conditions;
            d.garantie = m_demande.garantie;
            if (executerConditions(d, m_jeu, suivi) == FinCalcul::Termine)
                noterSystemePlusPetit(d);
        } else {
            executerSysteme(m_demande.pronostics, m_demande.garantie, m_demande.archive,
                            m_demande.dossierTemp, m_jeu, suivi);
        }
    } catch (const std::bad_alloc&) {
        m_erreur = QStringLiteral("Mémoire insuffisante pour ce calcul.");
    } catch (const std::exception& e) {
        m_erreur = QString::fromUtf8(e.what());
    }
    m_enCours = false;
}

void TfrmProgress::executerFacon()
{
    Suivi suivi(*this);
    const DemandeCalcul& dc = m_demande;
    DemandeConditions d;
    d.pronostics = dc.pronostics;
    d.conditions = dc.conditions;
    d.garantie = dc.garantie;
    if (dc.facon == 3) {
        etape(1, EtatEtape::EnCours, "Meilleures chances (sans garantie)");
        m_jeu = meilleuresChances(dc.pronostics, dc.poids, dc.budget, suivi);
        return;
    }
    if (dc.ModeCalcul == 1 && dc.facon == 1) {
        // The stored system of the shape is only a possible start.
        TIntegerList systeme;
        if (d.garantie <= 12) {
            try {
                ProgressionMuette muette;
                executerSysteme(dc.pronostics, dc.garantie, dc.archive, dc.dossierTemp, systeme, muette);
            } catch (const std::exception&) {
                systeme.Clear();
            }
        }
        ReglagesOptimisation reglages;
        reglages.secondes = dc.secondes;
        ResultatReductionOptimisee r;
        if (executerConditionsOptimisees(d, systeme, reglages, r, suivi) == FinCalcul::Annule)
            return;
        // Stopped by "Annuler": the run is cancelled like any other.
        if (r.annule && !m_garderDemande)
            return;
        m_jeu = r.jeu;
        m_garderMeilleur = true;
        noterSystemePlusPetit(d);
        return;
    }
    if (dc.ModeCalcul == 2 && dc.facon == 2) {
        TIntegerList plain;
        if (executerSysteme(dc.pronostics, dc.garantie, dc.archive, dc.dossierTemp, plain, suivi) ==
            FinCalcul::Annule)
            return;
        const Orientation o = orienter(plain, dc.pronostics, dc.poids, suivi);
        TIntegerList tourne = appliquerOrientation(plain, o);
        // The turn keeps the guarantee by construction; the check guards the result all the same.
        if (!verifierGarantie(tourne, dc.pronostics, conditionsDeDepart(), dc.garantie).tient)
            throw std::logic_error("le système orienté ne tient plus sa garantie");
        m_jeu = std::move(tourne);
        return;
    }
    // A way that does not fit the mode: the plain run.
    if (dc.ModeCalcul == 1) {
        if (executerConditions(d, m_jeu, suivi) == FinCalcul::Termine)
            noterSystemePlusPetit(d);
    } else
        executerSysteme(dc.pronostics, dc.garantie, dc.archive, dc.dossierTemp, m_jeu, suivi);
}

void TfrmProgress::noterSystemePlusPetit(const DemandeConditions& d)
{
    const int nbSysteme = nbGrillesSysteme(d.pronostics, d.garantie);
    if (nbSysteme < 0 || nbSysteme >= m_jeu.Count())
        return;
    const ProgressionMuette muette;
    const auto decompte = decompterConditions(d.pronostics, d.conditions, muette);
    if (decompte && decompte->nbRetenus == decompte->nbBase)
        m_note = QStringLiteral("Le mode système joue moins de grilles : %1 au lieu de %2")
                     .arg(nbSysteme)
                     .arg(m_jeu.Count());
}

void TfrmProgress::etape(int ligne, EtatEtape etat, const std::string& texte)
{
    if (ligne < 1 || ligne > 4 || !m_lblEtapes[std::size_t(ligne - 1)])
        return;
    TImage* img = m_imgEtapes[ligne - 1];
    QLabel* lbl = m_lblEtapes[ligne - 1];
    switch (etat) {
    case EtatEtape::Vide:
        img->clear();
        lbl->clear();
        return;
    case EtatEtape::EnCours:
        img->setPixmap(m_icones[0]);
        break;
    case EtatEtape::Terminee:
        img->setPixmap(m_icones[1]);
        break;
    }
    lbl->setText(QString::fromStdString(texte));
    // A step that starts without a progress point is seen at once.
    if (etat == EtatEtape::EnCours)
        m_barre->setValue(0);
    // The pass's line starts once a first covering list exists.
    if (ligne == LigneOptimisation && m_btnGarder)
        m_btnGarder->setEnabled(true);
}

void TfrmProgress::pointDeProgression(int)
{
    ++m_points;
    if (crochet())
        crochet()(*this, m_points);
}

void TfrmProgress::reject()
{
    // Escape, or any other way of dismissing the window, cancels the run.
    m_annulation = true;
    if (!m_enCours) {
        m_timer->stop(); // dismissed before the start: nothing runs
        done(int(FinCalcul::Annule));
    }
}

void TfrmProgress::closeEvent(QCloseEvent* e)
{
    // The engine still works on the lists while a step runs: the window
    // closes when the step has seen the cancellation and returned.
    if (m_enCours) {
        m_annulation = true;
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace zintara

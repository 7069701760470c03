#include "ChancesReduction.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "Chances.h"
#include "Controles.h"
#include "TfrmMain.h"
#include "TfrmOptionsReduction.h"
#include "TfrmProgress.h"

namespace zintara {

ChancesReduction::ChancesReduction(TfrmMain& main, QWidget* page) : QObject(page), m_main(main)
{
    // Under the guarantee, in the free strip above the tickets.
    m_options = new QPushButton(QStringLiteral("Options et chances…"), page);
    m_options->setObjectName(QStringLiteral("pgReduireBtnOptions"));
    m_options->setGeometry(58, 2, 140, 16); // above the guarantee: the line under it holds Vérifier
    m_options->setFlat(true);
    m_options->setCursor(Qt::PointingHandCursor);
    m_options->setToolTip(QStringLiteral("Façon de réduire, durée, budget et poids des classes"));
    m_options->setStyleSheet(QStringLiteral("QPushButton { color: white; text-decoration: underline; border: none; "
                                            "background: transparent; text-align: left; }"));
    connect(m_options, &QPushButton::clicked, this, &ChancesReduction::ouvrirOptions);

    // The white band between the last match and the scroll bar, at the
    // page's usual size.
    m_chances = new QLabel(page);
    m_chances->setObjectName(QStringLiteral("lblChances"));
    m_chances->setGeometry(56, 334, 384, 13);
    m_chances->setAlignment(Qt::AlignCenter);
    m_chances->setTextFormat(Qt::PlainText);
    QFont f = m_chances->font();
    f.setPointSize(8);
    m_chances->setFont(f);
    // Filled white, the band joins the tickets' frame down to the scroll bar:
    // the text never lies over the frame's dark edge.
    QPalette p = m_chances->palette();
    p.setColor(QPalette::WindowText, QColor(8, 8, 8));
    p.setColor(QPalette::Window, Qt::white);
    m_chances->setPalette(p);
    m_chances->setAutoFillBackground(true);

    // The way to apply depends on the mode and the guarantee: the line
    // follows them before any run.
    if (auto* r2 = m_main.findChild<QRadioButton*>(QStringLiteral("RadioButton2")))
        connect(r2, &QRadioButton::toggled, this, &ChancesReduction::actualiserLigne);
    if (auto* garantie = page->findChild<QSpinBox*>(QStringLiteral("Cond_24")))
        connect(garantie, &QSpinBox::valueChanged, this, &ChancesReduction::actualiserLigne);
}

bool ChancesReduction::modeConditions() const
{
    const auto* r2 = m_main.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    return r2 && r2->isChecked();
}

EtatJeu ChancesReduction::prochainCalcul() const
{
    const OptionsReduction o = OptionsReduction::lire(m_main.IniReglages());
    EtatJeu e;
    e.conditions = modeConditions();
    e.facon = faconPossible(o.facon, e.conditions) ? o.facon : FaconReduction::Simple;
    e.faconEcartee = e.facon == o.facon ? FaconReduction::Simple : o.facon;
    e.garantie = valeurSpin(m_main.SpinConditions()[24]);
    e.budget = o.budget;
    return e;
}

void ChancesReduction::ouvrirOptions()
{
    TfrmOptionsReduction dialogue(m_options->window(), OptionsReduction::lire(m_main.IniReglages()),
                                  modeConditions());
    if (dialogue.exec() == QDialog::Accepted) {
        dialogue.options().ecrire(m_main.IniReglages());
        actualiser();
    }
}

void ChancesReduction::completer(DemandeCalcul& d) const
{
    const OptionsReduction o = OptionsReduction::lire(m_main.IniReglages());
    d.facon = faconPossible(o.facon, d.ModeCalcul == 1) ? int(o.facon) : int(FaconReduction::Simple);
    d.secondes = o.secondes;
    d.budget = o.budget;
    d.poids = o.poids;
}

void ChancesReduction::apresCalcul(const DemandeCalcul& d, bool termine, const QString& note)
{
    if (!termine)
        return; // the list of before is back, and what was said of it
    m_note = note;
    m_jeu = {};
    m_jeu.origine = OrigineJeu::Calcul;
    m_jeu.facon = FaconReduction(d.facon);
    m_jeu.conditions = d.ModeCalcul == 1;
    m_jeu.garantie = d.garantie;
    m_pronosticsCalcul = d.pronostics;
    m_conditionsCalcul = d.conditions;
}

bool ChancesReduction::memeDemande() const
{
    if (modeConditions() != m_jeu.conditions || valeurSpin(m_main.SpinConditions()[24]) != m_jeu.garantie
        || m_main.pronostics() != m_pronosticsCalcul)
        return false;
    if (!m_jeu.conditions)
        return true;
    for (int k = 0; k < NbConditions; ++k)
        if (valeurSpin(m_main.SpinConditions()[std::size_t(k)]) != m_conditionsCalcul[std::size_t(k)])
            return false;
    return true;
}

void ChancesReduction::apresChargement()
{
    m_jeu = {};
    m_jeu.origine = OrigineJeu::Fichier;
    m_note.clear();
}

void ChancesReduction::marquerGarantie(bool sansGarantie)
{
    // The best chance keeps no guarantee: its field says so.
    QSpinBox* garantie = m_main.SpinConditions()[24];
    garantie->setEnabled(!sansGarantie);
    garantie->setToolTip(sansGarantie ? QStringLiteral("La garantie ne s'applique pas aux meilleures chances")
                                      : QString());
}

void ChancesReduction::actualiser()
{
    const TIntegerList& jeu = m_main.BulletinsJeu();
    m_chances->clear();
    m_chances->setToolTip({});
    m_pireCas = -1;
    Chances c;
    if (jeu.Count() > 0) {
        try {
            c = calculerChances(jeu, m_main.pronostics(), OptionsReduction::lire(m_main.IniReglages()).poids);
            m_pireCas = c.pireCas;
        } catch (const std::exception&) {
            // a match with nothing played: no base to count on
        }
    }
    if (m_pireCas >= 0) {
        const QLocale locale;
        const auto pc = [&](double p) {
            return locale.toString(p * 100, 'f', p < 0.001 ? 3 : 1) + QStringLiteral(" %");
        };
        QString texte = QStringLiteral("13 : %1 · 12+ : %2 · 11+ : %3 · 10+ : %4")
                            .arg(pc(c.auMoins(13)), pc(c.auMoins(12)), pc(c.auMoins(11)), pc(c.auMoins(10)));
        m_chances->setToolTip(QStringLiteral("Chances de la liste selon les poids des classes : ") + texte);
        // The note matters more than the details of the odds, which stay in
        // the tooltip; the line keeps its size, so the odds go when both do
        // not fit.
        if (!m_note.isEmpty()) {
            texte = m_note + QStringLiteral(" · 12+ : ") + pc(c.auMoins(12));
            if (m_chances->fontMetrics().horizontalAdvance(texte) > m_chances->width())
                texte = m_note;
        }
        m_chances->setText(texte);
    }
    actualiserLigne();
}

void ChancesReduction::actualiserLigne()
{
    const int n = m_main.BulletinsJeu().Count();
    const EtatJeu prochain = prochainCalcul();
    EtatJeu etat = n > 0 && m_jeu.origine != OrigineJeu::Aucune ? m_jeu : prochain;
    etat.nbGrilles = n;
    if (n > 0 && etat.origine == OrigineJeu::Aucune)
        etat.origine = OrigineJeu::Reprise; // only the last session gives a list of no known origin
    etat.pireCas = m_pireCas;
    etat.perime = etat.origine == OrigineJeu::Calcul && !memeDemande();
    marquerGarantie(prochain.facon == FaconReduction::MeilleuresChances);
    m_ligne = decrireJeu(etat);
    m_main.afficherPied();
}

} // namespace zintara

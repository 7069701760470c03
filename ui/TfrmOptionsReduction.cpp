#include "TfrmOptionsReduction.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSpinBox>

#include "BoutonsCadres.h"
#include "Controles.h"
#include "LigneJeu.h"
#include "Reglages.h"
#include "TImage.h"
#include "TzuButton.h"

namespace zintara {

namespace {
const int secondesPossibles[] = {2, 10, 60};
}

OptionsReduction OptionsReduction::lire(const TzuIniFiles& ini)
{
    OptionsReduction o;
    const int facon = lireEntier(ini, reglages::Reduire_Facon);
    o.facon = facon >= 0 && facon <= 3 ? FaconReduction(facon) : FaconReduction::Simple;
    const int s = lireEntier(ini, reglages::Reduire_Secondes);
    o.secondes = s == 2 || s == 60 ? s : 10;
    o.budget = qBound(1, int(lireEntier(ini, reglages::Reduire_Budget)), 1000000);
    const Reglage* cles[] = {&reglages::Poids_Logique, &reglages::Poids_Possible, &reglages::Poids_Surprise};
    for (int k = 0; k < 3; ++k)
        o.poids.valeurs[std::size_t(k)] = qBound(0, int(lireEntier(ini, *cles[k])), 1000);
    // Weights that say nothing fall back to the defaults.
    try {
        verifierPoids(o.poids);
    } catch (const std::exception&) {
        o.poids = {};
    }
    return o;
}

void OptionsReduction::ecrire(TzuIniFiles& ini) const
{
    ecrireEntier(ini, reglages::Reduire_Facon, int(facon));
    ecrireEntier(ini, reglages::Reduire_Secondes, secondes);
    ecrireEntier(ini, reglages::Reduire_Budget, budget);
    ecrireEntier(ini, reglages::Poids_Logique, int(poids.valeurs[0]));
    ecrireEntier(ini, reglages::Poids_Possible, int(poids.valeurs[1]));
    ecrireEntier(ini, reglages::Poids_Surprise, int(poids.valeurs[2]));
}

TfrmOptionsReduction::TfrmOptionsReduction(QWidget* parent, const OptionsReduction& options, bool modeConditions)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptionsReduction"));
    setWindowTitle(QStringLiteral("Options de la réduction"));
    QFont police(QStringLiteral("Sans Serif"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(8);
    setFont(police);

    // The texts are on the artwork; the controls lie over their places.
    habillerDialogue(*this, QSize(420, 306), QStringLiteral("imgBgndOptions"), QStringLiteral("fond_options"));

    m_facons = new QButtonGroup(this);
    const char* const noms[] = {
        "Réduction habituelle (le résultat de toujours)",
        "Optimiser la réduction par conditions (moins de grilles, même garantie)",
        "Orienter le système vers les signes probables (même garantie)",
        "Meilleures chances pour un budget (SANS GARANTIE)",
    };
    const char* const details[] = {
        "le résultat de toujours",
        "moins de grilles, même garantie",
        "même garantie, plus de chances de 12 et 13",
        "SANS GARANTIE",
    };
    for (int k = 0; k < 4; ++k) {
        auto* r = creerCase<QRadioButton>(this, "", QRect(40, 70 + 26 * k, 22, 17));
        r->setObjectName(QStringLiteral("rbFacon%1").arg(k));
        r->setAccessibleName(QString::fromUtf8(noms[k]));
        m_facons->addButton(r, k);
        // A way the mode rules out says why, where its detail stands.
        const QString raison = raisonFaconImpossible(FaconReduction(k), modeConditions);
        r->setEnabled(raison.isEmpty());
        r->setToolTip(raison.isEmpty() ? QString() : QStringLiteral("Ne s'applique pas : ") + raison);
        creerDetail(k, raison.isEmpty() ? QString::fromUtf8(details[k]) : QStringLiteral("ne s'applique pas : ") + raison,
                    !raison.isEmpty());
    }
    // The way the next run applies: a chosen way the mode rules out gives the plain run.
    const bool possible = faconPossible(options.facon, modeConditions);
    m_facons->button(possible ? int(options.facon) : 0)->setChecked(true);

    m_secondes = new QComboBox(this);
    m_secondes->setObjectName(QStringLiteral("cbSecondes"));
    m_secondes->setGeometry(244, 193, 70, 20);
    m_secondes->setAccessibleName(QStringLiteral("Durée de l'optimisation"));
    for (int s : secondesPossibles)
        m_secondes->addItem(QStringLiteral("%1 s").arg(s), s);
    m_secondes->setCurrentIndex(m_secondes->findData(options.secondes));

    m_budget = new QSpinBox(this);
    m_budget->setObjectName(QStringLiteral("seBudget"));
    m_budget->setGeometry(244, 215, 110, 20);
    m_budget->setAccessibleName(QStringLiteral("Budget (meilleures chances)"));
    m_budget->setRange(1, 1000000);
    m_budget->setValue(options.budget);
    m_budget->setSuffix(QStringLiteral(" grilles"));

    const char* const classes[] = {"Poids Logique", "Poids Possible", "Poids Surprise"};
    for (int k = 0; k < 3; ++k) {
        m_poids[k] = new QSpinBox(this);
        m_poids[k]->setObjectName(QStringLiteral("sePoids%1").arg(k));
        m_poids[k]->setGeometry(244 + 51 * k, 237, 46, 20);
        m_poids[k]->setRange(0, 1000);
        m_poids[k]->setValue(int(options.poids.valeurs[std::size_t(k)]));
        m_poids[k]->setToolTip(QString::fromUtf8(classes[k]));
        m_poids[k]->setAccessibleName(QString::fromUtf8(classes[k]));
    }

    auto* annuler = new TfraBtnAnnuler(this, QStringLiteral("OptionsBtnAnnuler"));
    annuler->move(140, 266);
    annuler->Button()->setToolTip(QStringLiteral("Garder les options d'avant"));
    auto* ok = new TfraBtnOK(this, QStringLiteral("OptionsBtnOK"));
    ok->move(212, 266);
    ok->Button()->setToolTip(QStringLiteral("Garder ces options pour les prochains calculs"));
    connect(annuler->Button(), &TzuButton::clicked, this, &QDialog::reject);
    connect(ok->Button(), &TzuButton::clicked, this, &QDialog::accept);
}

void TfrmOptionsReduction::creerDetail(int k, const QString& texte, bool ecartee)
{
    auto* l = creerLabel(this, QStringLiteral("lblDetailFacon%1").arg(k), QRect(66, 84 + 26 * k, 340, 13),
                         Qt::AlignLeft, k == 3 && !ecartee, texte);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ecartee ? QColor(170, 176, 190) : k == 3 ? QColor(255, 200, 61)
                                                                               : QColor(124, 196, 255));
    l->setPalette(p);
}

void TfrmOptionsReduction::keyPressEvent(QKeyEvent* e)
{
    // The picture buttons are no default buttons: the keys are handled here.
    switch (e->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

OptionsReduction TfrmOptionsReduction::options() const
{
    OptionsReduction o;
    o.facon = FaconReduction(m_facons->checkedId());
    o.secondes = m_secondes->currentData().toInt();
    o.budget = m_budget->value();
    for (int k = 0; k < 3; ++k)
        o.poids.valeurs[std::size_t(k)] = m_poids[k]->value();
    try {
        verifierPoids(o.poids);
    } catch (const std::exception&) {
        o.poids = {};
    }
    return o;
}

} // namespace zintara

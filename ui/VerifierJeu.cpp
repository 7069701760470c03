#include "VerifierJeu.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "Controles.h"
#include "Dialogues.h"
#include "TfrmMain.h"
#include "Verification.h"

namespace zintara {

namespace {

void colorer(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

VerifierJeu::VerifierJeu(TfrmMain& main, QWidget* page) : QObject(page), m_main(main)
{
    m_bouton = new QPushButton(QStringLiteral("Vérifier"), page);
    m_bouton->setObjectName(QStringLiteral("pgReduireBtnVerifier"));
    // Top left, so that the verdict has the whole row under the guarantee.
    m_bouton->setGeometry(4, 2, 52, 17);
    m_bouton->setToolTip(QStringLiteral("Vérifier que les grilles tiennent la garantie choisie "
                                        "sur les pronostics et les conditions actuels"));
    m_bouton->setFocusPolicy(Qt::NoFocus);
    QFont f = m_bouton->font();
    f.setPointSize(8);
    m_bouton->setFont(f);
    m_bouton->setEnabled(false);
    connect(m_bouton, &QPushButton::clicked, this, &VerifierJeu::verifier);

    m_verdict = creerLabel(page, QStringLiteral("lblVerdict"), QRect(4, 46, 242, 15), Qt::AlignLeft, false);
    page->installEventFilter(this);
    if (auto* garantie = page->findChild<QSpinBox*>(QStringLiteral("Cond_24")))
        connect(garantie, &QSpinBox::textChanged, this, &VerifierJeu::effacer);
}

bool VerifierJeu::eventFilter(QObject*, QEvent* e)
{
    if (e->type() == QEvent::Show && !e->spontaneous())
        effacer();
    return false;
}

void VerifierJeu::effacer()
{
    m_verdict->clear();
    m_verdict->setToolTip({});
}

void VerifierJeu::actualiser()
{
    m_bouton->setEnabled(m_main.BulletinsJeu().Count() > 0);
    effacer();
}

void VerifierJeu::verifier()
{
    // What the next run would be asked for: conditions only in that mode.
    const auto* r2 = m_main.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    TConditions c = conditionsDeDepart();
    if (r2 && r2->isChecked())
        for (int k = 0; k < NbConditions; ++k)
            c[std::size_t(k)] = std::uint8_t(valeurSpin(m_main.SpinConditions()[std::size_t(k)]));
    const int garantie = valeurSpin(m_main.SpinConditions()[24]);

    Verdict v;
    try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        v = verifierGarantie(m_main.BulletinsJeu(), m_main.pronostics(), c, garantie);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        effacer();
        Dialogues::erreur(m_bouton, QStringLiteral("La vérification est impossible : %1").arg(QString::fromUtf8(e.what())));
        return;
    }
    const QLocale l;
    if (v.nbRetenus == 0) {
        colorer(m_verdict, Qt::white);
        m_verdict->setText(QStringLiteral("Aucun bulletin de base retenu"));
    } else if (v.tient) {
        colorer(m_verdict, QColor(120, 230, 120));
        m_verdict->setText(QStringLiteral("Garantie %1 tenue (pire cas %2 bons)").arg(garantie).arg(v.pireCas));
    } else if (v.contreExemple) {
        colorer(m_verdict, QColor(255, 110, 96));
        m_verdict->setText(QStringLiteral("Non tenue : %1 → %2 bons")
                               .arg(QString::fromStdString(texteBulletin(*v.contreExemple)))
                               .arg(v.pireCas));
    }
    m_verdict->setToolTip(QStringLiteral("%1 bulletins de base retenus vérifiés contre %2 grilles")
                              .arg(l.toString(v.nbRetenus), l.toString(m_main.BulletinsJeu().Count())));
}

} // namespace zintara

#include "TfrmPrint.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

#include "BoutonsCadres.h"
#include "Controles.h"
#include "Dialogues.h"
#include "Reglages.h"
#include "TImage.h"
#include "TfrmMain.h"
#include "TzuButton.h"

namespace zintara {

namespace {

// Radio buttons and check boxes have no caption (their texts are on the
// artwork) and take the colour of the picture behind them.
template <class Bouton>
Bouton* creerCase(QWidget* parent, const char* nom, const QRect& geometrie)
{
    auto* b = new Bouton(parent);
    b->setObjectName(QLatin1String(nom));
    b->setGeometry(geometrie);
    QPalette p = b->palette();
    p.setColor(QPalette::Window, couleurPage);
    b->setPalette(p);
    // A button fills with its Button colour by default, a pale patch here.
    b->setBackgroundRole(QPalette::Window);
    b->setAutoFillBackground(true);
    return b;
}

QSpinBox* creerSpin(QWidget* parent, const char* nom, const QRect& geometrie, int min, int max,
                    int valeur)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(nom));
    s->setGeometry(geometrie);
    s->setRange(min, max);
    s->setValue(valeur);
    // A value typed outside the range comes back to the nearest bound.
    s->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    return s;
}

} // namespace

TfrmPrint::TfrmPrint(QWidget* owner, TzuIniFiles& reglages, int nbBulletins)
    : QDialog(owner), m_reglages(reglages), m_n(std::max(nbBulletins, 1))
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Imprimer"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(360, 300);
    QFont police(QStringLiteral("Sans Serif"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(8);
    setFont(police);

    auto* fond = new TImage(this, QStringLiteral("imgBgndPrint"), rect());
    fond->chargerImage(QStringLiteral("fond_impression"), couleurPage);
    fond->setDeplaceFenetre(true);

    m_radio1 = creerCase<QRadioButton>(this, "RadioButton1", QRect(40, 51, 28, 17));
    m_radio2 = creerCase<QRadioButton>(this, "RadioButton2", QRect(40, 75, 30, 17));
    m_radio1->setChecked(true);
    m_spin1 = creerSpin(this, "SpinEdit1", QRect(126, 72, 73, 22), 1, m_n, 1);
    m_spin2 = creerSpin(this, "SpinEdit2", QRect(232, 72, 73, 22), 1, m_n, m_n);
    m_check1 = creerCase<QCheckBox>(this, "PrintCheckBox1", QRect(41, 99, 29, 17));
    m_check2 = creerCase<QCheckBox>(this, "PrintCheckBox2", QRect(41, 123, 29, 17));
    m_spin3 = creerSpin(this, "SpinEdit3", QRect(136, 178, 57, 22), -1000, 1000, 0);
    m_spin4 = creerSpin(this, "SpinEdit4", QRect(136, 202, 57, 22), -1000, 1000, 0);
    // The offsets move by their arrows only.
    for (QSpinBox* s : {m_spin3, m_spin4})
        if (auto* saisie = s->findChild<QLineEdit*>())
            saisie->setReadOnly(true);

    auto* annuler = new TfraBtnAnnuler(this, QStringLiteral("ImprimerBtnAnnuler"));
    annuler->move(107, 235);
    annuler->Button()->setToolTip(QStringLiteral("Annuler l'impression"));
    auto* ok = new TfraBtnOK(this, QStringLiteral("ImprimerBtnOK"));
    ok->move(177, 235);
    ok->Button()->setToolTip(QStringLiteral("Imprimer les bulletins"));

    FormCreate();

    connect(m_radio1, &QRadioButton::toggled, this, &TfrmPrint::RadioButton1Click);
    connect(m_radio2, &QRadioButton::toggled, this, &TfrmPrint::RadioButton1Click);
    connect(m_spin1, &QSpinBox::valueChanged, this, &TfrmPrint::SpinEdit1Change);
    connect(m_spin2, &QSpinBox::valueChanged, this, &TfrmPrint::SpinEdit2Change);
    connect(annuler->Button(), &TzuButton::clicked, this, &TfrmPrint::fraBtnAnnuler1ButtonClick);
    connect(ok->Button(), &TzuButton::clicked, this, &TfrmPrint::fraBtnOK1ButtonClick);

    // Keys reach the dialog before its controls, so Escape cancels from
    // any field.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    if (owner)
        move(owner->x() + (owner->width() - width()) / 2,
             owner->y() + (owner->height() - height()) / 2);
}

void TfrmPrint::FormCreate()
{
    m_radio2->setEnabled(m_n > 1);
    m_check1->setChecked(lireBooleen(m_reglages, reglages::Imprimer_Noms));
    m_check2->setChecked(lireBooleen(m_reglages, reglages::Imprimer_Numeros));
    m_spin3->setValue(lireEntier(m_reglages, reglages::Printer_XDecal));
    m_spin4->setValue(lireEntier(m_reglages, reglages::Printer_YDecal));
    RadioButton1Click();
}

void TfrmPrint::RadioButton1Click()
{
    const bool plage = m_radio2->isChecked();
    m_spin1->setEnabled(plage);
    m_spin2->setEnabled(plage);
}

void TfrmPrint::SpinEdit1Change()
{
    if (!m_spin1->cleanText().isEmpty() && m_spin2->value() < m_spin1->value())
        m_spin2->setValue(m_spin1->value());
}

void TfrmPrint::SpinEdit2Change()
{
    if (!m_spin2->cleanText().isEmpty() && m_spin2->value() < m_spin1->value())
        m_spin1->setValue(m_spin2->value());
}

void TfrmPrint::fraBtnOK1ButtonClick()
{
    ecrireEntier(m_reglages, reglages::Printer_XDecal, m_spin3->value());
    ecrireEntier(m_reglages, reglages::Printer_YDecal, m_spin4->value());
    ecrireBooleen(m_reglages, reglages::Imprimer_Noms, m_check1->isChecked());
    ecrireBooleen(m_reglages, reglages::Imprimer_Numeros, m_check2->isChecked());
    done(1);
}

void TfrmPrint::fraBtnAnnuler1ButtonClick() { done(2); }

void TfrmPrint::reject() { done(2); }

ChoixImpression TfrmPrint::choix() const
{
    ChoixImpression c;
    if (m_radio2->isChecked()) {
        // A value still being typed is read as the field will keep it, with
        // the pull of the other field that its change will bring.
        c.premier = std::clamp(valeurSpin(m_spin1), 1, m_n) - 1;
        c.dernier = std::clamp(valeurSpin(m_spin2), 1, m_n) - 1;
        c.premier = std::min(c.premier, c.dernier);
    } else {
        c.premier = 0;
        c.dernier = m_n - 1;
    }
    c.noms = m_check1->isChecked();
    c.numeros = m_check2->isChecked();
    c.decalX = m_spin3->value();
    c.decalY = m_spin4->value();
    return c;
}

bool TfrmPrint::eventFilter(QObject* objet, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(objet, e);
}

void TfrmPrint::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void imprimerBulletinsJeu(TfrmMain& main)
{
    const TIntegerList& jeu = main.BulletinsJeu();
    const int n = jeu.Count();
    if (n == 0)
        return;
    ChoixImpression choix;
    {
        TfrmPrint dialogue(&main, main.IniReglages(), n);
        if (dialogue.exec() != 1)
            return;
        choix = dialogue.choix();
    }
    // The offsets as the dialog has just stored them.
    choix.decalX = lireEntier(main.IniReglages(), reglages::Printer_XDecal);
    choix.decalY = lireEntier(main.IniReglages(), reglages::Printer_YDecal);
    if (choix.noms)
        for (int k = 0; k < 2 * NbMatchs; ++k)
            choix.equipes[std::size_t(k)] = main.LabelsEquipes()[std::size_t(k)]->text();
    const QString erreur = imprimerJeu(jeu, choix);
    if (!erreur.isEmpty())
        Dialogues::erreur(&main, erreur);
}

} // namespace zintara

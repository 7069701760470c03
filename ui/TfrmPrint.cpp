#include "TfrmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

#include "ApercuImpression.h"
#include "BoutonsCadres.h"
#include "ChoixFichier.h"
#include "Controles.h"
#include "Dialogues.h"
#include "Reglages.h"
#include "TImage.h"
#include "TfrmMain.h"
#include "TzuButton.h"

namespace zintara {

namespace {

// A job longer than this shows its progress window at once.
constexpr int pagesSuiviesSansFenetre = 10;

// What the player is told once the job is done: where the bulletins went.
QString confirmation(int pages, const QString& imprimante, const QString& pdf)
{
    if (!pdf.isEmpty())
        return QStringLiteral("PDF enregistré : %1").arg(QDir::toNativeSeparators(pdf));
    // One pass over the text, so a "%1" in a printer's name stays as it is.
    return QStringLiteral("%1 %2 à %3")
        .arg(QString::number(pages),
             pages > 1 ? QStringLiteral("bulletins envoyés") : QStringLiteral("bulletin envoyé"), imprimante);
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
    QFont police(QStringLiteral("Sans Serif"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(8);
    setFont(police);

    habillerDialogue(*this, QSize(360, 330), QStringLiteral("imgBgndPrint"), QStringLiteral("fond_impression"));

    m_radio1 = creerCase<QRadioButton>(this, "RadioButton1", QRect(40, 51, 28, 17));
    m_radio2 = creerCase<QRadioButton>(this, "RadioButton2", QRect(40, 75, 30, 17));
    m_radio1->setChecked(true);
    m_spin1 = creerSpin(this, "SpinEdit1", QRect(126, 72, 73, 22), 1, m_n, 1);
    m_spin2 = creerSpin(this, "SpinEdit2", QRect(232, 72, 73, 22), 1, m_n, m_n);
    m_check1 = creerCase<QCheckBox>(this, "PrintCheckBox1", QRect(41, 99, 29, 17));
    m_check2 = creerCase<QCheckBox>(this, "PrintCheckBox2", QRect(41, 123, 29, 17));
    m_spin3 = creerSpin(this, "SpinEdit3", QRect(136, 178, 57, 22), -1000, 1000, 0);
    m_spin4 = creerSpin(this, "SpinEdit4", QRect(136, 202, 57, 22), -1000, 1000, 0);
    // The offsets are typed as well as stepped: a measured 2.5 mm is 25 at once.
    for (QSpinBox* s : {m_spin3, m_spin4})
        s->setToolTip(QStringLiteral("En dixièmes de millimètre : tapez la valeur ou utilisez les flèches"));

    auto* annuler = new TfraBtnAnnuler(this, QStringLiteral("ImprimerBtnAnnuler"));
    annuler->move(107, 235);
    annuler->Button()->setToolTip(QStringLiteral("Annuler l'impression"));
    auto* ok = new TfraBtnOK(this, QStringLiteral("ImprimerBtnOK"));
    ok->move(177, 235);
    ok->Button()->setToolTip(QStringLiteral("Imprimer les bulletins"));

    // Beside the artwork's buttons and under them: the preview, the PDF
    // file, and what the choice prints.
    m_apercu = new QPushButton(QStringLiteral("Aperçu"), this);
    m_apercu->setObjectName(QStringLiteral("btnApercu"));
    m_apercu->setGeometry(12, 241, 88, 24);
    m_apercu->setToolTip(QStringLiteral("Voir les bulletins tels qu'ils seront imprimés"));
    m_apercu->setEnabled(false);
    auto* pdf = new QPushButton(QStringLiteral("Enregistrer en PDF"), this);
    pdf->setObjectName(QStringLiteral("btnPdf"));
    pdf->setGeometry(252, 241, 100, 24);
    pdf->setToolTip(QStringLiteral("Enregistrer les bulletins dans un fichier PDF"));
    // The button's width is the artwork's: a smaller font, not a cut text.
    while (pdf->sizeHint().width() > pdf->width() && pdf->font().pointSizeF() > 6) {
        QFont f = pdf->font();
        f.setPointSizeF(f.pointSizeF() - 0.5);
        pdf->setFont(f);
    }
    // Under the buttons, on the row the artwork names "Imprimante :".
    m_imprimantes = new QComboBox(this);
    m_imprimantes->setObjectName(QStringLiteral("cmbImprimante"));
    m_imprimantes->setGeometry(136, 278, 200, 22);
    const Imprimantes installees = imprimantesInstallees();
    if (installees.noms.isEmpty()) {
        m_imprimantes->addItem(QStringLiteral("Aucune imprimante installée"));
        m_imprimantes->setEnabled(false);
        ok->setEnabled(false);
        ok->Button()->setToolTip(QStringLiteral("Aucune imprimante n'est installée : enregistrez les bulletins "
                                                "en PDF"));
    } else {
        m_imprimantes->addItems(installees.noms);
        m_imprimantes->setCurrentIndex(int(installees.noms.indexOf(installees.parDefaut)));
        m_imprimantes->setToolTip(QStringLiteral("L'imprimante où sont chargés les bulletins"));
    }
    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("lblTotal"));
    m_total->setGeometry(8, 306, 344, 18);
    m_total->setAlignment(Qt::AlignCenter);
    m_total->setTextFormat(Qt::PlainText);
    QPalette blanc = m_total->palette();
    blanc.setColor(QPalette::WindowText, Qt::white);
    m_total->setPalette(blanc);

    FormCreate();

    connect(m_apercu, &QPushButton::clicked, this, &TfrmPrint::btnApercuClick);
    connect(pdf, &QPushButton::clicked, this, &TfrmPrint::btnPdfClick);
    for (QRadioButton* r : {m_radio1, m_radio2})
        connect(r, &QRadioButton::toggled, this, &TfrmPrint::afficherTotal);
    for (QSpinBox* sp : {m_spin1, m_spin2})
        connect(sp, &QSpinBox::valueChanged, this, &TfrmPrint::afficherTotal);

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
    afficherTotal();
}

void TfrmPrint::afficherTotal()
{
    const ChoixImpression c = choix();
    const int grilles = c.dernier - c.premier + 1;
    const int pages = pagesPour(grilles);
    const auto nombre = [](int n, const char* mot) {
        return QStringLiteral("%1 %2%3").arg(n).arg(QString::fromUtf8(mot)).arg(n > 1 ? u"s" : u"");
    };
    m_total->setText(QStringLiteral("À imprimer : %1, %2, %3")
                         .arg(nombre(grilles, "grille"), nombre(pages, "bulletin"), nombre(pages, "page")));
}

void TfrmPrint::setApercu(const TIntegerList* jeu, const std::array<QString, 2 * NbMatchs>& equipes)
{
    m_jeu = jeu;
    m_equipes = equipes;
    m_apercu->setEnabled(jeu && jeu->Count() > 0);
}

void TfrmPrint::btnApercuClick()
{
    if (!m_jeu)
        return;
    ChoixImpression c = choix();
    if (c.noms)
        c.equipes = m_equipes;
    ApercuImpression apercu(this, *m_jeu, c);
    apercu.exec();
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
    if (imprimante().isEmpty())
        return; // no printer: the PDF file is the way out
    const ChoixImpression c = choix();
    const int grilles = c.dernier - c.premier + 1;
    const int pages = pagesPour(grilles);
    if (pages > pagesSansQuestion
        && !Dialogues::question(this, QStringLiteral("Imprimer"),
                                QStringLiteral("L'impression compte %1 pages (%2 grilles). Voulez-vous "
                                               "vraiment les imprimer ?")
                                    .arg(pages)
                                    .arg(grilles)))
        return;
    ecrireReglages();
    done(Imprimer);
}

void TfrmPrint::btnPdfClick()
{
    ecrireReglages();
    done(EnregistrerPdf);
}

void TfrmPrint::ecrireReglages()
{
    ecrireEntier(m_reglages, reglages::Printer_XDecal, m_spin3->value());
    ecrireEntier(m_reglages, reglages::Printer_YDecal, m_spin4->value());
    ecrireBooleen(m_reglages, reglages::Imprimer_Noms, m_check1->isChecked());
    ecrireBooleen(m_reglages, reglages::Imprimer_Numeros, m_check2->isChecked());
}

void TfrmPrint::fraBtnAnnuler1ButtonClick() { done(2); }

void TfrmPrint::reject() { done(2); }

QString TfrmPrint::imprimante() const { return m_imprimantes->isEnabled() ? m_imprimantes->currentText() : QString(); }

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
    std::array<QString, 2 * NbMatchs> equipes{};
    for (int k = 0; k < 2 * NbMatchs; ++k)
        equipes[std::size_t(k)] = main.LabelsEquipes()[std::size_t(k)]->text();
    ChoixImpression choix;
    QString imprimante;
    int resultat = TfrmPrint::Annuler;
    {
        TfrmPrint dialogue(&main, main.IniReglages(), n);
        dialogue.setApercu(&jeu, equipes);
        resultat = dialogue.exec();
        if (resultat != TfrmPrint::Imprimer && resultat != TfrmPrint::EnregistrerPdf)
            return;
        choix = dialogue.choix();
        imprimante = dialogue.imprimante();
    }
    // The offsets as the dialog has just stored them.
    choix.decalX = lireEntier(main.IniReglages(), reglages::Printer_XDecal);
    choix.decalY = lireEntier(main.IniReglages(), reglages::Printer_YDecal);
    if (choix.noms)
        choix.equipes = equipes;

    QString pdf;
    if (resultat == TfrmPrint::EnregistrerPdf) {
        pdf = choisirFichierAEnregistrer(&main, main, QStringLiteral("Documents PDF (*.pdf)"),
                                         QStringLiteral(".pdf"));
        if (pdf.isEmpty())
            return;
    }

    // A long job shows its progress and can be stopped between two pages.
    const int pages = pagesPour(choix.dernier - choix.premier + 1);
    QProgressDialog progression(pdf.isEmpty() ? QStringLiteral("Impression des bulletins…")
                                              : QStringLiteral("Enregistrement des bulletins…"),
                                QStringLiteral("Annuler"), 0, pages, &main);
    progression.setObjectName(QStringLiteral("frmProgressionImpression"));
    progression.setWindowTitle(QStringLiteral("Imprimer"));
    progression.setWindowModality(Qt::WindowModal);
    progression.setAutoClose(false);
    progression.setAutoReset(false);
    if (pages > pagesSuiviesSansFenetre)
        progression.setMinimumDuration(0);
    const SuiviImpression suivi = [&](int faites, int) {
        progression.setValue(faites);
        return !progression.wasCanceled();
    };
    const QString erreur =
        pdf.isEmpty() ? imprimerJeu(jeu, choix, imprimante, suivi) : enregistrerPdf(pdf, jeu, choix, suivi);
    const bool arretee = progression.wasCanceled();
    progression.close();
    if (!erreur.isEmpty())
        Dialogues::erreur(&main, erreur);
    else if (!arretee)
        Dialogues::information(&main, QStringLiteral("Imprimer"), confirmation(pages, imprimante, pdf));
}

} // namespace zintara

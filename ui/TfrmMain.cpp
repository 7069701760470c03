#include "TfrmMain.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include <optional>
#include <stdexcept>

#include "BoutonsCadres.h"
#include "Conditions.h"
#include "Controles.h"
#include "Dialogues.h"
#include "DossierDonnees.h"
#include "Dossiers.h"
#include "FichierReglages.h"
#include "FusionReglages.h"
#include "LigneJeu.h"
#include "PageAPropos.h"
#include "PageConditions.h"
#include "PageGains.h"
#include "PagePronostics.h"
#include "PageReduire.h"
#include "Raccourcis.h"
#include "Reglages.h"
#include "TImage.h"
#include "TRKZButton.h"
#include "TfrmInfos.h"
#include "TzuButton.h"
#include "systemes/DossierPrive.h"

namespace zintara {

namespace {

TzuButton* boutonImage(QWidget* parent, const char* nom, const QRect& geometrie,
                       const QString& image)
{
    auto* b = new TzuButton(parent);
    b->setObjectName(QLatin1String(nom));
    b->setGeometry(geometrie);
    b->setUpImage(imageProgramme(image + QStringLiteral("_up")));
    b->setDownImage(imageProgramme(image + QStringLiteral("_down")));
    b->setMouseOverImage(imageProgramme(image + QStringLiteral("_over")));
    return b;
}

} // namespace

TfrmMain::TfrmMain(const QString& cheminReglages)
    : QWidget(nullptr)
{
    creerFenetre();

    m_dossierProgramme = dossierProgramme();
    m_dossierDonnees = dossierDonnees(m_dossierProgramme);
    try {
        m_dossierTemp = std::make_unique<DossierPrive>();
    } catch (const std::exception& e) {
        // Everything but a reduction works without it: DossierTemp() is then
        // empty and the reduction must refuse to start.
        Dialogues::erreur(nullptr, QString::fromUtf8(e.what()));
    }
    m_cheminReglages =
        cheminReglages.isEmpty() ? cheminReglagesParDefaut(m_dossierProgramme) : cheminReglages;
    chargerReglages(cheminReglages.isEmpty());

    // Positions are applied as stored, even outside the screen.
    move(lireEntier(m_iniReglages, reglages::frmMain_XPos),
         lireEntier(m_iniReglages, reglages::frmMain_YPos));

    chargerCatalogue();
    for (int n = 0; n < 4; ++n) {
        m_imagesCases[n] = imageProgramme(QStringLiteral("CASE%1").arg(n));
        if (m_imagesCases[n].isNull()) {
            m_imagesCases[n] = QPixmap(46, 16);
            m_imagesCases[n].fill(Qt::white);
        }
    }
    construireTables();
    installerRaccourcis(*this);
    for (int i = 0; i < NbMatchs * NbSignes; ++i)
        changerClasse(i, csExclu);
    m_bulletinsJeu.Clear();
    m_imprimantePresente = !QPrinterInfo::availablePrinterNames().isEmpty();
    AfficherJeu();

    afficherPage(4);
}

TfrmMain::~TfrmMain()
{
    ecrireEntier(m_iniReglages, reglages::frmMain_XPos, pos().x());
    ecrireEntier(m_iniReglages, reglages::frmMain_YPos, pos().y());
    if (!m_sauverReglages)
        return;
    try {
        QDir().mkpath(QFileInfo(m_cheminReglages).absolutePath());
        enregistrerReglages(reglagesAEnregistrer(), m_cheminReglages);
    } catch (const std::exception& e) {
        Dialogues::erreur(nullptr, QString::fromUtf8(e.what()));
    }
}

void TfrmMain::creerFenetre()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Zintara !"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(640, 480);

    auto* fond = new TImage(this, QStringLiteral("imgBgndMain"), rect());
    fond->chargerImage(QStringLiteral("fond_principal"), couleurPage);
    fond->setDeplaceFenetre(true);

    const char* noms[5] = {"Btn03", "Btn04", "Btn05", "Btn06", "Btn07"};
    const char* images[5] = {"pronostics", "conditions", "reduire", "gains", "apropos"};
    const int ys[5] = {74, 150, 227, 304, 381};
    for (int i = 0; i < 5; ++i) {
        TzuButton* b = boutonImage(this, noms[i], QRect(33, ys[i], 94, 66),
                                   QStringLiteral("bouton_") + QLatin1String(images[i]));
        const QString nom = b->objectName();
        connect(b, &TzuButton::clicked, this, [this, nom] { Btn03Click(nom); });
    }
    connect(boutonImage(this, "Btn01", QRect(557, 6, 36, 36), QStringLiteral("bouton_minimiser")),
            &TzuButton::clicked, this, &QWidget::showMinimized);
    connect(boutonImage(this, "Btn02", QRect(593, 6, 36, 36), QStringLiteral("bouton_fermer")),
            &TzuButton::clicked, this, &QWidget::close);

    // Under the page area: the steps of the work, and on the reduction page
    // the line of what is played.
    m_pied = creerLabel(this, QStringLiteral("lblPied"), QRect(4, 457, 632, 21), Qt::AlignCenter, false);
    m_pied->setTextFormat(Qt::PlainText);

    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook1"));
    m_notebook->setGeometry(155, 66, 460, 389);
    QPalette p = m_notebook->palette();
    p.setColor(QPalette::Window, couleurPage);
    m_notebook->setPalette(p);
    m_notebook->setAutoFillBackground(true);
    m_notebook->addWidget(new PagePronostics(*this, m_notebook));
    m_notebook->addWidget(new PageConditions(*this, m_notebook));
    m_pageReduire = new PageReduire(*this, m_notebook);
    m_notebook->addWidget(m_pageReduire);
    m_notebook->addWidget(new PageGains(*this, m_notebook));
    m_notebook->addWidget(new PageAPropos(*this, m_notebook));
}

namespace {

// The file's bytes, or nothing when there is no file to read.
std::optional<QByteArray> octetsDe(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.read(TzuIniFiles::TailleMax + 1);
}

} // namespace

TzuIniFiles TfrmMain::reglagesAEnregistrer() const
{
    // Untouched since it was read: the file is rewritten whole, as always.
    if (octetsDe(m_cheminReglages) == m_fichierLu)
        return m_iniReglages;
    // Another copy saved meanwhile: what it wrote stays, but for the keys
    // this one changed.
    TzuIniFiles disque;
    try {
        disque.LoadFromFile(m_cheminReglages);
    } catch (const std::exception&) {
        return m_iniReglages; // the file became unreadable: ours replaces it
    }
    reporterChangements(m_reglagesLus, m_iniReglages, disque);
    return disque;
}

void TfrmMain::chargerReglages(bool cheminHabituel)
{
    m_fichierLu = octetsDe(m_cheminReglages);
    QString source = m_cheminReglages;
    // An installed copy keeps its settings in the user's folder; a file
    // shipped beside the program still gives the first run its values. A
    // file named on the command line is used alone.
    const QString voisin = m_dossierProgramme + QStringLiteral("Zintara.ini");
    if (cheminHabituel && !QFileInfo::exists(source) && QFileInfo::exists(voisin))
        source = voisin;
    if (!QFileInfo::exists(source))
        return; // a first run: every setting takes its default
    try {
        m_iniReglages.LoadFromFile(source);
        m_reglagesLus = m_iniReglages;
    } catch (const std::exception& e) {
        // Saving at the end would replace a file we could not read with the
        // defaults: leave it as it is.
        m_sauverReglages = false;
        Dialogues::erreur(nullptr,
                          QString::fromUtf8(e.what())
                              + QStringLiteral("\nLes réglages par défaut sont utilisés et ne "
                                               "seront pas enregistrés."));
    }
}

void TfrmMain::chargerCatalogue()
{
    QFile ressource(QStringLiteral(":/SYSTEMES"));
    if (!ressource.open(QIODevice::ReadOnly))
        return; // no catalogue: every stored system reads as 0 tickets
    try {
        m_iniSystemes.LoadFromStream(&ressource);
    } catch (const std::exception&) {
        m_iniSystemes.Clear();
    }
}

void TfrmMain::construireTables()
{
    for (QObject* o : findChildren<QObject*>()) {
        const QString nom = o->objectName();
        if (auto* b = qobject_cast<TRKZButton*>(o)) {
            const int m = nom.mid(7, 2).toInt(), s = nom.mid(9, 1).toInt();
            if (m < NbMatchs && s < NbSignes)
                m_boutonsSignes[3 * m + s] = b;
        } else if (auto* l = qobject_cast<QLabel*>(o); l && !qobject_cast<TImage*>(o) && tagDe(l)) {
            if (tagDe(l) >= 1 && tagDe(l) <= 2 * NbMatchs)
                m_labelsEquipes[tagDe(l) - 1] = l;
        } else if (auto* r = qobject_cast<QRadioButton*>(o); r && tagDe(r) == 0) {
            const int m = nom.mid(2, 2).toInt(), res = nom.mid(4, 1).toInt();
            if (m < NbMatchs && res < 4)
                m_boutonsResultats[4 * m + res] = r;
        } else if (auto* s = qobject_cast<QSpinBox*>(o)) {
            const int k = nom.mid(5, 2).toInt();
            if (k < int(m_spinConditions.size()))
                m_spinConditions[k] = s;
        } else if (auto* i = qobject_cast<TImage*>(o); i && i->Tag() >= 1 && i->Tag() <= 6) {
            m_imagesGrilles[i->Tag() - 1] = i;
        }
    }
    // The pages always create these; a gap is a fault of the program itself.
    auto complet = [](const auto& table) {
        return std::find(table.begin(), table.end(), nullptr) == table.end();
    };
    if (!complet(m_boutonsSignes) || !complet(m_labelsEquipes) || !complet(m_spinConditions)
        || !complet(m_boutonsResultats) || !complet(m_imagesGrilles))
        throw std::logic_error("TfrmMain: table de contrôles incomplète");
}

QString TfrmMain::DossierTemp() const
{
    return m_dossierTemp ? QDir::fromNativeSeparators(QString::fromStdString(m_dossierTemp->chemin())) : QString();
}

void TfrmMain::attacherInfos(TfrmInfos* infos, TfrmInfos2* infos2)
{
    m_infos = infos;
    m_infos2 = infos2;
    if (m_infos2)
        for (int k = 0; k < 2 * NbMatchs; ++k)
            m_infos2->LabelsRappel()[k]->setText(m_labelsEquipes[k]->text());
    afficherPage(pageCourante());
}

TPronostics TfrmMain::pronostics() const
{
    TPronostics p{};
    for (int i = 0; i < NbMatchs * NbSignes; ++i)
        p[i] = std::uint8_t(m_boutonsSignes[i]->tag());
    return p;
}

void TfrmMain::changerClasse(int index, int classe)
{
    TRKZButton* b = m_boutonsSignes[index];
    b->setTag(classe);
    b->setGlyph(imageSigne(classe == csExclu ? index % NbSignes : classe + 2));
    b->update();
}

void TfrmMain::changerEquipe(int k, const QString& nom)
{
    m_labelsEquipes[k]->setText(nom);
    if (m_infos2)
        m_infos2->LabelsRappel()[k]->setText(nom);
}

void TfrmMain::Recompter()
{
    const TPronostics p = pronostics();
    const ResumePronostics r = resumer(p);
    if (auto* go = findChild<TfraBtn*>(QStringLiteral("pgReduireBtnGo")))
        go->Button()->setEnabled(r.NbBulletins > 1);
    std::array<int, 3> tailles{};
    const QString prefixe = QString::fromStdString(r.prefixeCle);
    for (int i = 0; i < 3; ++i)
        tailles[i] = m_iniSystemes.ReadInteger(QStringLiteral("NbBulletins"),
                                               prefixe + QString::number(12 - i), 0);
    if (m_infos)
        m_infos->afficher(r, tailles);
    if (m_infos2)
        m_infos2->dessinerRappel(p);
    if (auto* conditions = findChild<PageConditions*>())
        conditions->actualiserDecompte();
}

void TfrmMain::AppliquerModeConditions()
{
    const auto* r2 = findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    const bool c = r2 && r2->isChecked();
    for (int k = 0; k < NbConditions; ++k)
        m_spinConditions[k]->setEnabled(c);
    QSpinBox* garantie = m_spinConditions[24];
    if (c) {
        garantie->setMaximum(13);
    } else {
        if (valeurSpin(garantie) == 13)
            garantie->setValue(12);
        garantie->setMaximum(12);
    }
    for (const char* nom :
         {"pgConditionsBtnNouveau", "pgConditionsBtnOuvrir", "pgConditionsBtnEnregistrer"})
        if (auto* cadre = findChild<TfraBtn*>(QLatin1String(nom)))
            cadre->Button()->setEnabled(c);
}

void TfrmMain::AfficherJeu()
{
    m_pageReduire->AfficherJeu();
    if (auto* gains = findChild<PageGains*>())
        Q_EMIT gains->jeuChange();
}

void TfrmMain::Btn03Click(const QString& nomBouton)
{
    for (int i = 0; i < m_notebook->count(); ++i)
        if (m_notebook->widget(i)->objectName() == nomBouton)
            afficherPage(i);
}

void TfrmMain::afficherPage(int index)
{
    m_notebook->setCurrentIndex(index);
    if (m_pageReduire && m_notebook->currentWidget() == m_pageReduire)
        m_pageReduire->actualiserLigne();
    afficherPied();
    if (m_infos)
        m_infos->setVisible(index < 2);
    if (m_infos2)
        m_infos2->setVisible(index >= 1 && index <= 3);
}

void TfrmMain::afficherPied()
{
    if (!m_pied || !m_notebook)
        return;
    QFont f = m_pied->font();
    QPalette p = m_pied->palette();
    QString texte, tooltip;
    if (m_pageReduire && m_notebook->currentWidget() == m_pageReduire) {
        const LigneJeu& l = m_pageReduire->ligneJeu();
        f.setBold(l.sansGarantie);
        f.setPointSize(l.sansGarantie ? 10 : 8);
        p.setColor(QPalette::WindowText, l.sansGarantie ? QColor(255, 200, 61) : QColor(Qt::white));
        // Very large counts leave out the cost, which the page's total shows.
        texte = QFontMetrics(f).horizontalAdvance(l.texte) <= m_pied->width() ? l.texte : l.court;
        tooltip = l.texte;
    } else {
        texte = QStringLiteral("Pronostics  ·  Conditions  ·  Réduction  ·  Gains");
        f.setBold(false);
        f.setPointSize(8);
        p.setColor(QPalette::WindowText, QColor(150, 180, 220));
    }
    // The conditions page shows its live count there instead, when it has one.
    if (auto* decompte = findChild<QLabel*>(QStringLiteral("lblDecompte"))) {
        const bool compte = m_notebook->currentIndex() == 1 && !decompte->text().isEmpty();
        decompte->setVisible(compte);
        m_pied->setVisible(!compte);
    }
    m_pied->setFont(f);
    m_pied->setPalette(p);
    m_pied->setText(texte);
    m_pied->setToolTip(tooltip);
}

int TfrmMain::pageCourante() const { return m_notebook->currentIndex(); }

void TfrmMain::changeEvent(QEvent* e)
{
    // Minimising takes the whole program out of the way, info windows
    // included; restoring brings back those that were shown.
    if (e->type() == QEvent::WindowStateChange) {
        if (isMinimized()) {
            m_infosAvantReduction = m_infos && m_infos->isVisible();
            m_infos2AvantReduction = m_infos2 && m_infos2->isVisible();
            if (m_infos)
                m_infos->hide();
            if (m_infos2)
                m_infos2->hide();
        } else if (m_infosAvantReduction || m_infos2AvantReduction) {
            if (m_infos && m_infosAvantReduction)
                m_infos->show();
            if (m_infos2 && m_infos2AvantReduction)
                m_infos2->show();
            m_infosAvantReduction = m_infos2AvantReduction = false;
        }
    }
    QWidget::changeEvent(e);
}

} // namespace zintara

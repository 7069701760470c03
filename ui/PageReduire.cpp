#include "PageReduire.h"

#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

#include "BoutonsCadres.h"
#include "ChancesReduction.h"
#include "ChoixFichier.h"
#include "Controles.h"
#include "Dialogues.h"
#include "FichierUtilisateur.h"
#include "TImage.h"
#include "TfrmMain.h"
#include "TfrmPrint.h"
#include "TfrmProgress.h"
#include "TzuButton.h"
#include "VerifierJeu.h"

namespace zintara {

namespace {

const QString filtreGrilles = QStringLiteral(
    "Fichiers de jeu (*.jeu);;Fichiers texte (*.txt);;Fichiers CSV (*.csv)");
const QStringList extensionsGrilles{QStringLiteral(".jeu"), QStringLiteral(".txt"),
                                    QStringLiteral(".csv")};

// A run replaces the list shown: the player is told before he loses it, and
// what the run will be (the line under the page speaks of the list).
QString questionRemplacement(int n, const QString& calcul)
{
    const QString remplacees =
        n == 1 ? QStringLiteral("La grille actuelle sera remplacée par les grilles du nouveau calcul (%1).")
                     .arg(calcul)
               : QStringLiteral("Les %1 grilles actuelles seront remplacées par les grilles du nouveau calcul (%2).")
                     .arg(n)
                     .arg(calcul);
    return remplacees + QStringLiteral("\rEtes-vous sûr de vouloir continuer ?");
}

QString messageRienAJouer(bool listeGardee)
{
    const QString rien = QStringLiteral("Aucun bulletin de base ne respecte les conditions : rien à jouer.");
    return listeGardee ? rien + QStringLiteral("\rLes grilles d'avant sont gardées.") : rien;
}


} // namespace

PageReduire::PageReduire(TfrmMain& main, QWidget* parent)
    : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("Btn05"));
    auto* fond = new TImage(this, QStringLiteral("pgReduire"), QRect(0, 0, 460, 389));
    fond->chargerImage(QStringLiteral("fond_reduire"), couleurPage);

    // Guarantee 10 to 12; the conditions mode allows 13.
    creerSpinCondition(this, QStringLiteral("Cond_24"), QRect(124, 20, 45, 22), 10, 12, 12);

    TzuButton* go = creerCadre<TfraBtnGo>(this, "pgReduireBtnGo", 189, 13,
                                     QStringLiteral("Lancer les calculs !"));
    go->setEnabled(false);
    connect(go, &TzuButton::clicked, this, &PageReduire::pgReduireBtnGoButtonClick);

    m_btnImprimer = creerCadre<TfraBtnImprimer>(this, "pgReduireBtnImprimer", 249, 4,
                                           QStringLiteral("Imprimer les bulletins"));
    m_btnImprimer->setEnabled(false);
    connect(m_btnImprimer, &TzuButton::clicked, this, &PageReduire::pgReduireBtnImprimerButtonClick);
    connect(creerCadre<TfraBtnOuvrir>(this, "pgReduireBtnOuvrir", 319, 4,
                                 QStringLiteral("Ouvrir un fichier de grilles")),
            &TzuButton::clicked, this, &PageReduire::pgReduireBtnOuvrirButtonClick);
    m_btnEnregistrer = creerCadre<TfraBtnEnregistrer>(this, "pgReduireBtnEnregistrer", 389, 4,
                                                 QStringLiteral("Enregistrer les grilles"));
    m_btnEnregistrer->setEnabled(false);
    connect(m_btnEnregistrer, &TzuButton::clicked, this,
            &PageReduire::pgReduireBtnEnregistrerButtonClick);

    for (int k = 0; k < 6; ++k) {
        auto* grille = new TImage(this, QStringLiteral("Grille%1").arg(k + 1),
                                  QRect(65 + 64 * k, 77, 46, 256), k + 1);
        QPixmap blanc(46, 256);
        blanc.fill(Qt::white);
        grille->setPixmap(blanc);
    }

    m_scrollBar = new QScrollBar(Qt::Horizontal, this);
    m_scrollBar->setObjectName(QStringLiteral("ScrollBar1"));
    m_scrollBar->setGeometry(56, 347, 384, 17);
    m_scrollBar->setRange(1, 1);
    m_scrollBar->setValue(1);
    m_scrollBar->setPageStep(6);
    m_scrollBar->setSingleStep(1);
    m_scrollBar->setEnabled(false);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &PageReduire::ScrollBar1Change);

    m_lblNbBulletinsJeu = creerLabel(this, QStringLiteral("lblNbBulletinsJeu"),
                                     QRect(60, 375, 66, 13), Qt::AlignRight, true, QStringLiteral("0"));
    m_lblCout = creerLabel(this, QStringLiteral("lblCout"), QRect(176, 375, 81, 13), Qt::AlignLeft, true);
    m_lblFrom = creerLabel(this, QStringLiteral("lblFrom"), QRect(270, 375, 70, 13), Qt::AlignRight,
                           true, QStringLiteral("0"));
    m_lblTo = creerLabel(this, QStringLiteral("lblTo"), QRect(369, 375, 70, 13), Qt::AlignLeft, true,
                         QStringLiteral("0"));

    m_chances = new ChancesReduction(m_main, this);
    m_verifier = new VerifierJeu(main, this);
}

const LigneJeu& PageReduire::ligneJeu() const { return m_chances->ligneJeu(); }

void PageReduire::actualiserLigne() { m_chances->actualiserLigne(); }

void PageReduire::AfficherJeu()
{
    m_surlignee = -1;
    const int n = m_main.BulletinsJeu().Count();
    m_lblNbBulletinsJeu->setText(QString::number(n));
    // Half a euro a ticket, one decimal, the user's decimal separator and no
    // grouping.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    m_lblCout->setText(QStringLiteral("(%1 €)").arg(locale.toString(n / 2.0, 'f', 1)));

    m_chances->actualiser();
    m_btnEnregistrer->setEnabled(n > 0);
    // Without a printer the dialog still offers the PDF file.
    m_btnImprimer->setEnabled(n > 0);
    if (auto* gains = m_main.findChild<TfraBtn*>(QStringLiteral("pgGainsBtnGo")))
        gains->Button()->setEnabled(n > 0);
    m_scrollBar->setEnabled(n > 0);
    m_verifier->actualiser();

    if (n > 0) {
        const QSignalBlocker bloque(m_scrollBar);
        m_scrollBar->setValue(1);
        m_scrollBar->setMaximum(n);
        ScrollBar1Change();
        m_main.SpinConditions()[24]->setFocus();
    } else {
        m_scrollBar->setMaximum(1);
        for (int k = 0; k < 6; ++k)
            dessinerColonne(k, -1);
        m_lblFrom->setText(QStringLiteral("0"));
        m_lblTo->setText(QStringLiteral("0"));
    }
}

void PageReduire::ScrollBar1Change()
{
    const int n = m_main.BulletinsJeu().Count();
    const int p = m_scrollBar->value();
    const int q = qMin(n, p + 5);
    m_lblFrom->setText(QString::number(p));
    m_lblTo->setText(QString::number(q));
    for (int k = 0; k < 6; ++k)
        dessinerColonne(k, p + k <= q ? p + k - 1 : -1);
}

void PageReduire::montrerGrille(int index)
{
    const int n = m_main.BulletinsJeu().Count();
    if (index < 0 || index >= n)
        return;
    m_surlignee = index;
    const int premiere = index + 1 <= m_scrollBar->value() + 5 && index + 1 >= m_scrollBar->value()
                             ? m_scrollBar->value()
                             : index + 1;
    if (premiere != m_scrollBar->value())
        m_scrollBar->setValue(premiere); // redraws
    else
        ScrollBar1Change();
}

// Column `colonne` shows ticket `index` (0-based) of the list, or a blank
// ticket for -1.
void PageReduire::dessinerColonne(int colonne, int index)
{
    const auto& cases = m_main.ImagesCases();
    QPixmap pix(46, 256);
    pix.fill(Qt::white);
    {
        QPainter peintre(&pix);
        const CodeBulletin code = index >= 0 ? m_main.BulletinsJeu()[index] : 0;
        for (int j = 0; j < NbMatchs; ++j) {
            // CASE1, CASE2, CASE3 cross the box "1", "N", "2"; CASE0 none.
            const int c = index < 0 ? 0 : signeDe(code, j) + 1;
            peintre.drawPixmap(0, 20 * j, cases[std::size_t(c)]);
        }
        if (index >= 0 && index == m_surlignee) {
            peintre.setPen(QPen(QColor(255, 200, 61), 3));
            peintre.drawRect(QRect(1, 1, 43, 253));
        }
    }
    m_main.ImagesGrilles()[std::size_t(colonne)]->setPixmap(pix);
}

void PageReduire::pgReduireBtnGoButtonClick()
{
    TIntegerList& jeu = m_main.BulletinsJeu();
    const QString dossierTemp = m_main.DossierTemp();
    if (dossierTemp.isEmpty()) {
        Dialogues::erreur(this, QStringLiteral("Le dossier temporaire du programme n'a pas pu être "
                                               "créé : le calcul ne peut pas démarrer."));
        return;
    }
    const QString copie = dossierTemp + nomCopieJeu();
    const bool avecCopie = jeu.Count() > 0;
    if (avecCopie) {
        if (!Dialogues::question(this, QStringLiteral("Attention"), questionRemplacement(jeu.Count(), decrireProchainCalcul(m_chances->prochainCalcul()))))
            return;
        const std::vector<std::uint8_t> octets = jeu.toBytes();
        try {
            enregistrerFichier(copie, QByteArray(reinterpret_cast<const char*>(octets.data()),
                                                 qsizetype(octets.size())));
        } catch (const std::exception& e) {
            // Without its copy the list could not come back after a
            // cancellation: the run does not start.
            Dialogues::erreur(this, QString::fromUtf8(e.what()));
            return;
        }
    }
    const TIntegerList avant = jeu;
    jeu.Clear();

    const auto* r2 = m_main.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    DemandeCalcul d = TfrmProgress::demandeDe(m_main, r2 && r2->isChecked() ? 1 : 2);
    m_chances->completer(d);

    int resultat;
    QString erreur;
    bool rien;
    {
        TfrmProgress progression(&m_main, d, jeu);
        resultat = progression.exec();
        erreur = progression.erreur();
        // Conditions that keep no base ticket leave nothing to play: no new
        // list replaces the one shown, which stays as after a cancel.
        rien = resultat == int(FinCalcul::Termine) && d.ModeCalcul == 1 && jeu.Count() == 0;
        m_chances->apresCalcul(d, resultat == int(FinCalcul::Termine) && !rien, progression.note());
    }
    if (!erreur.isEmpty())
        Dialogues::erreur(this, QStringLiteral("Le calcul n'a pas abouti : %1").arg(erreur));
    if (rien)
        Dialogues::erreur(this, messageRienAJouer(avecCopie));
    if (resultat != int(FinCalcul::Termine) || rien) {
        jeu = avant;
        if (avecCopie) {
            // The copy on disk is the list put aside; the one in memory
            // stands in if the copy has become unreadable.
            try {
                const QByteArray octets = lireFichier(copie);
                jeu = lireGrilles(std::span(reinterpret_cast<const std::uint8_t*>(octets.constData()),
                                            std::size_t(octets.size())),
                                  FormeGrilles::Binaire);
            } catch (const std::exception&) {
            }
        }
    }
    QFile::remove(copie);
    AfficherJeu();
}

void PageReduire::pgReduireBtnOuvrirButtonClick()
{
    const QString chemin = choisirFichierAOuvrir(this, m_main, filtreGrilles);
    if (!chemin.isEmpty())
        ouvrirFichier(chemin);
    else
        AfficherJeu();
}

bool PageReduire::ouvrirFichier(const QString& chemin)
{
    try {
        TIntegerList lu = ouvrirGrilles(chemin);
        m_main.BulletinsJeu() = std::move(lu);
        m_chances->apresChargement();
    } catch (const std::exception& e) {
        // Refused whole: the list and the page stay as they were.
        Dialogues::erreur(this, messageErreur(e, chemin, true));
        return false;
    }
    AfficherJeu();
    return true;
}

void PageReduire::pgReduireBtnEnregistrerButtonClick()
{
    const QString chemin = choisirFichierAEnregistrer(this, m_main, filtreGrilles, extensionsGrilles,
                                                      dossierFichiersParDefaut(m_main));
    if (chemin.isEmpty())
        return;
    try {
        enregistrerGrilles(chemin, m_main.BulletinsJeu());
    } catch (const std::exception& e) {
        Dialogues::erreur(this, messageErreur(e, chemin, false));
    }
}

void PageReduire::pgReduireBtnImprimerButtonClick() { imprimerBulletinsJeu(m_main); }

} // namespace zintara

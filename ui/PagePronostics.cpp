#include "PagePronostics.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>

#include "BoutonsCadres.h"
#include "ChoixFichier.h"
#include "Controles.h"
#include "Dialogues.h"
#include "FichierUtilisateur.h"
#include "FormatsPages.h"
#include "TImage.h"
#include "TRKZButton.h"
#include "TfrmEquipes.h"
#include "TfrmMain.h"
#include "TzuButton.h"

namespace zintara {

namespace {
const QString filtrePro = QStringLiteral("Fichiers de pronostics (*.pro)");

} // namespace

PagePronostics::PagePronostics(TfrmMain& main, QWidget* parent)
    : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("Btn03"));
    auto* fond = new TImage(this, QStringLiteral("pgPronostics"), QRect(0, 0, 460, 389));
    fond->chargerImage(QStringLiteral("fond_pronostics"), couleurPage);

    // The menu belongs to the main window, as in the window's design; it must
    // also outlive the toggles, which forget it when they are destroyed.
    m_menu = new QMenu(&main);
    m_menu->setObjectName(QStringLiteral("ppm1N2"));
    const char* libelles[] = {"&Exclu", "&Logique", "&Possible", "&Surprise"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = m_menu->addAction(QIcon(imageSigne(i == 0 ? 0 : i + 2)),
                                       QString::fromUtf8(libelles[i]));
        a->setObjectName(QStringLiteral("ppItem%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { choisirClasse(i); });
    }
    connect(m_menu, &QMenu::aboutToShow, this, [this] {
        // "Exclu" shows the plain picture of the outcome the menu serves.
        if (TRKZButton* b = TRKZButton::popupComponent(m_menu)) {
            const int o = b->objectName().mid(9, 1).toInt();
            m_menu->actions().constFirst()->setIcon(QIcon(imageSigne(o)));
        }
    });

    const int xs[3] = {54, 95, 136};
    for (int m = 0; m < NbMatchs; ++m)
        for (int o = 0; o < NbSignes; ++o) {
            auto* b = new TRKZButton(this);
            b->setObjectName(QStringLiteral("btn1N2_%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(o));
            b->setGeometry(xs[o], 67 + 24 * m, 28, 24);
            b->setCursor(Qt::PointingHandCursor);
            b->setFocusPolicy(Qt::StrongFocus);
            b->setPopupMenu(m_menu);
            if (o == 0)
                b->setColor(couleurPage);
            b->installEventFilter(this);
            connect(b, &TRKZButton::mousePressed, b, [b] { b->setFocus(Qt::MouseFocusReason); });
        }

    for (int m = 0; m < NbMatchs; ++m) {
        creerLabelAjuste(this, QStringLiteral("lblEquipe%1").arg(2 * m + 1),
                         QRect(180, 74 + 24 * m, 126, 13), Qt::AlignRight, true, 2 * m + 1);
        creerLabelAjuste(this, QStringLiteral("lblEquipe%1").arg(2 * m + 2),
                         QRect(330, 74 + 24 * m, 126, 13), Qt::AlignLeft, true, 2 * m + 2);
    }

    const char* colonnes[3] = {"1", "N", "2"};
    TzuButton* inverser[3] = {
        creerCadre<TfraBtn1>(this, "pgPronosticsBtn1", 49, 15, {}),
        creerCadre<TfraBtnN>(this, "pgPronosticsBtnN", 90, 15, {}),
        creerCadre<TfraBtn2>(this, "pgPronosticsBtn2", 131, 15, {}),
    };
    for (int c = 0; c < 3; ++c) {
        inverser[c]->setTag(c);
        inverser[c]->setToolTip(
            QStringLiteral("Inverser les signes \"%1\"").arg(QLatin1String(colonnes[c])));
        TzuButton* bouton = inverser[c];
        connect(bouton, &TzuButton::clicked, this, [this, bouton] { inverserColonne(bouton->tag()); });
    }
    connect(creerCadre<TfraBtnEditer>(this, "pgPronosticsBtnEditer", 179, 4,
                                      QStringLiteral("Editer / Télécharger la grille de Lotofoot")),
            &TzuButton::clicked, this, &PagePronostics::editer);
    connect(creerCadre<TfraBtnNouveau>(this, "pgPronosticsBtnNouveau", 249, 4,
                                  QStringLiteral("Réinitialiser les pronostics")),
            &TzuButton::clicked, this, &PagePronostics::effacer);
    connect(creerCadre<TfraBtnOuvrir>(this, "pgPronosticsBtnOuvrir", 319, 4,
                                 QStringLiteral("Ouvrir un fichier de pronostics")),
            &TzuButton::clicked, this, &PagePronostics::ouvrir);
    connect(creerCadre<TfraBtnEnregistrer>(this, "pgPronosticsBtnEnregistrer", 389, 4,
                                      QStringLiteral("Enregistrer les pronostics")),
            &TzuButton::clicked, this, &PagePronostics::enregistrer);
}

bool PagePronostics::eventFilter(QObject* o, QEvent* e)
{
    if (auto* b = qobject_cast<TRKZButton*>(o)) {
        if (e->type() == QEvent::FocusIn)
            b->setColor(couleurFocus);
        else if (e->type() == QEvent::FocusOut)
            b->setColor(couleurPage);
    }
    return QWidget::eventFilter(o, e);
}

void PagePronostics::choisirClasse(int classe)
{
    TRKZButton* b = TRKZButton::popupComponent(m_menu);
    if (!b)
        return;
    const auto& boutons = m_main.BoutonsSignes();
    const auto it = std::find(boutons.begin(), boutons.end(), b);
    if (it == boutons.end())
        return;
    m_main.changerClasse(int(it - boutons.begin()), classe);
    m_main.Recompter();
}

void PagePronostics::inverserColonne(int colonne)
{
    if (colonne < 0 || colonne >= NbSignes)
        return;
    for (int m = 0; m < NbMatchs; ++m) {
        const int i = 3 * m + colonne;
        m_main.changerClasse(i, m_main.BoutonsSignes()[i]->tag() == csExclu ? csLogique : csExclu);
    }
    m_main.Recompter();
}

void PagePronostics::effacer()
{
    if (!Dialogues::question(
            this, QStringLiteral("Attention"),
            QStringLiteral("Vous êtes sur le point d'effacer la grille de pronostics en cours...\r"
                           "Etes-vous sûr de vouloir continuer ?")))
        return;
    for (int i = 0; i < NbMatchs * NbSignes; ++i)
        m_main.changerClasse(i, csExclu);
    m_main.setProperty("nomPronostics", QString());
    m_main.Recompter();
}

void PagePronostics::ouvrir()
{
    const QString chemin = choisirFichierAOuvrir(this, m_main, filtrePro);
    if (!chemin.isEmpty())
        ouvrirFichier(chemin);
}

bool PagePronostics::ouvrirFichier(const QString& chemin)
{
    PronosticsLus lu;
    try {
        lu = decoderPro(lireDebut(chemin, TaillePro));
    } catch (const std::exception& e) {
        // Nothing has been applied: the forecast and the names stay as they were.
        Dialogues::erreur(this, messageErreur(e, chemin, true));
        return false;
    }
    for (int i = 0; i < NbMatchs * NbSignes; ++i)
        m_main.changerClasse(i, lu.classes[i]);
    if (lu.equipes)
        for (int k = 0; k < 2 * NbMatchs; ++k)
            m_main.changerEquipe(k, (*lu.equipes)[k]);
    // The season ledger names a round after its forecast.
    m_main.setProperty("nomPronostics", QFileInfo(chemin).completeBaseName());
    m_main.Recompter();
    return true;
}

void PagePronostics::enregistrer()
{
    const QString chemin =
        choisirFichierAEnregistrer(this, m_main, filtrePro, QStringLiteral(".pro"));
    if (chemin.isEmpty())
        return;
    EquipesPage equipes;
    for (int k = 0; k < 2 * NbMatchs; ++k)
        equipes[k] = m_main.LabelsEquipes()[k]->text();
    try {
        enregistrerFichier(chemin, encoderPro(m_main.pronostics(), equipes));
        m_main.setProperty("nomPronostics", QFileInfo(chemin).completeBaseName());
    } catch (const std::exception& e) {
        Dialogues::erreur(this, messageErreur(e, chemin, false));
    }
}

void PagePronostics::editer()
{
    TfrmEquipes equipes(m_main);
    if (equipes.exec() != TfrmEquipes::ResultatOK)
        return;
    for (int k = 0; k < 2 * NbMatchs; ++k)
        m_main.changerEquipe(k, equipes.equipe(k));
}

} // namespace zintara

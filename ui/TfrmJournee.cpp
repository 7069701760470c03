/*
 * Shows how the tickets fare against the results of a matchday, whether typed as one line or
 * ticked on the winnings page. That page holds the results and the last calculation; this window
 * writes results into it through cocher() and reads everything back when its signals arrive. Three
 * refreshes share the work: the results with the live figures, the lists of the last calculation,
 * and the analysis of the conditions. The live figures come later from a worker, and are asked for
 * only while the window is visible and a match is open. From here the player can also open a
 * ticket on the reduction page or add the calculation to the season's register.
 */
#include "TfrmJournee.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include <algorithm>

#include "AnalyseResultat.h"
#include "ChoixFichier.h"
#include "Controles.h"
#include "DessinFenetres.h"
#include "Dialogues.h"
#include "HistogrammeBons.h"
#include "PageGains.h"
#include "PageReduire.h"
#include "RegistreSaison.h"
#include "SuiviDirect.h"
#include "TfrmOptionsReduction.h"
#include "TImage.h"
#include "TfrmMain.h"
#include "TfrmRegistre.h"

namespace zintara {

namespace {

// A winning list longer than this is cut, with a line saying how many more:
// past a few thousand lines nobody reads them and the list gets slow.
constexpr std::size_t LignesGagnantesMax = 2000;

// Zero and one both take the singular, as French does: "0 match", "1 match", "2 matchs".
QString pluriel(qsizetype n, const QString& mot)
{
    return QString::number(n) + QLatin1Char(' ') + mot + (n > 1 ? QStringLiteral("s") : QString());
}

// Matches are counted from 0 inside and from 1 on screen: 0 and 4 give "1, 5".
QString listeMatchs(const std::vector<int>& matchs)
{
    QStringList l;
    for (int m : matchs)
        l << QString::number(m + 1);
    return l.join(QStringLiteral(", "));
}

// Right of the main window when the screen has room there, else left of it,
// else over its right edge; never above or below the screen.
QPoint placeADroite(const QRect& principale, const QSize& taille)
{
    // The screen is the one under the centre of the main window, so with several screens the
    // window opens beside it and not on another one.
    const QScreen* ecran = QGuiApplication::screenAt(principale.center());
    if (!ecran)
        return principale.topRight() + QPoint(8, 0);
    const QRect libre = ecran->availableGeometry();
    // On a free area from 0 to 1919 with a width of 560, a main window from 700 to 1500 gives x =
    // 1508, which would end at 2068. The left side is tried next, 700 - 8 - 560 = 132, and fits.
    // Had it been negative, x would be 1920 - 560 = 1360, over the main window.
    int x = principale.right() + 8;
    if (x + taille.width() > libre.right())
        x = principale.left() - 8 - taille.width();
    if (x < libre.left())
        x = libre.right() + 1 - taille.width();
    // std::clamp needs its lower bound not to exceed the upper one. The inner max ensures this
    // when the window is taller than the free area, and the top edge then wins.
    const int y = std::clamp(principale.top(), libre.top(), std::max(libre.top(), libre.bottom() + 1 - taille.height()));
    return {std::max(x, libre.left()), y};
}

} // namespace

// Reads the line up to the first error and returns the codes found so far together with the
// message. "1Nx" gives two codes and an error on character 3; an empty line gives no code and no
// error.
SaisieResultats lireSaisieResultats(const QString& texte)
{
    SaisieResultats s;
    int position = 0;
    for (const QChar c : texte) {
        // Counts spaces too, so the number in the message matches the place in the typed line: in
        // "1N2 x" the wrong character is the fifth.
        ++position;
        if (c.isSpace())
            continue;
        // The place in this string is the code itself: 1, N, 2, G and ? give 0 to 4.
        // texteResultats() uses the same string the other way round, so the two must change
        // together. Small letters are accepted.
        const int code = QStringLiteral("1N2G?").indexOf(c.toUpper());
        if (code < 0) {
            s.erreur = QStringLiteral("« %1 » (caractère %2) n'est pas un résultat : 1, N, 2, G ou ? attendu")
                           .arg(c)
                           .arg(position);
            return s;
        }
        // Tested before the addition, so the list does not exceed 13 codes and each index can be
        // used as a match number. Spaces after the thirteenth result are no error.
        if (s.codes.size() == std::size_t(NbMatchs)) {
            s.erreur = QStringLiteral("plus de 13 résultats (caractère %1)").arg(position);
            return s;
        }
        s.codes.push_back(code);
    }
    return s;
}

// Gives one character per match without spaces, so character m belongs to match m; majResultats()
// relies on this. A code outside 0 to 4 is written as "?".
QString texteResultats(const CodesResultats& codes)
{
    QString t;
    for (int c : codes)
        t += QStringLiteral("1N2G?").at(c >= 0 && c <= 4 ? c : 4);
    return t;
}

TfrmJournee::TfrmJournee(TfrmMain& main, PageGains& page) : QWidget(&main), m_main(main), m_page(page)
{
    setObjectName(QStringLiteral("frmJournee"));
    setWindowTitle(QStringLiteral("Journée"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(560, 500);
    QFont police(QStringLiteral("Sans Serif"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(8);
    setFont(police);
    setStyleSheet(styleListe());

    // The background comes first so that the controls created later lie above it.
    auto* fond = new TImage(this, QStringLiteral("imgBgndJournee"), rect());
    fond->setPixmap(fondFenetre(size(), QStringLiteral("Journée"),
                                {{QRect(8, 32, 264, 276), QStringLiteral("Résultats")},
                                 {QRect(8, 312, 264, 180), QStringLiteral("Matchs à jouer")},
                                 {QRect(280, 32, 130, 196), QStringLiteral("Gagnantes")},
                                 {QRect(414, 32, 138, 196), QStringLiteral("Bons par grille")},
                                 {QRect(280, 232, 272, 200), QStringLiteral("Conditions face au résultat")}}));
    fond->setDeplaceFenetre(true);

    auto* fermer = creerBouton(this, QStringLiteral("btnFermerJournee"), QStringLiteral("×"), QRect(528, 4, 24, 20));
    fermer->setToolTip(QStringLiteral("Fermer"));
    connect(fermer, &QPushButton::clicked, this, &QWidget::hide);

    creerResultats();
    creerDirect();
    creerListes();
    creerRegistre();
    // Must follow the creation of the controls and precede the refreshes: it creates the counter
    // object that majResultats() reaches through majDirect(). The window is not visible yet, so
    // these first refreshes start no count.
    relier();
    majResultats();
    majCalcul();
    majAnalyse();
}

void TfrmJournee::creerResultats()
{
    m_saisie = new QLineEdit(this);
    m_saisie->setObjectName(QStringLiteral("edtSaisieResultats"));
    m_saisie->setGeometry(18, 54, 244, 20);
    // More than 13, because spaces count towards the limit of the edit but not as results.
    m_saisie->setMaxLength(60);
    m_saisie->setToolTip(QStringLiteral("Les 13 résultats à la suite : 1, N, 2, G ou ? (à jouer), espaces "
                                        "ignorés ; par exemple 1N2 G?1 11N 2?21"));
    m_saisie->setPlaceholderText(QStringLiteral("1N2G?… (espaces ignorés)"));
    // textEdited is sent for the player's typing only. With textChanged, the setText() in
    // majResultats() would come back here as if it had been typed.
    connect(m_saisie, &QLineEdit::textEdited, this, &TfrmJournee::appliquerSaisie);
    m_erreurSaisie = creerLabel(this, QStringLiteral("lblErreurSaisie"), QRect(18, 76, 244, 14), Qt::AlignLeft, false);
    m_erreurSaisie->setStyleSheet(QStringLiteral("color: rgb(255,130,110);"));
    // Thirteen rows of 16 pixels, from y = 94 to y = 286. Only the labels are made here;
    // majResultats() fills them.
    for (int m = 0; m < NbMatchs; ++m) {
        const int y = 94 + 16 * m;
        m_equipes[std::size_t(m)] = creerLabel(this, QStringLiteral("lblJourneeMatch%1").arg(m + 1),
                                               QRect(18, y, 210, 15), Qt::AlignLeft | Qt::AlignVCenter, false);
        m_signes[std::size_t(m)] = creerLabel(this, QStringLiteral("lblJourneeSigne%1").arg(m + 1),
                                              QRect(232, y, 30, 15), Qt::AlignHCenter | Qt::AlignVCenter, true);
    }
}

void TfrmJournee::creerDirect()
{
    m_direct = creerLabel(this, QStringLiteral("lblDirect"), QRect(18, 334, 244, 150), Qt::AlignLeft | Qt::AlignTop,
                          false);
    m_direct->setWordWrap(true);
    m_direct->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TfrmJournee::creerListes()
{
    m_gagnantes = new QListWidget(this);
    m_gagnantes->setObjectName(QStringLiteral("lstGagnantes"));
    m_gagnantes->setGeometry(288, 54, 114, 166);
    m_gagnantes->setToolTip(QStringLiteral("Un clic montre la grille sur la page de réduction"));
    connect(m_gagnantes, &QListWidget::itemClicked, this, &TfrmJournee::montrerGrille);
    // A click covers the mouse; activation adds the keyboard, for instance Return on the current
    // line.
    connect(m_gagnantes, &QListWidget::itemActivated, this, &TfrmJournee::montrerGrille);

    m_histogramme = new HistogrammeBons(this);
    m_histogramme->setGeometry(420, 56, 126, 164);

    m_analyse = new QListWidget(this);
    m_analyse->setObjectName(QStringLiteral("lstAnalyse"));
    m_analyse->setGeometry(288, 254, 256, 172);
    // Lines are not highlighted, but a click on one is still reported, which the line of the
    // nearest ticket needs.
    m_analyse->setSelectionMode(QAbstractItemView::NoSelection);
    m_analyse->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_analyse->setWordWrap(true);
    connect(m_analyse, &QListWidget::itemClicked, this, &TfrmJournee::montrerGrille);
    m_gagnantes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TfrmJournee::creerRegistre()
{
    m_inscrire = creerBouton(this, QStringLiteral("btnInscrireRegistre"), QStringLiteral("Inscrire au registre"),
                             QRect(280, 440, 130, 26));
    m_inscrire->setToolTip(QStringLiteral("Ajoute le dernier calcul au registre de la saison"));
    connect(m_inscrire, &QPushButton::clicked, this, &TfrmJournee::inscrireAuRegistre);
    auto* registre = creerBouton(this, QStringLiteral("btnRegistre"), QStringLiteral("Voir le registre…"),
                                 QRect(418, 440, 134, 26));
    registre->setToolTip(QStringLiteral("Les journées inscrites, leurs totaux et le solde de la saison"));
    connect(registre, &QPushButton::clicked, this, &TfrmJournee::ouvrirRegistre);
    m_etatRegistre = creerLabel(this, QStringLiteral("lblEtatRegistre"), QRect(280, 470, 272, 26),
                                Qt::AlignLeft | Qt::AlignTop, false);
    m_etatRegistre->setWordWrap(true);
    m_etatRegistre->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TfrmJournee::relier()
{
    m_suivi = new SuiviDirect(this);
    // The heading is joined when the figures arrive, not when they are asked for. Both belong
    // together because a newer request, or giving up the count, discards the older answer.
    connect(m_suivi, &SuiviDirect::resultat, this,
            [this](const QString& texte) { m_direct->setText(m_enteteDirect + QStringLiteral("\n") + texte); });

    connect(&m_page, &PageGains::resultatsChanges, this, [this] {
        if (m_saisieEnCours)
            return; // appliquerSaisie() updates once at the end
        // A hidden window is brought up to date when it is shown again.
        if (!isVisible())
            return m_suivi->abandonner();
        majResultats();
        majAnalyse();
    });
    // Not tied to the window being visible, unlike its two neighbours: it only copies an existing
    // calculation into the lists and starts no count.
    connect(&m_page, &PageGains::calculChange, this, &TfrmJournee::majCalcul);
    connect(&m_page, &PageGains::jeuChange, this, [this] {
        if (!isVisible())
            return;
        majResultats();
        majAnalyse();
    });
}

// Opens the window or brings it to the front. It is placed only if it was hidden, so calling this
// again does not undo a move made by the player.
void TfrmJournee::montrer()
{
    if (!isVisible())
        move(placeADroite(m_main.frameGeometry(), size()));
    show();
    raise();
    // Once shown: the figures of the open matches are counted only for a
    // window in sight.
    majResultats();
    majCalcul();
    majAnalyse();
}

// Applies a typed line at each change. Only the matches it covers are set: "1N" changes matches 1
// and 2 and leaves the other eleven as they were. After an error, the results before the wrong
// character still count.
void TfrmJournee::appliquerSaisie(const QString& texte)
{
    const SaisieResultats s = lireSaisieResultats(texte);
    m_erreurSaisie->setText(s.erreur);
    // One update for the whole line, not one per match: a pasted line
    // starts a single count.
    m_saisieEnCours = true;
    for (std::size_t m = 0; m < s.codes.size(); ++m)
        m_page.cocher(int(m), s.codes[m]);
    m_saisieEnCours = false;
    // The line is not copied back, as that would remove the player's spaces, move the cursor and
    // clear the error message just set.
    majResultats(false);
    majAnalyse();
}

// Refreshes what depends on the results: the match rows, the heading and the live figures. With
// recopierLigne the edit is rewritten from the page's codes and its error cleared, which suits a
// change made elsewhere than in this edit.
void TfrmJournee::majResultats(bool recopierLigne)
{
    const CodesResultats codes = m_page.codes();
    if (recopierLigne) {
        m_saisie->setText(texteResultats(codes));
        m_erreurSaisie->clear();
    }
    std::vector<int> aJouer;
    for (int m = 0; m < NbMatchs; ++m) {
        // The labels hold the home team of match m at 2m and the visitor at 2m + 1. With both
        // names empty, the row shows only its number.
        const QString a = m_main.LabelsEquipes()[std::size_t(2 * m)]->text();
        const QString b = m_main.LabelsEquipes()[std::size_t(2 * m + 1)]->text();
        QString t = QString::number(m + 1);
        if (!a.isEmpty() || !b.isEmpty())
            t += QStringLiteral("   ") + a + QStringLiteral(" – ") + b;
        QLabel* l = m_equipes[std::size_t(m)];
        // A long pair of names is cut with an ellipsis to the width of the label; the tooltip
        // keeps it whole.
        l->setText(l->fontMetrics().elidedText(t, Qt::ElideRight, l->width()));
        l->setToolTip(t);
        const int c = codes[std::size_t(m)];
        m_signes[std::size_t(m)]->setText(QString(texteResultats(codes).at(m)));
        m_signes[std::size_t(m)]->setStyleSheet(c == ResultatAJouer ? QStringLiteral("color: rgb(255,200,61);")
                                                                : QString());
        if (c == ResultatAJouer)
            aJouer.push_back(m);
    }
    // The heading must be ready before majDirect(), which shows it at once, alone or above the
    // waiting text. With matches 3 and 7 open it reads "2 matchs à jouer : 3, 7".
    if (aJouer.empty())
        m_enteteDirect = QStringLiteral("Les 13 résultats sont entrés.");
    else
        m_enteteDirect = QStringLiteral("%1 : %2")
                             .arg(aJouer.size() > 1 ? pluriel(qsizetype(aJouer.size()), QStringLiteral("match")) +
                                                          QStringLiteral(" à jouer")
                                                    : QStringLiteral("1 match à jouer"))
                             .arg(listeMatchs(aJouer));
    majDirect(codes);
}

// Starts a count or gives up the running one. Dropping it matters when the last open match gets
// its result: a late answer would otherwise appear under the heading that says all are entered.
void TfrmJournee::majDirect(const CodesResultats& codes)
{
    const bool ouverts = std::find(codes.begin(), codes.end(), ResultatAJouer) != codes.end();
    if (!ouverts || !isVisible()) {
        // Nothing to count, or nobody to show it to: a count still running
        // is dropped (montrer() asks again).
        m_suivi->abandonner();
        m_direct->setText(m_enteteDirect);
        return;
    }
    m_direct->setText(m_enteteDirect + QStringLiteral("\nCalcul en cours…"));
    // The class weights are read from the settings at each request, so changed weights apply from
    // the next count on.
    m_suivi->demander(m_main.BulletinsJeu(), codes, m_main.pronostics(),
                      OptionsReduction::lire(m_main.IniReglages()).poids);
}

void TfrmJournee::attendreDirect()
{
    m_suivi->attendre();
}

// Shows the last calculation of the page, which may be older than the results now entered; that is
// why both tooltips quote the results it was made with.
void TfrmJournee::majCalcul()
{
    m_gagnantes->clear();
    const auto& calcul = m_page.dernierCalcul();
    m_inscrire->setEnabled(calcul && calcul->grilles > 0);
    if (!calcul) {
        // Without a calculation the histogram is emptied as the list is, so neither keeps older
        // figures.
        m_histogramme->afficher({});
        return;
    }
    m_histogramme->afficher(calcul->detail.repartition);
    // The figures stay those of the calculation until the next one.
    m_gagnantes->setToolTip(QStringLiteral("Calcul sur les résultats %1 ; un clic montre la grille sur la page "
                                           "de réduction")
                                .arg(texteResultats(calcul->codes)));
    m_histogramme->setToolTip(QStringLiteral("Calcul sur les résultats %1").arg(texteResultats(calcul->codes)));
    const auto& g = calcul->detail.gagnantes;
    for (std::size_t i = 0; i < g.size() && i < LignesGagnantesMax; ++i) {
        // The player sees ticket numbers from 1, while the item keeps the index from 0 that
        // montrerGrille() needs.
        auto* item = new QListWidgetItem(QStringLiteral("n° %1  rang %2").arg(g[i].index + 1).arg(g[i].bons));
        item->setData(Qt::UserRole, g[i].index);
        if (g[i].bons == 13)
            item->setForeground(couleurOr);
        m_gagnantes->addItem(item);
    }
    // With 2500 winners, 2000 lines are followed by one announcing 500 more. This line and the one
    // for an empty list carry no ticket index, so clicking them does nothing.
    if (g.size() > LignesGagnantesMax)
        m_gagnantes->addItem(QStringLiteral("… et %1 autres").arg(g.size() - LignesGagnantesMax));
    if (g.empty())
        m_gagnantes->addItem(QStringLiteral("Aucune grille à 10 bons ou plus"));
}

// Compares the results with the forecast, the conditions and the tickets as they stand now, not as
// they were at the last calculation.
void TfrmJournee::majAnalyse()
{
    m_analyse->clear();
    TConditions c{};
    for (int k = 0; k < NbConditions; ++k)
        c[std::size_t(k)] = std::uint8_t(valeurSpin(m_main.SpinConditions()[std::size_t(k)]));
    const CodesResultats codes = m_page.codes();
    const AnalyseResultat a = analyserResultat(codes, m_main.pronostics(), c, m_main.BulletinsJeu());
    // The mode is read from the main window's radio button. If the button is not found, the line
    // about the system mode is shown as well.
    const auto* modeConditions = m_main.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    if (!modeConditions || !modeConditions->isChecked())
        m_analyse->addItem(QStringLiteral("Mode système : les conditions n'ont pas servi à la réduction"));
    for (const LigneAnalyse& l : lignesAnalyse(a, codes)) {
        // The engine's own margins are trimmed first, so that the indent added below for a
        // condition has the same width on each line.
        auto* item = new QListWidgetItem(QString::fromStdString(l.texte).trimmed());
        if (l.condition)
            item->setText(QStringLiteral("   ") + item->text());
        if (l.alerte)
            item->setForeground(couleurAlerte);
        m_analyse->addItem(item);
    }
    // The last line names the nearest ticket: a click shows it, as in the
    // winners' list.
    if (a.plusProche >= 0) {
        QListWidgetItem* proche = m_analyse->item(m_analyse->count() - 1);
        proche->setData(Qt::UserRole, a.plusProche);
        proche->setToolTip(QStringLiteral("Un clic montre la grille sur la page de réduction"));
    }
}

// Serves both lists. A line that names no ticket has no stored index, so the variant is invalid
// and the click is ignored; this differs from index 0, which is the first ticket.
void TfrmJournee::montrerGrille(QListWidgetItem* item)
{
    const QVariant index = item ? item->data(Qt::UserRole) : QVariant();
    auto* reduire = m_main.findChild<PageReduire*>();
    if (!index.isValid() || !reduire)
        return;
    // The reduction page is brought to the front before it is asked for the ticket, so the player
    // sees it there.
    m_main.afficherPage(2);
    reduire->montrerGrille(index.toInt());
}

void TfrmJournee::inscrireAuRegistre()
{
    // A calculation without tickets gives nothing to record, so the register file is left alone.
    const Manche m = mancheDuCalcul(m_main, m_page);
    if (m.grilles == 0)
        return;
    const QString chemin = cheminRegistre();
    try {
        // The whole register is read, extended by one entry and written again. If the reading
        // throws, the writing is not reached, so a file that cannot be read is not replaced by one
        // holding only this day.
        std::vector<Manche> manches = lireRegistreSaison(chemin);
        manches.push_back(m);
        enregistrerRegistreSaison(chemin, manches);
        m_inscrire->setEnabled(false); // once per calculation
        // The count includes the entry just added, and the text appears only once the writing has
        // succeeded.
        m_etatRegistre->setText(QStringLiteral("Journée inscrite au registre (%1 en tout).")
                                    .arg(pluriel(qsizetype(manches.size()), QStringLiteral("journée"))));
    } catch (const std::exception& e) {
        Dialogues::erreur(this, messageErreur(e, chemin, false)
                                    + QStringLiteral("\nLa journée n'a pas été inscrite."));
    }
}

void TfrmJournee::ouvrirRegistre()
{
    // The register window is created on first use as a child of this one, found again later and
    // destroyed with it.
    auto* f = findChild<TfrmRegistre*>();
    if (!f)
        f = new TfrmRegistre(m_main, this);
    // Reloaded at each opening, so a window kept from before also shows the days added since.
    f->recharger();
    f->show();
    f->raise();
}

} // namespace zintara

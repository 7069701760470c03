/*
 * Shows the season ledger in a frameless dialog of fixed size and exports it as CSV. The
 * constructor only lays out empty widgets, so recharger() has to run before there is anything to
 * see. It reads the rounds into m_manches and hands over to afficher(), which derives the table,
 * the totals, the plot and the conditions sentence from that one list. exporter() writes the same
 * list, that is, what was last loaded and not what the ledger file holds by then. The conditions
 * come from the main window's spin boxes each time afficher() runs, so a later change there shows
 * after the next recharger().
 */
#include "TfrmRegistre.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "ChoixFichier.h"
#include "Controles.h"
#include "CourbeSolde.h"
#include "DessinFenetres.h"
#include "Dialogues.h"
#include "RegistreSaison.h"
#include "TImage.h"
#include "TfrmMain.h"

namespace zintara {

namespace {

// Turns cents into an amount with two decimals, written in the default locale: in French, -250
// becomes "-2,50 €". The floating-point value serves for display only; sums stay in whole cents.
QString euros(std::int64_t centimes)
{
    return QLocale().toString(double(centimes) / 100.0, 'f', 2) + QStringLiteral(" €");
}

} // namespace

TfrmRegistre::TfrmRegistre(TfrmMain& main, QWidget* parent) : QDialog(parent), m_main(main)
{
    setObjectName(QStringLiteral("frmRegistre"));
    setWindowTitle(QStringLiteral("Registre de la saison"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(600, 440);
    QFont police(QStringLiteral("Sans Serif"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(8);
    setFont(police);
    setStyleSheet(styleListe());

    // The background is created before the other children because Qt stacks later siblings above
    // earlier ones.
    auto* fond = new TImage(this, QStringLiteral("imgBgndRegistre"), rect());
    fond->setPixmap(fondFenetre(size(), QStringLiteral("Registre de la saison"),
                                {{QRect(8, 280, 370, 152), QStringLiteral("Solde cumulé")},
                                 {QRect(386, 280, 206, 110), QStringLiteral("Conditions actuelles")}}));
    fond->setDeplaceFenetre(true);
    auto* fermer = creerBouton(this, QStringLiteral("btnFermerRegistre"), QStringLiteral("×"), QRect(568, 4, 24, 20));
    fermer->setToolTip(QStringLiteral("Fermer"));
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tblRegistre"));
    m_table->setGeometry(8, 32, 584, 220);
    m_table->setColumnCount(10);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Pronostic"), QStringLiteral("Grilles"),
                                        QStringLiteral("Mise"), QStringLiteral("10"), QStringLiteral("11"),
                                        QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("Gains"),
                                        QStringLiteral("Solde")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(false);
    // The widths add up to 560 of the table's 584 pixels, which leaves 24 for the frame and a
    // vertical scroll bar. A wider column takes from that margin.
    const int largeurs[10] = {80, 104, 46, 58, 26, 26, 26, 26, 84, 84};
    for (int c = 0; c < 10; ++c)
        m_table->setColumnWidth(c, largeurs[c]);

    m_totaux = creerLabel(this, QStringLiteral("lblTotauxRegistre"), QRect(12, 258, 576, 16), Qt::AlignLeft, true);
    m_courbe = new CourbeSolde(this);
    // Plot and conditions text must stay inside the frames drawn into the background: this one
    // ends at x 370 and y 424, its frame at 378 and 432.
    m_courbe->setGeometry(16, 302, 354, 122);
    m_conditions = creerLabel(this, QStringLiteral("lblConditionsRegistre"), QRect(396, 302, 188, 84),
                              Qt::AlignLeft | Qt::AlignTop, false);
    m_conditions->setWordWrap(true);
    m_conditions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* exporter = creerBouton(this, QStringLiteral("btnExporterRegistre"), QStringLiteral("Exporter en CSV…"),
                                 QRect(386, 400, 132, 30));
    connect(exporter, &QPushButton::clicked, this, &TfrmRegistre::exporter);
    auto* ok = creerBouton(this, QStringLiteral("btnOkRegistre"), QStringLiteral("Fermer"), QRect(524, 400, 68, 30));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmRegistre::recharger()
{
    const QString chemin = cheminRegistre();
    try {
        m_manches = lireRegistreSaison(chemin);
    } catch (const std::exception& e) {
        // Without this, a failed read would leave the rounds of the previous load on display.
        m_manches.clear();
        Dialogues::erreur(this, messageErreur(e, chemin, true));
    }
    afficher();
}

void TfrmRegistre::afficher()
{
    m_table->setRowCount(int(m_manches.size()));
    // The loop below indexes the balances by round, so there must be one for each round, in the
    // same order.
    const std::vector<std::int64_t> soldes = soldesCumules(m_manches);
    for (std::size_t i = 0; i < m_manches.size(); ++i) {
        const Manche& m = m_manches[i];
        const QStringList cellules{QString::fromStdString(m.date), QString::fromStdString(m.nom),
                                   QString::number(m.grilles), euros(m.miseCentimes()),
                                   QString::number(m.rangs[0]), QString::number(m.rangs[1]),
                                   QString::number(m.rangs[2]), QString::number(m.rangs[3]),
                                   euros(m.gainsCentimes), euros(soldes[i])};
        for (int c = 0; c < cellules.size(); ++c) {
            auto* item = new QTableWidgetItem(cellules[c]);
            // The first two columns hold text; the numbers from the third on are aligned right.
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Only a balance below zero is coloured; exactly zero keeps the normal colour.
            if (c == 9 && soldes[i] < 0)
                item->setForeground(couleurAlerte);
            // The table takes ownership of the item and deletes the one that was in the cell, so
            // repeated calls do not pile up items.
            m_table->setItem(int(i), c, item);
        }
        // This has to follow the inner loop, since item() returns null for a cell not yet filled.
        m_table->item(int(i), 1)->setToolTip(QStringLiteral("Résultat : ") + QString::fromStdString(m.resultat));
    }
    const TotauxRegistre t = totaux(m_manches);
    // French uses the singular for 0 as well as 1, hence the test for more than one.
    m_totaux->setText(QStringLiteral("%1 · mise %2 · gains %3 · solde %4")
                          .arg(m_manches.size() > 1 ? QStringLiteral("%1 journées").arg(m_manches.size())
                                                    : QStringLiteral("%1 journée").arg(m_manches.size()))
                          .arg(euros(t.mise), euros(t.gains), euros(t.solde())));
    m_courbe->afficher(soldes);

    TConditions c{};
    for (int k = 0; k < NbConditions; ++k)
        c[std::size_t(k)] = std::uint8_t(valeurSpin(m_main.SpinConditions()[std::size_t(k)]));
    const ColonnesGardees g = colonnesGardees(m_manches, c);
    // With no round to measure, a count would read "0 times out of 0", so a sentence gives the
    // reason instead.
    if (g.mesurees == 0)
        m_conditions->setText(QStringLiteral("Aucune journée inscrite n'a ses 13 résultats en 1, N ou 2."));
    else
        m_conditions->setText(QStringLiteral("Avec les conditions de la page Conditions, la colonne gagnante "
                                             "aurait été gardée %1 fois sur %2 (dans le pronostic de chaque "
                                             "journée).")
                                  .arg(g.gardees)
                                  .arg(g.mesurees));
}

void TfrmRegistre::exporter()
{
    const QString chemin =
        choisirFichierAEnregistrer(this, m_main, QStringLiteral("Fichiers CSV (*.csv)"), QStringLiteral(".csv"));
    // An empty path means that no file was chosen: nothing is written or reported.
    if (chemin.isEmpty())
        return;
    try {
        enregistrerRegistreSaison(chemin, m_manches);
    } catch (const std::exception& e) {
        // The last argument is false for this write, where recharger() passes true for its read.
        Dialogues::erreur(this, messageErreur(e, chemin, false));
    }
}

} // namespace zintara

#include "PageGains.h"

#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

#include "BoutonsCadres.h"
#include "ChoixFichier.h"
#include "Controles.h"
#include "Dialogues.h"
#include "FichierUtilisateur.h"
#include "TImage.h"
#include "TMoneyEdit.h"
#include "TfrmJournee.h"
#include "TfrmMain.h"
#include "TzuButton.h"
#include "formats/FichierResultats.h"

namespace zintara {

namespace {

const QString filtreRes = QStringLiteral("Fichiers de résultats (*.res)");
constexpr std::array<int, 4> rapportsDeDepart{10, 100, 2000, 50000};
// Quick-fill buttons, one above each column of results ("1", "N", "2", "G",
// "?"); each row's buttons sit under them.
constexpr std::array<int, 5> xRemplir{42, 80, 118, 156, 194};

} // namespace

PageGains::PageGains(TfrmMain& main, QWidget* parent)
    : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("Btn06"));
    auto* fond = new TImage(this, QStringLiteral("pgGains"), QRect(0, 0, 460, 389));
    fond->chargerImage(QStringLiteral("fond_gains"), couleurPage);

    creerLignes();
    creerRemplissage();
    creerRapportsEtComptes();
    creerCommandes();
    creerLienJournee();
}

void PageGains::creerLignes()
{
    // One panel per match makes its five buttons a group of their own.
    for (int m = 0; m < NbMatchs; ++m) {
        auto* panneau = new QWidget(this);
        panneau->setObjectName(QStringLiteral("Panel%1").arg(m + 1));
        panneau->setGeometry(40, 69 + 24 * m, 192, 21);
        QPalette p = panneau->palette();
        p.setColor(QPalette::Window, couleurPage);
        panneau->setPalette(p);
        panneau->setAutoFillBackground(true);
        m_lignes[std::size_t(m)] = panneau;
        for (int c = 0; c < 5; ++c) {
            auto* rb = new QRadioButton(panneau);
            rb->setObjectName(QStringLiteral("RB%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(c));
            rb->setGeometry(xRemplir[std::size_t(c)] - 29, 2, 25, 17);
            rb->setChecked(c == 0);
            if (c == ResultatAJouer)
                m_aJouer[std::size_t(m)] = rb;
            connect(rb, &QRadioButton::toggled, this, [this](bool coche) {
                majNouveau();
                if (coche)
                    Q_EMIT resultatsChanges();
            });
        }
    }

}

void PageGains::creerRemplissage()
{
    const char* signes[5] = {"1", "N", "2", "G", "?"};
    TzuButton* remplir[5] = {
        creerCadre<TfraBtn1>(this, "pgGainsBtn1", xRemplir[0], 15, {}),
        creerCadre<TfraBtnN>(this, "pgGainsBtnN", xRemplir[1], 15, {}),
        creerCadre<TfraBtn2>(this, "pgGainsBtn2", xRemplir[2], 15, {}),
        creerCadre<TfraBtnG>(this, "pgGainsBtnG", xRemplir[3], 15, {}),
        creerCadre<TfraBtnQ>(this, "pgGainsBtnQ", xRemplir[4], 15, {}),
    };
    for (int c = 0; c < 5; ++c) {
        TzuButton* b = remplir[c];
        b->setTag(c);
        b->setToolTip(QStringLiteral("Cocher tous les signes \"%1\"").arg(QLatin1String(signes[c])));
        connect(b, &TzuButton::clicked, this, [this, b] { cocherTous(b->tag()); });
    }
    remplir[ResultatAJouer]->setToolTip(QStringLiteral("Tous les matchs restent à jouer"));

}

void PageGains::creerRapportsEtComptes()
{
    for (int k = 0; k < 4; ++k) {
        auto* e = new TMoneyEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(k + 1));
        e->setGeometry(334, 100 + 22 * k, 89, 21);
        e->setMaxLength(12);
        e->setDecimals(2);
        e->setProperty("Tag", rapportsDeDepart[std::size_t(k)]);
        e->setTextAsFloat(rapportsDeDepart[std::size_t(k)]);
        connect(e, &TMoneyEdit::textChanged, this, &PageGains::majNouveau);
        m_rapports[std::size_t(k)] = e;
        m_lblGrilles[std::size_t(k)] =
            creerLabel(this, QStringLiteral("lblGrilles%1").arg(10 + k), QRect(331, 256 + 20 * k, 49, 13),
                       Qt::AlignRight, true, QStringLiteral("0"));
        m_lblMotGrilles[std::size_t(k)] =
            creerLabel(this, QStringLiteral("lblMotGrilles%1").arg(10 + k), QRect(384, 256 + 20 * k, 64, 13),
                       Qt::AlignLeft, true, QStringLiteral("grille"));
    }
    m_lblGains = creerLabel(this, QStringLiteral("lblGains"), QRect(280, 368, 113, 13), Qt::AlignHCenter,
                            true, QStringLiteral("0"));

}

void PageGains::creerCommandes()
{
    m_btnNouveau = creerCadre<TfraBtnNouveau>(this, "pgGainsBtnNouveau", 249, 4,
                                         QStringLiteral("Réinitialiser les résultats"));
    connect(m_btnNouveau, &TzuButton::clicked, this, &PageGains::pgGainsBtnNouveauButtonClick);
    connect(creerCadre<TfraBtnOuvrir>(this, "pgGainsBtnOuvrir", 319, 4,
                                 QStringLiteral("Ouvrir un fichier de résultats")),
            &TzuButton::clicked, this, &PageGains::pgGainsBtnOuvrirButtonClick);
    connect(creerCadre<TfraBtnEnregistrer>(this, "pgGainsBtnEnregistrer", 389, 4,
                                      QStringLiteral("Enregistrer les résultats")),
            &TzuButton::clicked, this, &PageGains::pgGainsBtnEnregistrerButtonClick);
    TzuButton* go = creerCadre<TfraBtnGo>(this, "pgGainsBtnGo", 384, 199, QStringLiteral("Calculer les gains"));
    go->setEnabled(false);
    connect(go, &TzuButton::clicked, this, &PageGains::pgGainsBtnGoButtonClick);
    // Everything is at its start value: nothing to reset yet.
    m_btnNouveau->setEnabled(false);
}

void PageGains::creerLienJournee()
{
    // In the free line of the calculation panel, under its caption.
    auto* lien = new QPushButton(QStringLiteral("Journée et analyse…"), this);
    lien->setObjectName(QStringLiteral("pgGainsBtnJournee"));
    lien->setGeometry(246, 236, 200, 17);
    lien->setFlat(true);
    lien->setCursor(Qt::PointingHandCursor);
    lien->setToolTip(QStringLiteral("Résultats en une ligne, matchs à jouer, grilles gagnantes, conditions "
                                    "face au résultat et registre de la saison"));
    lien->setStyleSheet(QStringLiteral("QPushButton { color: white; text-decoration: underline; border: none; "
                                       "background: transparent; text-align: left; }"));
    connect(lien, &QPushButton::clicked, this, [this] { journee().montrer(); });
    // While matches are still to play, the link says so: their figures are
    // behind it.
    connect(this, &PageGains::resultatsChanges, lien, [this, lien] {
        const CodesResultats c = codes();
        const auto n = std::count(c.begin(), c.end(), ResultatAJouer);
        lien->setText(n == 0   ? QStringLiteral("Journée et analyse…")
                      : n == 1 ? QStringLiteral("Journée : 1 match à jouer…")
                               : QStringLiteral("Journée : %1 matchs à jouer…").arg(n));
    });
}

TfrmJournee& PageGains::journee()
{
    if (!m_journee)
        m_journee = new TfrmJournee(m_main, *this);
    return *m_journee;
}

void PageGains::showEvent(QShowEvent* e)
{
    majEquipes();
    QWidget::showEvent(e);
}

void PageGains::majEquipes()
{
    for (int m = 0; m < NbMatchs; ++m) {
        const QString a = m_main.LabelsEquipes()[std::size_t(2 * m)]->text();
        const QString b = m_main.LabelsEquipes()[std::size_t(2 * m + 1)]->text();
        m_lignes[std::size_t(m)]->setToolTip(a.isEmpty() && b.isEmpty() ? QString() : a + QStringLiteral(" – ") + b);
    }
}

void PageGains::afficherNombre(std::size_t k, std::int32_t n)
{
    m_lblGrilles[k]->setText(QString::number(n));
    m_lblMotGrilles[k]->setText(n > 1 ? QStringLiteral("grilles") : QStringLiteral("grille"));
}

CodesResultats PageGains::codes() const
{
    CodesResultats r{};
    const auto& boutons = m_main.BoutonsResultats();
    for (int m = 0; m < NbMatchs; ++m)
    {
        r[std::size_t(m)] = ResultatAJouer;
        for (int c = 0; c < 4; ++c)
            if (boutons[std::size_t(4 * m + c)]->isChecked())
                r[std::size_t(m)] = c;
    }
    return r;
}

std::array<double, 4> PageGains::rapports() const
{
    std::array<double, 4> r{};
    for (std::size_t k = 0; k < 4; ++k)
        r[k] = m_rapports[k]->TextAsFloat();
    return r;
}

void PageGains::changerRapports(const std::array<double, 4>& euros)
{
    for (std::size_t k = 0; k < 4; ++k)
        m_rapports[k]->setTextAsFloat(euros[k]);
}

void PageGains::cocher(int m, int code)
{
    if (m < 0 || m >= NbMatchs || code < 0 || code > ResultatAJouer)
        return;
    QRadioButton* b = code == ResultatAJouer ? m_aJouer[std::size_t(m)] : m_main.BoutonsResultats()[std::size_t(4 * m + code)];
    b->setChecked(true);
}

void PageGains::cocherTous(int code)
{
    for (int m = 0; m < NbMatchs; ++m)
        cocher(m, code);
}

void PageGains::pgGainsBtnGoButtonClick()
{
    CalculGains c;
    c.codes = codes();
    c.rapports = rapports();
    c.gains = calculerGains(m_main.BulletinsJeu(), c.codes, c.rapports);
    c.detail = detaillerGains(m_main.BulletinsJeu(), c.codes);
    c.grilles = m_main.BulletinsJeu().Count();
    for (std::size_t k = 0; k < 4; ++k)
        afficherNombre(k, c.gains.nombres[k]);
    m_lblGains->setText(QLocale().toString(c.gains.total, 'f', 2) + QStringLiteral(" €"));
    m_calcul = c;
    majNouveau();
    Q_EMIT calculChange();
}

void PageGains::pgGainsBtnNouveauButtonClick()
{
    if (!Dialogues::question(this, QStringLiteral("Attention !"),
                             QStringLiteral("Vous êtes sur le point de réinitialiser la grille de résultats.\r"
                                            "Etes-vous sûr de vouloir continuer ?")))
        return;
    cocherTous(0);
    for (TMoneyEdit* e : m_rapports)
        e->setTextAsFloat(tagDe(e));
    for (std::size_t k = 0; k < 4; ++k)
        afficherNombre(k, 0);
    m_lblGains->setText(QStringLiteral("0"));
    m_calcul.reset();
    majNouveau();
    Q_EMIT calculChange();
}

void PageGains::pgGainsBtnOuvrirButtonClick()
{
    const QString chemin = choisirFichierAOuvrir(this, m_main, filtreRes);
    if (!chemin.isEmpty())
        ouvrirFichier(chemin);
}

bool PageGains::ouvrirFichier(const QString& chemin)
{
    Resultats r;
    try {
        r = ouvrirResultats(chemin);
        for (std::size_t k = 0; k < r.centimes.size(); ++k)
            if (r.centimes[k] < 0)
                throw erreurFichier(QStringLiteral("Contenu invalide dans"), chemin,
                                    QStringLiteral("le rapport du rang %1 est négatif").arg(10 + int(k)));
    } catch (const std::exception& e) {
        // Refused whole: results and payouts stay as they were.
        Dialogues::erreur(this, messageErreur(e, chemin, true));
        return false;
    }
    for (int m = 0; m < NbMatchs; ++m)
        cocher(m, r.codes[std::size_t(m)]);
    for (std::size_t k = 0; k < 4; ++k)
        m_rapports[k]->setTextAsFloat(r.centimes[k] / 100.0);
    return true;
}

void PageGains::pgGainsBtnEnregistrerButtonClick()
{
    // With no folder stored, the dialog starts where it likes.
    const QString chemin = choisirFichierAEnregistrer(this, m_main, filtreRes,
                                                      QStringList{QStringLiteral(".res")}, QString());
    if (chemin.isEmpty())
        return;
    Resultats r;
    r.codes = codes();
    try {
        for (std::size_t k = 0; k < 4; ++k) {
            try {
                r.centimes[k] = centimesDepuisEuros(m_rapports[k]->TextAsFloat());
            } catch (const std::exception& e) {
                throw erreurFichier(QStringLiteral("Enregistrement impossible de"), chemin,
                                    QString::fromUtf8(e.what()));
            }
        }
        enregistrerResultats(chemin, r);
    } catch (const std::exception& e) {
        Dialogues::erreur(this, messageErreur(e, chemin, false));
    }
}

void PageGains::majNouveau()
{
    // Not before the page is complete and the main window has filed its
    // result buttons.
    if (!m_btnNouveau || !m_main.BoutonsResultats()[0])
        return;
    bool change = codes() != CodesResultats{};
    for (TMoneyEdit* e : m_rapports)
        change = change || e->TextAsFloat() != tagDe(e);
    for (QLabel* l : m_lblGrilles)
        change = change || l->text() != QLatin1String("0");
    change = change || m_lblGains->text() != QLatin1String("0");
    m_btnNouveau->setEnabled(change);
}

} // namespace zintara

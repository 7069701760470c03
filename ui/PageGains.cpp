#include "PageGains.h"

#include <QLocale>
#include <QRadioButton>

#include <cmath>

#include "BoutonsCadres.h"
#include "ChoixFichier.h"
#include "Controles.h"
#include "Dialogues.h"
#include "FichierUtilisateur.h"
#include "TImage.h"
#include "TMoneyEdit.h"
#include "TfrmMain.h"
#include "TzuButton.h"
#include "formats/FichierResultats.h"

namespace zintara {

namespace {

const QString filtreRes = QStringLiteral("Fichiers de résultats (*.res)");
constexpr std::array<int, 4> rapportsDeDepart{10, 100, 2000, 50000};


} // namespace

PageGains::PageGains(TfrmMain& main, QWidget* parent)
    : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("Btn06"));
    auto* fond = new TImage(this, QStringLiteral("pgGains"), QRect(0, 0, 460, 389));
    fond->chargerImage(QStringLiteral("fond_gains"), couleurPage);

    // One panel per match makes its four buttons a group of their own.
    for (int m = 0; m < NbMatchs; ++m) {
        auto* panneau = new QWidget(this);
        panneau->setObjectName(QStringLiteral("Panel%1").arg(m + 1));
        panneau->setGeometry(40, 69 + 24 * m, 185, 21);
        QPalette p = panneau->palette();
        p.setColor(QPalette::Window, couleurPage);
        panneau->setPalette(p);
        panneau->setAutoFillBackground(true);
        const int xs[4] = {16, 61, 106, 152};
        for (int c = 0; c < 4; ++c) {
            auto* rb = new QRadioButton(panneau);
            rb->setObjectName(QStringLiteral("RB%1%2").arg(m, 2, 10, QLatin1Char('0')).arg(c));
            rb->setGeometry(xs[c], 2, 25, 17);
            rb->setChecked(c == 0);
            connect(rb, &QRadioButton::toggled, this, &PageGains::majNouveau);
        }
    }

    const char* signes[4] = {"1", "N", "2", "G"};
    TzuButton* remplir[4] = {
        creerCadre<TfraBtn1>(this, "pgGainsBtn1", 45, 15, {}),
        creerCadre<TfraBtnN>(this, "pgGainsBtnN", 90, 15, {}),
        creerCadre<TfraBtn2>(this, "pgGainsBtn2", 135, 15, {}),
        creerCadre<TfraBtnG>(this, "pgGainsBtnG", 180, 15, {}),
    };
    for (int c = 0; c < 4; ++c) {
        TzuButton* b = remplir[c];
        b->setTag(c);
        b->setToolTip(QStringLiteral("Cocher tous les signes \"%1\"").arg(QLatin1String(signes[c])));
        connect(b, &TzuButton::clicked, this, [this, b] { cocherTous(b->tag()); });
    }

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
    }
    m_lblGains = creerLabel(this, QStringLiteral("lblGains"), QRect(280, 368, 113, 13), Qt::AlignHCenter,
                            true, QStringLiteral("0"));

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

CodesResultats PageGains::codes() const
{
    CodesResultats r{};
    const auto& boutons = m_main.BoutonsResultats();
    for (int m = 0; m < NbMatchs; ++m)
        for (int c = 0; c < 4; ++c)
            if (boutons[std::size_t(4 * m + c)]->isChecked())
                r[std::size_t(m)] = c;
    return r;
}

void PageGains::cocherTous(int code)
{
    if (code < 0 || code > 3)
        return;
    for (int m = 0; m < NbMatchs; ++m)
        m_main.BoutonsResultats()[std::size_t(4 * m + code)]->setChecked(true);
}

void PageGains::pgGainsBtnGoButtonClick()
{
    std::array<double, 4> rapports{};
    for (std::size_t k = 0; k < 4; ++k)
        rapports[k] = m_rapports[k]->TextAsFloat();
    const Gains g = calculerGains(m_main.BulletinsJeu(), codes(), rapports);
    for (std::size_t k = 0; k < 4; ++k)
        m_lblGrilles[k]->setText(QString::number(g.nombres[k]));
    m_lblGains->setText(QLocale().toString(g.total, 'f', 2) + QStringLiteral(" €"));
    majNouveau();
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
    for (QLabel* l : m_lblGrilles)
        l->setText(QStringLiteral("0"));
    m_lblGains->setText(QStringLiteral("0"));
    majNouveau();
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
        // The result rows have no state for a match still to play yet.
        for (int m = 0; m < NbMatchs; ++m)
            if (r.codes[std::size_t(m)] == ResultatAJouer)
                throw erreurFichier(QStringLiteral("Contenu non pris en charge dans"), chemin,
                                    QStringLiteral("le match %1 est encore à jouer (?)").arg(m + 1));
    } catch (const std::exception& e) {
        // Refused whole: results and payouts stay as they were.
        Dialogues::erreur(this, messageErreur(e, chemin, true));
        return false;
    }
    for (int m = 0; m < NbMatchs; ++m)
        m_main.BoutonsResultats()[std::size_t(4 * m + r.codes[std::size_t(m)])]->setChecked(true);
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

#include "PageConditions.h"

#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>

#include "BoutonsCadres.h"
#include "ChoixFichier.h"
#include "Controles.h"
#include "DecompteDirect.h"
#include "Dialogues.h"
#include "FichierUtilisateur.h"
#include "FormatsPages.h"
#include "TImage.h"
#include "TfrmMain.h"
#include "TzuButton.h"

namespace zintara {

namespace {
const QString filtreCdt = QStringLiteral("Fichiers de conditions (*.cdt)");

// Where Cond_00 .. Cond_23 stand on the page.
constexpr std::array<QPoint, NbConditions> positions{{
    {93, 90},   {93, 114},  {248, 90},  {248, 114}, {403, 90},  {403, 114},
    {93, 166},  {93, 190},  {248, 166}, {248, 190}, {403, 166}, {403, 190},
    {93, 242},  {93, 266},  {248, 242}, {248, 266}, {403, 242}, {403, 266},
    {132, 318}, {132, 342}, {132, 366}, {347, 318}, {347, 342}, {347, 366},
}};

// Where the count of tickets condition k turns away stands: left of the
// "Mini"/"Maxi" captions of its box, or of its series caption.
QRect placeRetires(int k)
{
    const QPoint s = positions[std::size_t(k)];
    // Just outside the panel, left of its edge: inside, "Mini" and "Maxi"
    // leave no room for the larger counts.
    // 36 pixels: a font that rounds every advance up (Windows') needs 32 for
    // "−422k" where Linux's needs 30.
    if (k < 18)
        return {s.x() - 99, s.y() + 4, 36, 14};
    return {s.x() - (k < 21 ? 116 : 124), s.y() + 4, 36, 14};
}

// A count short enough for its place: "−734", "−8,1k", "−12k",
// "−1,6M". The hint gives it whole.
QString compact(std::int32_t n)
{
    const QLocale l;
    if (n < 1000)
        return QStringLiteral("−%1").arg(n);
    if (n < 10000)
        return QStringLiteral("−%1k").arg(l.toString(n / 1e3, 'f', 1));
    if (n < 1000000)
        return QStringLiteral("−%1k").arg(n / 1000);
    return QStringLiteral("−%1M").arg(l.toString(n / 1e6, 'f', 1));
}

QString pourcentage(std::int32_t n, std::int32_t total)
{
    return QLocale().toString(100.0 * n / total, 'f', 1) + QStringLiteral(" %");
}

void colorer(QLabel* l, const QColor& c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The count in the page's bold, a warning in its plain font.
void styler(QLabel* l, const QColor& couleur, bool avertissement)
{
    colorer(l, couleur);
    QFont f = l->font();
    f.setPointSize(8);
    f.setBold(!avertissement);
    l->setFont(f);
}
} // namespace

PageConditions::PageConditions(TfrmMain& main, QWidget* parent)
    : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("Btn04"));
    auto* fond = new TImage(this, QStringLiteral("pgConditions"), QRect(0, 0, 460, 389));
    fond->chargerImage(QStringLiteral("fond_conditions"), couleurPage);

    auto* r1 = new QRadioButton(this);
    r1->setObjectName(QStringLiteral("RadioButton1"));
    r1->setGeometry(24, 14, 22, 17);
    r1->setProperty("Tag", 1);
    r1->setChecked(true);
    auto* r2 = new QRadioButton(this);
    r2->setObjectName(QStringLiteral("RadioButton2"));
    r2->setGeometry(24, 36, 22, 17);
    r2->setProperty("Tag", 1);
    for (QRadioButton* r : {r1, r2})
        connect(r, &QRadioButton::toggled, this, [this](bool coche) {
            if (coche) {
                m_main.AppliquerModeConditions();
                actualiserDecompte();
            }
        });

    for (int k = 0; k < NbConditions; ++k) {
        const LimitesCondition& l = limitesConditions[k];
        QSpinBox* s = creerSpinCondition(this, QStringLiteral("Cond_%1").arg(k, 2, 10, QLatin1Char('0')),
                                         QRect(positions[k], QSize(45, 22)), l.min, l.max, l.depart);
        s->setEnabled(false);
        m_spins[std::size_t(k)] = s;
        // The text, not the value: a number being typed counts at once.
        connect(s, &QSpinBox::textChanged, this, &PageConditions::actualiserDecompte);
        m_lblRetires[std::size_t(k)] = creerLabel(this, QStringLiteral("lblRetires_%1").arg(k, 2, 10, QLatin1Char('0')),
                                                  placeRetires(k), Qt::AlignRight, false);
        m_lblRetires[std::size_t(k)]->setFont(QFont(m_lblRetires[std::size_t(k)]->font().family(), 7));
        colorer(m_lblRetires[std::size_t(k)], QColor(255, 196, 84));
    }
    // The count has the main window's line under the page to itself (see
    // TfrmMain::afficherPied): the strip under the mode buttons is too narrow
    // for the large counts.
    m_lblDecompte = creerLabel(&m_main, QStringLiteral("lblDecompte"), QRect(4, 457, 632, 21), Qt::AlignCenter, true);
    m_lblDecompte->hide();
    m_decompte = new DecompteDirect(this);
    connect(m_decompte, &DecompteDirect::resultat, this, &PageConditions::afficherDecompte);

    struct Def {
        TfraBtn* cadre;
        const char* bulle;
        void (PageConditions::*action)();
    };
    const Def defs[] = {
        {new TfraBtnNouveau(this, QStringLiteral("pgConditionsBtnNouveau")),
         "Réinitialiser les conditions", &PageConditions::reinitialiser},
        {new TfraBtnOuvrir(this, QStringLiteral("pgConditionsBtnOuvrir")),
         "Ouvrir un fichier de conditions", &PageConditions::ouvrir},
        {new TfraBtnEnregistrer(this, QStringLiteral("pgConditionsBtnEnregistrer")),
         "Enregistrer les conditions", &PageConditions::enregistrer},
    };
    int x = 249;
    for (const Def& d : defs) {
        d.cadre->move(x, 4);
        x += 70;
        d.cadre->Button()->setToolTip(QString::fromUtf8(d.bulle));
        d.cadre->Button()->setEnabled(false);
        connect(d.cadre->Button(), &TzuButton::clicked, this, d.action);
    }
}

void PageConditions::reinitialiser()
{
    if (!Dialogues::question(this, QStringLiteral("Attention !"),
                             QStringLiteral("Vous êtes sur le point de réinitialiser les conditions.\r"
                                            "Etes-vous sûr de vouloir continuer ?")))
        return;
    for (int k = 0; k < NbConditions; ++k) {
        QSpinBox* s = m_main.SpinConditions()[k];
        s->setValue(tagDe(s));
    }
}

void PageConditions::ouvrir()
{
    const QString chemin = choisirFichierAOuvrir(this, m_main, filtreCdt);
    if (!chemin.isEmpty())
        ouvrirFichier(chemin);
}

bool PageConditions::ouvrirFichier(const QString& chemin)
{
    TConditions c{};
    try {
        c = decoderCdt(lireDebut(chemin, TailleCdt));
    } catch (const std::exception& e) {
        // Refused whole: no value changes.
        Dialogues::erreur(this, messageErreur(e, chemin, true));
        return false;
    }
    for (int k = 0; k < NbConditions; ++k)
        m_main.SpinConditions()[k]->setValue(c[k]);
    return true;
}

void PageConditions::enregistrer()
{
    const QString chemin =
        choisirFichierAEnregistrer(this, m_main, filtreCdt, QStringLiteral(".cdt"));
    if (chemin.isEmpty())
        return;
    TConditions c{};
    for (int k = 0; k < NbConditions; ++k)
        c[k] = std::uint8_t(valeurSpin(m_main.SpinConditions()[k]));
    try {
        enregistrerFichier(chemin, encoderCdt(c));
    } catch (const std::exception& e) {
        Dialogues::erreur(this, messageErreur(e, chemin, false));
    }
}

bool PageConditions::modeConditions() const
{
    const auto* r2 = findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    return r2 && r2->isChecked();
}

void PageConditions::actualiserDecompte()
{
    if (!m_decompte)
        return; // still being built
    if (!modeConditions()) {
        // A stored system ignores the conditions: nothing to count.
        m_lblDecompte->clear();
        m_main.afficherPied();
        for (QLabel* l : m_lblRetires)
            l->clear();
        m_decompte->demander({}, conditionsDeDepart()); // drops any count still running
        return;
    }
    TConditions c{};
    for (int k = 0; k < NbConditions; ++k)
        c[std::size_t(k)] = std::uint8_t(valeurSpin(m_spins[std::size_t(k)]));
    m_decompte->demander(m_main.pronostics(), c);
}

void PageConditions::attendreDecompte()
{
    if (m_decompte)
        m_decompte->attendre();
}

void PageConditions::afficherDecompte(const DecompteConditions& d)
{
    if (!modeConditions())
        return;
    const QLocale l;
    for (int k = 0; k < NbConditions; ++k) {
        QLabel* lbl = m_lblRetires[std::size_t(k)];
        const std::int32_t n = d.retiresSeule[std::size_t(k)];
        lbl->setText(n > 0 ? compact(n) : QString());
        lbl->setToolTip(n > 0 ? QStringLiteral("Cette condition seule écarte %1 bulletins de base (%2)")
                                    .arg(l.toString(n), pourcentage(n, d.nbBase))
                              : QString());
    }
    if (d.contradictoire()) {
        styler(m_lblDecompte, QColor(255, 110, 96), true);
        m_lblDecompte->setText(QStringLiteral("Conditions contradictoires : aucune grille retenue"));
    } else if (d.nbBase == 0) {
        styler(m_lblDecompte, Qt::white, false);
        m_lblDecompte->setText(QStringLiteral("Pronostics incomplets"));
    } else {
        styler(m_lblDecompte, Qt::white, false);
        m_lblDecompte->setText(QStringLiteral("Retenues : %1 / %2 (%3)")
                                   .arg(l.toString(d.nbRetenus), l.toString(d.nbBase),
                                        pourcentage(d.nbRetenus, d.nbBase)));
    }
    m_main.afficherPied();
}

} // namespace zintara

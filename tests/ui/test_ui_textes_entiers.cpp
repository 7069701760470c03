// No text cut or overlapping: every page and dialog, filled with long team
// names and large counts, is laid out and each text it shows is measured
// against its place. Run at the scale factors the desktop offers (the CTest
// entries set QT_SCALE_FACTOR to 1, 1.25 and 1.5).

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>

#include "LabelAjuste.h"
#include "SystemeEssai.h"
#include "OutilsUi.h"
#include "PageConditions.h"
#include "PageGains.h"
#include "PageReduire.h"
#include "Reglages.h"
#include "RegistreSaison.h"
#include "TfrmEquipes.h"
#include "TfrmJournee.h"
#include "TfrmRegistre.h"
#include "TfrmPrint.h"
#include "TfrmReglagesReseau.h"
#include "TImage.h"
#include "TfrmOptionsReduction.h"
#include "TfrmProgress.h"

// Where texts are not measured as on Linux (see essai::sansMesuresDeLinux),
// a text that does not fit is reported as a skip that names it: the places
// are made for Linux's measures.
#define VERIFIER_TEXTES(fautes, message)                                                                 \
    do {                                                                                                 \
        if (!(fautes).isEmpty() && !essai::sansMesuresDeLinux().empty())                               \
            QSKIP(qPrintable(QString::fromStdString(essai::sansMesuresDeLinux()) + u" ; "_s + (message))); \
        QVERIFY2((fautes).isEmpty(), qPrintable(message));                                               \
    } while (false)

using namespace zintara;
using namespace zintara::test;

namespace {

const char* const equipesLongues[26] = {
    "Paris Saint-Germain",       "Olympique de Marseille",  "Olympique Lyonnais",    "AS Saint-Étienne",
    "Girondins de Bordeaux",     "Stade Rennais FC",        "Borussia Mönchengladbach", "Wolverhampton Wanderers",
    "Racing Club de Strasbourg", "Montpellier Hérault SC",  "Clermont Foot Auvergne", "FC Sochaux-Montbéliard",
    "US Boulogne Côte d'Opale",  "Stade Malherbe Caen",     "Grenoble Foot 38",      "AJ Auxerre",
    "En Avant Guingamp",         "Chamois Niortais FC",     "Red Star FC",           "SC Bastia",
    "Nîmes Olympique",           "ESTAC Troyes",            "Valenciennes FC",       "Rodez Aveyron Football",
    "Pau Football Club",         "Quevilly-Rouen Métropole",
};

// What a label draws: its own text and font, or what a fitting label chose.
struct Dessin {
    QString texte;
    QFont police;
};

Dessin dessinDe(const QLabel* l)
{
    if (const auto* a = qobject_cast<const LabelAjuste*>(l))
        return {a->texteAffiche(), a->policeAffichee()};
    return {l->text(), l->font()};
}

// The rectangle the label's text takes, in the window's coordinates.
QRect placeDuTexte(const QLabel* l, const Dessin& d)
{
    const QFontMetrics fm(d.police);
    const QRect zone = l->contentsRect();
    int drapeaux = int(l->alignment());
    if (l->wordWrap())
        drapeaux |= Qt::TextWordWrap;
    QRect r = fm.boundingRect(zone, drapeaux, d.texte);
    // The bounding box of a line is its advance, not its ink: a line that
    // ends exactly at the edge is whole.
    r.setWidth(qMax(r.width(), 0));
    return QRect(l->mapTo(l->window(), r.topLeft()), r.size());
}

// The place of `w` that its window shows (no ancestor cuts it).
QRect partVisible(const QWidget* w)
{
    QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    // Up to its own window: a dialog opened from another window is not cut
    // by that one.
    for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget())
        r &= QRect(c->parentWidget()->mapTo(w->window(), QPoint(0, 0)), c->parentWidget()->size());
    return r;
}

QString nomDe(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A text laid over a drawing of the artwork (a painted caption, an edge)
// cannot be read: with the label hidden, the place of its text must be of
// one colour, give or take a gradient.
QString dessinSous(const QLabel* l, const QRect& texte)
{
    auto* label = const_cast<QLabel*>(l);
    QWidget* fenetre = label->window();
    label->hide();
    const QImage vue = fenetre->grab().toImage();
    label->show();
    const qreal r = vue.devicePixelRatio();
    const QRect place(QPoint(qRound(texte.left() * r), qRound(texte.top() * r)),
                      QSize(qRound(texte.width() * r), qRound(texte.height() * r)));
    int mini[3] = {255, 255, 255}, maxi[3] = {0, 0, 0};
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x) {
            if (!vue.rect().contains(x, y))
                continue;
            const QRgb c = vue.pixel(x, y);
            const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
            for (int k = 0; k < 3; ++k) {
                mini[k] = qMin(mini[k], v[k]);
                maxi[k] = qMax(maxi[k], v[k]);
            }
        }
    for (int k = 0; k < 3; ++k)
        if (maxi[k] - mini[k] > 70)
            return QStringLiteral("%1 : « %2 » est écrit sur un dessin du fond").arg(nomDe(l), l->text());
    return {};
}

// Every fault of `fenetre`, as readable lines.
QStringList fautes(QWidget* fenetre)
{
    QStringList f;
    struct Place {
        const QWidget* w;
        QRect r;
    };
    QList<Place> places;
    for (const QLabel* l : fenetre->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(fenetre) || qobject_cast<const TImage*>(l) || l->textFormat() == Qt::RichText)
            continue;
        const Dessin d = dessinDe(l);
        if (d.texte.trimmed().isEmpty())
            continue;
        const QRect texte = placeDuTexte(l, d);
        const QRect zone(l->mapTo(l->window(), l->contentsRect().topLeft()), l->contentsRect().size());
        if (texte.width() > zone.width() + 1)
            f << QStringLiteral("%1 : « %2 » demande %3 pixels de large, le label en a %4")
                     .arg(nomDe(l), d.texte)
                     .arg(texte.width())
                     .arg(zone.width());
        if (QFontMetrics(d.police).ascent() + QFontMetrics(d.police).descent() > zone.height() + 2
            || (l->wordWrap() && texte.height() > zone.height() + 2))
            f << QStringLiteral("%1 : « %2 » demande %3 pixels de haut, le label en a %4")
                     .arg(nomDe(l), d.texte)
                     .arg(texte.height())
                     .arg(zone.height());
        if (!partVisible(l).contains(texte.intersected(zone)))
            f << QStringLiteral("%1 : « %2 » dépasse de sa fenêtre ou de son panneau").arg(nomDe(l), d.texte);
        // Readable: the page's usual size at least. A name, or a step line
        // of the progress, may shrink a little to fit; the counts beside
        // each condition are compact notes in 7 points.
        const qreal points = d.police.pointSizeF() > 0 ? d.police.pointSizeF() : d.police.pixelSize() * 0.75;
        const qreal minimum = qobject_cast<const LabelAjuste*>(l)              ? 6.5
                              : l->objectName().startsWith(u"lblRetires_"_s) ? 7
                                                                               : 8;
        if (points < minimum)
            f << QStringLiteral("%1 : « %2 » en %3 points").arg(nomDe(l), d.texte).arg(points);
        // A label that fills its own background may lie over the artwork.
        if (!l->autoFillBackground())
            if (const QString dessous = dessinSous(l, texte); !dessous.isEmpty())
                f << dessous;
        places.append({l, texte.intersected(zone)});
    }
    for (const QAbstractButton* b : fenetre->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(fenetre) || b->text().isEmpty())
            continue;
        const int besoin = QFontMetrics(b->font()).horizontalAdvance(b->text());
        if (besoin > b->width() - 4)
            f << QStringLiteral("%1 : « %2 » demande %3 pixels, le bouton en a %4")
                     .arg(nomDe(b), b->text())
                     .arg(besoin)
                     .arg(b->width());
        places.append({b, QRect(b->mapTo(b->window(), QPoint(0, 0)), b->size())});
    }
    for (qsizetype i = 0; i < places.size(); ++i)
        for (qsizetype j = i + 1; j < places.size(); ++j)
            if (places[i].r.intersects(places[j].r))
                f << QStringLiteral("%1 et %2 se chevauchent").arg(nomDe(places[i].w), nomDe(places[j].w));
    return f;
}

// All 39 outcomes played: 1 594 323 base tickets, the largest counts.
TPronostics toutEnTriples()
{
    TPronostics p{};
    for (int m = 0; m < 13; ++m) {
        p[3 * m] = csLogique;
        p[3 * m + 1] = csPossible;
        p[3 * m + 2] = csSurprise;
    }
    return p;
}

void remplir(TfrmMain& m, const TPronostics& p)
{
    saisir(m, p);
    for (int k = 0; k < 26; ++k)
        m.changerEquipe(k, QString::fromUtf8(equipesLongues[k]));
}

} // namespace

class TestTextesEntiers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        Dialogues::activerModeTest(true);
    }
    void pages_data();
    void pages();
    void fenetresInfos();
    void dialogues();
    void progression_data();
    void progression();
    void journeeEtRegistre();
};

void TestTextesEntiers::pages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("conditions");
    QTest::addRow("pronostics") << 0 << false;
    QTest::addRow("conditions") << 1 << true;
    QTest::addRow("réduction") << 2 << true;
    QTest::addRow("réduction, meilleures chances") << 2 << false;
    QTest::addRow("gains") << 3 << false;
    QTest::addRow("à propos") << 4 << false;
}

void TestTextesEntiers::pages()
{
    QFETCH(int, page);
    QFETCH(bool, conditions);
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    remplir(m, toutEnTriples());
    if (conditions) {
        controle<QRadioButton>(&m, "RadioButton2")->setChecked(true);
        // Conditions that drop tickets: each shows how many beside it.
        for (int k = 0; k < 24; k += 3)
            m.SpinConditions()[k]->setValue(m.SpinConditions()[k]->minimum() + 1);
    }
    if (auto* c = m.findChild<PageConditions*>())
        c->attendreDecompte();
    // A long list of tickets, as a large conditions run gives, with the
    // line of what is played after a run.
    TIntegerList jeu;
    for (int k = 0; k < 12345; ++k)
        jeu.Add(k * 97);
    m.BulletinsJeu() = jeu;
    if (!conditions) {
        OptionsReduction o;
        o.facon = FaconReduction::MeilleuresChances;
        o.budget = 123456;
        o.ecrire(m.IniReglages());
    }
    if (!conditions && page == 2)
        m.BulletinsJeu().Clear(); // the line names the best chance to come
    m.AfficherJeu();
    m.afficherPage(page);
    if (page == 2 && conditions) {
        cliquer(controle<QPushButton>(&m, "pgReduireBtnVerifier"));
        QVERIFY(!texte(&m, "lblVerdict").isEmpty());
    }
    QCoreApplication::processEvents();
    const QStringList f = fautes(&m);
    VERIFIER_TEXTES(f, f.join(u'\n'));
}

void TestTextesEntiers::fenetresInfos()
{
    Essai e;
    TfrmMain& m = e.main();
    remplir(m, toutEnTriples());
    for (QWidget* w : {static_cast<QWidget*>(&e.infos()), static_cast<QWidget*>(&e.infos2())}) {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QStringList f = fautes(w);
        VERIFIER_TEXTES(f, nomDe(w) + u" :\n"_s + f.join(u'\n'));
    }
}

void TestTextesEntiers::dialogues()
{
    Essai e;
    TfrmMain& m = e.main();
    remplir(m, toutEnTriples());
    QStringList f;
    for (const bool conditions : {false, true}) {
        TfrmOptionsReduction options(&m, OptionsReduction::lire(m.IniReglages()), conditions);
        options.show();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        f << fautes(&options);
    }
    TfrmEquipes equipes(m);
    equipes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&equipes));
    // The download's status line, as it shows while the list comes.
    controle<QLabel>(&equipes, "lblTelechargement")->show();
    f << fautes(&equipes);
    TfrmPrint impression(&m, m.IniReglages(), 12345);
    impression.show();
    QVERIFY(QTest::qWaitForWindowExposed(&impression));
    f << fautes(&impression);
    TfrmReglagesReseau reseau(&m, m.IniReglages());
    reseau.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reseau));
    f << fautes(&reseau);
    VERIFIER_TEXTES(f, f.join(u'\n'));
}

void TestTextesEntiers::progression_data()
{
    QTest::addColumn<int>("facon");
    QTest::addRow("réduction habituelle") << int(FaconReduction::Simple);
    QTest::addRow("optimisée, avec sa ligne et son bouton de plus") << int(FaconReduction::Optimisee);
}

// The progress window on the largest forecast, checked at its first
// progress point and then stopped.
void TestTextesEntiers::progression()
{
    QFETCH(int, facon);
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    remplir(m, toutEnTriples());
    controle<QRadioButton>(&m, "RadioButton2")->setChecked(true);
    OptionsReduction o;
    o.facon = FaconReduction(facon);
    o.ecrire(m.IniReglages());
    QStringList f;
    bool vu = false;
    TfrmProgress::setCrochet([&](TfrmProgress& p, int) {
        if (vu || texte(&p, "lblEtape1").isEmpty())
            return;
        vu = true;
        f << fautes(&p);
        cliquer(boutonCadre(&p, "fraBtnAnnuler1"));
    });
    cliquer(controle<TzuButton>(&m, "Btn05"));
    cliquer(boutonCadre(&m, "pgReduireBtnGo"));
    TfrmProgress::setCrochet({});
    QVERIFY(vu);
    VERIFIER_TEXTES(f, f.join(u'\n'));
}

// The matchday window with long names, matches still to play, a long list's
// figures and its winners; then the ledger with large amounts.
void TestTextesEntiers::journeeEtRegistre()
{
    QTemporaryDir donnees;
    qputenv("ZINTARA_DONNEES", donnees.path().toUtf8());
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    remplir(m, toutEnTriples());
    TIntegerList jeu;
    for (int k = 0; k < 12345; ++k)
        jeu.Add(k * 97);
    m.BulletinsJeu() = jeu;
    m.AfficherJeu();
    auto& gains = *m.findChild<PageGains*>();
    gains.cocherTous(3); // every ticket wins: the longest list
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    for (int k = 0; k < 13; k += 2)
        gains.cocher(k, 4);
    TfrmJournee& j = gains.journee();
    j.montrer();
    QVERIFY(QTest::qWaitForWindowExposed(&j));
    j.attendreDirect();
    QStringList f = fautes(&j);
    j.inscrireAuRegistre();
    gains.changerRapports({1234567.89, 1234567.89, 1234567.89, 1234567.89});
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    j.inscrireAuRegistre();
    j.ouvrirRegistre();
    auto* registre = j.findChild<TfrmRegistre*>();
    QVERIFY(registre && QTest::qWaitForWindowExposed(registre));
    f << fautes(registre);
    qunsetenv("ZINTARA_DONNEES");
    QVERIFY2(f.isEmpty(), qPrintable(f.join(u'\n')));
}

QTEST_MAIN(TestTextesEntiers)
#include "test_ui_textes_entiers.moc"

// The optional ways on the reduction page: each way chosen in the settings
// runs from the Go button, its result holds what it promises, the odds line
// says what the list is, and the options dialog writes the settings.

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>

#include "Chances.h"
#include "LigneJeu.h"
#include "OutilsUi.h"
#include "Pipeline.h"
#include "Reglages.h"
#include "TfrmOptionsReduction.h"
#include "TfrmProgress.h"
#include "Verification.h"
#include "systemes/Systemes.h"

using namespace zintara;
using namespace zintara::test;

namespace {

// The way of the next run, with a short pass and a budget of 7 tickets.
void choisirFacon(TfrmMain& m, int facon)
{
    OptionsReduction o;
    o.facon = FaconReduction(facon);
    o.secondes = 2;
    o.budget = 7;
    o.ecrire(m.IniReglages());
}

TIntegerList simple(TfrmMain& m, int mode)
{
    TIntegerList jeu;
    ProgressionMuette muette;
    const int garantie = m.SpinConditions()[24]->value();
    if (mode == 1) {
        DemandeConditions d;
        d.pronostics = m.pronostics();
        d.garantie = garantie;
        executerConditions(d, jeu, muette);
    } else {
        QTemporaryDir temp;
        executerSysteme(m.pronostics(), garantie,
                        (m.DossierProgramme() + QLatin1String(NomArchiveSystemes)).toStdString(),
                        (temp.path() + u"/"_s).toStdString(), jeu, muette);
    }
    return jeu;
}

// Opens the options dialog from the reduction page; `repondre` answers it.
void repondreAuxOptions(TfrmMain& m, const std::function<void(TfrmOptionsReduction*)>& repondre)
{
    cliquer(controle<TzuButton>(&m, "Btn05"));
    QTimer::singleShot(0, [&] {
        auto* d = controle<TfrmOptionsReduction>(&m, "frmOptionsReduction");
        QVERIFY(d);
        repondre(d);
    });
    cliquer(controle<QPushButton>(&m, "pgReduireBtnOptions"));
}

} // namespace

class TestChancesReduction : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void cleanup() { TfrmProgress::setCrochet({}); }
    void facons_data();
    void facons();
    void arreterLaPasse_data();
    void arreterLaPasse();
    void ligneDesListesOuvertes_data();
    void ligneDesListesOuvertes();
    void garantieHorsConditions();
    void ligneApresUnChangement_data();
    void ligneApresUnChangement();
    void faconsSelonLeMode_data();
    void faconsSelonLeMode();
    void noteSystemePlusPetit_data();
    void noteSystemePlusPetit();
    void dialogueEcritLesReglages();
    void dialogueAuClavier_data();
    void dialogueAuClavier();
};

void TestChancesReduction::facons_data()
{
    QTest::addColumn<int>("facon");
    QTest::addColumn<int>("mode");
    QTest::addRow("habituelle") << 0 << 1;
    QTest::addRow("optimisée") << 1 << 1;
    QTest::addRow("système orienté") << 2 << 2;
    QTest::addRow("meilleures chances") << 3 << 1;
}

void TestChancesReduction::facons()
{
    QFETCH(int, facon);
    QFETCH(int, mode);
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    preparerReduction(m, mode, 11);
    choisirFacon(m, facon);
    const TIntegerList reference = simple(m, mode);

    QString ligne4;
    TfrmProgress::setCrochet([&](TfrmProgress& f, int) {
        if (texte(&f, "lblEtape4") != u"<absent>"_s && !texte(&f, "lblEtape4").isEmpty())
            ligne4 = texte(&f, "lblEtape4");
    });
    cliquer(controle<TzuButton>(&m, "Btn05"));
    cliquer(boutonCadre(&m, "pgReduireBtnGo"));

    const TIntegerList& jeu = m.BulletinsJeu();
    const QString chances = texte(&m, "lblChances");
    QVERIFY(chances.contains(u"12+ : "_s));
    // The whole line shows, the longer "SANS GARANTIE" one included.
    const auto* ligne = controle<QLabel>(&m, "lblChances");
    QVERIFY2(QFontMetrics(ligne->font()).horizontalAdvance(chances) <= ligne->width(), qPrintable(chances));
    switch (facon) {
    case 0:
        QCOMPARE(jeu, reference);
        QVERIFY(!chances.contains(u"SANS GARANTIE"_s));
        break;
    case 1:
        QVERIFY(jeu.Count() <= reference.Count());
        QVERIFY(verifierGarantie(jeu, m.pronostics(), conditionsDeDepart(), 11).tient);
        QVERIFY2(ligne4.startsWith(u"Optimisation : "_s), qPrintable(ligne4));
        break;
    case 2:
        QCOMPARE(jeu.Count(), reference.Count());
        QVERIFY(verifierGarantie(jeu, m.pronostics(), conditionsDeDepart(), 11).tient);
        QVERIFY(calculerChances(jeu, m.pronostics(), {}).auMoins(12) >=
                calculerChances(reference, m.pronostics(), {}).auMoins(12) - 1e-12);
        break;
    case 3:
        QCOMPARE(jeu.Count(), 7);
        break;
    }
    // The line under the page says what is played, and how the guarantee holds.
    const QString noms[] = {u"Réduction habituelle"_s, u"Optimisée"_s, u"Système orienté"_s, u"Meilleures chances"_s};
    const QString pied = texte(&m, "lblPied");
    const int pireCas = calculerChances(jeu, m.pronostics(), {}).pireCas;
    const QString attendu = noms[facon] + u" : %1 grilles (%2 €) — "_s.arg(jeu.Count()).arg(QLocale().toString(jeu.Count() / 2.0, 'f', 1))
                            + (facon == 3 ? u"SANS GARANTIE — pire cas %1"_s.arg(pireCas) : u"garantie 11"_s);
    QCOMPARE(pied, attendu);
    auto* lblPied = controle<QLabel>(&m, "lblPied");
    QCOMPARE(lblPied->palette().color(QPalette::WindowText) == QColor(255, 200, 61), facon == 3);
    QVERIFY(lblPied->font().pointSize() >= controle<QLabel>(&m, "lblNbBulletinsJeu")->font().pointSize());
    QVERIFY2(QFontMetrics(lblPied->font()).horizontalAdvance(pied) <= lblPied->width(), qPrintable(pied));
    // The guarantee field does not apply to the best chance.
    QCOMPARE(m.SpinConditions()[24]->isEnabled(), facon != 3);
}

void TestChancesReduction::ligneDesListesOuvertes_data()
{
    QTest::addColumn<int>("origine");
    QTest::addColumn<int>("nb");
    QTest::addColumn<int>("pireCas");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("court");
    QTest::addRow("fichier") << int(OrigineJeu::Fichier) << 12345 << 9
                             << u"Grilles ouvertes : 12\u202F345 grilles (6172,5 €) — pire cas 9"_s
                             << u"Grilles ouvertes : 12\u202F345 grilles — pire cas 9"_s;
    QTest::addRow("fichier sur des pronostics incomplets") << int(OrigineJeu::Fichier) << 1 << -1
                                                           << u"Grilles ouvertes : 1 grille (0,5 €)"_s
                                                           << u"Grilles ouvertes : 1 grille"_s;
    QTest::addRow("dernière séance") << int(OrigineJeu::Reprise) << 4 << 10
                                     << u"Grilles de la dernière séance : 4 grilles (2,0 €) — pire cas 10"_s
                                     << u"Grilles de la dernière séance : 4 grilles — pire cas 10"_s;
    QTest::addRow("liste vidée") << int(OrigineJeu::Calcul) << 0 << -1
                                 << u"Prochain calcul : réduction habituelle, garantie 12"_s
                                 << u"Prochain calcul : réduction habituelle, garantie 12"_s;
}

// A list opened from a file has no way nor guarantee of its own: the line
// gives its worst case; large counts have a shorter form without the cost.
void TestChancesReduction::ligneDesListesOuvertes()
{
    QFETCH(int, origine);
    QFETCH(int, nb);
    QFETCH(int, pireCas);
    QFETCH(QString, texte);
    QFETCH(QString, court);
    EtatJeu e;
    e.origine = OrigineJeu(origine);
    e.nbGrilles = nb;
    e.pireCas = pireCas;
    const LigneJeu l = decrireJeu(e);
    QCOMPARE(l.texte, texte);
    QCOMPARE(l.court, court);
    QVERIFY(!l.sansGarantie);
}

void TestChancesReduction::garantieHorsConditions()
{
    // Conditions that drop tickets: the guarantee holds on the kept ones only.
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    preparerReduction(m, 1, 11);
    // At least three "N": a dropped ticket with none is three signs off.
    m.SpinConditions()[2]->setValue(3);
    cliquer(controle<TzuButton>(&m, "Btn05"));
    cliquer(boutonCadre(&m, "pgReduireBtnGo"));
    const int pireCas = calculerChances(m.BulletinsJeu(), m.pronostics(), {}).pireCas;
    QVERIFY(pireCas < 11);
    QVERIFY2(texte(&m, "lblPied").endsWith(
                 u"garantie 11 sur les grilles retenues (pire cas %1 hors conditions)"_s.arg(pireCas)),
             qPrintable(texte(&m, "lblPied")));
}

// The line speaks of the run's forecast and conditions: once they change,
// it says the tickets were computed for others.
void TestChancesReduction::ligneApresUnChangement_data()
{
    QTest::addColumn<int>("changement"); // 0 forecast, 1 condition, 2 guarantee, 3 mode
    QTest::addRow("pronostic") << 0;
    QTest::addRow("condition") << 1;
    QTest::addRow("garantie") << 2;
    QTest::addRow("mode") << 3;
}

void TestChancesReduction::ligneApresUnChangement()
{
    QFETCH(int, changement);
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    preparerReduction(m, 1, 11);
    cliquer(controle<TzuButton>(&m, "Btn05"));
    cliquer(boutonCadre(&m, "pgReduireBtnGo"));
    const QString apres = texte(&m, "lblPied");
    QVERIFY2(apres.endsWith(u"garantie 11"_s), qPrintable(apres));
    cliquer(controle<TzuButton>(&m, "Btn04"));
    switch (changement) {
    case 0:
        m.changerClasse(3 * 12 + 1, csPossible);
        m.Recompter();
        break;
    case 1:
        m.SpinConditions()[2]->setValue(1);
        break;
    case 2:
        m.SpinConditions()[24]->setValue(10);
        break;
    case 3:
        controle<QRadioButton>(&m, "RadioButton1")->setChecked(true);
        break;
    }
    cliquer(controle<TzuButton>(&m, "Btn05"));
    QVERIFY2(texte(&m, "lblPied").endsWith(u" — calculées pour d'autres pronostics ou conditions"_s),
             qPrintable(texte(&m, "lblPied")));
}

void TestChancesReduction::faconsSelonLeMode_data()
{
    QTest::addColumn<int>("facon");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pied");
    QTest::addColumn<bool>("ecartee"); // ruled out: the run gives the plain result
    QTest::addRow("optimisée en mode système")
        << 1 << 2
        << u"Prochain calcul : réduction habituelle, garantie 11 (« optimisée » : seulement avec les conditions)"_s
        << true;
    QTest::addRow("orienté en mode conditions")
        << 2 << 1
        << u"Prochain calcul : réduction habituelle, garantie 11 (« système orienté » : seulement avec un système réducteur)"_s
        << true;
    QTest::addRow("optimisée en mode conditions") << 1 << 1 << u"Prochain calcul : optimisée, garantie 11"_s << false;
    QTest::addRow("meilleures chances") << 3 << 2
                                        << u"Prochain calcul : meilleures chances pour 7 grilles (3,5 €) — SANS GARANTIE"_s
                                        << false;
}

// Before the run the page names the way it applies; a way the mode rules out
// is named with the reason, is disabled in the options, and the run is plain.
void TestChancesReduction::faconsSelonLeMode()
{
    QFETCH(int, facon);
    QFETCH(int, mode);
    QFETCH(QString, pied);
    QFETCH(bool, ecartee);
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    preparerReduction(m, mode, 11);
    choisirFacon(m, facon);
    cliquer(controle<TzuButton>(&m, "Btn05"));
    m.AfficherJeu();
    QCOMPARE(texte(&m, "lblPied"), pied);

    bool permis = true;
    QString raison;
    repondreAuxOptions(m, [&](TfrmOptionsReduction* d) {
        auto* r = controle<QRadioButton>(d, QStringLiteral("rbFacon%1").arg(facon).toLatin1().constData());
        permis = r->isEnabled();
        raison = texte(d, QStringLiteral("lblDetailFacon%1").arg(facon).toLatin1().constData());
        d->reject();
    });
    QCOMPARE(permis, !ecartee);
    QCOMPARE(raison.startsWith(u"ne s'applique pas : "_s), ecartee);

    if (ecartee) {
        const TIntegerList reference = simple(m, mode);
        cliquer(boutonCadre(&m, "pgReduireBtnGo"));
        QCOMPARE(m.BulletinsJeu(), reference);
        QVERIFY2(texte(&m, "lblPied").startsWith(u"Réduction habituelle : "_s), qPrintable(texte(&m, "lblPied")));
    }
}

void TestChancesReduction::noteSystemePlusPetit_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("condition"); // index of a changed condition, -1 for none
    QTest::addColumn<int>("valeur");
    QTest::addColumn<bool>("note");
    QTest::addRow("conditions de départ") << 1 << -1 << 0 << true;
    // Every forecast plays "1" on its eight simples: at least 8 "1" keeps all.
    QTest::addRow("condition qui garde tout") << 1 << 0 << 8 << true;
    QTest::addRow("condition qui retire") << 1 << 11 << 1 << false;
    QTest::addRow("mode système") << 2 << -1 << 0 << false;
}

// A conditions run that keeps every base ticket tells the player the stored
// system plays fewer, with both counts.
void TestChancesReduction::noteSystemePlusPetit()
{
    QFETCH(int, mode);
    QFETCH(int, condition);
    QFETCH(int, valeur);
    QFETCH(bool, note);
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    saisir(m, pronostics108());
    controle<QRadioButton>(&m, mode == 1 ? "RadioButton2" : "RadioButton1")->setChecked(true);
    if (condition >= 0)
        m.SpinConditions()[condition]->setValue(valeur);
    m.SpinConditions()[24]->setValue(12);
    const int nbSysteme = nbGrillesSysteme(m.pronostics(), 12);
    cliquer(controle<TzuButton>(&m, "Btn05"));
    cliquer(boutonCadre(&m, "pgReduireBtnGo"));

    const int nbJeu = m.BulletinsJeu().Count();
    const QString chances = texte(&m, "lblChances");
    const QString attendu = u"Le mode système joue moins de grilles : %1 au lieu de %2"_s.arg(nbSysteme).arg(nbJeu);
    if (note)
        QVERIFY2(nbSysteme > 0 && nbSysteme < nbJeu, qPrintable(u"%1 %2"_s.arg(nbSysteme).arg(nbJeu)));
    QCOMPARE(chances.startsWith(attendu), note);
    // Whole at the line's size, the odds at least in its hint.
    const auto* ligne = controle<QLabel>(&m, "lblChances");
    QVERIFY2(ligne->fontMetrics().horizontalAdvance(chances) <= ligne->width(), qPrintable(chances));
    QVERIFY2(ligne->toolTip().contains(u"12+ : "_s), qPrintable(ligne->toolTip()));
}

void TestChancesReduction::arreterLaPasse_data()
{
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<bool>("garde");
    QTest::addRow("Garder le meilleur") << u"btnGarderMeilleur"_s << true;
    QTest::addRow("Annuler") << u"fraBtnAnnuler1"_s << false;
}

// Stopped as soon as the pass shows its line: "Garder le meilleur" keeps the
// best tickets so far, "Annuler" gives back the list of before the run.
void TestChancesReduction::arreterLaPasse()
{
    QFETCH(QString, bouton);
    QFETCH(bool, garde);
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    preparerReduction(m, 1, 11);
    OptionsReduction o;
    o.facon = FaconReduction::Optimisee;
    o.secondes = 60;
    o.ecrire(m.IniReglages());
    const TIntegerList reference = simple(m, 1);
    TIntegerList avant;
    avant.Add(0);
    avant.Add(5);
    m.BulletinsJeu() = avant;
    m.AfficherJeu();
    Dialogues::repondre(true);

    bool garderActifAvantLaPasse = false;
    TfrmProgress::setCrochet([&](TfrmProgress& f, int) {
        auto* garder = controle<QPushButton>(&f, "btnGarderMeilleur");
        QVERIFY(garder);
        const bool passe = !texte(&f, "lblEtape4").isEmpty();
        if (!passe) {
            garderActifAvantLaPasse |= garder->isEnabled();
            return;
        }
        if (bouton == u"btnGarderMeilleur"_s)
            garder->click();
        else
            cliquer(boutonCadre(&f, "fraBtnAnnuler1"));
    });
    cliquer(controle<TzuButton>(&m, "Btn05"));
    cliquer(boutonCadre(&m, "pgReduireBtnGo"));
    QVERIFY(!garderActifAvantLaPasse);
    if (garde) {
        QVERIFY(m.BulletinsJeu().Count() > 2);
        QVERIFY(m.BulletinsJeu().Count() <= reference.Count());
        QVERIFY(verifierGarantie(m.BulletinsJeu(), m.pronostics(), conditionsDeDepart(), 11).tient);
    } else {
        QCOMPARE(m.BulletinsJeu(), avant);
    }
}

void TestChancesReduction::dialogueEcritLesReglages()
{
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    repondreAuxOptions(m, [](TfrmOptionsReduction* d) {
        controle<QRadioButton>(d, "rbFacon3")->setChecked(true);
        auto* s = controle<QComboBox>(d, "cbSecondes");
        s->setCurrentIndex(s->findData(60));
        controle<QSpinBox>(d, "seBudget")->setValue(250);
        controle<QSpinBox>(d, "sePoids0")->setValue(50);
        controle<QSpinBox>(d, "sePoids1")->setValue(35);
        controle<QSpinBox>(d, "sePoids2")->setValue(15);
        d->accept();
    });
    const OptionsReduction o = OptionsReduction::lire(m.IniReglages());
    QCOMPARE(int(o.facon), 3);
    QCOMPARE(o.secondes, 60);
    QCOMPARE(o.budget, 250);
    QCOMPARE(o.poids, (PoidsClasses{{50, 35, 15}}));
    const QByteArray ini = e.terminer();
    QVERIFY(ini.contains("Reduire_Facon=3"));
    QVERIFY(ini.contains("Poids_Surprise=15"));
}

void TestChancesReduction::dialogueAuClavier_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<bool>("ecrit");
    QTest::addRow("Entrée garde") << int(Qt::Key_Return) << true;
    QTest::addRow("Échap annule") << int(Qt::Key_Escape) << false;
}

// The dialog's buttons are pictures: Enter and Escape still answer it.
void TestChancesReduction::dialogueAuClavier()
{
    QFETCH(int, touche);
    QFETCH(bool, ecrit);
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    repondreAuxOptions(m, [touche](TfrmOptionsReduction* d) {
        controle<QSpinBox>(d, "seBudget")->setValue(250);
        QTest::keyClick(d, Qt::Key(touche));
    });
    QCOMPARE(OptionsReduction::lire(m.IniReglages()).budget, ecrit ? 250 : 100);
}

QTEST_MAIN(TestChancesReduction)
#include "test_ui_chances_reduction.moc"

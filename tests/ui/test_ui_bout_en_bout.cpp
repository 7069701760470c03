// What a player does, from the forecast to the winnings, all through the
// windows; the tickets must be the ones the command line gives for the same
// forecast and conditions.

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>

#include "OutilsUi.h"
#include "TRKZButton.h"

using namespace zintara;
using namespace zintara::test;

class TestBoutEnBout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void cleanup() { TRKZButton::setMenuRunner({}); }
    void unJoueur();
};

void TestBoutEnBout::unJoueur()
{
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));

    // 1. The forecast, outcome by outcome through the class menu: matches 1
    //    to 3 on all three outcomes, 4 and 5 on "1" or "N", the rest on "1".
    cliquer(controle<TzuButton>(&m, "Btn03"));
    QString choix;
    TRKZButton::setMenuRunner([&](QMenu* menu, const QPoint&) {
        Q_EMIT menu->aboutToShow();
        menu->findChild<QAction*>(choix)->trigger();
    });
    for (int j = 0; j < 13; ++j)
        for (int o = 0; o < 3; ++o) {
            const bool joue = o == 0 || (o == 1 && j < 5) || (o == 2 && j < 3);
            if (!joue)
                continue;
            choix = QStringLiteral("ppItem%1").arg(1 + (j + o) % 3);
            cliquer(m.BoutonsSignes()[3 * j + o]);
        }
    QCOMPARE(texte(&e.infos(), "lblNbBulletins"), u"108"_s);
    Dialogues::choisirFichier(e.chemin(u"semaine.pro"_s));
    cliquer(boutonCadre(&m, "pgPronosticsBtnEnregistrer"));

    // 2. The conditions mode, with at least two "N".
    cliquer(controle<TzuButton>(&m, "Btn04"));
    auto* mode = controle<QRadioButton>(&m, "RadioButton2");
    QTest::mouseClick(mode, Qt::LeftButton, {}, QPoint(8, mode->height() / 2));
    QTRY_VERIFY(m.SpinConditions()[2]->isEnabled());
    QTest::keyClick(m.SpinConditions()[2], Qt::Key_Up);
    QTest::keyClick(m.SpinConditions()[2], Qt::Key_Up);
    QCOMPARE(m.SpinConditions()[2]->value(), 2);
    Dialogues::choisirFichier(e.chemin(u"semaine.cdt"_s));
    cliquer(boutonCadre(&m, "pgConditionsBtnEnregistrer"));

    // 3. Reduce with guarantee 11, save the tickets as text, open them again.
    cliquer(controle<TzuButton>(&m, "Btn05"));
    QTest::keyClick(m.SpinConditions()[24], Qt::Key_Down);
    QCOMPARE(m.SpinConditions()[24]->value(), 11);
    QVERIFY(boutonCadre(&m, "pgReduireBtnGo")->isEnabled());
    cliquer(boutonCadre(&m, "pgReduireBtnGo"));
    const TIntegerList jeu = m.BulletinsJeu();
    QVERIFY(jeu.Count() > 0);
    QCOMPARE(texte(&m, "lblNbBulletinsJeu"), QString::number(jeu.Count()));

    Dialogues::choisirFichier(e.chemin(u"semaine"_s), 1);
    cliquer(boutonCadre(&m, "pgReduireBtnEnregistrer"));
    const QString grilles = e.chemin(u"semaine.txt"_s);
    QVERIFY(QFileInfo::exists(grilles));
    m.BulletinsJeu().Clear();
    m.AfficherJeu();
    Dialogues::choisirFichier(grilles);
    cliquer(boutonCadre(&m, "pgReduireBtnOuvrir"));
    QCOMPARE(m.BulletinsJeu(), jeu);
    for (const auto& t : Dialogues::journal())
        QVERIFY2(t.genre != u"erreur"_s, qPrintable(t.texte));

    // 4. The results: the first ticket's own signs, with match 13 on "G".
    cliquer(controle<TzuButton>(&m, "Btn06"));
    const CodeBulletin premier = jeu[0];
    for (int j = 0; j < 13; ++j) {
        QRadioButton* rb = m.BoutonsResultats()[4 * j + (j == 12 ? 3 : signeDe(premier, j))];
        QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(8, rb->height() / 2));
    }
    cliquer(boutonCadre(&m, "pgGainsBtnGo"));
    std::array<int, 4> comptes{};
    for (CodeBulletin c : jeu.items()) {
        int bons = 1; // match 13 is "G"
        for (int j = 0; j < 12; ++j)
            bons += signeDe(c, j) == signeDe(premier, j);
        if (bons >= 10)
            ++comptes[bons - 10];
    }
    QVERIFY(comptes[3] >= 1);
    for (int k = 0; k < 4; ++k)
        QCOMPARE(texte(&m, QStringLiteral("lblGrilles%1").arg(10 + k).toLatin1().constData()),
                 QString::number(comptes[k]));
    const double total = 10.0 * comptes[0] + 100.0 * comptes[1] + 2000.0 * comptes[2] + 50000.0 * comptes[3];
    QCOMPARE(texte(&m, "lblGains"), QLocale().toString(total, 'f', 2) + u" €"_s);

    // 5. The command line on the files the windows saved gives the same tickets.
    QProcess cli;
    cli.start(QStringLiteral(ZINTARA_BIN_DIR "/zintara-cli" ZINTARA_SUFFIXE_PROGRAMME),
              {u"reduire"_s, e.chemin(u"semaine.pro"_s), u"--conditions"_s, e.chemin(u"semaine.cdt"_s),
               u"--garantie"_s, u"11"_s, u"--sortie"_s, e.chemin(u"cli.txt"_s)});
    QVERIFY(cli.waitForFinished(120000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(lire(e.chemin(u"cli.txt"_s)), lire(grilles));
}

QTEST_MAIN(TestBoutEnBout)
#include "test_ui_bout_en_bout.moc"

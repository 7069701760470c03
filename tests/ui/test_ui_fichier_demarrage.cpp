// "zintara FILE": the file named on the command line (what the desktop passes
// when the player opens one) is loaded on the page of its kind; and where an
// installed program keeps its settings.

#include <QDir>
#include <QRadioButton>
#include <QSpinBox>

#include "DossierDonnees.h"
#include "Dossiers.h"
#include "FichierDemarrage.h"
#include "OutilsUi.h"

using namespace zintara;
using namespace zintara::test;

class TestFichierDemarrage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void options_data();
    void options();
    void ouvrePageDuGenre_data();
    void ouvrePageDuGenre();
    void refusLaisseLeProgrammeTelQuel_data();
    void refusLaisseLeProgrammeTelQuel();
    void reglagesDuProgrammeInstalle();
};

static QString fixture(const char* nom)
{
    return QStringLiteral(ZINTARA_FIXTURES "/files/") + QLatin1String(nom);
}

void TestFichierDemarrage::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("reglages");
    QTest::addColumn<bool>("erreur");
    QTest::addRow("seul") << QStringList{u"zintara"_s, u"/tmp/a.pro"_s} << u"/tmp/a.pro"_s << QString() << false;
    QTest::addRow("avec option") << QStringList{u"zintara"_s, u"a.res"_s, u"--reglages"_s, u"z.ini"_s}
                                 << u"a.res"_s << u"z.ini"_s << false;
    QTest::addRow("tiret apres --") << QStringList{u"zintara"_s, u"--"_s, u"-x.pro"_s} << u"-x.pro"_s
                                    << QString() << false;
    QTest::addRow("deux fichiers") << QStringList{u"zintara"_s, u"a.pro"_s, u"b.pro"_s} << QString() << QString()
                                   << true;
    QTest::addRow("option inconnue") << QStringList{u"zintara"_s, u"-x.pro"_s} << QString() << QString() << true;
}

void TestFichierDemarrage::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, fichier);
    QFETCH(QString, reglages);
    QFETCH(bool, erreur);
    qunsetenv("ZINTARA_REGLAGES");
    const OptionsProgramme o = lireOptions(arguments);
    QCOMPARE(o.erreur.isEmpty(), !erreur);
    if (!erreur) {
        QCOMPARE(o.fichier, fichier);
        QCOMPARE(o.reglages, reglages);
    }
}

void TestFichierDemarrage::ouvrePageDuGenre_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<int>("page");
    QTest::addRow("pronostics") << fixture("exemple.pro") << 0;
    QTest::addRow("conditions") << fixture("hors_limites.cdt") << 1;
    QTest::addRow("grilles csv") << fixture("separateurs.csv") << 2;
    QTest::addRow("grilles txt") << fixture("commentaires.txt") << 2;
    QTest::addRow("resultats") << fixture("resultats.res") << 3;
}

void TestFichierDemarrage::ouvrePageDuGenre()
{
    QFETCH(QString, chemin);
    QFETCH(int, page);
    Essai e;
    const TPronostics avant = e.main().pronostics();
    QVERIFY(ouvrirAuDemarrage(e.main(), chemin));
    QVERIFY(Dialogues::journal().isEmpty());
    QCOMPARE(e.main().pageCourante(), page);
    // Each kind lands where its page shows it.
    switch (page) {
    case 0:
        QVERIFY(e.main().pronostics() != avant);
        break;
    case 1: {
        auto* mode = controle<QRadioButton>(&e.main(), "RadioButton2");
        QVERIFY(mode && mode->isChecked());
        QVERIFY(e.main().SpinConditions()[0]->isEnabled());
        break;
    }
    case 2:
        QVERIFY(e.main().BulletinsJeu().Count() > 0);
        break;
    case 3:
        // The fixture's results are not all "1", the page's start value.
        QVERIFY(std::any_of(e.main().BoutonsResultats().begin(), e.main().BoutonsResultats().end(),
                            [](QRadioButton* r) { return r->isChecked() && r->objectName().endsWith(u'1'); }));
        break;
    }
}

void TestFichierDemarrage::refusLaisseLeProgrammeTelQuel_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<int>("pageApres");
    QTest::addColumn<QString>("detail");
    // A class byte of 7 is no class.
    QTest::addRow("pronostics abimes") << u"abime.pro"_s << QByteArray(39, '\x07') << 0 << QString();
    QTest::addRow("conditions courtes") << u"court.cdt"_s << QByteArray(10, '\x01') << 1 << QString();
    QTest::addRow("genre inconnu") << u"notes.doc"_s << QByteArray("texte") << 4 << QString();
    QTest::addRow("absent") << u"absent.res"_s << QByteArray() << 3 << QString();
    // The window reads ticket files as the command line does.
    QTest::addRow("grilles avec une lettre") << u"jeu.txt"_s << QByteArray("1111111111111\r\n11111a1111111\r\n") << 2
                                             << u"ligne 2, colonne 6"_s;
}

void TestFichierDemarrage::refusLaisseLeProgrammeTelQuel()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, contenu);
    QFETCH(int, pageApres);
    QFETCH(QString, detail);
    Essai e;
    const QString chemin = e.chemin(nom);
    if (!contenu.isEmpty()) {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    }
    const TPronostics avant = e.main().pronostics();
    QVERIFY(!ouvrirAuDemarrage(e.main(), chemin));
    QCOMPARE(derniereTrace().genre, u"erreur"_s);
    QVERIFY2(derniereTrace().texte.contains(nom), qPrintable(derniereTrace().texte));
    QVERIFY2(derniereTrace().texte.contains(detail), qPrintable(derniereTrace().texte));
    QCOMPARE(e.main().pageCourante(), pageApres);
    QVERIFY(e.main().pronostics() == avant);
    QCOMPARE(e.main().BulletinsJeu().Count(), 0);
    auto* mode = controle<QRadioButton>(&e.main(), "RadioButton2");
    QVERIFY(mode && !mode->isChecked());
}

void TestFichierDemarrage::reglagesDuProgrammeInstalle()
{
    // An installed program reads its files from …/share/zintara and never
    // writes its settings beside itself, even when it could (root in
    // /usr/bin); a build folder keeps them beside the program.
    QTemporaryDir prefixe;
    const QString bin = prefixe.filePath(u"bin/"_s);
    QVERIFY(QDir().mkpath(bin));
    QFile archive(prefixe.filePath(u"share/zintara/Zintara.dat"_s));
    if (donneesAPart()) {
        QVERIFY(QDir().mkpath(prefixe.filePath(u"share/zintara"_s)));
        QVERIFY(archive.open(QIODevice::WriteOnly));
        archive.close();
        QVERIFY(!cheminReglagesParDefaut(bin).startsWith(bin));
        QVERIFY(cheminReglagesParDefaut(bin).endsWith(u"/Zintara.ini"_s));
        QVERIFY(QFile::rename(archive.fileName(), bin + u"Zintara.dat"_s));
    } else {
        qInfo("installs on this system keep their files beside the program: only the uninstaller tells them");
        archive.setFileName(bin + u"Zintara.dat"_s);
        QVERIFY(archive.open(QIODevice::WriteOnly));
        archive.close();
    }
    QCOMPARE(cheminReglagesParDefaut(bin), bin + u"Zintara.ini"_s);
    // A Windows copy installed beside its uninstaller: all its files lie
    // beside it, and still the settings go to the user's folder.
    QFile desinstalleur(bin + QLatin1String(NomDesinstalleur));
    QVERIFY(desinstalleur.open(QIODevice::WriteOnly));
    desinstalleur.close();
    QVERIFY(!cheminReglagesParDefaut(bin).startsWith(bin));
}

QTEST_MAIN(TestFichierDemarrage)
#include "test_ui_fichier_demarrage.moc"

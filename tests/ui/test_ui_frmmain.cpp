// The main window: start-up, page switching with the info windows, the About
// page links, the control tables, and the settings written at the end.

#include "SystemeEssai.h"
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QFileInfo>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QProcess>
#include <QGuiApplication>
#include <QScreen>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

#include "Dossiers.h"
#include "OutilsUi.h"
#include "TRKZButton.h"
#include "TraductionQt.h"

using namespace zintara;
using namespace zintara::test;

class TestFrmMain : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reglagesEcritsDansLOrdre_data();
    void reglagesEcritsDansLOrdre();
    void reglagesAConserver();
    void reglagesIlisiblesNonEcrases();
    void echecDeLEnregistrementSignale();
    void demarrage();
    void changementDePage_data();
    void changementDePage();
    void liensAPropos_data();
    void liensAPropos();
    void tablesDeControlesEtAide();
    void fermeture();
    void reduction();
    void vraieQuestion_data();
    void vraieQuestion();
    void dialoguesDeFichiersEnFrancais_data();
    void dialoguesDeFichiersEnFrancais();
    void textesDeQtEnFrancais();
    void options_data();
    void options();
    void programmeEntier();
};

void TestFrmMain::reglagesEcritsDansLOrdre_data()
{
    QTest::addColumn<bool>("fichierPresent");
    QTest::addRow("pas de fichier") << false;
    QTest::addRow("fichier vide") << true;
}

void TestFrmMain::reglagesEcritsDansLOrdre()
{
    QFETCH(bool, fichierPresent);
    Essai e({}, fichierPresent);
    // The info windows open beside the main window (see test_ui_frminfos).
    const QPoint i = e.infos().pos(), i2 = e.infos2().pos();
    QCOMPARE(e.terminer(), QByteArray("[Reglages]\r\n"
                                      "frmInfos2_XPos=" + QByteArray::number(i2.x()) + "\r\n"
                                      "frmInfos2_YPos=" + QByteArray::number(i2.y()) + "\r\n"
                                      "frmInfos_XPos=" + QByteArray::number(i.x()) + "\r\n"
                                      "frmInfos_YPos=" + QByteArray::number(i.y()) + "\r\n"
                                      "frmMain_XPos=10\r\n"
                                      "frmMain_YPos=10\r\n"));
}

void TestFrmMain::reglagesAConserver()
{
    // A position off every screen comes back onto one; lines the program
    // does not use stay where they were.
    const QByteArray avant = "; mes notes\r\n"
                             "[reglages]\r\n"
                             "frmMain_XPos = -3000 \r\n"
                             "frmMain_YPos=9000\r\n"
                             "Proxy=proxy.example\r\n"
                             "\r\n"
                             "[Auteur]\r\n"
                             "URL=https://ailleurs.example\r\n";
    Essai e(avant);
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(e.main().pos(), ecran.topLeft() + QPoint(10, 10));
    const QByteArray apres = e.terminer();
    QVERIFY2(apres.startsWith("; mes notes\r\n[reglages]\r\nfrmMain_XPos=" + QByteArray::number(ecran.left() + 10)
                              + "\r\nfrmMain_YPos=" + QByteArray::number(ecran.top() + 10) + "\r\n"
                              "Proxy=proxy.example\r\n"),
             apres.constData());
    QVERIFY(apres.endsWith("\r\n[Auteur]\r\nURL=https://ailleurs.example\r\n"));
}

void TestFrmMain::reglagesIlisiblesNonEcrases()
{
    // A settings "file" that cannot be read (here a folder): the run goes on
    // with the defaults, says so, and does not replace it at the end.
    QTemporaryDir d;
    const QString ini = d.filePath(QStringLiteral("Zintara.ini"));
    QVERIFY(QDir().mkpath(ini));
    Dialogues::activerModeTest(true);
    Dialogues::viderJournal();
    {
        SessionZintara s(ini);
        QCOMPARE(s.principale().pos(), QPoint(10, 10));
        QCOMPARE(derniereTrace().genre, QStringLiteral("erreur"));
        QVERIFY(derniereTrace().texte.contains(QStringLiteral("Zintara.ini")));
    }
    QCOMPARE(Dialogues::journal().size(), 1);
    QVERIFY(QFileInfo(ini).isDir());
}

void TestFrmMain::echecDeLEnregistrementSignale()
{
    QTemporaryDir d;
    QVERIFY(ecrire(d.filePath(QStringLiteral("fichier")), "x"));
    const QString ini = d.filePath(QStringLiteral("fichier/Zintara.ini"));
    Dialogues::activerModeTest(true);
    Dialogues::viderJournal();
    { SessionZintara s(ini); }
    QCOMPARE(Dialogues::journal().size(), 1);
    QCOMPARE(derniereTrace().genre, QStringLiteral("erreur"));
    QVERIFY2(derniereTrace().texte.contains(QStringLiteral("Zintara.ini")),
             qPrintable(derniereTrace().texte));
}

void TestFrmMain::demarrage()
{
    Essai e;
    TfrmMain& m = e.main();
    QCOMPARE(m.windowTitle(), QStringLiteral("Zintara !"));
    QCOMPARE(m.size(), QSize(640, 480));
    QVERIFY(m.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(m.pos(), QPoint(10, 10));
    // Beside the main window, never over it, nor over each other.
    const QRect principale(m.pos(), m.size());
    const QRect infos(e.infos().pos(), e.infos().size()), infos2(e.infos2().pos(), e.infos2().size());
    QVERIFY(!infos.intersects(principale));
    QVERIFY(!infos2.intersects(principale));
    QVERIFY(!infos.intersects(infos2));
    auto* notebook = controle<QStackedWidget>(&m, "Notebook1");
    QVERIFY(notebook);
    QCOMPARE(notebook->geometry(), QRect(155, 66, 460, 389));
    QCOMPARE(notebook->palette().color(QPalette::Window), QColor(0, 52, 112));
    QCOMPARE(notebook->currentWidget()->objectName(), QStringLiteral("Btn07"));
    QCOMPARE(m.DossierProgramme(), QCoreApplication::applicationDirPath() + QLatin1Char('/'));
    QVERIFY(m.DossierTemp().endsWith(QLatin1Char('/')));
    QVERIFY(QFileInfo(m.DossierTemp()).isDir());
    // Where the system has no permission bits, the folder is private by
    // lying in the user's own temporary folder.
    if (essai::sansDroits().empty())
        QCOMPARE(QFile::permissions(m.DossierTemp()) & (QFile::ReadGroup | QFile::ReadOther), 0);
    else
        QVERIFY(QDir::toNativeSeparators(m.DossierTemp()).startsWith(QDir::toNativeSeparators(QDir::tempPath())));
    QCOMPARE(m.BulletinsJeu().Count(), 0);
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QVERIFY(!e.infos().isVisible());
    QVERIFY(!e.infos2().isVisible());
    for (const char* nom : {"Btn03", "Btn04", "Btn05", "Btn06", "Btn07"})
        QVERIFY(controle<TzuButton>(&m, nom)->isEnabled());
    for (const char* nom : {"pgPronostics", "pgConditions", "pgReduire", "pgGains", "pgAProposDe"})
        QVERIFY2(controle<QWidget>(&m, nom), nom);
}

void TestFrmMain::changementDePage_data()
{
    QTest::addColumn<QStringList>("boutons");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("infos");
    QTest::addColumn<bool>("rappel");
    QTest::addRow("pronostics") << QStringList{u"Btn03"_s} << u"Btn03"_s << true << false;
    QTest::addRow("conditions") << QStringList{u"Btn04"_s} << u"Btn04"_s << true << true;
    QTest::addRow("reduire") << QStringList{u"Btn05"_s} << u"Btn05"_s << false << true;
    QTest::addRow("gains") << QStringList{u"Btn06"_s} << u"Btn06"_s << false << true;
    QTest::addRow("pronostics puis a propos")
        << QStringList{u"Btn03"_s, u"Btn07"_s} << u"Btn07"_s << false << false;
    QTest::addRow("pronostics puis conditions")
        << QStringList{u"Btn03"_s, u"Btn04"_s} << u"Btn04"_s << true << true;
    QTest::addRow("deux fois la meme")
        << QStringList{u"Btn05"_s, u"Btn05"_s} << u"Btn05"_s << false << true;
}

void TestFrmMain::changementDePage()
{
    QFETCH(QStringList, boutons);
    QFETCH(QString, page);
    QFETCH(bool, infos);
    QFETCH(bool, rappel);
    Essai e;
    e.main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.main()));
    for (const QString& b : boutons)
        cliquer(e.main().findChild<TzuButton*>(b));
    auto* notebook = controle<QStackedWidget>(&e.main(), "Notebook1");
    QTRY_COMPARE(notebook->currentWidget()->objectName(), page);
    QCOMPARE(e.infos().isVisible(), infos);
    QCOMPARE(e.infos2().isVisible(), rappel);
}

void TestFrmMain::liensAPropos_data()
{
    QTest::addColumn<QByteArray>("reglages");
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("adresse");
    QTest::addRow("email par defaut") << QByteArray() << u"lblEmail"_s
                                      << u"mailto:contact@zintara.example.org?subject=Zintara !"_s;
    QTest::addRow("site par defaut") << QByteArray() << u"lblURL"_s << u"https://zintara.example.org"_s;
    const QByteArray auteur = "[Auteur]\r\nURL=https://a.example\r\nurl=https://b.example\r\n"
                              "email=moi@a.example\r\n";
    QTest::addRow("email lu") << auteur << u"lblEmail"_s << u"mailto:moi@a.example?subject=Zintara !"_s;
    QTest::addRow("site lu, URL et non url") << auteur << u"lblURL"_s << u"https://a.example"_s;
}

void TestFrmMain::liensAPropos()
{
    QFETCH(QByteArray, reglages);
    QFETCH(QString, controle);
    QFETCH(QString, adresse);
    Essai e(reglages);
    e.main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.main()));
    cliquer(e.main().findChild<QWidget*>(controle));
    QCOMPARE(derniereTrace().genre, QStringLiteral("url"));
    QCOMPARE(QUrl(derniereTrace().texte), QUrl(adresse));
}

void TestFrmMain::tablesDeControlesEtAide()
{
    Essai e;
    TfrmMain& m = e.main();
    for (int i = 0; i < 39; ++i)
        QCOMPARE(m.BoutonsSignes()[i]->objectName(),
                 QStringLiteral("btn1N2_%1%2").arg(i / 3, 2, 10, QLatin1Char('0')).arg(i % 3));
    for (int k = 0; k < 26; ++k)
        QCOMPARE(m.LabelsEquipes()[k]->objectName(), QStringLiteral("lblEquipe%1").arg(k + 1));
    for (int k = 0; k < 25; ++k)
        QCOMPARE(m.SpinConditions()[k]->objectName(),
                 QStringLiteral("Cond_%1").arg(k, 2, 10, QLatin1Char('0')));
    // The help button hands the guide shipped beside the program to the
    // desktop, or a compiled help file when one stands there.
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    QVERIFY(QFileInfo::exists(m.DossierProgramme() + QStringLiteral("Zintara.html")));
    const QString chm = m.DossierProgramme() + QStringLiteral("Zintara.chm");
    const QString attendu = QFileInfo::exists(chm)
                                ? chm
                                : m.DossierProgramme() + QStringLiteral("Zintara.html");
    cliquer(controle<TzuButton>(&m, "zuButton1"));
    QCOMPARE(QUrl(derniereTrace().texte), QUrl::fromLocalFile(attendu));
}

void TestFrmMain::fermeture()
{
    Essai e;
    e.main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.main()));
    cliquer(controle<TzuButton>(&e.main(), "Btn03"));
    QVERIFY(e.infos().isVisible());
    cliquer(controle<TzuButton>(&e.main(), "Btn02"));
    QTRY_VERIFY(!e.main().isVisible());
}

void TestFrmMain::reduction()
{
    // Minimising takes the info windows away with the program and brings
    // them back with it.
    Essai e;
    e.main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.main()));
    cliquer(controle<TzuButton>(&e.main(), "Btn04"));
    QVERIFY(e.infos().isVisible() && e.infos2().isVisible());
    cliquer(controle<TzuButton>(&e.main(), "Btn01"));
    QTRY_VERIFY(e.main().isMinimized());
    QVERIFY(!e.infos().isVisible() && !e.infos2().isVisible());
    e.main().showNormal();
    QTRY_VERIFY(e.infos().isVisible() && e.infos2().isVisible());
}

void TestFrmMain::vraieQuestion_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("bouton");
    QTest::addColumn<bool>("reponse");
    QTest::addRow("OK") << QMessageBox::Ok << true;
    QTest::addRow("Annuler") << QMessageBox::Cancel << false;
}

void TestFrmMain::vraieQuestion()
{
    // Outside the tests a question is a real message box: question icon, OK
    // and Cancel, its sentences on two lines.
    QFETCH(QMessageBox::StandardButton, bouton);
    QFETCH(bool, reponse);
    Dialogues::activerModeTest(false);
    QString titre, texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QMessageBox::StandardButtons boutons;
    QStringList libelles;
    QTimer::singleShot(0, this, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!boite)
            return;
        titre = boite->windowTitle();
        texte = boite->text();
        icone = boite->icon();
        boutons = boite->standardButtons();
        for (QAbstractButton* b : boite->buttons())
            libelles << b->text();
        boite->button(bouton)->click();
    });
    const bool ok = Dialogues::question(nullptr, u"Attention !"_s, u"Une phrase.\rUne autre ?"_s);
    Dialogues::activerModeTest(true);
    QCOMPARE(ok, reponse);
    QCOMPARE(titre, u"Attention !"_s);
    QCOMPARE(texte, u"Une phrase.\nUne autre ?"_s);
    QCOMPARE(icone, QMessageBox::Question);
    QCOMPARE(boutons, QMessageBox::Ok | QMessageBox::Cancel);
    // The buttons speak French like the rest of the program.
    libelles.sort();
    QCOMPARE(libelles, (QStringList{u"Annuler"_s, u"OK"_s}));
}

void TestFrmMain::dialoguesDeFichiersEnFrancais_data()
{
    QTest::addColumn<bool>("enregistrer");
    QTest::addRow("ouvrir") << false;
    QTest::addRow("enregistrer") << true;
}

// The shared open and save dialogs: their buttons and captions in French.
void TestFrmMain::dialoguesDeFichiersEnFrancais()
{
    QFETCH(bool, enregistrer);
    Dialogues::activerModeTest(false);
    QStringList textes;
    QTimer::singleShot(0, this, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        textes << d->windowTitle();
        for (auto role : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType,
                          QFileDialog::Accept, QFileDialog::Reject})
            textes << d->labelText(role);
        d->reject();
    });
    const QString choisi = enregistrer
                               ? Dialogues::enregistrer(nullptr, QDir::tempPath(), u"Fichiers de jeu (*.jeu)"_s)
                               : Dialogues::ouvrir(nullptr, QDir::tempPath(), u"Fichiers de jeu (*.jeu)"_s);
    Dialogues::activerModeTest(true);
    QVERIFY(choisi.isEmpty());
    QCOMPARE(textes, (QStringList{enregistrer ? u"Enregistrer sous"_s : u"Ouvrir un fichier"_s,
                                  u"Regarder dans :"_s, u"Nom du fichier :"_s, u"Type de fichier :"_s,
                                  enregistrer ? u"Enregistrer"_s : u"Ouvrir"_s, u"Annuler"_s}));
}

void TestFrmMain::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environnement");
    QTest::addColumn<QString>("reglages");
    QTest::addColumn<QString>("captures");
    QTest::addColumn<bool>("erreur");
    QTest::addRow("rien") << QStringList{u"zintara"_s} << QString() << QString() << QString() << false;
    QTest::addRow("reglages") << QStringList{u"zintara"_s, u"--reglages"_s, u"/tmp/a.ini"_s} << QString()
                              << u"/tmp/a.ini"_s << QString() << false;
    QTest::addRow("environnement") << QStringList{u"zintara"_s} << u"/tmp/b.ini"_s << u"/tmp/b.ini"_s
                                   << QString() << false;
    QTest::addRow("option avant environnement")
        << QStringList{u"zintara"_s, u"--reglages"_s, u"/tmp/a.ini"_s} << u"/tmp/b.ini"_s << u"/tmp/a.ini"_s
        << QString() << false;
    QTest::addRow("captures") << QStringList{u"zintara"_s, u"--captures"_s, u"/tmp/c"_s} << QString()
                              << QString() << u"/tmp/c"_s << false;
    QTest::addRow("sans valeur") << QStringList{u"zintara"_s, u"--reglages"_s} << QString() << QString()
                                 << QString() << true;
    QTest::addRow("inconnue") << QStringList{u"zintara"_s, u"--rien"_s} << QString() << QString() << QString()
                              << true;
}

void TestFrmMain::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environnement);
    QFETCH(QString, reglages);
    QFETCH(QString, captures);
    QFETCH(bool, erreur);
    if (environnement.isEmpty())
        qunsetenv("ZINTARA_REGLAGES");
    else
        qputenv("ZINTARA_REGLAGES", environnement.toUtf8());
    const OptionsProgramme o = lireOptions(arguments);
    qunsetenv("ZINTARA_REGLAGES");
    QCOMPARE(o.erreur.isEmpty(), !erreur);
    if (!erreur) {
        QCOMPARE(o.reglages, reglages);
        QCOMPARE(o.captures, captures);
    }
}

void TestFrmMain::programmeEntier()
{
    // The built program: renders its windows offscreen, ends cleanly and
    // writes its settings where it was told.
    QTemporaryDir d;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ZINTARA_BIN_DIR "/zintara" ZINTARA_SUFFIXE_PROGRAMME),
            {u"--reglages"_s, d.filePath(u"Z.ini"_s), u"--captures"_s, d.filePath(u"captures"_s)});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QStringList images = QDir(d.filePath(u"captures"_s)).entryList({u"*.png"_s}, QDir::Files, QDir::Name);
    QCOMPARE(images, (QStringList{u"1-pronostics.png"_s, u"10-equipes.png"_s, u"11-options.png"_s,
                                  u"12-journee.png"_s, u"13-journee-a-jouer.png"_s, u"14-registre.png"_s,
                                  u"2-conditions.png"_s,
                                  u"3-reduire.png"_s, u"4-gains.png"_s, u"5-apropos.png"_s,
                                  u"6-informations.png"_s, u"7-rappel.png"_s,
                                  u"8-progression.png"_s, u"9-impression.png"_s}));
    QCOMPARE(QImage(d.filePath(u"captures/9-impression.png"_s)).size(), QSize(360, 330));
    QCOMPARE(QImage(d.filePath(u"captures/10-equipes.png"_s)).size(), QSize(350, 480));
    QCOMPARE(QImage(d.filePath(u"captures/12-journee.png"_s)).size(), QSize(560, 500));
    QCOMPARE(QImage(d.filePath(u"captures/14-registre.png"_s)).size(), QSize(600, 440));
    QCOMPARE(QImage(d.filePath(u"captures/8-progression.png"_s)).size(), QSize(360, 240));
    QCOMPARE(QImage(d.filePath(u"captures/1-pronostics.png"_s)).size(), QSize(640, 480));
    QCOMPARE(QImage(d.filePath(u"captures/11-options.png"_s)).size(), QSize(640, 480));
    QVERIFY(lire(d.filePath(u"Z.ini"_s)).startsWith("[Reglages]\r\nfrmInfos2_XPos="));
    // The options capture runs a way of its own and puts the player's choice back.
    QVERIFY(!lire(d.filePath(u"Z.ini"_s)).contains("Reduire_Facon"));

    p.start(QStringLiteral(ZINTARA_BIN_DIR "/zintara" ZINTARA_SUFFIXE_PROGRAMME), {u"--inconnue"_s});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardError().contains("--inconnue"));
}

// The texts of Qt's own widgets that the player meets are French too: the
// right-click menu of a text field, the dialogs' buttons, the file list.
void TestFrmMain::textesDeQtEnFrancais()
{
    installerTraductionQt(*QCoreApplication::instance());
    installerTraductionQt(*QCoreApplication::instance()); // a second call changes nothing

    QLineEdit champ;
    std::unique_ptr<QMenu> menu(champ.createStandardContextMenu());
    QStringList libelles;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            libelles << a->text().section(QLatin1Char('\t'), 0, 0);
    QCOMPARE(libelles, (QStringList{u"&Annuler"_s, u"&Rétablir"_s, u"Co&uper"_s, u"&Copier"_s,
                                    u"Co&ller"_s, u"Supprimer"_s, u"Tout sélectionner"_s}));

    QMessageBox boite(QMessageBox::Question, u"Attention !"_s, u"?"_s,
                      QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(boite.button(QMessageBox::Cancel)->text(), u"Annuler"_s);

    QCOMPARE(QCoreApplication::translate("QScrollBar", "Scroll here"), u"Défiler ici"_s);

    QFileSystemModel modele;
    QCOMPARE(modele.headerData(0, Qt::Horizontal).toString(), u"Nom"_s);
    QCOMPARE(modele.headerData(1, Qt::Horizontal).toString(), u"Taille"_s);
    QCOMPARE(modele.headerData(3, Qt::Horizontal).toString(), u"Modifié le"_s);
}

QTEST_MAIN(TestFrmMain)
#include "test_ui_frmmain.moc"

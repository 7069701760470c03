// One copy at a time: a second start hands its file to the running copy and
// ends; two copies that share a settings file keep each other's changes.

#include <QDialog>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <optional>

#include "CopieUnique.h"
#include "SystemeEssai.h"
#include "OutilsUi.h"
#include "Reglages.h"

using namespace zintara;
using namespace zintara::test;

namespace {

// demarrer() of a second start, run on its own thread while this thread's
// event loop lets the first copy answer. Nothing when it does not end.
std::optional<bool> demarrerAilleurs(const QString& cle, const QString& dossier, const QString& fichier)
{
    std::atomic<bool> fini = false;
    bool resultat = true;
    std::unique_ptr<QThread> t(QThread::create([&] {
        CopieUnique seconde(cle, dossier);
        resultat = seconde.demarrer(fichier);
        fini = true;
    }));
    t->start();
    const bool aTemps = QTest::qWaitFor([&] { return fini.load(); }, 15000);
    t->wait();
    return aTemps ? std::optional<bool>(resultat) : std::nullopt;
}

// A list of two tickets, and its ".jeu" file.
TIntegerList deuxGrilles()
{
    TIntegerList l;
    l.Add(0);
    l.Add(1);
    return l;
}

bool ecrireListe(const QString& fichier, const TIntegerList& l)
{
    const std::vector<std::uint8_t> octets = l.toBytes();
    return ecrire(fichier, QByteArray(reinterpret_cast<const char*>(octets.data()), qsizetype(octets.size())));
}

} // namespace

class TestCopieUnique : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondeCopieTransmet_data();
    void secondeCopieTransmet();
    void socketAbandonneRemplace();
    void demandeOuvreEtMontre();
    void demandeAttendLaFinDuDialogue();
    void deuxiemeLancementDuProgramme();
    void reglagesDesDeuxCopiesGardes();
};

void TestCopieUnique::secondeCopieTransmet_data()
{
    QTest::addColumn<QString>("cleSeconde");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("transmis");
    QTest::addRow("sans fichier") << u"/a/Zintara.ini"_s << QString() << true;
    QTest::addRow("avec un fichier") << u"/a/Zintara.ini"_s << u"/d/mes grilles.jeu"_s << true;
    QTest::addRow("autre fichier de réglages") << u"/b/Zintara.ini"_s << u"/d/x.jeu"_s << false;
}

void TestCopieUnique::secondeCopieTransmet()
{
    QFETCH(QString, cleSeconde);
    QFETCH(QString, fichier);
    QFETCH(bool, transmis);
    QTemporaryDir dossier;
    CopieUnique premiere(u"/a/Zintara.ini"_s, dossier.path());
    QVERIFY(premiere.demarrer({}));
    QStringList demandes;
    connect(&premiere, &CopieUnique::demande, this, [&](const QString& f) { demandes << f; });

    const std::optional<bool> seconde = demarrerAilleurs(cleSeconde, dossier.path(), fichier);
    QVERIFY(seconde);
    // demarrer() is true when this start must run: false when handed over.
    QCOMPARE(*seconde, !transmis);
    QCOMPARE(demandes, transmis ? QStringList{fichier} : QStringList{});
}

// A copy that crashed leaves its socket file behind: the next start runs and
// becomes the copy the following starts reach.
void TestCopieUnique::socketAbandonneRemplace()
{
    QTemporaryDir dossier;
    const QString cle = u"/a/Zintara.ini"_s;
    const QString socket = CopieUnique(cle, dossier.path()).nomServeur();
    QVERIFY(ecrire(socket, "reste"));
    CopieUnique premiere(cle, dossier.path());
    QVERIFY(premiere.demarrer({}));
    QCOMPARE(demarrerAilleurs(cle, dossier.path(), u"/x.jeu"_s), std::optional<bool>(false));
}

void TestCopieUnique::demandeOuvreEtMontre()
{
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    m.showMinimized();
    const TIntegerList l = deuxGrilles();
    const QString fichier = e.chemin(u"deux.jeu"_s);
    QVERIFY(ecrireListe(fichier, l));

    CopieUnique copie(e.ini(), e.dossier.path());
    servirLesDemandes(copie, m);
    Q_EMIT copie.demande(fichier);
    QCOMPARE(m.BulletinsJeu(), l);
    QCOMPARE(m.pageCourante(), 2);
    QVERIFY(!m.isMinimized());
    QVERIFY(m.isVisible());
}

// A dialog open in the running copy (a question, the print dialog, a run's
// progress window) works on the list and the forecast shown: a file handed
// over meanwhile opens once it is closed, not under it.
void TestCopieUnique::demandeAttendLaFinDuDialogue()
{
    Essai e;
    TfrmMain& m = e.main();
    m.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m));
    const TIntegerList l = deuxGrilles();
    const QString fichier = e.chemin(u"deux.jeu"_s);
    QVERIFY(ecrireListe(fichier, l));

    CopieUnique copie(e.ini(), e.dossier.path());
    servirLesDemandes(copie, m);
    QDialog dialogue(&m);
    TIntegerList sousLeDialogue;
    int pageSousLeDialogue = -1;
    QTimer::singleShot(0, &dialogue, [&] {
        Q_EMIT copie.demande(fichier);
        QTest::qWait(300);
        sousLeDialogue = m.BulletinsJeu();
        pageSousLeDialogue = m.pageCourante();
        dialogue.accept();
    });
    const int pageAvant = m.pageCourante();
    dialogue.exec();
    QCOMPARE(sousLeDialogue, TIntegerList{});
    QCOMPARE(pageSousLeDialogue, pageAvant);
    QTRY_COMPARE(m.BulletinsJeu(), l);
    QCOMPARE(m.pageCourante(), 2);
}

// The built program: a second start with a file ends at once, its file
// handed to the first, which goes on running.
void TestCopieUnique::deuxiemeLancementDuProgramme()
{
    QTemporaryDir d;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"XDG_RUNTIME_DIR"_s, d.path());
    const QStringList arguments{u"--reglages"_s, d.filePath(u"Z.ini"_s)};
    QProcess premiere;
    premiere.setProcessEnvironment(env);
    premiere.start(QStringLiteral(ZINTARA_BIN_DIR "/zintara" ZINTARA_SUFFIXE_PROGRAMME), arguments);
    QVERIFY(premiere.waitForStarted());
    // Serving shows as its socket file; where local sockets are no files
    // (Windows' named pipes, named by the system's own runtime place and not
    // by XDG_RUNTIME_DIR), as a connection it accepts.
    const bool fichiers = essai::sansPrisesDansLesDossiers().empty();
    const QString socket =
        CopieUnique(QFileInfo(d.filePath(u"Z.ini"_s)).absoluteFilePath(), fichiers ? d.path() : QString()).nomServeur();
    const auto sert = [&] {
        if (fichiers)
            return QFileInfo::exists(socket);
        QLocalSocket essai;
        essai.connectToServer(socket);
        return essai.waitForConnected(200);
    };
    QTRY_VERIFY_WITH_TIMEOUT(sert(), 20000);

    QProcess seconde;
    seconde.setProcessEnvironment(env);
    seconde.start(QStringLiteral(ZINTARA_BIN_DIR "/zintara" ZINTARA_SUFFIXE_PROGRAMME), arguments + QStringList{d.filePath(u"rien.jeu"_s)});
    QVERIFY(seconde.waitForFinished(20000));
    QCOMPARE(seconde.exitCode(), 0);
    QCOMPARE(premiere.state(), QProcess::Running);
    premiere.kill();
    premiere.waitForFinished();
}

// Two copies on one settings file, closed one after the other: the file
// keeps what each of them changed.
void TestCopieUnique::reglagesDesDeuxCopiesGardes()
{
    Dialogues::activerModeTest(true);
    QTemporaryDir d;
    const QString ini = d.filePath(u"Zintara.ini"_s);
    QVERIFY(ecrire(ini, "[Reglages]\r\nPrinter_XDecal=0\r\nPrinter_YDecal=0\r\n"));
    auto a = std::make_unique<SessionZintara>(ini);
    auto b = std::make_unique<SessionZintara>(ini);
    ecrireEntier(a->principale().IniReglages(), reglages::Printer_XDecal, 12);
    ecrireEntier(b->principale().IniReglages(), reglages::Printer_YDecal, -7);
    a.reset();
    b.reset();
    TzuIniFiles resultat;
    resultat.LoadFromFile(ini);
    QCOMPARE(lireEntier(resultat, reglages::Printer_XDecal), 12);
    QCOMPARE(lireEntier(resultat, reglages::Printer_YDecal), -7);
}

QTEST_MAIN(TestCopieUnique)
#include "test_ui_copie_unique.moc"

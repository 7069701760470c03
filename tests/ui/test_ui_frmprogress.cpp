// The progress window: both kinds of run, their step lines, cancellation at
// each step and by closing the window, and engine errors.

#include <QDir>
#include <QProgressBar>
#include <QTimer>

#include "OutilsUi.h"
#include "Pipeline.h"
#include "TImage.h"
#include "TfrmProgress.h"
#include "systemes/Systemes.h"

using namespace zintara;
using namespace zintara::test;

namespace {

TPronostics treizeTriples()
{
    TPronostics p{};
    p.fill(csLogique);
    return p;
}

DemandeCalcul demande(int mode, const TPronostics& p, int garantie)
{
    DemandeCalcul d;
    d.ModeCalcul = mode;
    d.pronostics = p;
    d.garantie = garantie;
    d.archive = QDir(QStringLiteral(ZINTARA_BIN_DIR)).filePath(QStringLiteral("Zintara.dat")).toStdString();
    static QTemporaryDir temp;
    d.dossierTemp = (temp.path() + QLatin1Char('/')).toStdString();
    return d;
}

// 0 no picture, 1 step in progress, 2 step finished.
int icone(TfrmProgress& f, int ligne)
{
    auto* img = controle<TImage>(&f, QStringLiteral("imgEtape%1").arg(ligne).toLatin1().constData());
    const QImage i = img->pixmap().toImage();
    if (i.isNull())
        return 0;
    if (i == imageProgramme(QStringLiteral("ICN_0")).toImage())
        return 1;
    if (i == imageProgramme(QStringLiteral("ICN_1")).toImage())
        return 2;
    return -1;
}

QString ligne(TfrmProgress& f, int n)
{
    return texte(&f, QStringLiteral("lblEtape%1").arg(n).toLatin1().constData());
}

enum class Arret { Aucun, Bouton, Fermeture, Echap };

struct Execution {
    int resultat = 0;
    QString erreur;
    QStringList lignes;
    QList<int> icones;
    TIntegerList jeu;
    bool visibleApresFermeture = false;
};

// Runs one window; when `quand` first holds at a progress point, stops the
// run the way `arret` says.
Execution executer(const DemandeCalcul& d, const std::function<bool(TfrmProgress&)>& quand = {},
                   Arret arret = Arret::Aucun)
{
    Execution x;
    bool fait = false;
    TfrmProgress::setCrochet([&](TfrmProgress& f, int) {
        if (fait || !quand || !quand(f))
            return;
        fait = true;
        switch (arret) {
        case Arret::Aucun:
            break;
        case Arret::Bouton:
            cliquer(boutonCadre(&f, "fraBtnAnnuler1"));
            break;
        case Arret::Fermeture:
            f.close();
            x.visibleApresFermeture = f.isVisible();
            break;
        case Arret::Echap:
            QTest::keyClick(&f, Qt::Key_Escape);
            x.visibleApresFermeture = f.isVisible();
            break;
        }
    });
    {
        TfrmProgress f(nullptr, d, x.jeu);
        x.resultat = f.exec();
        x.erreur = f.erreur();
        for (int n = 1; n <= 3; ++n) {
            x.lignes << ligne(f, n);
            x.icones << icone(f, n);
        }
    }
    TfrmProgress::setCrochet({});
    return x;
}

TIntegerList attendu(const DemandeCalcul& d)
{
    TIntegerList jeu;
    ProgressionMuette muette;
    if (d.ModeCalcul == 1) {
        DemandeConditions c;
        c.pronostics = d.pronostics;
        c.conditions = d.conditions;
        c.garantie = d.garantie;
        executerConditions(c, jeu, muette);
    } else {
        executerSysteme(d.pronostics, d.garantie, d.archive, d.dossierTemp, jeu, muette);
    }
    return jeu;
}

const QString generation108 = QStringLiteral("Génération des 108 bulletins de base");
const QString filtre = QStringLiteral("Application des conditions choisies");
const QString reduction = QStringLiteral("Réduction (cette étape peut être longue !)");
const QString systeme = QStringLiteral("Sélection/Chargement du système");

} // namespace

class TestFrmProgress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Dialogues::activerModeTest(true); }
    void fenetre();
    void runs_data();
    void runs();
    void annulations_data();
    void annulations();
    void echapAvantLeDepart();
    void treizeTriplesEnChiffres();
    void erreurs_data();
    void erreurs();
};

void TestFrmProgress::fenetre()
{
    TIntegerList jeu;
    TfrmProgress f(nullptr, demande(1, pronostics108(), 12), jeu);
    QCOMPARE(f.size(), QSize(360, 240));
    QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(f.windowTitle(), u"Veuillez patienter !"_s);
    QCOMPARE(controle<QWidget>(&f, "imgEtape2")->geometry(), QRect(48, 83, 20, 20));
    QCOMPARE(controle<QWidget>(&f, "lblEtape3")->geometry(), QRect(71, 108, 241, 13));
    QCOMPARE(controle<QProgressBar>(&f, "ProgressBar1")->geometry(), QRect(43, 137, 274, 21));
    QCOMPARE(controle<QWidget>(&f, "fraBtnAnnuler1")->geometry(), QRect(152, 168, 68, 36));
    for (int n = 1; n <= 3; ++n) {
        QCOMPARE(ligne(f, n), QString());
        QCOMPARE(icone(f, n), 0);
    }
    QVERIFY(!f.Annulation());
}

void TestFrmProgress::runs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("garantie");
    QTest::addColumn<bool>("rienRetenu");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QList<int>>("icones");
    QTest::addRow("conditions, garantie 12") << 1 << 12 << false << QStringList{generation108, filtre, reduction}
                                             << QList<int>{2, 2, 1};
    QTest::addRow("conditions, garantie 13") << 1 << 13 << false << QStringList{generation108, filtre, QString()}
                                             << QList<int>{2, 2, 0};
    QTest::addRow("conditions qui ne gardent rien") << 1 << 11 << true
                                                    << QStringList{generation108, filtre, QString()}
                                                    << QList<int>{2, 2, 0};
    QTest::addRow("système, garantie 11") << 2 << 11 << false << QStringList{QString(), systeme, QString()}
                                          << QList<int>{0, 2, 0};
}

void TestFrmProgress::runs()
{
    QFETCH(int, mode);
    QFETCH(int, garantie);
    QFETCH(bool, rienRetenu);
    QFETCH(QStringList, lignes);
    QFETCH(QList<int>, icones);
    DemandeCalcul d = demande(mode, pronostics108(), garantie);
    if (rienRetenu) {
        d.conditions[0] = 5; // at least five "1" ...
        d.conditions[1] = 4; // ... and at most four
    } else if (garantie == 13) {
        d.conditions[2] = 2; // at least two "N": some tickets are dropped
    }

    // Line 1 of a stored-system run stays empty all along.
    bool ligne1Vide = true;
    const Execution x = executer(d, [&](TfrmProgress& f) {
        ligne1Vide &= ligne(f, 1).isEmpty();
        return false;
    });
    QCOMPARE(x.resultat, 1);
    QCOMPARE(x.erreur, QString());
    QCOMPARE(x.lignes, lignes);
    QCOMPARE(x.icones, icones);
    QCOMPARE(ligne1Vide, mode == 2);
    QCOMPARE(x.jeu, attendu(d));
    if (rienRetenu)
        QCOMPARE(x.jeu.Count(), 0);
    else if (garantie == 13)
        QVERIFY(x.jeu.Count() > 0 && x.jeu.Count() < 108);
    else
        QVERIFY(x.jeu.Count() > 0);
}

void TestFrmProgress::annulations_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("etape"); // the line that is running when the run is stopped
    QTest::addColumn<int>("arret");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QList<int>>("icones");
    const int bouton = int(Arret::Bouton);
    QTest::addRow("génération") << 1 << 1 << bouton << QStringList{generation108, QString(), QString()}
                                << QList<int>{1, 0, 0};
    QTest::addRow("filtre") << 1 << 2 << bouton << QStringList{generation108, filtre, QString()}
                            << QList<int>{2, 2, 0};
    QTest::addRow("réduction") << 1 << 3 << bouton << QStringList{generation108, filtre, reduction}
                               << QList<int>{2, 2, 1};
    QTest::addRow("système") << 2 << 2 << bouton << QStringList{QString(), systeme, QString()}
                             << QList<int>{0, 1, 0};
    QTest::addRow("fermeture pendant le filtre")
        << 1 << 2 << int(Arret::Fermeture) << QStringList{generation108, filtre, QString()} << QList<int>{2, 2, 0};
    QTest::addRow("Échap pendant la génération")
        << 1 << 1 << int(Arret::Echap) << QStringList{generation108, QString(), QString()} << QList<int>{1, 0, 0};
}

void TestFrmProgress::annulations()
{
    QFETCH(int, mode);
    QFETCH(int, etape);
    QFETCH(int, arret);
    QFETCH(QStringList, lignes);
    QFETCH(QList<int>, icones);
    const DemandeCalcul d = demande(mode, pronostics108(), 10);
    const Execution x = executer(
        d,
        [etape](TfrmProgress& f) {
            // Line `etape` runs and no later line has started.
            return icone(f, etape) == 1 && (etape == 3 || ligne(f, etape + 1).isEmpty());
        },
        Arret(arret));
    QCOMPARE(x.resultat, 2);
    QCOMPARE(x.erreur, QString());
    QCOMPARE(x.lignes, lignes);
    QCOMPARE(x.icones, icones);
    // A request to close while a step runs does not close the window under
    // the engine's feet: the step ends first.
    if (arret != int(Arret::Bouton))
        QVERIFY(x.visibleApresFermeture);
    // What a cancelled run appended is partial: never more than a full run.
    QVERIFY(x.jeu.Count() <= attendu(d).Count());
}

void TestFrmProgress::echapAvantLeDepart()
{
    TIntegerList jeu;
    TfrmProgress f(nullptr, demande(1, pronostics108(), 12), jeu);
    QTimer::singleShot(0, &f, [&f] { QTest::keyClick(&f, Qt::Key_Escape); });
    QCOMPARE(f.exec(), 2);
    // The start timer must not run the pipeline behind the closed window.
    QTest::qWait(250);
    QCOMPARE(jeu.Count(), 0);
    QCOMPARE(ligne(f, 1), QString());
}

void TestFrmProgress::treizeTriplesEnChiffres()
{
    const Execution x = executer(demande(1, treizeTriples(), 12), [](TfrmProgress&) { return true; },
                                 Arret::Bouton);
    QCOMPARE(x.resultat, 2);
    QCOMPARE(x.lignes.constFirst(), u"Génération des 1594323 bulletins de base"_s);
}

void TestFrmProgress::erreurs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("extrait");
    QTest::addRow("archive absente") << 2 << u"/nulle/part/Zintara.dat"_s << u"03T02D10"_s;
    QTest::addRow("archive endommagée") << 2 << u"endommagee"_s << u"03T02D10"_s;
    QTest::addRow("pronostic incomplet") << 1 << QString() << u"match 13"_s;
}

void TestFrmProgress::erreurs()
{
    QFETCH(int, mode);
    QFETCH(QString, archive);
    QFETCH(QString, extrait);
    DemandeCalcul d = demande(mode, pronostics108(), 10);
    QTemporaryDir dossier;
    if (archive == u"endommagee"_s) {
        archive = dossier.filePath(u"Zintara.dat"_s);
        QVERIFY(ecrire(archive, QByteArray("MSCF") + QByteArray(200, 'x')));
    }
    if (!archive.isEmpty())
        d.archive = archive.toStdString();
    if (mode == 1) {
        d.pronostics[36] = d.pronostics[37] = d.pronostics[38] = csExclu;
    }
    const Execution x = executer(d);
    QCOMPARE(x.resultat, 2);
    QVERIFY2(x.erreur.contains(extrait), qPrintable(x.erreur));
    QCOMPARE(x.jeu.Count(), 0);
}

QTEST_MAIN(TestFrmProgress)
#include "test_ui_frmprogress.moc"

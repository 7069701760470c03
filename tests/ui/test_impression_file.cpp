// Printing through a real print queue: a private print server started by
// .ci/print-queue.sh, whose queues write PDF files. The slip printed there is
// rendered at 600 pixels per inch and every cross is found where the same
// slip lands in the program's own 600 ppi PDF; queues that refuse jobs are
// reported with their reason.
//
// Without the server (ZINTARA_FILE_IMPRESSION unset) the tests are skipped,
// except under CI, where a missing server is a failure.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include "Impression.h"
#include "ListesEssai.h"
#include "SystemeEssai.h"

using namespace zintara;
using namespace zintara::test;
using namespace Qt::Literals::StringLiterals;

namespace {

QString dossierServeur() { return qEnvironmentVariable("ZINTARA_FILE_IMPRESSION"); }

bool lancer(const QString& programme, const QStringList& arguments, QByteArray* sortie = nullptr)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(programme), arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (sortie)
        *sortie = p.readAllStandardOutput();
    return true;
}

// The measure is taken four times finer than the layout: a renderer places
// each glyph on its own pixel grid, which at 600 ppi alone could move a cross
// by a whole pixel (a position of 1560.9999 drawn at 1560).
constexpr int finesse = 4;
// The part of the sheet that holds the crosses, 600 ppi pixels.
constexpr int zoneX = 1400, zoneY = 700, zoneL = 2300, zoneH = 1700;

// A grey rendering of the crosses' zone of the first page, `finesse` times
// 600 ppi: 0 is black.
struct Gris {
    int largeur = 0;
    int hauteur = 0;
    QByteArray pixels;

    // Ink at (x, y), fine pixels from the corner of the zone.
    int encre(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= largeur || y >= hauteur)
            return 0;
        return 255 - int(uchar(pixels[qsizetype(y) * largeur + x]));
    }
};

Gris rendre(const QString& pdf, const QString& dossier)
{
    Gris g;
    const QString base = dossier + u"/rendu"_s;
    const auto n = [](int v) { return QString::number(v * finesse); };
    if (!lancer(u"pdftoppm"_s, {u"-r"_s, n(600), u"-gray"_s, u"-f"_s, u"1"_s, u"-l"_s, u"1"_s,
                                u"-x"_s, n(zoneX), u"-y"_s, n(zoneY), u"-W"_s, n(zoneL), u"-H"_s,
                                n(zoneH), u"-singlefile"_s, pdf, base}))
        return g;
    QFile f(base + u".pgm"_s);
    if (!f.open(QIODevice::ReadOnly))
        return g;
    const QByteArray tout = f.readAll();
    // "P5\nW H\n255\n" then the pixels.
    QList<QByteArray> champs;
    qsizetype i = 0;
    while (champs.size() < 4 && i < tout.size()) {
        while (i < tout.size() && std::isspace(uchar(tout[i])))
            ++i;
        const qsizetype debut = i;
        while (i < tout.size() && !std::isspace(uchar(tout[i])))
            ++i;
        champs << tout.mid(debut, i - debut);
    }
    if (champs.size() < 4 || champs[0] != "P5")
        return g;
    g.largeur = champs[1].toInt();
    g.hauteur = champs[2].toInt();
    g.pixels = tout.mid(i + 1, qsizetype(g.largeur) * g.hauteur);
    return g;
}

struct Centre {
    double x = 0;
    double y = 0;
    double masse = 0;
};

// The centre of the ink of the cross whose text starts at 600 ppi pixel
// (x, y), in 600 ppi pixels: the box reaches neither the next box of the row
// nor the rows above and below.
Centre centre(const Gris& g, int x, int y)
{
    Centre c;
    for (int v = (y - zoneY - 15) * finesse; v < (y - zoneY + 110) * finesse; ++v)
        for (int u = (x - zoneX - 15) * finesse; u < (x - zoneX + 85) * finesse; ++u) {
            const int e = g.encre(u, v);
            c.x += e * (u + 0.5);
            c.y += e * (v + 0.5);
            c.masse += e;
        }
    if (c.masse > 0) {
        c.x = c.x / c.masse / finesse + zoneX;
        c.y = c.y / c.masse / finesse + zoneY;
        c.masse /= finesse * finesse;
    }
    return c;
}

// The PDF files the queue has written so far.
QStringList sorties()
{
    return QDir(dossierServeur() + u"/sortie"_s).entryList({u"*.pdf"_s}, QDir::Files, QDir::Name);
}

// The file of the job just sent, once the queue has finished with it.
QString attendreSortie(const QStringList& avant)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 120000) {
        QByteArray travaux;
        const bool fini = lancer(u"lpstat"_s, {u"-o"_s, u"Zintara"_s}, &travaux) && travaux.trimmed().isEmpty();
        for (const QString& f : sorties())
            if (!avant.contains(f) && fini)
                return dossierServeur() + u"/sortie/"_s + f;
        QTest::qWait(250);
    }
    return {};
}

ChoixImpression croixDecalees(const TIntegerList& l)
{
    ChoixImpression c;
    c.premier = 0;
    c.dernier = l.Count() - 1;
    c.decalX = 10;
    c.decalY = -5;
    return c;
}

} // namespace

class TestImpressionFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void laFileA600();
    void croixAuPixelPres();
    void fileQuiRefuse_data();
    void fileQuiRefuse();
    void filesProposees();
    void fileChoisie_data();
    void fileChoisie();
};

void TestImpressionFile::initTestCase()
{
    if (const std::string raison = essai::sansServeurImpression(); !raison.empty())
        QSKIP(raison.c_str());
    const QString dossier = dossierServeur();
    const bool present = !dossier.isEmpty() && QFile::exists(dossier + u"/cups.sock"_s);
    if (!present) {
        if (qEnvironmentVariable("CI") == u"true"_s)
            QFAIL("no print server under CI: .ci/run must start .ci/print-queue.sh and export "
                  "ZINTARA_FILE_IMPRESSION");
        QSKIP("no print server (run .ci/print-queue.sh and export ZINTARA_FILE_IMPRESSION)");
    }
    QVERIFY2(!QPrinterInfo::printerInfo(u"Zintara"_s).isNull(), "the queue Zintara is missing");
    QVERIFY(!QStandardPaths::findExecutable(u"pdftoppm"_s).isEmpty());
}

// The queue lists 72 ppi only; the bulletins are laid out at 600 all the same,
// and the queue renders them at 600.
void TestImpressionFile::laFileA600()
{
    QPrinter imprimante(QPrinterInfo::printerInfo(u"Zintara"_s), QPrinter::HighResolution);
    preparerFile(imprimante);
    const MesuresImprimante m = mesuresDe(imprimante);
    QCOMPARE(m.resolutionX, 600);
    QCOMPARE(m.resolutionY, 600);
    // The queue renders at 300 dpi unless asked; its finer settings are
    // 600, 1200 and 2400.
    QCOMPARE(zintara::resolutionDeLaFile(imprimante), u"600dpi"_s);
}

// A slip with offsets +1 mm / -0.5 mm printed on the queue: each of its 78
// crosses within half a pixel (600 ppi) of the same cross in the program's
// PDF, which is laid out at 600 ppi by construction.
void TestImpressionFile::croixAuPixelPres()
{
    QTemporaryDir dossier;
    const TIntegerList l = liste(6);
    const ChoixImpression c = croixDecalees(l);

    const QStringList avant = sorties();
    QCOMPARE(imprimerSurFile(QPrinterInfo::printerInfo(u"Zintara"_s), l, c), QString());
    const QString imprime = attendreSortie(avant);
    QVERIFY2(!imprime.isEmpty(), "the queue wrote no file");

    const QString reference = dossier.filePath(u"reference.pdf"_s);
    imprimerVersPdf(reference);
    QCOMPARE(imprimerJeu(l, c), QString());
    imprimerVersPdf({});

    QDir().mkpath(dossier.filePath(u"a"_s));
    QDir().mkpath(dossier.filePath(u"b"_s));
    const Gris file = rendre(imprime, dossier.filePath(u"a"_s));
    const Gris ref = rendre(reference, dossier.filePath(u"b"_s));
    QCOMPARE(file.largeur, zoneL * finesse);
    QCOMPARE(file.largeur, ref.largeur);
    QCOMPARE(file.hauteur, ref.hauteur);

    int trouvees = 0;
    double ecartMax = 0;
    for (int s = 0; s < 6; ++s)
        for (int i = 0; i < 13; ++i) {
            const int signe = signeDe(CodeBulletin(l[s]), i);
            const int x = dixiemesVersPixels(std::array{651, 690, 728}[std::size_t(signe)] + 152 * s + 10, 600, 0);
            const int y = dixiemesVersPixels(335 + 50 * i - 5, 600, 0);
            const Centre a = centre(file, x, y);
            const Centre b = centre(ref, x, y);
            QVERIFY2(b.masse > 1000 && a.masse > 1000, qPrintable(u"croix %1/%2 absente"_s.arg(s).arg(i)));
            QVERIFY2(std::abs(a.x - b.x) <= 0.5 && std::abs(a.y - b.y) <= 0.5,
                     qPrintable(u"croix %1/%2 : (%3, %4) au lieu de (%5, %6)"_s.arg(s).arg(i)
                                    .arg(a.x, 0, 'f', 2).arg(a.y, 0, 'f', 2).arg(b.x, 0, 'f', 2)
                                    .arg(b.y, 0, 'f', 2)));
            ecartMax = std::max({ecartMax, std::abs(a.x - b.x), std::abs(a.y - b.y)});
            ++trouvees;
        }
    QCOMPARE(trouvees, 78);
    qInfo("largest gap: %.3f pixel", ecartMax);
}

void TestImpressionFile::fileQuiRefuse_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("refuse les travaux")
        << u"ZintaraRefus"_s
        << u"L'imprimante « ZintaraRefus » refuse les travaux d'impression : File fermée pour les "
           "essais. Les bulletins n'ont pas été imprimés."_s;
    QTest::addRow("arretee") << u"ZintaraArret"_s
                             << u"L'imprimante « ZintaraArret » est arrêtée : Imprimante arrêtée pour "
                                "les essais. Les bulletins n'ont pas été imprimés."_s;
}

// A queue that will not print is reported with its reason, and nothing is sent.
void TestImpressionFile::fileQuiRefuse()
{
    QFETCH(QString, file);
    QFETCH(QString, attendu);
    const QStringList avant = sorties();
    const TIntegerList l = liste(2);
    QCOMPARE(imprimerSurFile(QPrinterInfo::printerInfo(file), l, croixDecalees(l)), attendu);
    QByteArray travaux;
    QVERIFY(lancer(u"lpstat"_s, {u"-o"_s, file}, &travaux));
    QCOMPARE(travaux.trimmed(), QByteArray());
    QCOMPARE(sorties(), avant);
}

// The print dialog offers the server's queues, the default one chosen.
void TestImpressionFile::filesProposees()
{
    const Imprimantes i = imprimantesInstallees();
    for (const QString& file : {u"Zintara"_s, u"ZintaraRefus"_s, u"ZintaraArret"_s})
        QVERIFY2(i.noms.contains(file), qPrintable(i.noms.join(u", "_s)));
    QCOMPARE(i.parDefaut, u"Zintara"_s);
}

void TestImpressionFile::fileChoisie_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("erreur"); // the start of the message; empty: printed
    QTest::addRow("la file par defaut, nommee") << u"Zintara"_s << QString();
    QTest::addRow("une autre file") << u"ZintaraRefus"_s << u"L'imprimante « ZintaraRefus » refuse"_s;
    QTest::addRow("une file disparue") << u"Disparue"_s << u"L'imprimante « Disparue » n'est plus installée"_s;
}

// The bulletins go to the queue the player chose, not to the default one.
void TestImpressionFile::fileChoisie()
{
    QFETCH(QString, file);
    QFETCH(QString, erreur);
    const QStringList avant = sorties();
    const TIntegerList l = liste(2);
    const QString message = imprimerJeu(l, croixDecalees(l), file);
    if (erreur.isEmpty()) {
        QCOMPARE(message, QString());
        QVERIFY2(!attendreSortie(avant).isEmpty(), "the queue wrote no file");
    } else {
        QVERIFY2(message.startsWith(erreur), qPrintable(message));
        QCOMPARE(sorties(), avant);
    }
}

int main(int argc, char** argv)
{
    // The program's printing goes to the private server, and only here.
    const QString dossier = dossierServeur();
    if (!dossier.isEmpty())
        qputenv("CUPS_SERVER", (dossier + u"/cups.sock"_s).toLocal8Bit());
    QApplication app(argc, argv);
    TestImpressionFile t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_impression_file.moc"

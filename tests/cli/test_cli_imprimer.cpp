// zintara-cli imprimer, run as the built program: the PDF it writes holds the
// same texts at the same places as the print window's, and a bad command line
// or file is refused with a message and exit code 2, leaving the output file
// as it was.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "FichierUtilisateur.h"
#include "Impression.h"

using namespace zintara;
using namespace Qt::Literals::StringLiterals;

namespace {

QString fixture(const char* nom) { return QStringLiteral(ZINTARA_FIXTURES "/files/") + QLatin1String(nom); }

struct Execution {
    int code = -1;
    QString sortie;
    QString erreurs;
};

Execution cli(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral(ZINTARA_BIN_DIR "/zintara-cli" ZINTARA_SUFFIXE_PROGRAMME), QStringList{u"imprimer"_s} + arguments);
    Execution e;
    if (!p.waitForFinished(60000))
        return e;
    e.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.sortie = QString::fromUtf8(p.readAllStandardOutput());
    e.erreurs = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// The words of a PDF with their boxes, one per line, as pdftotext gives them.
QStringList mots(const QString& pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-bbox"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    QStringList l;
    static const QRegularExpression mot(uR"(<word [^>]*>[^<]*</word>|<page [^>]*>)"_s);
    for (auto it = mot.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();)
        l << it.next().captured(0);
    return l;
}

TIntegerList grilles(int n)
{
    TIntegerList l;
    for (int k = 0; k < n; ++k) {
        CodeBulletin c = 0;
        for (int j = 0; j < 13; ++j)
            c = avecSigne(c, j, (k + 2 * j) % 3);
        l.Add(c);
    }
    return l;
}

} // namespace

class TestCliImprimer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void commeLaFenetre();
    void refus_data();
    void refus();
    void aide();

private:
    QTemporaryDir m_dossier;
    QString m_grilles;
};

void TestCliImprimer::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(ZINTARA_BIN_DIR "/zintara-cli" ZINTARA_SUFFIXE_PROGRAMME)));
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("poppler-utils (pdftotext) is needed to read the documents back");
    m_grilles = m_dossier.filePath(u"grilles.txt"_s);
    enregistrerGrilles(m_grilles, grilles(9));
}

// Names, numbers, offsets and a range: every word of the command's PDF is the
// print window's, at the same place.
void TestCliImprimer::commeLaFenetre()
{
    const QString sortie = m_dossier.filePath(u"cli.pdf"_s);
    const Execution e = cli({m_grilles, u"--pdf"_s, sortie, u"--noms"_s, fixture("exemple.pro"),
                             u"--numeros"_s, u"--decalage-x"_s, u"10"_s, u"--decalage-y=-5"_s, u"--de"_s,
                             u"2"_s, u"--a"_s, u"8"_s});
    QVERIFY2(e.code == 0, qPrintable(e.erreurs));
    QCOMPARE(e.sortie, u"7 grilles, 2 pages\n"_s);

    ChoixImpression c;
    c.premier = 1;
    c.dernier = 7;
    c.noms = true;
    c.numeros = true;
    c.decalX = 10;
    c.decalY = -5;
    const FichierPronostics pro = ouvrirPronostics(fixture("exemple.pro"));
    QVERIFY(pro.equipes.has_value());
    for (std::size_t k = 0; k < c.equipes.size(); ++k)
        c.equipes[k] = QString::fromStdString((*pro.equipes)[k]);
    const QString reference = m_dossier.filePath(u"fenetre.pdf"_s);
    imprimerVersPdf(reference);
    QCOMPARE(imprimerJeu(grilles(9), c), QString());
    imprimerVersPdf({});

    const QStringList attendus = mots(reference);
    QVERIFY(attendus.size() > 2 * 26 + 7 * 13);
    QCOMPARE(attendus.filter(u">2-7</word>"_s).size(), 1);
    QCOMPARE(attendus.filter(u">8-8</word>"_s).size(), 1);
    QCOMPARE(mots(sortie), attendus);
}

void TestCliImprimer::refus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QString g = u"@grilles"_s;
    const QString s = u"@sortie"_s;
    QTest::addRow("sans --pdf") << QStringList{g} << u"option --pdf manquante"_s;
    QTest::addRow("sans grilles") << QStringList{u"--pdf"_s, s} << u"fichier de grilles manquant"_s;
    QTest::addRow("--de sans --a") << QStringList{g, u"--pdf"_s, s, u"--de"_s, u"2"_s}
                                   << u"--de et --a vont ensemble"_s;
    QTest::addRow("--de apres --a") << QStringList{g, u"--pdf"_s, s, u"--de"_s, u"5"_s, u"--a"_s, u"3"_s}
                                    << u"la première grille est après la dernière"_s;
    QTest::addRow("--a au-dela") << QStringList{g, u"--pdf"_s, s, u"--de"_s, u"1"_s, u"--a"_s, u"10"_s}
                                 << u"n'a que 9 grille(s)"_s;
    QTest::addRow("--de 0") << QStringList{g, u"--pdf"_s, s, u"--de"_s, u"0"_s, u"--a"_s, u"3"_s}
                            << u"--de « 0 » impossible"_s;
    QTest::addRow("decalage hors limites") << QStringList{g, u"--pdf"_s, s, u"--decalage-x"_s, u"1001"_s}
                                           << u"--decalage-x « 1001 » impossible : entier de -1000 à 1000"_s;
    QTest::addRow("decalage pas un nombre") << QStringList{g, u"--pdf"_s, s, u"--decalage-y"_s, u"1,5"_s}
                                            << u"--decalage-y « 1,5 » impossible"_s;
    QTest::addRow("option inconnue") << QStringList{g, u"--pdf"_s, s, u"--couleur"_s, u"rouge"_s}
                                     << u"option inconnue : --couleur"_s;
    QTest::addRow("--numeros avec valeur") << QStringList{g, u"--pdf"_s, s, u"--numeros=oui"_s}
                                           << u"--numeros ne prend pas de valeur"_s;
    QTest::addRow("grilles absentes") << QStringList{u"@absent.txt"_s, u"--pdf"_s, s} << u"absent.txt"_s;
    QTest::addRow("pronostics sans noms") << QStringList{g, u"--pdf"_s, s, u"--noms"_s, fixture("court.pro")}
                                          << u"Pas de nom d'équipe dans"_s;
    QTest::addRow("sortie = entree") << QStringList{g, u"--pdf"_s, g} << u"est aussi un fichier d'entrée"_s;
    QTest::addRow("dossier absent") << QStringList{g, u"--pdf"_s, u"@absent/sortie.pdf"_s}
                                    << u"sortie.pdf"_s;
}

// Refused with code 2 and a message naming the fault; the previous output
// file stays as it was.
void TestCliImprimer::refus()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const QString sortie = m_dossier.filePath(u"sortie.pdf"_s);
    QFile ancien(sortie);
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancien contenu");
    ancien.close();
    for (QString& a : arguments) {
        if (a == u"@grilles")
            a = m_grilles;
        else if (a == u"@sortie")
            a = sortie;
        else if (a.startsWith(u'@'))
            a = m_dossier.filePath(a.mid(1));
    }
    const Execution e = cli(arguments);
    QCOMPARE(e.code, 2);
    QVERIFY2(e.erreurs.contains(message), qPrintable(e.erreurs));
    QVERIFY(e.erreurs.contains(u"zintara-cli imprimer : "_s));
    QVERIFY(ancien.open(QIODevice::ReadOnly));
    QCOMPARE(ancien.readAll(), QByteArray("ancien contenu"));
    QVERIFY(QFile::exists(m_grilles));
}

void TestCliImprimer::aide()
{
    const Execution e = cli({u"--help"_s});
    QCOMPARE(e.code, 0);
    for (const char* option : {"GRILLES", "--pdf", "--noms", "--numeros", "--decalage-x", "--decalage-y", "--de", "--a"})
        QVERIFY2(e.sortie.contains(QLatin1String(option)), option);
    QProcess general;
    general.start(QStringLiteral(ZINTARA_BIN_DIR "/zintara-cli" ZINTARA_SUFFIXE_PROGRAMME), {u"--help"_s});
    QVERIFY(general.waitForFinished(60000));
    QVERIFY(QString::fromUtf8(general.readAllStandardOutput()).contains(u"  imprimer   "_s));
}

QTEST_MAIN(TestCliImprimer)
#include "test_cli_imprimer.moc"

// The print dialog: its state from the settings, the range fields and their
// pull rules, what OK, Cancel and Escape leave in the settings; then the
// print button's whole operation printing into a PDF.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

#include "ApercuImpression.h"
#include "OutilsUi.h"
#include "PageReduire.h"
#include "Reglages.h"
#include "TfrmPrint.h"

using namespace zintara;
using namespace zintara::test;

namespace {

TzuIniFiles reglagesDe(const QByteArray& texte)
{
    TzuIniFiles ini;
    ini.LoadFromBytes(texte);
    return ini;
}

QSpinBox* spin(QWidget* f, int n)
{
    return f->findChild<QSpinBox*>(u"SpinEdit%1"_s.arg(n));
}
QRadioButton* radio(QWidget* f, int n)
{
    return f->findChild<QRadioButton*>(u"RadioButton%1"_s.arg(n));
}
QCheckBox* caseACocher(QWidget* f, int n)
{
    return f->findChild<QCheckBox*>(u"PrintCheckBox%1"_s.arg(n));
}

// A radio button or check box wider than its indicator ignores a click at
// its centre.
void cocher(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

// Shows `f` modally, runs `agir` on it once it is up, returns exec()'s result.
int executer(QDialog& f, const std::function<void(QDialog&)>& agir)
{
    QTimer::singleShot(0, &f, [&] { agir(f); });
    return f.exec();
}

// What the dialog wrote into the settings, as the file would hold it.
QString cle(const TzuIniFiles& ini, const char* nom)
{
    return ini.ReadString(u"Reglages"_s, QLatin1String(nom), u"<absent>"_s);
}

QString outil(const char* nom) { return QStandardPaths::findExecutable(QLatin1String(nom)); }

int pagesPdf(const QString& chemin)
{
    QProcess p;
    p.start(outil("pdfinfo"), {chemin});
    p.waitForFinished(30000);
    for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (l.startsWith(u"Pages:"_s))
            return l.mid(6).trimmed().toInt();
    return -1;
}

QString textePdf(const QString& chemin)
{
    QProcess p;
    p.start(outil("pdftotext"), {u"-layout"_s, chemin, u"-"_s});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TIntegerList liste(int n)
{
    TIntegerList l;
    for (int k = 0; k < n; ++k)
        l.Add(k);
    return l;
}

// The print dialog of the running operation, once it is on screen.
TfrmPrint* dialogueOuvert() { return qobject_cast<TfrmPrint*>(QApplication::activeModalWidget()); }

} // namespace

class TestFrmPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The dialog's one printer is a PDF file unless a test names its own.
    void init() { imprimerVersPdf(m_brouillon.filePath(u"essai.pdf"_s)); }
    void cleanup() { imprimerVersPdf({}); }
    void etatInitial_data();
    void etatInitial();
    void plageActivee();
    void tiragesEntreBornes();
    void decalagesTapesOuAuxFleches();
    void listeDesImprimantes();
    void sansImprimanteLePdfSeulement();
    void okEcritLesReglages();
    void fermetureSansReglages_data();
    void fermetureSansReglages();
    void choixLus();
    void centreSurLaFenetre();
    void casesSurLeFond();
    void deplacementParLeFond();
    void boutonImprimer();
    void impressionAnnulee();
    void impressionDUnePlage();
    void erreurDImpression();
    void total_data();
    void total();
    void questionAuDelaDe50Pages_data();
    void questionAuDelaDe50Pages();
    void apercu();
    void apercuDecale();
    void apercuSurLeBulletin_data();
    void apercuSurLeBulletin();
    void enregistrerEnPdf();
    void longueImpressionArretee();

private:
    QTemporaryDir m_brouillon;
};

void TestFrmPrint::etatInitial_data()
{
    QTest::addColumn<QByteArray>("reglages");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("noms");
    QTest::addColumn<bool>("numeros");
    QTest::addColumn<int>("decalX");
    QTest::addColumn<int>("decalY");
    QTest::addRow("sans reglages, 7 grilles") << QByteArray() << 7 << false << false << 0 << 0;
    QTest::addRow("reglages, 1 grille")
        << QByteArray("[Reglages]\r\nImprimer_Noms=1\r\nImprimer_Numeros=1\r\nPrinter_XDecal=-35\r\n"
                      "Printer_YDecal=12\r\n")
        << 1 << true << true << -35 << 12;
    QTest::addRow("noms seuls, decalages hors bornes")
        << QByteArray("[Reglages]\r\nImprimer_Noms=1\r\nPrinter_XDecal=5000\r\nPrinter_YDecal=-5000\r\n")
        << 2 << true << false << 1000 << -1000;
}

void TestFrmPrint::etatInitial()
{
    QFETCH(QByteArray, reglages);
    QFETCH(int, n);
    TzuIniFiles ini = reglagesDe(reglages);
    TfrmPrint f(nullptr, ini, n);
    QCOMPARE(f.size(), QSize(360, 330)); // 30 pixels taller than before, for the printer row
    QVERIFY(f.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(radio(&f, 1)->isChecked());
    QVERIFY(!radio(&f, 2)->isChecked());
    QCOMPARE(radio(&f, 2)->isEnabled(), n > 1);
    for (int k : {1, 2}) {
        QVERIFY(!spin(&f, k)->isEnabled());
        QCOMPARE(spin(&f, k)->minimum(), 1);
        QCOMPARE(spin(&f, k)->maximum(), n);
    }
    QCOMPARE(spin(&f, 1)->value(), 1);
    QCOMPARE(spin(&f, 2)->value(), n);
    QTEST(caseACocher(&f, 1)->isChecked(), "noms");
    QTEST(caseACocher(&f, 2)->isChecked(), "numeros");
    QTEST(spin(&f, 3)->value(), "decalX");
    QTEST(spin(&f, 4)->value(), "decalY");
    QCOMPARE(f.findChild<QLabel*>(u"imgBgndPrint"_s)->geometry(), QRect(0, 0, 360, 330));
    QVERIFY(boutonCadre(&f, "ImprimerBtnOK"));
    QVERIFY(boutonCadre(&f, "ImprimerBtnAnnuler"));
}

void TestFrmPrint::plageActivee()
{
    TzuIniFiles ini;
    TfrmPrint f(nullptr, ini, 9);
    f.show();
    cocher(radio(&f, 2));
    QVERIFY(radio(&f, 2)->isChecked());
    QVERIFY(spin(&f, 1)->isEnabled() && spin(&f, 2)->isEnabled());
    cocher(radio(&f, 1));
    QVERIFY(!spin(&f, 1)->isEnabled() && !spin(&f, 2)->isEnabled());
}

// First above last pulls last up; last below first pulls first down; a
// typed value beyond the list comes back to its bound.
void TestFrmPrint::tiragesEntreBornes()
{
    TzuIniFiles ini;
    TfrmPrint f(nullptr, ini, 20);
    f.show();
    cocher(radio(&f, 2));
    spin(&f, 2)->setValue(8);
    spin(&f, 1)->setValue(12);
    QCOMPARE(spin(&f, 2)->value(), 12);
    spin(&f, 2)->setValue(4);
    QCOMPARE(spin(&f, 1)->value(), 4);
    spin(&f, 1)->setValue(3);
    QCOMPARE(spin(&f, 2)->value(), 4);

    // Typed values never leave the list: a digit that would go past the
    // last ticket is refused, a value below the first comes back to it when
    // the field loses the focus.
    QSpinBox* premier = spin(&f, 1);
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    premier->setFocus();
    premier->selectAll();
    QTest::keyClicks(premier, u"35"_s);
    QCOMPARE(premier->text(), u"3"_s);
    premier->selectAll();
    QTest::keyClicks(premier, u"0"_s);
    spin(&f, 2)->setFocus();
    QCOMPARE(premier->value(), 1);
    QCOMPARE(premier->text(), u"1"_s);
}

void TestFrmPrint::decalagesTapesOuAuxFleches()
{
    TzuIniFiles ini;
    TfrmPrint f(nullptr, ini, 3);
    f.show();
    // A measured offset is typed at once...
    QSpinBox* x = spin(&f, 3);
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, u"-25"_s);
    QTest::keyClick(x, Qt::Key_Tab);
    QCOMPARE(x->value(), -25);
    // ...or stepped by its arrows, within its range; a typed value beyond it
    // comes back to the bound.
    QTest::keyClick(x, Qt::Key_Up);
    QTest::keyClick(x, Qt::Key_Up);
    QCOMPARE(x->value(), -23);
    QSpinBox* y = spin(&f, 4);
    y->setValue(-1000);
    QTest::keyClick(y, Qt::Key_Down);
    QCOMPARE(y->value(), -1000);
    y->setFocus();
    y->selectAll();
    QTest::keyClicks(y, u"1500"_s);
    QTest::keyClick(y, Qt::Key_Tab);
    QVERIFY(y->value() >= 100 && y->value() <= 1000);
    QCOMPARE(f.choix().decalX, -23);
}

// The printers installed are offered, the default one chosen (here the test's
// PDF file, the one printer the seam lists).
void TestFrmPrint::listeDesImprimantes()
{
    QTemporaryDir dossier;
    imprimerVersPdf(dossier.filePath(u"essai.pdf"_s));
    TzuIniFiles ini;
    TfrmPrint f(nullptr, ini, 3);
    auto* liste = f.findChild<QComboBox*>(u"cmbImprimante"_s);
    QVERIFY(liste);
    QVERIFY(liste->isEnabled());
    QCOMPARE(liste->count(), 1);
    QCOMPARE(liste->currentText(), u"essai.pdf"_s);
    QCOMPARE(f.imprimante(), u"essai.pdf"_s);
    QVERIFY(boutonCadre(&f, "ImprimerBtnOK")->isEnabled());
}

// Without a printer the print button still opens the dialog: OK is off and
// says why, the PDF file is the way out.
void TestFrmPrint::sansImprimanteLePdfSeulement()
{
    imprimerVersPdf({});
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has a printer");
    Essai e;
    TfrmMain& m = e.main();
    m.BulletinsJeu() = liste(2);
    m.AfficherJeu();
    TzuButton* bouton = boutonCadre(&m, "pgReduireBtnImprimer");
    QVERIFY(bouton->isEnabled());
    const QString pdf = e.chemin(u"sans imprimante.pdf"_s);
    Dialogues::choisirFichier(pdf);
    bool vu = false;
    QTimer::singleShot(0, &m, [&] {
        TfrmPrint* d = dialogueOuvert();
        if (!d)
            return;
        vu = true;
        auto* liste = d->findChild<QComboBox*>(u"cmbImprimante"_s);
        QVERIFY(!liste->isEnabled());
        QCOMPARE(liste->currentText(), u"Aucune imprimante installée"_s);
        QVERIFY(!boutonCadre(d, "ImprimerBtnOK")->isEnabled());
        QVERIFY(boutonCadre(d, "ImprimerBtnOK")->toolTip().contains(u"PDF"_s));
        QCOMPARE(d->imprimante(), QString());
        d->fraBtnOK1ButtonClick(); // even reached another way, OK prints nothing
        QVERIFY(d->isVisible());
        cliquer(d->findChild<QPushButton*>(u"btnPdf"_s));
    });
    cliquer(bouton);
    QVERIFY(vu);
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(derniereTrace().genre, u"information"_s);
    QCOMPARE(derniereTrace().texte, u"PDF enregistré : "_s + QDir::toNativeSeparators(pdf));
}

void TestFrmPrint::okEcritLesReglages()
{
    TzuIniFiles ini = reglagesDe("[Reglages]\r\nImprimer_Noms=1\r\nPrinter_XDecal=4\r\n");
    TfrmPrint f(nullptr, ini, 5);
    const int r = executer(f, [](QDialog& d) {
        cocher(caseACocher(&d, 1));
        cocher(caseACocher(&d, 2));
        spin(&d, 3)->setValue(-25);
        spin(&d, 4)->setValue(17);
        cliquer(boutonCadre(&d, "ImprimerBtnOK"));
    });
    QCOMPARE(r, 1);
    QCOMPARE(cle(ini, "Imprimer_Noms"), u"0"_s);
    QCOMPARE(cle(ini, "Imprimer_Numeros"), u"1"_s);
    QCOMPARE(cle(ini, "Printer_XDecal"), u"-25"_s);
    QCOMPARE(cle(ini, "Printer_YDecal"), u"17"_s);
}

void TestFrmPrint::fermetureSansReglages_data()
{
    QTest::addColumn<int>("facon");
    QTest::addRow("Annuler") << 0;
    QTest::addRow("Echap sur le fond") << 1;
    QTest::addRow("Echap dans un champ") << 2;
    QTest::addRow("fermeture") << 3;
}

void TestFrmPrint::fermetureSansReglages()
{
    QFETCH(int, facon);
    TzuIniFiles ini;
    TfrmPrint f(nullptr, ini, 5);
    const int r = executer(f, [facon](QDialog& d) {
        cocher(caseACocher(&d, 2));
        spin(&d, 3)->setValue(30);
        switch (facon) {
        case 0:
            cliquer(boutonCadre(&d, "ImprimerBtnAnnuler"));
            break;
        case 1:
            QTest::keyClick(&d, Qt::Key_Escape);
            break;
        case 2:
            spin(&d, 4)->setFocus();
            QTest::keyClick(spin(&d, 4)->findChild<QLineEdit*>(), Qt::Key_Escape);
            break;
        default:
            d.close();
        }
    });
    QCOMPARE(r, 2);
    for (const char* nom : {"Imprimer_Noms", "Imprimer_Numeros", "Printer_XDecal", "Printer_YDecal"})
        QCOMPARE(cle(ini, nom), u"<absent>"_s);
}

void TestFrmPrint::choixLus()
{
    TzuIniFiles ini;
    TfrmPrint f(nullptr, ini, 10);
    f.show();
    spin(&f, 1)->setValue(3);
    spin(&f, 2)->setValue(4);
    // All tickets while the first option is chosen, whatever the fields hold.
    ChoixImpression c = f.choix();
    QCOMPARE(c.premier, 0);
    QCOMPARE(c.dernier, 9);
    cocher(radio(&f, 2));
    cocher(caseACocher(&f, 1));
    c = f.choix();
    QCOMPARE(c.premier, 2);
    QCOMPARE(c.dernier, 3);
    QVERIFY(c.noms);
    QVERIFY(!c.numeros);

    // A field emptied and not yet left counts as its minimum and pulls the
    // other down, as both will show once it is left; OK takes no focus from
    // it.
    spin(&f, 2)->setFocus();
    spin(&f, 2)->selectAll();
    QTest::keyClick(spin(&f, 2), Qt::Key_Delete);
    c = f.choix();
    QCOMPARE(c.premier, 0);
    QCOMPARE(c.dernier, 0);
}

void TestFrmPrint::centreSurLaFenetre()
{
    QWidget proprietaire;
    proprietaire.setGeometry(100, 80, 460, 500);
    TzuIniFiles ini;
    TfrmPrint f(&proprietaire, ini, 2);
    QCOMPARE(f.geometry(), QRect(150, 165, 360, 330));
}

// The radio buttons and check boxes have no caption: beside their
// indicator the dialog's own background shows, not a pale patch.
void TestFrmPrint::casesSurLeFond()
{
    TzuIniFiles ini;
    TfrmPrint f(nullptr, ini, 2);
    const QImage vue = f.grab().toImage();
    const QColor fond(0, 52, 112);
    for (const char* nom : {"RadioButton1", "RadioButton2", "PrintCheckBox1", "PrintCheckBox2"}) {
        const auto* b = f.findChild<QAbstractButton*>(QLatin1String(nom));
        QVERIFY(b);
        const QPoint p = b->geometry().topRight() + QPoint(-2, 2);
        QVERIFY2(vue.pixelColor(p) == fond,
                 qPrintable(u"%1 : %2"_s.arg(QLatin1String(nom), vue.pixelColor(p).name())));
    }
}

void TestFrmPrint::deplacementParLeFond()
{
    TzuIniFiles ini;
    TfrmPrint f(nullptr, ini, 2);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QPoint depart = f.pos();
    auto* fond = f.findChild<QLabel*>(u"imgBgndPrint"_s);
    QTest::mouseMove(fond, QPoint(5, 5));
    QTest::mousePress(fond, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(fond, QPoint(45, 25));
    QTest::mouseRelease(fond, Qt::LeftButton, {}, QPoint(45, 25));
    QTRY_COMPARE(f.pos(), depart + QPoint(40, 20));
}

// The reduction page's button opens the dialog; OK prints every ticket with
// names and numbers, one bulletin per page, and stores the choices.
void TestFrmPrint::boutonImprimer()
{
    if (outil("pdfinfo").isEmpty() || outil("pdftotext").isEmpty())
        QSKIP("poppler-utils is needed to read the document back");
    Essai e;
    TfrmMain& m = e.main();
    m.BulletinsJeu() = liste(7);
    m.AfficherJeu();
    m.changerEquipe(0, u"Olympique de Marseille"_s);
    m.changerEquipe(25, u"Stade Rennais"_s);
    const QString pdf = e.chemin(u"bulletins.pdf"_s);
    imprimerVersPdf(pdf);
    bool vu = false;
    QTimer::singleShot(0, &m, [&] {
        TfrmPrint* d = dialogueOuvert();
        if (!d)
            return;
        vu = true;
        cocher(caseACocher(d, 1));
        cocher(caseACocher(d, 2));
        cliquer(boutonCadre(d, "ImprimerBtnOK"));
    });
    TzuButton* bouton = boutonCadre(&m, "pgReduireBtnImprimer");
    QVERIFY(bouton->isEnabled());
    cliquer(bouton);
    QVERIFY(vu);
    QVERIFY(!dialogueOuvert());
    QCOMPARE(pagesPdf(pdf), 2);
    const QString texte = textePdf(pdf);
    QVERIFY(texte.contains(u"1-6"_s));
    QVERIFY(texte.contains(u"7-7"_s));
    QCOMPARE(texte.count(u"Olympique de Mar"_s), 2);
    QVERIFY(!texte.contains(u"Marseille"_s));
    QCOMPARE(texte.count(u"Stade Rennais"_s), 2);
    QCOMPARE(texte.count(u'X'), 7 * 13);
    // Once sent, the player is told where.
    QCOMPARE(Dialogues::journal().size(), 1);
    QCOMPARE(derniereTrace().genre, u"information"_s);
    QCOMPARE(derniereTrace().texte, u"2 bulletins envoyés à bulletins.pdf"_s);
    const QByteArray ini = e.terminer();
    QVERIFY(ini.contains("Imprimer_Noms=1"));
    QVERIFY(ini.contains("Imprimer_Numeros=1"));
}

void TestFrmPrint::impressionAnnulee()
{
    Essai e;
    TfrmMain& m = e.main();
    m.BulletinsJeu() = liste(3);
    const QString pdf = e.chemin(u"bulletins.pdf"_s);
    imprimerVersPdf(pdf);
    QTimer::singleShot(0, &m, [] {
        if (TfrmPrint* d = dialogueOuvert()) {
            cocher(caseACocher(d, 2));
            QTest::keyClick(d, Qt::Key_Escape);
        }
    });
    m.findChild<PageReduire*>()->pgReduireBtnImprimerButtonClick();
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(!e.terminer().contains("Imprimer_Numeros"));
}

// Tickets 3 to 4 of 10, numbers without names, offsets read back from the
// settings the dialog has just written.
void TestFrmPrint::impressionDUnePlage()
{
    if (outil("pdfinfo").isEmpty() || outil("pdftotext").isEmpty())
        QSKIP("poppler-utils is needed to read the document back");
    Essai e("[Reglages]\r\nImprimer_Noms=1\r\n");
    TfrmMain& m = e.main();
    m.BulletinsJeu() = liste(10);
    m.changerEquipe(0, u"Lens"_s);
    const QString pdf = e.chemin(u"plage.pdf"_s);
    imprimerVersPdf(pdf);
    QTimer::singleShot(0, &m, [] {
        if (TfrmPrint* d = dialogueOuvert()) {
            cocher(radio(d, 2));
            spin(d, 1)->setValue(3);
            spin(d, 2)->setValue(4);
            cocher(caseACocher(d, 1));
            cocher(caseACocher(d, 2));
            spin(d, 3)->setValue(10);
            cliquer(boutonCadre(d, "ImprimerBtnOK"));
        }
    });
    m.findChild<PageReduire*>()->pgReduireBtnImprimerButtonClick();
    QCOMPARE(pagesPdf(pdf), 1);
    const QString texte = textePdf(pdf);
    QVERIFY(texte.contains(u"3-4"_s));
    QVERIFY(!texte.contains(u"Lens"_s));
    QCOMPARE(texte.count(u'X'), 2 * 13);
    QVERIFY(e.terminer().contains("Printer_XDecal=10"));
}

void TestFrmPrint::erreurDImpression()
{
    Essai e;
    TfrmMain& m = e.main();
    m.BulletinsJeu() = liste(2);
    imprimerVersPdf(e.chemin(u"absent/bulletins.pdf"_s));
    QTimer::singleShot(0, &m, [] {
        if (TfrmPrint* d = dialogueOuvert())
            cliquer(boutonCadre(d, "ImprimerBtnOK"));
    });
    m.findChild<PageReduire*>()->pgReduireBtnImprimerButtonClick();
    QCOMPARE(derniereTrace().genre, u"erreur"_s);
    QVERIFY(derniereTrace().texte.contains(u"bulletins.pdf"_s));
}

void TestFrmPrint::total_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("de"); // 0: all tickets
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("une grille") << 1 << 0 << 0 << u"À imprimer : 1 grille, 1 bulletin, 1 page"_s;
    QTest::addRow("13 grilles") << 13 << 0 << 0 << u"À imprimer : 13 grilles, 3 bulletins, 3 pages"_s;
    QTest::addRow("grilles 3 a 4") << 13 << 3 << 4 << u"À imprimer : 2 grilles, 1 bulletin, 1 page"_s;
    QTest::addRow("grilles 2 a 13") << 13 << 2 << 13 << u"À imprimer : 12 grilles, 2 bulletins, 2 pages"_s;
}

// What the choice prints, kept up to date as the range changes.
void TestFrmPrint::total()
{
    QFETCH(int, n);
    QFETCH(int, de);
    QFETCH(int, a);
    QFETCH(QString, attendu);
    TzuIniFiles ini;
    TfrmPrint f(nullptr, ini, n);
    if (de > 0) {
        cocher(radio(&f, 2));
        spin(&f, 2)->setValue(a);
        spin(&f, 1)->setValue(de);
    }
    QCOMPARE(f.findChild<QLabel*>(u"lblTotal"_s)->text(), attendu);
}

void TestFrmPrint::questionAuDelaDe50Pages_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("question");
    QTest::addColumn<bool>("reponse");
    QTest::addColumn<int>("resultat");
    QTest::addRow("50 pages") << 300 << false << false << 1;
    QTest::addRow("51 pages, refuse") << 301 << true << false << 2;
    QTest::addRow("51 pages, accepte") << 301 << true << true << 1;
}

// Above 50 pages OK asks first; a refusal leaves the dialog open and the
// settings untouched.
void TestFrmPrint::questionAuDelaDe50Pages()
{
    QFETCH(int, n);
    QFETCH(bool, question);
    QFETCH(bool, reponse);
    QFETCH(int, resultat);
    Dialogues::viderJournal();
    if (question)
        Dialogues::repondre(reponse);
    TzuIniFiles ini;
    TfrmPrint f(nullptr, ini, n);
    bool resteOuvert = false;
    const int fin = executer(f, [&](QDialog& d) {
        cocher(caseACocher(&d, 2));
        cliquer(boutonCadre(&d, "ImprimerBtnOK"));
        resteOuvert = d.isVisible();
        if (resteOuvert)
            cliquer(boutonCadre(&d, "ImprimerBtnAnnuler"));
    });
    QCOMPARE(fin, resultat);
    QCOMPARE(resteOuvert, resultat == 2);
    QCOMPARE(Dialogues::journal().size(), question ? 1 : 0);
    if (question) {
        QCOMPARE(Dialogues::journal().first().genre, u"question"_s);
        QCOMPARE(Dialogues::journal().first().texte,
                 u"L'impression compte 51 pages (301 grilles). Voulez-vous vraiment les imprimer ?"_s);
    }
    QCOMPARE(cle(ini, "Imprimer_Numeros"), resultat == 1 ? u"1"_s : u"<absent>"_s);
}

// The preview shows the chosen range page by page.
void TestFrmPrint::apercu()
{
    TzuIniFiles ini;
    const TIntegerList l = liste(13);
    TfrmPrint f(nullptr, ini, 13);
    QVERIFY(!f.findChild<QPushButton*>(u"btnApercu"_s)->isEnabled());
    for (const auto* b : {f.findChild<QPushButton*>(u"btnApercu"_s), f.findChild<QPushButton*>(u"btnPdf"_s)})
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->text())); // the whole text shows
    f.setApercu(&l, {});
    cocher(radio(&f, 2));
    spin(&f, 1)->setValue(2);
    QStringList pages;
    QTimer::singleShot(0, &f, [&] {
        auto* a = qobject_cast<ApercuImpression*>(QApplication::activeModalWidget());
        if (!a)
            return;
        pages << a->findChild<QLabel*>(u"lblPage"_s)->text();
        cliquer(a->findChild<QPushButton*>(u"btnSuivante"_s));
        pages << a->findChild<QLabel*>(u"lblPage"_s)->text();
        QVERIFY(!a->findChild<QPushButton*>(u"btnSuivante"_s)->isEnabled());
        cliquer(a->findChild<QPushButton*>(u"btnFermer"_s));
    });
    cliquer(f.findChild<QPushButton*>(u"btnApercu"_s));
    QCOMPARE(pages, (QStringList{u"Page 1 / 2"_s, u"Page 2 / 2"_s}));
}

// A preview page holds the crosses of its own tickets only, where the
// printer puts them, moved by the offsets.
void TestFrmPrint::apercuDecale()
{
    const TIntegerList l = liste(7);
    ChoixImpression c;
    c.premier = 0;
    c.dernier = 6;
    constexpr int r = ApercuImpression::resolution;
    // Ink per grid and its centre, on a page.
    struct Encre {
        std::array<int, 6> grilles{};
        double x = 0, y = 0, total = 0;
    };
    auto mesurer = [&](const QImage& image) {
        Encre e;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int v = 255 - qGray(image.pixel(x, y));
                if (v == 0)
                    continue;
                const double mm = x * 25.4 / r;
                const int g = int((mm - 65.1 + 2) / 15.2);
                if (g >= 0 && g < 6)
                    e.grilles[std::size_t(g)] += v;
                e.x += v * x;
                e.y += v * y;
                e.total += v;
            }
        e.x /= e.total;
        e.y /= e.total;
        return e;
    };
    // The print alone, without the bulletin under it.
    const Encre page1 = mesurer(apercuPage(l, c, 0, r, false));
    const Encre page2 = mesurer(apercuPage(l, c, 1, r, false));
    QVERIFY(std::all_of(page1.grilles.begin(), page1.grilles.end(), [](int v) { return v > 0; }));
    QVERIFY(page2.grilles[0] > 0);
    QVERIFY(std::all_of(page2.grilles.begin() + 1, page2.grilles.end(), [](int v) { return v == 0; }));
    QCOMPARE(apercuPage(l, c, 2, r).size(), QSize(620, 877));

    c.decalX = 30;
    c.decalY = -20;
    const Encre decale = mesurer(apercuPage(l, c, 0, r, false));
    QVERIFY(std::abs(decale.x - page1.x - 3.0 * r / 25.4) < 0.6);
    QVERIFY(std::abs(decale.y - page1.y + 2.0 * r / 25.4) < 0.6);
}

void TestFrmPrint::apercuSurLeBulletin_data()
{
    QTest::addColumn<int>("decalX");
    QTest::addColumn<int>("decalY");
    QTest::addColumn<int>("match");
    QTest::addColumn<int>("signe"); // the box the cross of "1", match 0, lands in; -1 none
    QTest::addRow("sans decalage") << 0 << 0 << 0 << 0;
    QTest::addRow("une case a droite") << 39 << 0 << 0 << 1;
    QTest::addRow("une ligne plus bas") << 0 << 50 << 1 << 0;
    QTest::addRow("une demi-case a droite") << 20 << 0 << 0 << -1;
}

// The preview draws the bulletin's boxes where the sheet has them and the
// crosses over them, offsets applied: a misaligned setting shows its crosses
// beside or in the wrong boxes.
void TestFrmPrint::apercuSurLeBulletin()
{
    QFETCH(int, decalX);
    QFETCH(int, decalY);
    QFETCH(int, match);
    QFETCH(int, signe);
    constexpr int r = 150;
    TIntegerList l;
    l.Add(0); // every match on "1"
    ChoixImpression c;
    c.dernier = 0;
    c.decalX = decalX;
    c.decalY = decalY;
    const QImage page = apercuPage(l, c, 0, r);
    // The paper stays: the boxes of the empty grids are drawn in place
    // whatever the offsets.
    for (int g = 1; g < 6; ++g)
        for (int o = 0; o < 3; ++o) {
            const QRect boite = caseBulletin(g, 12, o, r);
            QVERIFY(page.pixelColor(boite.topLeft()) != QColor(Qt::white));
            QVERIFY(page.pixelColor(boite.center()) != QColor(Qt::white));
            QVERIFY(page.pixelColor(boite.center()) != page.pixelColor(boite.topLeft()));
            QCOMPARE(page.pixelColor(boite.bottomRight() + QPoint(2, 2)), QColor(Qt::white));
        }
    // The black ink inside each box of the first two rows of grid 0; the
    // first box, row by row, that holds a whole cross is the one the cross of
    // match 1 landed in (no cross comes from above it).
    const auto encre = [&](const QImage& image, int i, int o) {
        const QRect boite = caseBulletin(0, i, o, r).adjusted(1, 1, -1, -1);
        int total = 0;
        for (int py = boite.top(); py <= boite.bottom(); ++py)
            for (int px = boite.left(); px <= boite.right(); ++px)
                if (const int v = 255 - qGray(image.pixel(px, py)); v >= 128)
                    total += v;
        return total;
    };
    ChoixImpression droit = c;
    droit.decalX = droit.decalY = 0;
    const int croix = encre(apercuPage(l, droit, 0, r), 0, 0);
    QVERIFY(croix > 0);
    int trouve = -1, trouveMatch = -1;
    for (int i = 0; i < 2; ++i)
        for (int o = 0; o < 3; ++o)
            if (trouve < 0 && encre(page, i, o) >= croix * 8 / 10) {
                trouve = o;
                trouveMatch = i;
            }
    QCOMPARE(trouve, signe);
    if (signe >= 0)
        QCOMPARE(trouveMatch, match);
}

// The PDF button saves the bulletins into the chosen file and stores the
// choices; nothing goes to the printer.
void TestFrmPrint::enregistrerEnPdf()
{
    if (outil("pdfinfo").isEmpty() || outil("pdftotext").isEmpty())
        QSKIP("poppler-utils is needed to read the document back");
    Essai e;
    TfrmMain& m = e.main();
    m.BulletinsJeu() = liste(8);
    const QString pdf = e.chemin(u"mes bulletins"_s);
    Dialogues::choisirFichier(pdf);
    QTimer::singleShot(0, &m, [] {
        if (TfrmPrint* d = dialogueOuvert()) {
            cocher(caseACocher(d, 2));
            cliquer(d->findChild<QPushButton*>(u"btnPdf"_s));
        }
    });
    m.findChild<PageReduire*>()->pgReduireBtnImprimerButtonClick();
    QCOMPARE(pagesPdf(pdf + u".pdf"_s), 2);
    QVERIFY(textePdf(pdf + u".pdf"_s).contains(u"7-8"_s));
    QCOMPARE(Dialogues::journal().size(), 2);
    QCOMPARE(Dialogues::journal().first().genre, u"enregistrer"_s);
    QCOMPARE(derniereTrace().genre, u"information"_s);
    QCOMPARE(derniereTrace().texte, u"PDF enregistré : "_s + QDir::toNativeSeparators(pdf + u".pdf"_s));
    QVERIFY(e.terminer().contains("Imprimer_Numeros=1"));
}

// A job of thousands of pages shows its progress and stops when asked:
// nothing is printed and no error is shown.
void TestFrmPrint::longueImpressionArretee()
{
    Essai e;
    TfrmMain& m = e.main();
    m.BulletinsJeu() = liste(6 * 2000);
    const QString pdf = e.chemin(u"long.pdf"_s);
    imprimerVersPdf(pdf);
    Dialogues::repondre(true); // 2000 pages: yes
    QTimer::singleShot(0, &m, [] {
        if (TfrmPrint* d = dialogueOuvert())
            cliquer(boutonCadre(d, "ImprimerBtnOK"));
    });
    int vue = -1;
    QTimer guet;
    QObject::connect(&guet, &QTimer::timeout, &m, [&] {
        auto* p = m.findChild<QProgressDialog*>(u"frmProgressionImpression"_s);
        if (p && p->isVisible() && vue < 0) {
            vue = p->value();
            QCOMPARE(p->maximum(), 2000);
            p->cancel();
        }
    });
    guet.start(20);
    m.findChild<PageReduire*>()->pgReduireBtnImprimerButtonClick();
    guet.stop();
    QVERIFY(vue >= 0);
    QVERIFY(vue < 2000);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(derniereTrace().genre, u"question"_s);
}

QTEST_MAIN(TestFrmPrint)
#include "test_ui_frmprint.moc"

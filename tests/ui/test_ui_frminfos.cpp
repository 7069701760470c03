// The two info windows: their start texts, their positions kept in the
// settings, the reminder grid, and dragging them by their background.

#include <QPainter>

#include <QGuiApplication>
#include <QScreen>

#include "OutilsUi.h"
#include "PlacementFenetres.h"
#include "TImage.h"

using namespace zintara;
using namespace zintara::test;

class TestFrmInfos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fenetres();
    void textesDeDepart();
    void positionsLuesEtEcrites();
    void anciennePlaceParDefaut();
    void placementACote_data();
    void placementACote();
    void horsEcran_data();
    void horsEcran();
    void labelsDuRappel();
    void grilleDuRappel();
    void deplacementParLeFond();
};

void TestFrmInfos::fenetres()
{
    Essai e;
    const QList<QPair<QWidget*, QString>> fenetres{{&e.infos(), QStringLiteral("Informations")},
                                                   {&e.infos2(), QStringLiteral("Rappel des pronostics")}};
    for (const auto& [w, titre] : fenetres) {
        QCOMPARE(w->windowTitle(), titre);
        QCOMPARE(w->size(), QSize(320, 256));
        for (Qt::WindowType drapeau : {Qt::WindowStaysOnTopHint, Qt::FramelessWindowHint, Qt::Tool})
            QVERIFY(w->windowFlags().testFlag(drapeau));
        QVERIFY(!w->isVisible());
    }
}

void TestFrmInfos::textesDeDepart()
{
    Essai e;
    for (const char* nom : {"lblNbSimples", "lblNbDoubles", "lblNbTriples", "lblNbBulletins", "lblNb1",
                            "lblNbN", "lblNb2", "lblNbL", "lblNbP", "lblNbS"})
        QCOMPARE(texte(&e.infos(), nom), QStringLiteral("0"));
    for (const char* nom : {"lblNbG12", "lblNbG11", "lblNbG10"})
        QCOMPARE(texte(&e.infos(), nom), QStringLiteral("0 g."));
    // The reminder grid is empty until the first change of the forecast.
    const QImage grille = controle<TImage>(&e.infos2(), "LaGrille")->pixmap().toImage();
    QCOMPARE(grille.size(), QSize(36, 208));
    for (int y = 0; y < grille.height(); ++y)
        for (int x = 0; x < grille.width(); ++x)
            QCOMPARE(qAlpha(grille.pixel(x, y)), 0);
}

void TestFrmInfos::positionsLuesEtEcrites()
{
    // A place on the screen is kept; one off every screen comes back beside
    // the main window.
    Essai e("[Reglages]\r\nfrmInfos_XPos=-500\r\nfrmInfos_YPos=4000\r\n"
            "frmInfos2_XPos=$20\r\nfrmInfos2_YPos=7\r\n");
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(ecran.contains(QRect(e.infos().pos(), e.infos().size())));
    QCOMPARE(e.infos2().pos(), QPoint(32, 7));
    const QPoint revenue = e.infos().pos();
    e.infos2().move(123, 45);
    const QByteArray fin = e.terminer();
    QCOMPARE(fin, QByteArray("[Reglages]\r\nfrmInfos_XPos=" + QByteArray::number(revenue.x())
                             + "\r\nfrmInfos_YPos=" + QByteArray::number(revenue.y()) + "\r\n"
                             "frmInfos2_XPos=123\r\nfrmInfos2_YPos=45\r\n"
                             "frmMain_XPos=10\r\nfrmMain_YPos=10\r\n"));
}

// Earlier versions put both windows over the page buttons and wrote that
// place at the end of every run: it is not a place the player chose.
void TestFrmInfos::anciennePlaceParDefaut()
{
    Essai e("[Reglages]\r\nfrmInfos_XPos=10\r\nfrmInfos_YPos=10\r\nfrmInfos2_XPos=50\r\nfrmInfos2_YPos=50\r\n"
            "frmMain_XPos=10\r\nfrmMain_YPos=10\r\n");
    const QRect principale(e.main().pos(), e.main().size());
    QVERIFY(!QRect(e.infos().pos(), e.infos().size()).intersects(principale));
    QVERIFY(!QRect(e.infos2().pos(), e.infos2().size()).intersects(principale));
}

void TestFrmInfos::placementACote_data()
{
    QTest::addColumn<QRect>("principale");
    QTest::addColumn<QList<QRect>>("ecrans");
    QTest::addColumn<QPoint>("infos");
    QTest::addColumn<QPoint>("infos2");
    const QList<QRect> large{QRect(0, 0, 1280, 800)};
    QTest::addRow("à droite, l'une sous l'autre") << QRect(10, 10, 640, 480) << large << QPoint(658, 10)
                                                   << QPoint(658, 274);
    QTest::addRow("à gauche quand la droite manque") << QRect(630, 10, 640, 480) << large << QPoint(302, 10)
                                                      << QPoint(302, 274);
    QTest::addRow("écran étroit : dessous") << QRect(10, 10, 640, 480) << QList<QRect>{QRect(0, 0, 800, 1024)}
                                            << QPoint(10, 498) << QPoint(338, 498);
    QTest::addRow("second écran") << QRect(1300, 40, 640, 480)
                                  << QList<QRect>{QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 800)}
                                  << QPoint(1948, 40) << QPoint(1948, 304);
    // Nothing fits: over the page area at the right, never over the page buttons.
    QTest::addRow("écran trop petit") << QRect(0, 0, 640, 480) << QList<QRect>{QRect(0, 0, 800, 600)}
                                      << QPoint(480, 0) << QPoint(480, 264);
}

void TestFrmInfos::placementACote()
{
    QFETCH(QRect, principale);
    QFETCH(QList<QRect>, ecrans);
    QFETCH(QPoint, infos);
    QFETCH(QPoint, infos2);
    QRect ecran;
    for (const QRect& e : ecrans)
        if (e.intersects(principale))
            ecran = e;
    const QSize taille(320, 256);
    const QPoint p1 = placerACote(principale, taille, ecran, {});
    const QPoint p2 = placerACote(principale, taille, ecran, {QRect(p1, taille)});
    QCOMPARE(p1, infos);
    QCOMPARE(p2, infos2);
    for (const QPoint& p : {p1, p2}) {
        QVERIFY(ecran.contains(QRect(p, taille)));
        QVERIFY(surUnEcran(QRect(p, taille), ecrans));
        // The page buttons (x 33 to 127 of the main window) stay in sight.
        QVERIFY(!QRect(p, taille).intersects(QRect(principale.topLeft() + QPoint(33, 74), QSize(94, 373))));
    }
}

void TestFrmInfos::horsEcran_data()
{
    QTest::addColumn<QRect>("fenetre");
    QTest::addColumn<bool>("visible");
    QTest::addRow("dedans") << QRect(100, 100, 320, 256) << true;
    QTest::addRow("loin à gauche") << QRect(-500, 4000, 320, 256) << false;
    QTest::addRow("bord gauche, 40 pixels dedans") << QRect(-280, 10, 320, 256) << true;
    QTest::addRow("bord gauche, 20 pixels dedans") << QRect(-300, 10, 320, 256) << false;
    QTest::addRow("haut hors de l'écran, bas dedans") << QRect(100, -200, 320, 256) << false;
    QTest::addRow("sur le second écran") << QRect(1500, 300, 320, 256) << true;
}

// A window counts as on a screen when the player can grab it to drag it.
void TestFrmInfos::horsEcran()
{
    QFETCH(QRect, fenetre);
    QFETCH(bool, visible);
    QCOMPARE(surUnEcran(fenetre, {QRect(0, 0, 1280, 800), QRect(1280, 0, 1280, 1024)}), visible);
}

void TestFrmInfos::labelsDuRappel()
{
    Essai e;
    for (int k = 0; k < 26; ++k) {
        QLabel* l = e.infos2().LabelsRappel()[k];
        QCOMPARE(l->objectName(), QStringLiteral("lblEquipe%1").arg(k + 1));
        const int m = k / 2;
        QCOMPARE(l->geometry(), QRect(k % 2 ? 190 : 66, 25 + 16 * m, 106, 13));
        QCOMPARE(bool(l->alignment() & Qt::AlignRight), k % 2 == 0);
    }
    // A name given to the forecast page is mirrored here.
    e.main().changerEquipe(5, QStringLiteral("Saint-Étienne"));
    QCOMPARE(e.infos2().LabelsRappel()[5]->text(), QStringLiteral("Saint-Étienne"));
}

void TestFrmInfos::grilleDuRappel()
{
    Essai e;
    TPronostics p{};
    p[0] = csLogique;          // match 0: "1" Logique
    p[3 * 5 + 1] = csPossible; // match 5: "N" Possible
    p[3 * 12 + 2] = csSurprise;
    e.infos2().dessinerRappel(p);
    const QImage grille = controle<TImage>(&e.infos2(), "LaGrille")->pixmap().toImage();
    for (int m = 0; m < 13; ++m)
        for (int o = 0; o < 3; ++o) {
            const int image = p[3 * m + o] ? p[3 * m + o] + 2 : o;
            const QImage attendu = imageSigne(image).toImage().copy(1, 0, 12, 16);
            const QImage cellule = grille.copy(12 * o, 16 * m, 12, 16);
            QCOMPARE(cellule.convertToFormat(QImage::Format_RGB32),
                     attendu.convertToFormat(QImage::Format_RGB32));
        }
}

void TestFrmInfos::deplacementParLeFond()
{
    Essai e;
    TfrmInfos& w = e.infos();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QPoint depart = w.pos();
    auto* fond = controle<TImage>(&w, "imgBgndInfos");
    QTest::mouseMove(fond, QPoint(5, 5));
    QTest::mousePress(fond, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(fond, QPoint(45, 25));
    QTest::mouseRelease(fond, Qt::LeftButton, {}, QPoint(45, 25));
    QTRY_COMPARE(w.pos(), depart + QPoint(40, 20));
}

QTEST_MAIN(TestFrmInfos)
#include "test_ui_frminfos.moc"

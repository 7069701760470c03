// The two info windows: their start texts, their positions kept in the
// settings, the reminder grid, and dragging them by their background.

#include <QPainter>

#include "OutilsUi.h"
#include "TImage.h"

using namespace zintara;
using namespace zintara::test;

class TestFrmInfos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fenetres();
    void textesDeDepart();
    void positionsLuesEtEcrites();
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
    Essai e("[Reglages]\r\nfrmInfos_XPos=-500\r\nfrmInfos_YPos=4000\r\n"
            "frmInfos2_XPos=$20\r\nfrmInfos2_YPos=7\r\n");
    QCOMPARE(e.infos().pos(), QPoint(-500, 4000));
    QCOMPARE(e.infos2().pos(), QPoint(32, 7));
    e.infos2().move(123, 45);
    const QByteArray fin = e.terminer();
    QCOMPARE(fin, QByteArray("[Reglages]\r\nfrmInfos_XPos=-500\r\nfrmInfos_YPos=4000\r\n"
                             "frmInfos2_XPos=123\r\nfrmInfos2_YPos=45\r\n"
                             "frmMain_XPos=10\r\nfrmMain_YPos=10\r\n"));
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

// The Windows icon file, read back by Qt's own icon reader: every size at its
// place, pixels upright and in their colours, transparency kept.

#include "Ico.h"

#include <QBuffer>
#include <QImageReader>
#include <QtTest>

#include <stdexcept>

namespace {

// Four coloured quarters, the top left one half transparent: a picture read
// upside down, mirrored or with red and blue swapped cannot match it.
QImage quartiers(int n)
{
    QImage image(n, n, QImage::Format_ARGB32);
    const int m = n / 2;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            QRgb c;
            if (y < m)
                c = x < m ? qRgba(255, 0, 0, 128) : qRgba(0, 255, 0, 255);
            else
                c = x < m ? qRgba(0, 0, 255, 255) : qRgba(255, 255, 0, 0);
            image.setPixel(x, y, c);
        }
    return image;
}

QImage relue(QImageReader &lecteur)
{
    return lecteur.read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestIco : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tailles_data()
    {
        QTest::addColumn<QList<int>>("tailles");
        QTest::newRow("une bitmap") << QList<int>{32};
        QTest::newRow("seulement 256 (PNG)") << QList<int>{256};
        QTest::newRow("bitmaps et PNG") << QList<int>{16, 24, 48, 256};
        QTest::newRow("largeur non multiple de 32") << QList<int>{20, 40};
    }

    void tailles()
    {
        QFETCH(QList<int>, tailles);
        QList<QImage> images;
        for (int n : tailles)
            images.append(quartiers(n));
        QByteArray octets = artwork::fichierIco(images);
        QBuffer tampon(&octets);
        tampon.open(QIODevice::ReadOnly);
        QImageReader lecteur(&tampon, "ico");
        QCOMPARE(lecteur.imageCount(), tailles.size());
        for (qsizetype i = 0; i < tailles.size(); ++i) {
            QVERIFY(lecteur.jumpToImage(int(i)));
            const QImage image = relue(lecteur);
            QCOMPARE(image.size(), QSize(tailles.at(i), tailles.at(i)));
            const int n = tailles.at(i);
            for (const QPoint p : {QPoint(0, 0), QPoint(n - 1, 0), QPoint(0, n - 1), QPoint(n - 1, n - 1)}) {
                const QRgb attendu = images.at(i).pixel(p);
                const QRgb lu = image.pixel(p);
                QCOMPARE(qAlpha(lu), qAlpha(attendu));
                if (qAlpha(attendu) != 0)
                    QCOMPARE(QColor(lu).rgb(), QColor(attendu).rgb());
            }
        }
    }

    void refusees_data()
    {
        QTest::addColumn<QList<QImage>>("images");
        QTest::newRow("aucune") << QList<QImage>{};
        QTest::newRow("pas carrée") << QList<QImage>{QImage(32, 16, QImage::Format_ARGB32)};
        QTest::newRow("trop grande") << QList<QImage>{QImage(512, 512, QImage::Format_ARGB32)};
        QTest::newRow("vide") << QList<QImage>{QImage()};
    }

    void refusees()
    {
        QFETCH(QList<QImage>, images);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, artwork::fichierIco(images));
    }
};

QTEST_MAIN(TestIco)
#include "test_ico.moc"

// The artwork built into the program: every picture the windows load exists
// under ":/images/" with the size its control needs, and the small bitmaps
// whose pixels the program relies on have them.

#include <QImage>
#include <QTest>

class TestImages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void present_data();
    void present();
    void outcomeGlyphs_data();
    void outcomeGlyphs();
    void ticketCells_data();
    void ticketCells();
};

namespace {
QImage image(const QString &nom)
{
    return QImage(QStringLiteral(":/images/%1.png").arg(nom));
}
} // namespace

void TestImages::present_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QSize>("taille");

    auto ligne = [](const QString &nom, QSize taille) { QTest::addRow("%s", qPrintable(nom)) << nom << taille; };
    ligne(QStringLiteral("fond_principal"), {640, 480});
    for (const char *page : {"pronostics", "conditions", "reduire", "gains", "apropos"})
        ligne(QStringLiteral("fond_") + QLatin1String(page), {460, 389});
    ligne(QStringLiteral("fond_infos"), {320, 256});
    ligne(QStringLiteral("fond_infos2"), {320, 256});
    ligne(QStringLiteral("fond_progression"), {360, 240});
    ligne(QStringLiteral("fond_impression"), {360, 330});
    ligne(QStringLiteral("fond_equipes"), {350, 480});

    auto etats = [&](const QString &nom, QSize taille, bool inactif) {
        for (const char *etat : {"_up", "_down", "_over"})
            ligne(nom + QLatin1String(etat), taille);
        if (inactif)
            ligne(nom + QStringLiteral("_disabled"), taille);
    };
    for (const char *page : {"pronostics", "conditions", "reduire", "gains", "apropos"})
        etats(QStringLiteral("bouton_") + QLatin1String(page), {94, 66}, false);
    etats(QStringLiteral("bouton_minimiser"), {36, 36}, false);
    etats(QStringLiteral("bouton_fermer"), {36, 36}, false);
    etats(QStringLiteral("bouton_aide"), {68, 58}, false);
    etats(QStringLiteral("bouton_telecharger"), {68, 58}, true);
    for (const char *signe : {"1", "N", "2", "G"})
        etats(QStringLiteral("cadre_") + QLatin1String(signe), {36, 36}, false);
    etats(QStringLiteral("cadre_go"), {36, 36}, true);
    etats(QStringLiteral("cadre_ok"), {68, 36}, true);
    etats(QStringLiteral("cadre_annuler"), {68, 36}, true);
    for (const char *cadre : {"nouveau", "ouvrir", "enregistrer", "imprimer"})
        etats(QStringLiteral("cadre_") + QLatin1String(cadre), {68, 58}, true);
    etats(QStringLiteral("cadre_editer"), {68, 58}, false);

    for (int n = 0; n < 6; ++n)
        ligne(QStringLiteral("signe_%1").arg(n), {13, 16});
    for (int n = 0; n < 4; ++n)
        ligne(QStringLiteral("CASE%1").arg(n), {46, 16});
    ligne(QStringLiteral("ICN_0"), {20, 20});
    ligne(QStringLiteral("ICN_1"), {20, 20});
}

void TestImages::present()
{
    QFETCH(QString, nom);
    QFETCH(QSize, taille);
    QCOMPARE(image(nom).size(), taille);
}

void TestImages::outcomeGlyphs_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QColor>("fond");  // inside the box, away from the character
    QTest::addColumn<QColor>("bord");  // top-left corner of the visible box
    QTest::addRow("1") << 0 << QColor(255, 255, 255) << QColor(235, 0, 0);
    QTest::addRow("N") << 1 << QColor(255, 255, 255) << QColor(235, 0, 0);
    QTest::addRow("2") << 2 << QColor(255, 255, 255) << QColor(235, 0, 0);
    QTest::addRow("Logique") << 3 << QColor(0, 255, 0) << QColor(0, 255, 0);
    QTest::addRow("Possible") << 4 << QColor(255, 204, 0) << QColor(255, 204, 0);
    QTest::addRow("Surprise") << 5 << QColor(255, 0, 0) << QColor(255, 0, 0);
}

void TestImages::outcomeGlyphs()
{
    QFETCH(int, n);
    const QImage g = image(QStringLiteral("signe_%1").arg(n));
    // The left column is the toggles' transparency key: black all the way
    // down, and that colour appears nowhere else, or the toggle would show
    // its face through the character.
    for (int y = 0; y < 16; ++y)
        QCOMPARE(g.pixelColor(0, y), QColor(0, 0, 0));
    QTEST(g.pixelColor(1, 0), "bord");
    QTEST(g.pixelColor(2, 1), "fond");
    int encre = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 1; x < 13; ++x) {
            const QColor c = g.pixelColor(x, y);
            QVERIFY2(c != QColor(0, 0, 0), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            if (c.red() < 40 && c.green() < 40 && c.blue() < 40)
                ++encre;
        }
    // The class letters L, P and S are black to the eye.
    QCOMPARE(encre > 0, n >= 3);
}

void TestImages::ticketCells_data()
{
    QTest::addColumn<int>("n");
    for (int n = 0; n < 4; ++n)
        QTest::addRow("CASE%d", n) << n;
}

void TestImages::ticketCells()
{
    QFETCH(int, n);
    const QImage c = image(QStringLiteral("CASE%1").arg(n));
    const QColor rouge(235, 0, 0);
    const QColor noir(0, 0, 0);
    for (int s = 0; s < 3; ++s) {
        const int x0 = 17 * s;
        // Red frame around each 12 x 16 box.
        QCOMPARE(c.pixelColor(x0, 0), rouge);
        QCOMPARE(c.pixelColor(x0 + 11, 15), rouge);
        // The crossed box has black on both diagonals, the others none at all.
        const bool croisee = n == s + 1;
        QCOMPARE(c.pixelColor(x0 + 1, 1) == noir, croisee);
        QCOMPARE(c.pixelColor(x0 + 10, 1) == noir, croisee);
        QCOMPARE(c.pixelColor(x0 + 1, 14) == noir, croisee);
        QCOMPARE(c.pixelColor(x0 + 10, 14) == noir, croisee);
        if (!croisee)
            QCOMPARE(c.pixelColor(x0 + 1, 1), QColor(254, 254, 254));
    }
    // White between the boxes.
    QCOMPARE(c.pixelColor(14, 8), QColor(255, 255, 255));
    QCOMPARE(c.pixelColor(31, 8), QColor(255, 255, 255));
}

QTEST_MAIN(TestImages)
#include "test_images.moc"

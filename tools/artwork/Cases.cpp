// Small bitmaps: the outcome glyphs, the ticket cells and the step pictures.
// The glyphs and cells are drawn pixel by pixel from a tiny font so that their
// colours stay exact (no smoothing): the toggles key out the black left
// column, and the ticket columns show the cells at their own size.

#include "Dessin.h"

#include <QPainterPath>

namespace artwork {

namespace {

// 7 x 10 characters, '#' = ink.
const char *const kGlyphes[][10] = {
    {"...##..", "..###..", ".####..", "...##..", "...##..", "...##..", "...##..", "...##..", "...##..", ".######"}, // 1
    {"##...##", "###..##", "###..##", "####.##", "##.####", "##.####", "##..###", "##..###", "##...##", "##...##"}, // N
    {".#####.", "##...##", ".....##", ".....##", "....##.", "...##..", "..##...", ".##....", "##.....", "#######"}, // 2
    {"##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "##.....", "#######", "#######"}, // L
    {"######.", "##...##", "##...##", "##...##", "######.", "##.....", "##.....", "##.....", "##.....", "##....."}, // P
    {".#####.", "##...##", "##.....", "##.....", ".#####.", ".....##", ".....##", ".....##", "##...##", ".#####."}, // S
};

void caractere(QImage &image, int indice, int x0, int y0, QRgb encre)
{
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 7; ++x)
            if (kGlyphes[indice][y][x] == '#')
                image.setPixel(x0 + x, y0 + y, encre);
}

// A 12 x 16 box at x0: one-pixel red frame, white inside, red character.
void caseSigne(QImage &image, int x0, int signe, QRgb blanc)
{
    const QRgb rouge = kRed.rgb();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool bord = x == 0 || x == 11 || y == 0 || y == 15;
            image.setPixel(x0 + x, y, bord ? rouge : blanc);
        }
    caractere(image, signe, x0 + 3, 3, rouge);
}

// A black X from corner to corner inside the frame of the box at x0,
// three pixels wide along each row, about two and a half across the stroke.
void croix(QImage &image, int x0)
{
    const QRgb noir = qRgb(0, 0, 0);
    for (int y = 1; y <= 14; ++y) {
        // Inside 10 x 14: x runs 1..10 while y runs 1..14.
        const int x = 1 + ((y - 1) * 9 + 6) / 13;
        for (int dx = -1; dx <= 1; ++dx) {
            const int a = qBound(1, x + dx, 10);
            image.setPixel(x0 + a, y, noir);
            image.setPixel(x0 + 11 - a, y, noir);
        }
    }
}

void signes()
{
    const QRgb blanc = qRgb(255, 255, 255);
    for (int n = 0; n < 6; ++n) {
        QImage image(13, 16, QImage::Format_RGB32);
        image.fill(blanc);
        for (int y = 0; y < 16; ++y)
            image.setPixel(0, y, qRgb(0, 0, 0)); // the toggles' transparency key
        if (n < 3) {
            caseSigne(image, 1, n, blanc);
        } else {
            static const QColor fonds[] = {QColor(0, 255, 0), QColor(255, 204, 0), QColor(255, 0, 0)};
            for (int y = 0; y < 16; ++y)
                for (int x = 1; x < 13; ++x)
                    image.setPixel(x, y, fonds[n - 3].rgb());
            // Black to the eye, yet not the key colour: the toggles would
            // otherwise show their face through the letter.
            caractere(image, n, 4, 3, qRgb(8, 8, 8));
        }
        sauver(image, QStringLiteral("signe_%1").arg(n));
    }
}

void casesGrille()
{
    const QRgb blanc = qRgb(255, 255, 255);
    const QRgb blancCase = qRgb(254, 254, 254);
    for (int n = 0; n < 4; ++n) {
        QImage image(46, 16, QImage::Format_RGB32);
        image.fill(blanc);
        for (int s = 0; s < 3; ++s) {
            caseSigne(image, 17 * s, s, blancCase);
            if (n == s + 1)
                croix(image, 17 * s);
        }
        sauver(image, QStringLiteral("CASE%1").arg(n));
    }
}

void fondIcone(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 110, 180), 1));
    QLinearGradient g(0, 0, 0, 20);
    g.setColorAt(0, QColor(10, 36, 84));
    g.setColorAt(1, QColor(2, 18, 48));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
}

void icones()
{
    {
        QImage image = toile(20, 20);
        QPainter p(&image);
        fondIcone(p);
        QPainterPath fleche = polygone({{4, 7.5}, {10, 7.5}, {10, 3.5}, {16.5, 10}, {10, 16.5},
            {10, 12.5}, {4, 12.5}});
        p.setPen(QPen(QColor(200, 140, 0), 0.8));
        p.setBrush(QColor(255, 214, 0));
        p.drawPath(fleche);
        p.end();
        sauver(image, QStringLiteral("ICN_0"));
    }
    {
        QImage image = toile(20, 20);
        QPainter p(&image);
        fondIcone(p);
        QPainterPath coche;
        coche.moveTo(4.5, 10.5);
        coche.lineTo(8.5, 14.5);
        coche.lineTo(15.5, 5.5);
        p.setPen(QPen(QColor(120, 200, 255), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(coche);
        p.end();
        sauver(image, QStringLiteral("ICN_1"));
    }
}

} // namespace

void dessinerCases()
{
    signes();
    casesGrille();
    icones();
}

} // namespace artwork

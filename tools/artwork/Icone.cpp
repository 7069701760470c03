// The program's icon, for the desktop's menus and file manager: a ticket
// with crossed boxes on the page colour, and the gold "Z" badge. Drawn from
// paths only (no text), so that the PNG sizes and the SVG look the same
// whatever fonts the desktop has.

#include "Dessin.h"
#include "Ico.h"

#include <QDir>
#include <QFile>
#include <QLinearGradient>
#include <QRadialGradient>

#ifdef ZINTARA_AVEC_SVG
#include <QSvgGenerator>
#endif

#include <cstdio>
#include <cstdlib>

namespace artwork {

namespace {

// Paints the icon in a 256 x 256 space.
void peindreIcone(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);

    // The tile: page colour, darker at the foot, with a gold rim.
    const QRectF tuile(12, 12, 232, 232);
    QLinearGradient fond(tuile.topLeft(), tuile.bottomLeft());
    fond.setColorAt(0, kPage.lighter(150));
    fond.setColorAt(1, kDeep);
    p.setPen(QPen(kAccent, 8));
    p.setBrush(fond);
    p.drawRoundedRect(tuile.adjusted(4, 4, -4, -4), 44, 44);

    // The ticket, slightly turned: three columns of boxes, some crossed.
    p.save();
    p.translate(118, 124);
    p.rotate(-8);
    const QRectF bulletin(-62, -88, 124, 176);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(bulletin.translated(5, 6), 10, 10);
    p.setBrush(Qt::white);
    p.drawRoundedRect(bulletin, 10, 10);
    p.setBrush(kRed);
    p.drawRect(QRectF(bulletin.left(), bulletin.top() + 14, bulletin.width(), 12));
    const bool coches[4][3] = {{true, false, false}, {false, true, true}, {false, false, true}, {true, true, false}};
    for (int ligne = 0; ligne < 4; ++ligne)
        for (int col = 0; col < 3; ++col) {
            const QRectF c(-48 + 36 * col, -52 + 34 * ligne, 24, 24);
            p.setPen(QPen(kRed, 4));
            p.setBrush(Qt::NoBrush);
            p.drawRect(c);
            if (coches[ligne][col]) {
                p.setPen(QPen(QColor(20, 20, 20), 6, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(c.topLeft() + QPointF(4, 4), c.bottomRight() - QPointF(4, 4));
                p.drawLine(c.topRight() + QPointF(-4, 4), c.bottomLeft() + QPointF(4, -4));
            }
        }
    p.restore();

    // The badge: a gold disc with a dark "Z".
    const QPointF centre(186, 188);
    QRadialGradient or_(centre - QPointF(12, 14), 52);
    or_.setColorAt(0, kAccent.lighter(130));
    or_.setColorAt(1, kAccent.darker(115));
    p.setPen(QPen(kDeep, 5));
    p.setBrush(or_);
    p.drawEllipse(centre, 46, 46);
    p.setPen(Qt::NoPen);
    p.setBrush(kDeep);
    const qreal x = centre.x(), y = centre.y();
    p.drawPath(polygone({{x - 24, y - 26}, {x + 24, y - 26}, {x + 24, y - 16}, {x - 8, y + 16},
                         {x + 25, y + 16}, {x + 25, y + 26}, {x - 25, y + 26}, {x - 25, y + 16},
                         {x + 7, y - 16}, {x - 24, y - 16}}));
}

void echec(const QString &chemin)
{
    std::fprintf(stderr, "zintara-artwork : impossible d'écrire %s\n", qPrintable(chemin));
    std::exit(1);
}

QImage icone(int taille)
{
    QImage image = toile(taille, taille);
    QPainter p(&image);
    p.scale(taille / 256.0, taille / 256.0);
    peindreIcone(p);
    p.end();
    return image;
}

} // namespace

void dessinerIcone(const QString &dossier)
{
    // The desktop's icon theme layout: hicolor/<size>x<size>/apps/zintara.png.
    for (int taille : {48, 64, 128, 256}) {
        const QString sousDossier = QStringLiteral("hicolor/%1x%1/apps").arg(taille);
        QDir().mkpath(QDir(dossier).filePath(sousDossier));
        const QImage image = icone(taille);
        const QString chemin = QDir(dossier).filePath(sousDossier + QStringLiteral("/zintara.png"));
        if (!image.save(chemin, "PNG"))
            echec(chemin);
        std::printf("%s (%dx%d)\n", qPrintable(chemin), taille, taille);
    }
#ifdef ZINTARA_AVEC_SVG
    QDir().mkpath(QDir(dossier).filePath(QStringLiteral("hicolor/scalable/apps")));
    const QString chemin = QDir(dossier).filePath(QStringLiteral("hicolor/scalable/apps/zintara.svg"));
    QSvgGenerator svg;
    svg.setFileName(chemin);
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Zintara"));
    QPainter p;
    if (!p.begin(&svg))
        echec(chemin);
    peindreIcone(p);
    if (!p.end())
        echec(chemin);
    std::printf("%s\n", qPrintable(chemin));
#else
    std::printf("Qt SVG absent : l'icône SVG n'est pas redessinée.\n");
#endif
}

void dessinerIconeWindows(const QString &dossier)
{
    // The sizes Explorer and the taskbar ask for, at 100 % to 200 % scale.
    QList<QImage> images;
    for (int taille : {16, 20, 24, 32, 40, 48, 64, 256})
        images.append(icone(taille));
    QDir().mkpath(dossier);
    const QString chemin = QDir(dossier).filePath(QStringLiteral("zintara.ico"));
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) || f.write(fichierIco(images)) < 0 || !f.flush())
        echec(chemin);
    std::printf("%s (%lld tailles)\n", qPrintable(chemin), static_cast<long long>(images.size()));
}

} // namespace artwork

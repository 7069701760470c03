#include "Dessin.h"

#include <QDir>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>

namespace artwork {

namespace {
QString g_dossier;
}

QImage toile(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QFont police(qreal px, bool gras)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(qMax(1, qRound(px)));
    f.setBold(gras);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void texte(QPainter &p, const QRectF &r, const QString &s, qreal px, int align,
           const QColor &couleur, bool gras)
{
    QFont f = police(px, gras);
    auto deborde = [&] {
        const QFontMetricsF fm(f);
        if (align & Qt::TextWordWrap)
            return fm.boundingRect(r, align, s).height() > r.height();
        return fm.horizontalAdvance(s) > r.width();
    };
    // Too wide: the condensed face first, then smaller sizes.
    if (deborde())
        f.setStretch(QFont::Condensed);
    while (f.pixelSize() > 6 && deborde())
        f.setPixelSize(f.pixelSize() - 1);
    p.save();
    p.setFont(f);
    p.setPen(couleur);
    p.drawText(r, align, s);
    p.restore();
}

void degrade(QPainter &p, const QRectF &r, const QColor &haut, const QColor &bas)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, haut);
    g.setColorAt(1, bas);
    p.fillRect(r, g);
}

void panneau(QPainter &p, const QRectF &r, const QString &titre, qreal titrePx)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QColor ligne = kPanelLine;
    ligne.setAlpha(170);
    p.setPen(QPen(ligne, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    if (!titre.isEmpty()) {
        // A short gold mark before the heading ties the panels to the buttons.
        const QRectF bande(r.left() + 10, r.top() + 2, r.width() - 20, titrePx + 6);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(bande.left(), bande.center().y() - titrePx * 0.35, 3, titrePx * 0.7), 1.5, 1.5);
        texte(p, bande.adjusted(8, 0, 0, 0), titre, titrePx, Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.restore();
}

void cadreFenetre(QPainter &p, int w, int h, int bande, const QString &titre, qreal titrePx)
{
    p.fillRect(0, 0, w, h, kPage);
    if (bande > 0) {
        degrade(p, QRectF(0, 0, w, bande), QColor(0, 78, 160), kPage);
        QLinearGradient trait(0, 0, w, 0);
        QColor transparent = kAccent;
        transparent.setAlpha(0);
        trait.setColorAt(0, transparent);
        trait.setColorAt(0.5, kAccent);
        trait.setColorAt(1, transparent);
        p.fillRect(QRectF(w * 0.15, bande - 1, w * 0.7, 1), trait);
        if (!titre.isEmpty())
            texte(p, QRectF(8, 0, w - 16, bande - 2), titre, titrePx);
    }
    p.save();
    p.setPen(QColor(92, 148, 220));
    p.drawRect(0, 0, w - 1, h - 1);
    p.setPen(QColor(0, 20, 50));
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
    p.restore();
}

QImage bouton(int w, int h, Etat etat, const Contenu &contenu, qreal rayon)
{
    QImage image = toile(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QColor haut, bas, bord, encre;
    switch (etat) {
    case Etat::Haut:
        haut = QColor(34, 104, 190); bas = QColor(8, 58, 128); bord = QColor(96, 156, 230); encre = kText;
        break;
    case Etat::Survol:
        haut = QColor(48, 128, 220); bas = QColor(14, 76, 158); bord = kAccent; encre = kText;
        break;
    case Etat::Bas:
        haut = QColor(4, 40, 94); bas = QColor(20, 84, 166); bord = kAccent; encre = kAccent;
        break;
    case Etat::Inactif:
        haut = QColor(70, 86, 110); bas = QColor(50, 64, 86); bord = QColor(100, 114, 136); encre = QColor(150, 162, 182);
        break;
    }

    const QRectF corps = QRectF(0, 0, w, h).adjusted(1, 1, -1, -2);
    // Soft drop shadow under the body (none while pressed: it sits lower).
    if (etat != Etat::Bas) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 80));
        p.drawRoundedRect(corps.translated(0, 1.5), rayon, rayon);
    }
    const QRectF lieu = etat == Etat::Bas ? corps.translated(0, 1) : corps;
    QLinearGradient g(lieu.topLeft(), lieu.bottomLeft());
    g.setColorAt(0, haut);
    g.setColorAt(1, bas);
    p.setBrush(g);
    p.setPen(QPen(bord, etat == Etat::Survol || etat == Etat::Bas ? 1.5 : 1));
    p.drawRoundedRect(lieu.adjusted(0.5, 0.5, -0.5, -0.5), rayon, rayon);
    if (etat != Etat::Bas && etat != Etat::Inactif) {
        // A glassy highlight over the top half.
        QLinearGradient reflet(lieu.topLeft(), QPointF(lieu.left(), lieu.center().y()));
        reflet.setColorAt(0, QColor(255, 255, 255, 70));
        reflet.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(reflet);
        p.drawRoundedRect(lieu.adjusted(2, 2, -2, -lieu.height() / 2), rayon - 2, rayon - 2);
    }
    contenu(p, etat == Etat::Bas ? lieu.translated(1, 0) : lieu, encre);
    return image;
}

Contenu iconeEtLegende(const std::function<void(QPainter &, const QRectF &, const QColor &)> &icone,
                       const QString &legende, qreal iconeTaille, qreal legendePx)
{
    return [=](QPainter &p, const QRectF &zone, const QColor &encre) {
        const qreal hauteurTexte = legendePx + 4;
        const qreal total = iconeTaille + 3 + hauteurTexte;
        const qreal y0 = zone.top() + (zone.height() - total) / 2;
        const QRectF ic(zone.center().x() - iconeTaille / 2, y0, iconeTaille, iconeTaille);
        p.save();
        icone(p, ic, encre);
        p.restore();
        texte(p, QRectF(zone.left() + 2, y0 + iconeTaille + 3, zone.width() - 4, hauteurTexte), legende,
              legendePx, Qt::AlignCenter, encre == kAccent ? kAccent : (encre == kText ? kText : encre));
    };
}

Contenu iconeADroite(const std::function<void(QPainter &, const QRectF &, const QColor &)> &icone,
                     const QString &legende, qreal legendePx)
{
    return [=](QPainter &p, const QRectF &zone, const QColor &encre) {
        const qreal t = qMin<qreal>(zone.height() - 14, 15);
        const QRectF ic(zone.left() + 5, zone.center().y() - t / 2, t, t);
        p.save();
        icone(p, ic, encre);
        p.restore();
        texte(p, QRectF(ic.right() + 2, zone.top(), zone.right() - ic.right() - 4, zone.height()), legende,
              legendePx, Qt::AlignCenter, encre);
    };
}

void dossierSortie(const QString &dossier)
{
    g_dossier = dossier;
    QDir().mkpath(dossier);
}

void sauver(const QImage &image, const QString &nom)
{
    const QString chemin = QDir(g_dossier).filePath(nom + QStringLiteral(".png"));
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || !image.save(&fichier, "PNG") || !fichier.commit()) {
        std::fprintf(stderr, "zintara-artwork : impossible d'écrire %s : %s\n", qPrintable(chemin),
                     qPrintable(fichier.errorString()));
        std::exit(1);
    }
    std::printf("%s (%dx%d)\n", qPrintable(nom), image.width(), image.height());
}

QPainterPath polygone(std::initializer_list<QPointF> points)
{
    QPainterPath chemin;
    auto it = points.begin();
    chemin.moveTo(*it);
    for (++it; it != points.end(); ++it)
        chemin.lineTo(*it);
    chemin.closeSubpath();
    return chemin;
}

} // namespace artwork

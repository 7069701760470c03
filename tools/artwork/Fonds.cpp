// Backgrounds of the main window, its five pages, the info windows and the
// dialogs. Each caption stands beside the control it names; the places come
// from the controls laid over the pictures, which are left clear.

#include "Dessin.h"

#include <QPainterPath>
#include <QtMath>

namespace artwork {

namespace {

const QString kFleche = QStringLiteral("\u2192");
const QString kFlecheGauche = QStringLiteral("\u2190");

QImage nouvellePage()
{
    QImage image(460, 389, QImage::Format_ARGB32_Premultiplied);
    image.fill(kPage);
    return image;
}

void preparer(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// The thin gold rule that separates the command row of a page from its body.
void filet(QPainter &p, qreal y, qreal x0, qreal x1)
{
    QLinearGradient g(x0, 0, x1, 0);
    QColor bord = kAccent;
    bord.setAlpha(0);
    QColor milieu = kAccent;
    milieu.setAlpha(190);
    g.setColorAt(0, bord);
    g.setColorAt(0.3, milieu);
    g.setColorAt(0.7, milieu);
    g.setColorAt(1, bord);
    p.fillRect(QRectF(x0, y, x1 - x0, 1), g);
}

// A football: white ball with dark patches.
void ballon(QPainter &p, QPointF c, qreal rayon)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(c - QPointF(rayon * 0.35, rayon * 0.35), rayon * 1.4);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(190, 205, 225));
    p.setPen(QPen(QColor(0, 20, 50), 1));
    p.setBrush(g);
    p.drawEllipse(c, rayon, rayon);
    p.setClipRegion(QRegion(QRect(qRound(c.x() - rayon), qRound(c.y() - rayon), qRound(2 * rayon), qRound(2 * rayon)),
                            QRegion::Ellipse));
    auto pentagone = [&](QPointF centre, qreal r, qreal angle) {
        QPolygonF pg;
        for (int i = 0; i < 5; ++i) {
            const qreal a = qDegreesToRadians(angle + 72.0 * i);
            pg << centre + QPointF(r * qCos(a), r * qSin(a));
        }
        return pg;
    };
    p.setBrush(QColor(20, 30, 50));
    p.setPen(Qt::NoPen);
    p.drawPolygon(pentagone(c, rayon * 0.36, -90));
    for (int i = 0; i < 5; ++i) {
        const qreal a = qDegreesToRadians(-90.0 + 72.0 * i);
        p.drawPolygon(pentagone(c + QPointF(rayon * 0.95 * qCos(a), rayon * 0.95 * qSin(a)), rayon * 0.3, 90 + 72.0 * i));
    }
    p.restore();
}

void principal()
{
    QImage image(640, 480, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    preparer(p);
    degrade(p, QRectF(0, 0, 640, 480), QColor(0, 44, 98), kDeep);
    // A wide soft glow behind the title.
    QRadialGradient lueur(QPointF(120, 10), 320);
    lueur.setColorAt(0, QColor(40, 120, 220, 120));
    lueur.setColorAt(1, QColor(40, 120, 220, 0));
    p.fillRect(QRectF(0, 0, 640, 480), lueur);

    ballon(p, QPointF(42, 32), 19);
    texte(p, QRectF(70, 6, 300, 34), QStringLiteral("Zintara !"), 28, Qt::AlignLeft | Qt::AlignVCenter);
    texte(p, QRectF(71, 38, 300, 16), QStringLiteral("Réducteur de grilles Lotofoot"), 11,
          Qt::AlignLeft | Qt::AlignVCenter, kAccent);
    filet(p, 60, 20, 620);

    // Column of page buttons.
    p.setPen(QPen(QColor(92, 148, 220, 150), 1));
    p.setBrush(QColor(0, 30, 70, 140));
    p.drawRoundedRect(QRectF(22.5, 66.5, 115, 389), 12, 12);

    // Page area with a soft shadow and a light edge.
    p.setPen(Qt::NoPen);
    for (int i = 4; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 22));
        p.drawRoundedRect(QRectF(155 - i, 66 - i + 2, 460 + 2 * i, 389 + 2 * i), 6 + i, 6 + i);
    }
    p.fillRect(QRectF(155, 66, 460, 389), kPage);
    p.setPen(QPen(QColor(92, 148, 220), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(154.5, 65.5, 461, 390));

    // The line under the page area is the window's own (the steps of the
    // work, or what is played).
    p.setPen(QColor(92, 148, 220));
    p.drawRect(QRectF(0.5, 0.5, 639, 479));
    p.end();
    sauver(image, QStringLiteral("fond_principal"));
}

void pronostics()
{
    QImage image = nouvellePage();
    QPainter p(&image);
    preparer(p);
    filet(p, 64, 8, 452);
    texte(p, QRectF(2, 44, 46, 16), QStringLiteral("Match"), 9, Qt::AlignCenter, kAccent);
    // Team list: faint bands on every other row; the toggles stay on flat colour.
    panneau(p, QRectF(172, 66, 286, 316));
    for (int m = 0; m < 13; ++m) {
        const qreal y = 67 + 24 * m;
        if (m % 2 == 0)
            p.fillRect(QRectF(176, y + 2, 278, 20), QColor(255, 255, 255, 14));
        texte(p, QRectF(4, y, 40, 24), QString::number(m + 1), 11, Qt::AlignRight | Qt::AlignVCenter);
        texte(p, QRectF(306, y + 4, 24, 17), QStringLiteral("-"), 11, Qt::AlignCenter, kAccent);
    }
    p.end();
    sauver(image, QStringLiteral("fond_pronostics"));
}

void conditions()
{
    QImage image = nouvellePage();
    QPainter p(&image);
    preparer(p);
    texte(p, QRectF(50, 14, 195, 17), QStringLiteral("Utiliser un système réducteur"), 11,
          Qt::AlignLeft | Qt::AlignVCenter);
    texte(p, QRectF(50, 36, 195, 17), QStringLiteral("Utiliser les conditions"), 11, Qt::AlignLeft | Qt::AlignVCenter);
    filet(p, 64, 8, 452);

    const QString titres[3][3] = {
        {QStringLiteral("Signe 1"), QStringLiteral("Signe N"), QStringLiteral("Signe 2")},
        {QStringLiteral("Logique"), QStringLiteral("Possible"), QStringLiteral("Surprise")},
        {QStringLiteral("Ruptures"), QStringLiteral("Symétries"), QStringLiteral("Total des signes")},
    };
    const int xs[3] = {93, 248, 403};
    const int ys[3] = {90, 166, 242};
    for (int rangee = 0; rangee < 3; ++rangee)
        for (int col = 0; col < 3; ++col) {
            const int x = xs[col];
            const int y = ys[rangee];
            panneau(p, QRectF(x - 58, y - 20, 112, 72), titres[rangee][col], 10);
            texte(p, QRectF(x - 52, y, 48, 22), QStringLiteral("Mini"), 10, Qt::AlignRight | Qt::AlignVCenter);
            texte(p, QRectF(x - 52, y + 24, 48, 22), QStringLiteral("Maxi"), 10, Qt::AlignRight | Qt::AlignVCenter);
        }

    panneau(p, QRectF(8, 298, 444, 90), QStringLiteral("Séries les plus longues (maxi)"), 10);
    const QString gauche[3] = {QStringLiteral("Série de 1"), QStringLiteral("Série de N"), QStringLiteral("Série de 2")};
    const QString droite[3] = {QStringLiteral("Série Logique"), QStringLiteral("Série Possible"),
                               QStringLiteral("Série Surprise")};
    for (int i = 0; i < 3; ++i) {
        const int y = 318 + 24 * i;
        texte(p, QRectF(30, y, 98, 22), gauche[i], 10, Qt::AlignRight | Qt::AlignVCenter);
        texte(p, QRectF(232, y, 111, 22), droite[i], 10, Qt::AlignRight | Qt::AlignVCenter);
    }
    p.end();
    sauver(image, QStringLiteral("fond_conditions"));
}

void reduire()
{
    QImage image = nouvellePage();
    QPainter p(&image);
    preparer(p);
    texte(p, QRectF(20, 20, 98, 22), QStringLiteral("Garantie"), 12, Qt::AlignRight | Qt::AlignVCenter);
    filet(p, 64, 8, 452);

    // White ticket area with red separators between the six columns.
    const QRectF zone(56, 70, 384, 272);
    p.setPen(QPen(QColor(92, 148, 220), 1));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(zone.adjusted(-0.5, -0.5, 0.5, 0.5), 4, 4);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int k = 0; k < 5; ++k)
        p.fillRect(QRectF(120 + 64 * k, 72, 1, 268), kRed);
    p.setRenderHint(QPainter::Antialiasing);
    for (int j = 0; j < 13; ++j)
        texte(p, QRectF(22, 77 + 20 * j, 30, 16), QString::number(j + 1), 10, Qt::AlignRight | Qt::AlignVCenter);

    // Along the bottom: Total -> [count] grilles [cost]   [from] a [to]
    const QRectF ligne(0, 374, 460, 15);
    auto bas = [&](qreal x, qreal w, const QString &s, Qt::Alignment a, const QColor &c = kText) {
        texte(p, QRectF(x, ligne.top(), w, ligne.height()), s, 11, a | Qt::AlignVCenter, c);
    };
    bas(4, 54, QStringLiteral("Total ") + kFleche, Qt::AlignRight, kAccent);
    bas(130, 44, QStringLiteral("grilles"), Qt::AlignLeft);
    bas(340, 29, QStringLiteral("à"), Qt::AlignCenter);
    p.end();
    sauver(image, QStringLiteral("fond_reduire"));
}

void gains()
{
    QImage image = nouvellePage();
    QPainter p(&image);
    preparer(p);
    filet(p, 64, 8, 452);
    texte(p, QRectF(2, 50, 36, 16), QStringLiteral("Match"), 9, Qt::AlignCenter, kAccent);
    for (int m = 0; m < 13; ++m)
        texte(p, QRectF(4, 69 + 24 * m, 32, 21), QString::number(m + 1), 11, Qt::AlignRight | Qt::AlignVCenter);

    panneau(p, QRectF(236, 72, 216, 120), QStringLiteral("Rapports"), 11);
    const int ysRapports[4] = {100, 122, 144, 166};
    for (int i = 0; i < 4; ++i)
        texte(p, QRectF(240, ysRapports[i], 90, 21), QStringLiteral("Rang %1 ").arg(10 + i) + kFleche, 10,
              Qt::AlignRight | Qt::AlignVCenter);

    panneau(p, QRectF(236, 196, 216, 140));
    texte(p, QRectF(246, 199, 134, 36), QStringLiteral("Calculer les gains"), 11, Qt::AlignLeft | Qt::AlignVCenter);
    const int ysGrilles[4] = {256, 276, 296, 316};
    for (int i = 0; i < 4; ++i) {
        // "grille" or "grilles" follows the count: the page writes it.
        texte(p, QRectF(240, ysGrilles[i], 88, 13), QStringLiteral("Rang %1 ").arg(10 + i) + kFleche, 10,
              Qt::AlignRight | Qt::AlignVCenter);
    }

    panneau(p, QRectF(236, 342, 216, 46));
    texte(p, QRectF(240, 344, 208, 20), QStringLiteral("Gains"), 12, Qt::AlignCenter, kAccent);
    texte(p, QRectF(256, 366, 22, 17), kFleche, 13, Qt::AlignCenter, kAccent);
    texte(p, QRectF(395, 366, 22, 17), kFlecheGauche, 13, Qt::AlignCenter, kAccent);
    p.end();
    sauver(image, QStringLiteral("fond_gains"));
}

void apropos()
{
    QImage image = nouvellePage();
    QPainter p(&image);
    preparer(p);
    QRadialGradient lueur(QPointF(230, 40), 260);
    lueur.setColorAt(0, QColor(40, 120, 220, 90));
    lueur.setColorAt(1, QColor(40, 120, 220, 0));
    p.fillRect(QRectF(0, 0, 460, 389), lueur);

    ballon(p, QPointF(130, 38), 22);
    texte(p, QRectF(160, 12, 200, 40), QStringLiteral("Zintara !"), 32, Qt::AlignLeft | Qt::AlignVCenter);
    texte(p, QRectF(162, 52, 200, 18), QStringLiteral("Version ") + QStringLiteral(ZINTARA_VERSION), 11,
          Qt::AlignLeft | Qt::AlignVCenter, kAccent);
    filet(p, 84, 30, 430);

    texte(p, QRectF(30, 97, 196, 18), QStringLiteral("Écrire à l'auteur :"), 11, Qt::AlignRight | Qt::AlignVCenter);
    texte(p, QRectF(230, 97, 138, 18), QStringLiteral("contact@zintara.example.org"), 11,
          Qt::AlignLeft | Qt::AlignVCenter, kLight, false);
    p.fillRect(QRectF(230, 113, 138, 1), QColor(124, 196, 255, 150));

    panneau(p, QRectF(30, 126, 400, 150));
    texte(p, QRectF(46, 132, 368, 140),
          QStringLiteral("Zintara réduit vos grilles de Lotofoot. Saisissez vos pronostics sur les 13 matchs, "
                         "choisissez une garantie de 10, 11 ou 12 bons résultats, et jouez beaucoup moins de "
                         "grilles qu'avec un jeu complet. Vous pouvez filtrer les grilles avec vos propres "
                         "conditions, imprimer les bulletins et calculer vos gains."),
          12, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, kText, false);

    texte(p, QRectF(114, 281, 231, 16), QStringLiteral("Site Internet"), 10, Qt::AlignCenter, kAccent);
    texte(p, QRectF(114, 297, 231, 18), QStringLiteral("https://zintara.example.org"), 11, Qt::AlignCenter,
          kLight, false);
    p.fillRect(QRectF(140, 314, 179, 1), QColor(124, 196, 255, 150));
    p.end();
    sauver(image, QStringLiteral("fond_apropos"));
}

void infos()
{
    QImage image(320, 256, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    preparer(p);
    cadreFenetre(p, 320, 256, 0, QString(), 0);
    // Left: kinds of matches, number of tickets, stored systems.
    panneau(p, QRectF(8, 14, 146, 80));
    const QString genres[3] = {QStringLiteral("Simples"), QStringLiteral("Doubles"), QStringLiteral("Triples")};
    for (int i = 0; i < 3; ++i)
        texte(p, QRectF(16, 23 + 24 * i, 82, 13), genres[i], 10, Qt::AlignLeft | Qt::AlignVCenter);
    panneau(p, QRectF(8, 98, 146, 40));
    texte(p, QRectF(16, 101, 130, 15), QStringLiteral("Bulletins"), 10, Qt::AlignCenter, kAccent);
    panneau(p, QRectF(8, 144, 146, 96), QStringLiteral("Systèmes"), 9);
    for (int i = 0; i < 3; ++i)
        texte(p, QRectF(12, 167 + 24 * i, 64, 13), QStringLiteral("Garantie %1").arg(12 - i), 9,
              Qt::AlignLeft | Qt::AlignVCenter);
    // Right: ranges per sign and per class.
    panneau(p, QRectF(160, 8, 152, 112), QStringLiteral("Signes"), 9);
    const QString signes[3] = {QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("2")};
    for (int i = 0; i < 3; ++i)
        texte(p, QRectF(168, 33 + 30 * i, 40, 13), signes[i], 11, Qt::AlignCenter, kAccent);
    panneau(p, QRectF(160, 126, 152, 114), QStringLiteral("Classes"), 9);
    const QString classes[3] = {QStringLiteral("Logique"), QStringLiteral("Possible"), QStringLiteral("Surprise")};
    const QColor teintes[3] = {QColor(0, 255, 0), QColor(255, 204, 0), QColor(255, 70, 70)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(teintes[i]);
        p.drawEllipse(QPointF(166, 155.5 + 30 * i), 3, 3);
        texte(p, QRectF(171, 149 + 30 * i, 44, 13), classes[i], 9, Qt::AlignLeft | Qt::AlignVCenter);
    }
    texte(p, QRectF(8, 242, 304, 12), QStringLiteral("Informations"), 9, Qt::AlignRight | Qt::AlignVCenter,
          QColor(150, 180, 220));
    p.end();
    sauver(image, QStringLiteral("fond_infos"));
}

void infos2()
{
    QImage image(320, 256, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    preparer(p);
    cadreFenetre(p, 320, 256, 0, QString(), 0);
    texte(p, QRectF(8, 4, 304, 18), QStringLiteral("Rappel des pronostics"), 12);
    // Frame around the 13 x 3 grid at (24, 24).
    p.setPen(QPen(QColor(92, 148, 220), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(21.5, 21.5, 41, 213), 3, 3);
    for (int m = 0; m < 13; ++m) {
        const qreal y = 24 + 16 * m;
        texte(p, QRectF(2, y, 17, 16), QString::number(m + 1), 9, Qt::AlignRight | Qt::AlignVCenter, kAccent);
        texte(p, QRectF(172, y + 1, 18, 13), QStringLiteral("-"), 10, Qt::AlignCenter, kAccent);
    }
    texte(p, QRectF(8, 238, 304, 14), QStringLiteral("Domicile   /   Extérieur"), 9, Qt::AlignCenter,
          QColor(150, 180, 220));
    p.end();
    sauver(image, QStringLiteral("fond_infos2"));
}

// The progress window; its panel holds three step lines, or four when the
// optimising pass adds its own.
void progression(const QString& nom, qreal hauteurPanneau)
{
    QImage image(360, 240, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    preparer(p);
    cadreFenetre(p, 360, 240, 46, QStringLiteral("Veuillez patienter !"), 16);
    panneau(p, QRectF(36, 54, 288, hauteurPanneau));
    p.end();
    sauver(image, nom);
}

void impression()
{
    QImage image(360, 330, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    preparer(p);
    cadreFenetre(p, 360, 330, 40, QStringLiteral("Imprimer"), 16);
    panneau(p, QRectF(24, 45, 312, 100));
    texte(p, QRectF(72, 51, 250, 17), QStringLiteral("Toutes les grilles"), 11, Qt::AlignLeft | Qt::AlignVCenter);
    texte(p, QRectF(72, 75, 52, 17), QStringLiteral("Grilles"), 11, Qt::AlignLeft | Qt::AlignVCenter);
    texte(p, QRectF(200, 72, 32, 22), QStringLiteral("à"), 11, Qt::AlignCenter);
    texte(p, QRectF(72, 99, 250, 17), QStringLiteral("Le nom des équipes"), 11, Qt::AlignLeft | Qt::AlignVCenter);
    texte(p, QRectF(72, 123, 250, 17), QStringLiteral("Le numéro des bulletins"), 11, Qt::AlignLeft | Qt::AlignVCenter);

    panneau(p, QRectF(24, 150, 312, 78), QStringLiteral("Décalages de l'imprimante"), 11);
    texte(p, QRectF(28, 178, 104, 22), QStringLiteral("Horizontal :"), 11, Qt::AlignRight | Qt::AlignVCenter);
    texte(p, QRectF(28, 202, 104, 22), QStringLiteral("Vertical :"), 11, Qt::AlignRight | Qt::AlignVCenter);
    texte(p, QRectF(198, 178, 134, 22), QStringLiteral("1/10ièmes de mm"), 10, Qt::AlignLeft | Qt::AlignVCenter);
    texte(p, QRectF(198, 202, 134, 22), QStringLiteral("1/10ièmes de mm"), 10, Qt::AlignLeft | Qt::AlignVCenter);
    // Under the buttons: the printer's list.
    texte(p, QRectF(28, 278, 104, 22), QStringLiteral("Imprimante :"), 11, Qt::AlignRight | Qt::AlignVCenter);
    p.end();
    sauver(image, QStringLiteral("fond_impression"));
}

void optionsReduction()
{
    QImage image(420, 306, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    preparer(p);
    cadreFenetre(p, 420, 306, 40, QStringLiteral("Options de la réduction"), 16);
    panneau(p, QRectF(20, 46, 380, 134), QStringLiteral("Façon de réduire"), 11);
    const QString titres[4] = {
        QStringLiteral("Réduction habituelle"),
        QStringLiteral("Optimiser la réduction par conditions"),
        QStringLiteral("Orienter le système vers les signes probables"),
        QStringLiteral("Meilleures chances pour un budget"),
    };
    // The line under each title is the dialog's: it says why a way does not apply.
    for (int k = 0; k < 4; ++k) {
        const qreal y = 72 + 26 * k;
        texte(p, QRectF(66, y - 1, 326, 14), titres[k], 11, Qt::AlignLeft | Qt::AlignVCenter);
    }
    panneau(p, QRectF(20, 186, 380, 76));
    const QString libelles[3] = {
        QStringLiteral("Durée de l'optimisation :"),
        QStringLiteral("Budget (meilleures chances) :"),
        QStringLiteral("Poids Logique / Possible / Surprise :"),
    };
    for (int k = 0; k < 3; ++k)
        texte(p, QRectF(24, 192 + 22 * k, 214, 22), libelles[k], 10, Qt::AlignRight | Qt::AlignVCenter);
    p.end();
    sauver(image, QStringLiteral("fond_options"));
}

void equipes()
{
    QImage image(350, 480, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    preparer(p);
    cadreFenetre(p, 350, 480, 26, QStringLiteral("Les équipes des 13 matchs"), 13);
    panneau(p, QRectF(20, 90, 316, 318));
    for (int k = 1; k <= 13; ++k) {
        const int y = 96 + 24 * (k - 1);
        // The two edit columns are only 7 pixels apart: the number stands to
        // the left of the first team, a dash between the two.
        texte(p, QRectF(26, y, 40, 21), QString::number(k), 11, Qt::AlignRight | Qt::AlignVCenter, kAccent);
        texte(p, QRectF(193, y, 7, 21), QStringLiteral("-"), 10, Qt::AlignCenter, kAccent);
    }
    texte(p, QRectF(8, 454, 334, 20), QStringLiteral("Domicile   /   Extérieur"), 10, Qt::AlignCenter,
          QColor(150, 180, 220));
    p.end();
    sauver(image, QStringLiteral("fond_equipes"));
}

} // namespace

void dessinerFonds()
{
    principal();
    pronostics();
    conditions();
    reduire();
    gains();
    apropos();
    infos();
    infos2();
    progression(QStringLiteral("fond_progression"), 78);
    progression(QStringLiteral("fond_progression_optimisation"), 98);
    impression();
    equipes();
    optionsReduction();
}

} // namespace artwork

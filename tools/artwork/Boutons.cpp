// Every picture button: the main window's page and window buttons, the help
// and download buttons, and the command frames of the pages and dialogs.

#include "Dessin.h"

#include <QPainterPath>

namespace artwork {

namespace {

using Icone = std::function<void(QPainter &, const QRectF &, const QColor &)>;

// The state reaches an icon only through its ink: any colour other than kText or kAccent counts as
// disabled. An enabled state painted in a third colour would therefore lose its gold and red
// details.
bool inactif(const QColor &encre) { return encre != kText && encre != kAccent; }
// Second colour of an icon. A disabled ink is returned as it is, so the whole icon stays in one
// tone; with kAccent as ink the two colours merge as well.
QColor accent(const QColor &encre) { return inactif(encre) ? encre : kAccent; }

QPen trait(const QColor &c, qreal l) { return QPen(c, l, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// Coordinates of the icons are given on a 24 x 24 grid and scaled to r.
void grille24(QPainter &p, const QRectF &r)
{
    // Changes the painter's transform and leaves it changed, so whoever calls an icon has to save
    // and restore around it, as icone() does. A rectangle that is not square stretches the
    // drawing.
    p.setRenderHint(QPainter::Antialiasing);
    // Translating before scaling keeps the offset in the caller's units; in the other order the
    // position of r would be multiplied by the scale too.
    p.translate(r.topLeft());
    p.scale(r.width() / 24.0, r.height() / 24.0);
}

const Icone icGrille = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    p.setPen(trait(e, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2.5, 1.5, 19, 21), 2.5, 2.5);
    for (int ligne = 0; ligne < 3; ++ligne)
        for (int col = 0; col < 3; ++col) {
            // Boxes start at x 5.5, 10.5, 15.5 and y 5, 10.5, 16, so the last one ends at 19 by
            // 19.5, inside the frame.
            const QRectF c(5.5 + col * 5, 5 + ligne * 5.5, 3.5, 3.5);
            // One filled box per row, each in a different column: first, third, second.
            if ((ligne == 0 && col == 0) || (ligne == 1 && col == 2) || (ligne == 2 && col == 1)) {
                p.setPen(Qt::NoPen);
                p.setBrush(accent(e));
                // Drawn without a pen, so it is grown by half a unit a side to match the outlined
                // boxes, whose 1-unit pen lies half outside: both measure 4.5 across.
                p.drawRect(c.adjusted(-0.5, -0.5, 0.5, 0.5));
            } else {
                p.setPen(trait(e, 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(c);
            }
        }
};

const Icone icReglages = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    const qreal ys[] = {5, 12, 19};
    // Knob position on each of the three rails, paired by index with ys.
    const qreal xs[] = {15, 7, 12};
    for (int i = 0; i < 3; ++i) {
        p.setPen(trait(e, 2));
        p.drawLine(QPointF(2, ys[i]), QPointF(22, ys[i]));
        p.setPen(trait(e, 1.4));
        p.setBrush(accent(e));
        // Drawn after its rail, so that the filled knob covers the line passing beneath it.
        p.drawEllipse(QPointF(xs[i], ys[i]), 3, 3);
    }
};

const Icone icEntonnoir = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    // The spout is cut at a slant: its right side runs down to 21, its left only to 18.5.
    QPainterPath f = polygone({{2, 3}, {22, 3}, {14, 12.5}, {14, 21}, {10, 18.5}, {10, 12.5}});
    p.setPen(trait(e, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(f);
    p.setPen(Qt::NoPen);
    p.setBrush(accent(e));
    // Dots centred at x 7.5, 12 and 16.5; at that height the funnel is about 14 units wide, so
    // they clear its sloping sides.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(7.5 + i * 4.5, 6.5), 1.3, 1.3);
};

const Icone icEuro = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    p.setPen(trait(accent(e), 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    QPainterPath c;
    // Angles are in degrees, counterclockwise from three o'clock: starting at 50 and sweeping 260
    // ends at 310, which leaves a 100-degree opening on the right. Without arcMoveTo the path
    // would begin with a stray line from the origin.
    c.arcMoveTo(QRectF(6.5, 5.5, 12, 13), 50);
    c.arcTo(QRectF(6.5, 5.5, 12, 13), 50, 260);
    p.setPen(trait(e, 1.9));
    p.drawPath(c);
    p.drawLine(QPointF(5, 10.5), QPointF(13, 10.5));
    p.drawLine(QPointF(5, 13.5), QPointF(12.5, 13.5));
};

const Icone icInfo = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    p.setPen(trait(e, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(accent(e));
    p.drawEllipse(QPointF(12, 7), 1.7, 1.7);
    p.drawRoundedRect(QRectF(10.4, 10, 3.2, 8.5), 1.2, 1.2);
};

const Icone icAide = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    p.setPen(trait(e, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    QPainterPath q;
    q.moveTo(8.5, 9);
    // The first curve is the arch of the question mark, the second brings it back to the centre
    // line at 14.5. The round cap ends near 15.6, just above the dot, whose top is at 16.5.
    q.cubicTo(8.5, 4.5, 15.5, 4.5, 15.5, 9);
    q.cubicTo(15.5, 11.5, 12, 11.5, 12, 14.5);
    p.setPen(trait(accent(e), 2.2));
    p.drawPath(q);
    p.setPen(Qt::NoPen);
    p.setBrush(accent(e));
    p.drawEllipse(QPointF(12, 18), 1.5, 1.5);
};

const Icone icTelecharger = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    p.setPen(trait(e, 2));
    // The tray is an open path, and a brush would fill it as though its top were closed.
    p.setBrush(Qt::NoBrush);
    QPainterPath bac;
    bac.moveTo(3, 14);
    bac.lineTo(3, 21);
    bac.lineTo(21, 21);
    bac.lineTo(21, 14);
    p.drawPath(bac);
    p.setPen(trait(accent(e), 2.4));
    p.drawLine(QPointF(12, 2.5), QPointF(12, 15));
    QPainterPath pointe;
    pointe.moveTo(7, 10.5);
    pointe.lineTo(12, 15.5);
    pointe.lineTo(17, 10.5);
    p.drawPath(pointe);
};

const Icone icMoins = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    p.setPen(trait(e, 2.6));
    p.drawLine(QPointF(6, 16), QPointF(18, 16));
};

const Icone icCroix = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    p.setPen(trait(e, 2.6));
    p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
    p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
};

const Icone icCoche = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    QPainterPath c;
    c.moveTo(3.5, 12.5);
    c.lineTo(9.5, 18.5);
    c.lineTo(20.5, 5.5);
    p.setPen(trait(accent(e), 3.2));
    p.drawPath(c);
};

const Icone icAnnuler = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    p.setPen(trait(e, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 10, 10);
    // The cross is red instead of gold, but a disabled icon keeps the single ink, the same rule
    // accent() applies.
    p.setPen(trait(inactif(e) ? e : QColor(255, 120, 110), 2.6));
    p.drawLine(QPointF(8, 8), QPointF(16, 16));
    p.drawLine(QPointF(16, 8), QPointF(8, 16));
};

const Icone icNouveau = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    QPainterPath page = polygone({{4, 1.5}, {14, 1.5}, {19.5, 7}, {19.5, 22.5}, {4, 22.5}});
    p.setPen(trait(e, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(page);
    // The folded corner: it joins the two ends of the page's slanted edge through (14, 7).
    p.drawPolyline(QPolygonF({QPointF(14, 1.5), QPointF(14, 7), QPointF(19.5, 7)}));
    // A gold sparkle for "new".
    p.setPen(trait(accent(e), 2));
    p.drawLine(QPointF(11.5, 11), QPointF(11.5, 19));
    p.drawLine(QPointF(7.5, 15), QPointF(15.5, 15));
};

const Icone icOuvrir = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    // The back is left open at (19, 10), on the top edge of the front flap, which is painted
    // afterwards and closes the shape.
    QPainterPath dos;
    dos.moveTo(2, 20);
    dos.lineTo(2, 4);
    dos.lineTo(9, 4);
    dos.lineTo(11, 6.5);
    dos.lineTo(19, 6.5);
    dos.lineTo(19, 10);
    p.setPen(trait(e, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(dos);
    QPainterPath devant = polygone({{2, 20}, {6, 10}, {23, 10}, {19, 20}});
    p.setBrush(accent(e));
    p.drawPath(devant);
};

const Icone icEnregistrer = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    QPainterPath d = polygone({{2.5, 2.5}, {18, 2.5}, {21.5, 6}, {21.5, 21.5}, {2.5, 21.5}});
    p.setPen(trait(e, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(d);
    p.drawRect(QRectF(7, 2.5, 9, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(accent(e));
    p.drawRoundedRect(QRectF(6, 12.5, 12, 7), 1, 1);
};

const Icone icImprimer = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    p.setPen(trait(e, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(6.5, 2, 11, 6));
    p.drawRoundedRect(QRectF(2, 8, 20, 9.5), 2, 2);
    // The white sheet hides the lower edge of the printer's body, which ends at 17.5, while the
    // sheet starts at 13.5. When disabled it is only an outline and the body shows through.
    p.setBrush(inactif(e) ? QColor(Qt::transparent) : QColor(255, 255, 255));
    p.drawRect(QRectF(6.5, 13.5, 11, 8.5));
    // Dark lines are needed on the white sheet, where a white ink would vanish; a disabled sheet
    // has no fill, so the ink itself serves.
    p.setPen(trait(inactif(e) ? e : QColor(0, 52, 112), 1));
    p.drawLine(QPointF(8.5, 16.5), QPointF(15.5, 16.5));
    p.drawLine(QPointF(8.5, 19), QPointF(13.5, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(accent(e));
    p.drawEllipse(QPointF(18.5, 11), 1.2, 1.2);
};

const Icone icEditer = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    p.setPen(trait(e, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(3, 21.5), QPointF(21, 21.5));
    QPainterPath crayon = polygone({{5, 19}, {6, 14.5}, {17, 3.5}, {20.5, 7}, {9.5, 18}});
    p.setBrush(accent(e));
    p.drawPath(crayon);
    // Marks off the blunt end of the pencil; both points lie on its long sides, parallel to that
    // end.
    p.drawLine(QPointF(14.5, 6), QPointF(18, 9.5));
};

const Icone icLancer = [](QPainter &p, const QRectF &r, const QColor &e) {
    grille24(p, r);
    QPainterPath t = polygone({{7, 3.5}, {20.5, 12}, {7, 20.5}});
    // A darker gold edge sets the triangle off from its fill, except when disabled, where both
    // take the ink.
    p.setPen(trait(inactif(e) ? e : QColor(200, 140, 0), 1.4));
    p.setBrush(accent(e));
    p.drawPath(t);
};

// Button content made of a single character. The string is captured by value, so the returned
// function does not depend on the caller's argument staying alive.
Contenu signe(const QString &s)
{
    return [s](QPainter &p, const QRectF &zone, const QColor &encre) {
        // Top and bottom both move by -1, which lifts the text one pixel without changing its
        // height. 19 is the starting size, which texte() may shrink.
        texte(p, zone.adjusted(0, -1, 0, -1), s, 19, Qt::AlignCenter, encre);
    };
}

// Button content made of an icon alone, in a square of side taille centred in the zone: 22 in a 36
// by 36 zone leaves 7 pixels on each side. The save and restore pair undoes the transform and the
// pens set by the icon.
Contenu icone(const Icone &ic, qreal taille)
{
    return [ic, taille](QPainter &p, const QRectF &zone, const QColor &encre) {
        p.save();
        ic(p, QRectF(zone.center().x() - taille / 2, zone.center().y() - taille / 2, taille, taille), encre);
        p.restore();
    };
}

// These endings are part of the picture names that TestImages loads, so a change here has to be
// made there too.
const char *suffixe(Etat e)
{
    switch (e) {
    case Etat::Haut: return "_up";
    case Etat::Bas: return "_down";
    case Etat::Survol: return "_over";
    case Etat::Inactif: return "_disabled";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// Writes one picture per state, running the same content function each time: cadre_ok with
// avecInactif gives cadre_ok_up, _down, _over and _disabled. Without it no _disabled picture is
// written.
void serie(const QString &nom, int w, int h, const Contenu &c, bool avecInactif, qreal rayon = 8)
{
    for (Etat e : {Etat::Haut, Etat::Bas, Etat::Survol, Etat::Inactif}) {
        if (e == Etat::Inactif && !avecInactif)
            continue;
        sauver(bouton(w, h, e, c, rayon), nom + QLatin1String(suffixe(e)));
    }
}

} // namespace

// Each call fixes a name, a size and whether a disabled picture exists. TestImages::present_data()
// repeats these values, so the two lists have to change together.
void dessinerBoutons()
{
    // Main window: page buttons, window buttons.
    serie(QStringLiteral("bouton_pronostics"), 94, 66, iconeEtLegende(icGrille, QStringLiteral("Pronostics"), 26, 11), false, 10);
    // In the caption layout the numbers are the icon size, then the caption size, in pixels. The
    // page buttons pass a corner radius of 10 in place of the default 8.
    serie(QStringLiteral("bouton_conditions"), 94, 66, iconeEtLegende(icReglages, QStringLiteral("Conditions"), 26, 11), false, 10);
    serie(QStringLiteral("bouton_reduire"), 94, 66, iconeEtLegende(icEntonnoir, QStringLiteral("Réduire"), 26, 11), false, 10);
    serie(QStringLiteral("bouton_gains"), 94, 66, iconeEtLegende(icEuro, QStringLiteral("Gains"), 26, 11), false, 10);
    serie(QStringLiteral("bouton_apropos"), 94, 66, iconeEtLegende(icInfo, QStringLiteral("A propos"), 26, 11), false, 10);
    serie(QStringLiteral("bouton_minimiser"), 36, 36, icone(icMoins, 22), false);
    serie(QStringLiteral("bouton_fermer"), 36, 36, icone(icCroix, 22), false);
    serie(QStringLiteral("bouton_aide"), 68, 58, iconeEtLegende(icAide, QStringLiteral("Aide"), 24, 10), false);
    serie(QStringLiteral("bouton_telecharger"), 68, 58, iconeEtLegende(icTelecharger, QStringLiteral("Télécharger"), 24, 10), true);

    // Command frames.
    serie(QStringLiteral("cadre_1"), 36, 36, signe(QStringLiteral("1")), false);
    serie(QStringLiteral("cadre_N"), 36, 36, signe(QStringLiteral("N")), false);
    serie(QStringLiteral("cadre_2"), 36, 36, signe(QStringLiteral("2")), false);
    serie(QStringLiteral("cadre_G"), 36, 36, signe(QStringLiteral("G")), false);
    // The name says Q while the character drawn is a question mark.
    serie(QStringLiteral("cadre_Q"), 36, 36, signe(QStringLiteral("?")), false);
    serie(QStringLiteral("cadre_go"), 36, 36, icone(icLancer, 22), true);
    // This layout takes a caption size but no icon size.
    serie(QStringLiteral("cadre_ok"), 68, 36, iconeADroite(icCoche, QStringLiteral("OK"), 12), true);
    serie(QStringLiteral("cadre_annuler"), 68, 36, iconeADroite(icAnnuler, QStringLiteral("Annuler"), 10), true);
    serie(QStringLiteral("cadre_nouveau"), 68, 58, iconeEtLegende(icNouveau, QStringLiteral("Nouveau"), 24, 10), true);
    serie(QStringLiteral("cadre_ouvrir"), 68, 58, iconeEtLegende(icOuvrir, QStringLiteral("Ouvrir"), 24, 10), true);
    serie(QStringLiteral("cadre_enregistrer"), 68, 58, iconeEtLegende(icEnregistrer, QStringLiteral("Enregistrer"), 24, 10), true);
    serie(QStringLiteral("cadre_imprimer"), 68, 58, iconeEtLegende(icImprimer, QStringLiteral("Imprimer"), 24, 10), true);
    serie(QStringLiteral("cadre_editer"), 68, 58, iconeEtLegende(icEditer, QStringLiteral("Editer"), 24, 10), false);
}

} // namespace artwork

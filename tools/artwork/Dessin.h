#pragma once

// Shared look of the program's artwork: colours, fonts and the few shapes
// every picture is built from (panels, captions, buttons).

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <functional>
#include <initializer_list>

namespace artwork {

// The page colour every window and page is built on; controls laid over the
// pictures (radio buttons, outcome toggles, result panels) are painted in it,
// so the pictures keep it flat wherever such a control stands.
inline const QColor kPage(0, 52, 112);
inline const QColor kDeep(0, 24, 58);
inline const QColor kAccent(255, 200, 61);      // gold
inline const QColor kLight(124, 196, 255);      // light blue
inline const QColor kPanelLine(92, 148, 220);
inline const QColor kText(255, 255, 255);
inline const QColor kRed(235, 0, 0);

enum class Etat { Haut, Bas, Survol, Inactif };

// A transparent canvas ready for painting.
QImage toile(int w, int h);

// A closed polygon through the given points, for the line icons.
QPainterPath polygone(std::initializer_list<QPointF> points);

// DejaVu Sans at a pixel size.
QFont police(qreal px, bool gras = true);

// Draws text inside r (flags: Qt alignment and text flags), shrinking the
// font until it fits: the width, or the height for wrapped text.
void texte(QPainter &p, const QRectF &r, const QString &s, qreal px,
           int align = Qt::AlignCenter, const QColor &couleur = kText, bool gras = true);

// Vertical gradient filling the whole rectangle.
void degrade(QPainter &p, const QRectF &r, const QColor &haut, const QColor &bas);

// A rounded panel outline on the page colour, with an optional heading in
// its top band; the inside stays flat page colour.
void panneau(QPainter &p, const QRectF &r, const QString &titre = QString(),
             qreal titrePx = 11);

// The window frame of a borderless window or dialog: flat page colour, a
// gradient band of height bande at the top with an optional title, and a
// one-pixel light edge.
void cadreFenetre(QPainter &p, int w, int h, int bande, const QString &titre, qreal titrePx);

// A picture button: rounded body for the state, then the content drawn by
// contenu in the given colour (already offset one pixel while pressed).
using Contenu = std::function<void(QPainter &p, const QRectF &zone, const QColor &encre)>;
QImage bouton(int w, int h, Etat etat, const Contenu &contenu, qreal rayon = 8);

// Icon and caption layouts used by most buttons.
Contenu iconeEtLegende(const std::function<void(QPainter &, const QRectF &, const QColor &)> &icone,
                       const QString &legende, qreal iconeTaille, qreal legendePx);
Contenu iconeADroite(const std::function<void(QPainter &, const QRectF &, const QColor &)> &icone,
                     const QString &legende, qreal legendePx);

// Output folder and saving; a failed write ends the program with a message.
void dossierSortie(const QString &dossier);
void sauver(const QImage &image, const QString &nom);

void dessinerBoutons();
void dessinerFonds();
void dessinerCases();
// The program's icon at the desktop's sizes, under dossier/hicolor/.
void dessinerIcone(const QString &dossier);
// The same icon for Windows, dossier/zintara.ico.
void dessinerIconeWindows(const QString &dossier);

} // namespace artwork

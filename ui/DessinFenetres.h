#pragma once
// The look of the windows drawn by the program itself rather than from
// artwork (the matchday and the ledger): the page blue, gold headings, thin
// light-blue panels, and the buttons and lists in the same colours.

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>

class QPushButton;
class QWidget;

namespace zintara {

inline const QColor couleurOr(255, 200, 61);
inline const QColor couleurTrait(92, 148, 220);
inline const QColor couleurFond(0, 24, 58);
inline const QColor couleurClair(124, 196, 255);
inline const QColor couleurAlerte(255, 130, 110);

struct Panneau {
    QRect rect;
    QString titre;
};

// A background of `taille` with a title band and the panels, each with its
// gold-marked heading.
QPixmap fondFenetre(const QSize& taille, const QString& titre, const QVector<Panneau>& panneaux);

// A push button in the program's colours.
QPushButton* creerBouton(QWidget* parent, const QString& nom, const QString& texte, const QRect& geometrie);

// Lists and tables: white text on the deep blue, light-blue border.
QString styleListe();

} // namespace zintara

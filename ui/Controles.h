#pragma once
// Small helpers shared by the windows: the page colour and the labels laid
// over the artwork (transparent, white, small, fixed size).

#include <QColor>
#include <QLabel>
#include <QString>

class QDialog;
class QSpinBox;

namespace zintara {

class TImage;
class TzuButton;

inline const QColor couleurPage(0, 52, 112);
inline const QColor couleurFocus(0, 91, 191);

QLabel* creerLabel(QWidget* parent, const QString& nom, const QRect& geometrie,
                   Qt::Alignment alignement, bool gras, const QString& texte = {}, int tag = 0);

// The same for a name of any length (see LabelAjuste.h).
class LabelAjuste;
LabelAjuste* creerLabelAjuste(QWidget* parent, const QString& nom, const QRect& geometrie,
                              Qt::Alignment alignement, bool gras, int tag);

// A condition spin edit: bold, its start value also kept as its Tag (the
// value a reset gives back).
QSpinBox* creerSpinCondition(QWidget* parent, const QString& nom, const QRect& geometrie, int min,
                             int max, int valeur);

// A borderless modal dialog of a fixed size drawn on its artwork: the
// picture fills it and lets the player drag it by any bare spot.
TImage* habillerDialogue(QDialog& dialogue, const QSize& taille, const QString& nomFond, const QString& image);

// A spin edit's value as its text shows it, even while the user is still
// typing: the number moved into the field's range, or the field's minimum
// when the text holds no number. (QSpinBox::value() keeps the last valid
// value until the field is left, and the picture buttons take no focus.)
int valeurSpin(const QSpinBox* s);

// Radio buttons and check boxes have no caption (their texts are on the
// artwork) and take the colour of the picture behind them.
template <class Bouton>
Bouton* creerCase(QWidget* parent, const char* nom, const QRect& geometrie)
{
    auto* b = new Bouton(parent);
    b->setObjectName(QLatin1String(nom));
    b->setGeometry(geometrie);
    QPalette p = b->palette();
    p.setColor(QPalette::Window, couleurPage);
    b->setPalette(p);
    // A button fills with its Button colour by default, a pale patch here.
    b->setBackgroundRole(QPalette::Window);
    b->setAutoFillBackground(true);
    return b;
}

// A command button frame placed on a page; returns its inner button, which the
// page wires (click handler, enabled state).
template <class Cadre>
TzuButton* creerCadre(QWidget* parent, const char* nom, int x, int y, const QString& bulle)
{
    auto* c = new Cadre(parent, QLatin1String(nom));
    c->move(x, y);
    c->Button()->setToolTip(bulle);
    return c->Button();
}

// A control's Tag: the number the window files it by (0 = not filed).
inline int tagDe(const QObject* o) { return o->property("Tag").toInt(); }

} // namespace zintara

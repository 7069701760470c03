#pragma once
// A picture laid on a window or page: backgrounds, page pictures, the reminder
// grid and the ticket columns. A picture that cannot be found leaves the plain
// colour of the control instead, so missing artwork never stops the program.
// A background picture can drag its borderless window.

#include <QLabel>
#include <QPoint>

namespace zintara {

// ":/images/<nom>.png", or a null pixmap when the program carries no such picture.
QPixmap imageProgramme(const QString& nom);

class TImage : public QLabel {
    Q_OBJECT
public:
    TImage(QWidget* parent, const QString& nom, const QRect& geometrie, int tag = 0);

    int Tag() const { return property("Tag").toInt(); }
    // Shows the program picture `image` at the control's top-left corner; fills
    // with `couleur` where there is no picture.
    void chargerImage(const QString& image, const QColor& couleur);
    // Dragging the picture with the left button moves its window. The move
    // starts only once the pointer moves with the button held: a click (or a
    // tap) with no movement leaves the window where it is and free.
    // A background that drags its window shows the move cursor, so the
    // player sees it can be dragged.
    void setDeplaceFenetre(bool oui)
    {
        m_deplace = oui;
        if (oui)
            setCursor(Qt::SizeAllCursor);
        else
            unsetCursor();
    }

protected:
    // Hands the move to the window manager; false when it cannot take it
    // (offscreen, X without a window manager), the window then following the
    // mouse by hand.
    virtual bool deplacementSysteme();
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_deplace = false;
    bool m_appui = false;  // left button down, no movement yet
    bool m_glisse = false; // the window follows the mouse by hand
    QPoint m_decalage;
};

} // namespace zintara

namespace zintara {

// Picture n of the outcome image list: 0, 1, 2 the plain "1", "N", "2";
// 3, 4, 5 the classes Logique, Possible, Surprise. 13 x 16 pixels whose
// leftmost column is the transparent key. Without artwork, a plain colour.
QPixmap imageSigne(int n);

} // namespace zintara

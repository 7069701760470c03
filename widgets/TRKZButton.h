#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QMenu>
#include <QPixmap>
#include <QPoint>

#include <functional>

namespace zintara {

// A focusable push button with a face colour, a raised frame (light upper and
// left edges, dark lower and right edges) and one centred glyph, whose
// bottom-left pixel colour is treated as transparent.
//
// It can carry a popup menu of its own (not the context menu: a right click
// does not open it). A left press, or Return while it has the focus, draws the
// button pressed and drops the menu just below it, its left edge one pixel
// left of the button's. The button is recorded as the menu's popup component
// (popupComponent()) so that the menu's handlers know which button it serves.
// After the menu has closed the button is drawn raised again and, for a
// mouse press, mousePressed() is emitted.
class TRKZButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QColor Color READ color WRITE setColor)
    Q_PROPERTY(QPixmap Glyph READ glyph WRITE setGlyph)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_PROPERTY(QMenu *PopupMenu READ popupMenu WRITE setPopupMenu)

public:
    explicit TRKZButton(QWidget *parent = nullptr);
    ~TRKZButton() override;

    // An invalid colour (the default) paints the face in the colour the
    // button inherits from its parent.
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    QPixmap glyph() const { return m_glyph; }
    void setGlyph(const QPixmap &glyph);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    QMenu *popupMenu() const { return m_menu; }
    void setPopupMenu(QMenu *menu) { m_menu = menu; }

    // Whether the button is currently drawn pressed (while its menu is open).
    bool isDrawnPressed() const { return m_drawnPressed; }

    // The button whose press opened this menu most recently, or nullptr.
    static TRKZButton *popupComponent(const QMenu *menu);
    // The button that opened any menu most recently, or nullptr once it is gone.
    static TRKZButton *popupComponent();

    // How menus are run: by default QMenu::exec at the given screen position.
    // Tests replace it to see the position and pick an entry without a nested
    // event loop. Pass an empty function to restore the default.
    using MenuRunner = std::function<void(QMenu *menu, const QPoint &globalPos)>;
    static void setMenuRunner(MenuRunner runner);

    QSize sizeHint() const override { return {28, 24}; }

Q_SIGNALS:
    // Raised on every mouse press, after the popup menu (if any) has closed.
    void mousePressed(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void runMenu();

    QColor m_color;
    QPixmap m_glyph;
    QPixmap m_keyedGlyph;
    QMenu *m_menu = nullptr;
    int m_tag = 0;
    bool m_drawnPressed = false;
};

} // namespace zintara

#pragma once

#include <QPixmap>
#include <QWidget>

namespace zintara {

// A button drawn entirely from four pictures: up, down (left button held on
// it), mouse over, and disabled. It never takes the keyboard focus.
//
// Fill rule: once UpImage holds a picture, every other picture left empty
// becomes a copy of it, so a button given only an up picture shows that
// picture in every state. Setting UpImage after the others replaces none of
// them.
//
// A click is delivered when the left button is released over the control,
// before the picture goes back to "over" or "up": a handler that opens a
// modal window runs while the button still shows its down picture.
class TzuButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPixmap UpImage READ upImage WRITE setUpImage)
    Q_PROPERTY(QPixmap DownImage READ downImage WRITE setDownImage)
    Q_PROPERTY(QPixmap MouseOverImage READ mouseOverImage WRITE setMouseOverImage)
    Q_PROPERTY(QPixmap DisabledImage READ disabledImage WRITE setDisabledImage)
    Q_PROPERTY(int Tag READ tag WRITE setTag)

public:
    enum class PictureState { Up = 0, Down = 1, MouseOver = 2 };

    explicit TzuButton(QWidget *parent = nullptr);

    QPixmap upImage() const { return m_up; }
    QPixmap downImage() const { return m_down; }
    QPixmap mouseOverImage() const { return m_over; }
    QPixmap disabledImage() const { return m_disabled; }

    // Each setter keeps its own copy of the picture.
    void setUpImage(const QPixmap &picture);
    void setDownImage(const QPixmap &picture);
    void setMouseOverImage(const QPixmap &picture);
    void setDisabledImage(const QPixmap &picture);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    PictureState pictureState() const { return m_state; }
    bool isPressed() const { return m_pressed; }
    bool isMouseInside() const { return m_mouseInside; }

    // The picture that a paint would draw now.
    QPixmap currentPicture() const;

    QSize sizeHint() const override { return {50, 50}; }

Q_SIGNALS:
    void clicked();
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyFillRule();
    void setPictureState(PictureState state);
    void mouseArrived();
    void mouseDeparted();

    QPixmap m_up;
    QPixmap m_down;
    QPixmap m_over;
    QPixmap m_disabled;
    PictureState m_state = PictureState::Up;
    bool m_pressed = false;
    bool m_mouseInside = false;
    int m_tag = 0;
};

} // namespace zintara

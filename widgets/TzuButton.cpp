#include "TzuButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace zintara {

namespace {
bool isEmpty(const QPixmap &p) { return p.width() < 1; }
}

TzuButton::TzuButton(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(50, 50);
}

void TzuButton::applyFillRule()
{
    if (isEmpty(m_up))
        return;
    if (isEmpty(m_down))
        m_down = m_up;
    if (isEmpty(m_over))
        m_over = m_up;
    if (isEmpty(m_disabled))
        m_disabled = m_up;
}

void TzuButton::setUpImage(const QPixmap &picture)
{
    // QPixmap is implicitly shared; a copy() keeps the button independent of
    // whatever the caller later paints into its own pixmap.
    m_up = picture.copy();
    applyFillRule();
    repaint();
}

void TzuButton::setDownImage(const QPixmap &picture)
{
    m_down = picture.copy();
    repaint();
}

void TzuButton::setMouseOverImage(const QPixmap &picture)
{
    m_over = picture.copy();
    repaint();
}

void TzuButton::setDisabledImage(const QPixmap &picture)
{
    m_disabled = picture.copy();
    repaint();
}

QPixmap TzuButton::currentPicture() const
{
    if (!isEnabled())
        return m_disabled;
    switch (m_state) {
    case PictureState::Down:
        return m_down;
    case PictureState::MouseOver:
        return m_over;
    case PictureState::Up:
        break;
    }
    return m_up;
}

void TzuButton::paintEvent(QPaintEvent *)
{
    if (isEmpty(m_down) || isEmpty(m_over))
        applyFillRule();
    const QPixmap picture = currentPicture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

void TzuButton::setPictureState(PictureState state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

void TzuButton::mouseArrived()
{
    if (m_mouseInside)
        return;
    m_mouseInside = true;
    setPictureState(m_pressed ? PictureState::Down : PictureState::MouseOver);
    Q_EMIT mouseEntered();
}

void TzuButton::mouseDeparted()
{
    if (!m_mouseInside)
        return;
    m_mouseInside = false;
    setPictureState(m_pressed ? PictureState::Down : PictureState::Up);
    Q_EMIT mouseLeft();
}

void TzuButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    mouseArrived();
}

void TzuButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    mouseDeparted();
}

void TzuButton::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    m_pressed = true;
    setPictureState(PictureState::Down);
}

void TzuButton::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // While the button is held the window system keeps the mouse grabbed and
    // holds back enter/leave until the release, so follow the pointer here.
    if (!m_pressed)
        return;
    if (rect().contains(event->position().toPoint()))
        mouseArrived();
    else
        mouseDeparted();
}

void TzuButton::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (!m_pressed)
        return;
    const bool over = rect().contains(event->position().toPoint());
    if (over && isEnabled()) {
        // The handler may close or destroy the window that holds the button.
        const QPointer<TzuButton> self(this);
        Q_EMIT clicked();
        if (!self)
            return;
    }
    // Cleared even when the handler disabled the button: a press left pending
    // would otherwise show the down picture on the next visit once re-enabled.
    m_pressed = false;
    if (!over)
        mouseDeparted();
    setPictureState(m_mouseInside ? PictureState::MouseOver : PictureState::Up);
}

void TzuButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

} // namespace zintara

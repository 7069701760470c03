#include "TRKZButton.h"

#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace zintara {

namespace {
constexpr const char *kPopupComponent = "popupComponent";

QPointer<TRKZButton> &dernierComposant()
{
    static QPointer<TRKZButton> bouton;
    return bouton;
}

TRKZButton::MenuRunner &menuRunner()
{
    static TRKZButton::MenuRunner runner;
    return runner;
}

// The glyph with every pixel of its bottom-left pixel's colour made clear.
QPixmap keyed(const QPixmap &glyph)
{
    if (glyph.isNull())
        return {};
    QImage image = glyph.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb key = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(image);
}
} // namespace

TRKZButton::TRKZButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    resize(28, 24);
    // The button's own press opens its menu; a release must not click again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_menu)
            runMenu();
    });
}

TRKZButton::~TRKZButton()
{
    if (m_menu && popupComponent(m_menu) == this)
        m_menu->setProperty(kPopupComponent, QVariant());
}

void TRKZButton::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TRKZButton::setGlyph(const QPixmap &glyph)
{
    m_glyph = glyph.copy();
    m_keyedGlyph = keyed(m_glyph);
    update();
}

TRKZButton *TRKZButton::popupComponent(const QMenu *menu)
{
    if (!menu)
        return nullptr;
    return qobject_cast<TRKZButton *>(menu->property(kPopupComponent).value<QObject *>());
}

TRKZButton *TRKZButton::popupComponent()
{
    return dernierComposant();
}

void TRKZButton::setMenuRunner(MenuRunner runner)
{
    menuRunner() = std::move(runner);
}

void TRKZButton::runMenu()
{
    const QPointer<QMenu> menu = m_menu;
    const QPointer<TRKZButton> self(this);
    m_drawnPressed = true;
    repaint();
    menu->setProperty(kPopupComponent, QVariant::fromValue(static_cast<QObject *>(this)));
    dernierComposant() = this;
    const QPoint at = mapToGlobal(QPoint(-1, height()));
    if (menuRunner())
        menuRunner()(menu, at);
    else
        menu->exec(at);
    if (!self)
        return;
    m_drawnPressed = false;
    repaint();
}

void TRKZButton::mousePressEvent(QMouseEvent *event)
{
    const QPointer<TRKZButton> self(this);
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton && m_menu && isEnabled()) {
        event->accept();
        runMenu();
    } else {
        QAbstractButton::mousePressEvent(event);
    }
    if (self)
        Q_EMIT mousePressed(button);
}

void TRKZButton::keyPressEvent(QKeyEvent *event)
{
    const bool enterKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (enterKey && modifiers == Qt::NoModifier && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TRKZButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool pressed = m_drawnPressed || isDown();
    const QColor face = m_color.isValid() ? m_color : palette().color(QPalette::Window);
    painter.fillRect(rect(), face);

    if (!m_keyedGlyph.isNull()) {
        QPoint at((width() - m_keyedGlyph.width()) / 2, (height() - m_keyedGlyph.height()) / 2);
        if (pressed)
            at += QPoint(1, 1);
        painter.drawPixmap(at, m_keyedGlyph);
    }

    // Raised: light upper-left, dark lower-right; pressed: the reverse.
    const QColor light = pressed ? Qt::black : Qt::white;
    const QColor dark = pressed ? Qt::white : Qt::black;
    const int r = width() - 1;
    const int b = height() - 1;
    painter.setPen(light);
    painter.drawLine(0, 0, r - 1, 0);
    painter.drawLine(0, 0, 0, b - 1);
    painter.setPen(dark);
    painter.drawLine(0, b, r, b);
    painter.drawLine(r, 0, r, b);
}

} // namespace zintara

/*
 * Drives a button that opens a popup menu on a left press or a plain Return, and checks its
 * drawing, its signals and their order. init() builds a fresh window with button, glyph and menu
 * before every test, and cleanup() deletes it. Tests that watch the menu install a MenuProbe,
 * whose function runs in place of the menu: it looks at the button mid-popup and returns at once,
 * so results can be compared on the next line. realMenuDismissed() goes without a probe and runs
 * the menu itself.
 */
#include "TRKZButton.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using zintara::TRKZButton;

namespace {

const QColor kFace(0, 52, 112);
const QColor kKey(0, 0, 0);
const QColor kInk(235, 0, 0);

// 13 x 16 glyph: black left column (the transparency key, read at the
// bottom-left pixel), a white body with a red 3 x 3 block at (5, 6).
QPixmap glyph()
{
    QImage image(13, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 1, 16, kKey);
    // Covers columns 5 to 7 and rows 6 to 8. The tests read its top-left pixel, because a shift of
    // one pixel right and down turns that pixel white.
    p.fillRect(5, 6, 3, 3, kInk);
    // Painting has to finish before the image is read for the pixmap.
    p.end();
    return QPixmap::fromImage(image);
}

// Records what the button looks like while its menu is open, then picks an
// entry (or none) the way a user would.
struct MenuProbe
{
    QPoint position;
    TRKZButton *component = nullptr;
    bool drawnPressed = false;
    QImage shot;
    int runs = 0;
    int pick = -1;

    void install(TRKZButton *button)
    {
        // The runner is set on the class, not on one button, and holds plain pointers to this
        // probe and the button, so both must outlive any popup it serves.
        TRKZButton::setMenuRunner([this, button](QMenu *menu, const QPoint &at) {
            ++runs;
            position = at;
            component = TRKZButton::popupComponent(menu);
            drawnPressed = button->isDrawnPressed();
            shot = button->grab().toImage();
            // trigger() fires the menu's signals before the runner returns; -1 stands for a menu
            // closed without a choice.
            if (pick >= 0)
                menu->actions().at(pick)->trigger();
        });
    }
    // Without this reset, a later popup would call into a destroyed probe, even in another test.
    ~MenuProbe() { TRKZButton::setMenuRunner({}); }
};

} // namespace

class TestTRKZButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void defaults();
    void glyphCentredWithKeyColourClear();
    void colourRepaints();
    void leftPressOpensMenuBelow();
    void menuClosesBeforeMousePressed();
    void otherPressesDoNotOpenMenu();
    void returnKey_data();
    void returnKey();
    void withoutMenuClicksOnRelease();
    void realMenuDismissed();

private:
    QWidget *m_window = nullptr;
    TRKZButton *m_button = nullptr;
    QMenu *m_menu = nullptr;
};

void TestTRKZButton::init()
{
    m_window = new QWidget;
    m_window->resize(200, 200);
    m_window->move(100, 80);
    m_button = new TRKZButton(m_window);
    m_button->setObjectName(QStringLiteral("btn1N2_041"));
    m_button->move(54, 67);
    m_button->setColor(kFace);
    m_button->setGlyph(glyph());
    m_menu = new QMenu(m_window);
    for (const char *entry : {"Exclu", "Logique", "Possible", "Surprise"})
        m_menu->addAction(QString::fromLatin1(entry));
    m_button->setPopupMenu(m_menu);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestTRKZButton::cleanup()
{
    // Button and menu are children of the window and go with it.
    delete m_window;
}

void TestTRKZButton::defaults()
{
    TRKZButton b;
    // The pixel positions and the popup point (-1, 24) used by the other tests rest on this size.
    QCOMPARE(b.size(), QSize(28, 24));
    QCOMPARE(b.focusPolicy(), Qt::StrongFocus);
    QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(b.tag(), 0);
}

// Centring gives (28 - 13) / 2 = 7.5, taken as 7, and (24 - 16) / 2 = 4.
void TestTRKZButton::glyphCentredWithKeyColourClear()
{
    const QImage shot = m_button->grab().toImage();
    // Glyph 13 x 16 on 28 x 24: its top-left lands at (7, 4).
    QCOMPARE(shot.pixelColor(7 + 1, 4 + 1), QColor(Qt::white)); // glyph body
    QCOMPARE(shot.pixelColor(7 + 5, 4 + 6), kInk);              // glyph ink
    QCOMPARE(shot.pixelColor(7, 4 + 8), kFace);                 // key column is clear
    QCOMPARE(shot.pixelColor(3, 12), kFace);                    // face beside the glyph
    // Raised frame: light upper-left, dark lower-right.
    QCOMPARE(shot.pixelColor(5, 0), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(0, 5), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(5, 23), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(27, 5), QColor(Qt::black));

    // A new glyph shows at the next paint.
    QImage other(13, 16, QImage::Format_RGB32);
    other.fill(QColor(0, 255, 0));
    // The bottom-left pixel is alone in its colour here, so it alone turns clear: the key is read
    // from each glyph, not fixed to black.
    other.setPixelColor(0, 15, QColor(1, 2, 3));
    m_button->setGlyph(QPixmap::fromImage(other));
    const QImage again = m_button->grab().toImage();
    QCOMPARE(again.pixelColor(7 + 5, 4 + 6), QColor(0, 255, 0));
    QCOMPARE(again.pixelColor(7, 4 + 15), kFace);
}

void TestTRKZButton::colourRepaints()
{
    m_button->setColor(QColor(255, 255, 255));
    // (3, 12) lies inside the frame and left of the glyph, which starts at x 7.
    QCOMPARE(m_button->grab().toImage().pixelColor(3, 12), QColor(255, 255, 255));
    // Without a colour of its own the face takes the parent's.
    QPalette pal = m_window->palette();
    pal.setColor(QPalette::Window, QColor(10, 200, 30));
    m_window->setPalette(pal);
    m_button->setColor(QColor());
    QCOMPARE(m_button->grab().toImage().pixelColor(3, 12), QColor(10, 200, 30));
}

void TestTRKZButton::leftPressOpensMenuBelow()
{
    MenuProbe probe;
    probe.install(m_button);
    QTest::mousePress(m_button, Qt::LeftButton, {}, {10, 10});
    QCOMPARE(probe.runs, 1);
    // One pixel left of the button, on the first row beneath its 24.
    QCOMPARE(probe.position, m_button->mapToGlobal(QPoint(-1, 24)));
    QCOMPARE(probe.component, m_button);
    // The lookup without a menu still names the button after the popup has closed.
    QCOMPARE(TRKZButton::popupComponent(), m_button);
    QVERIFY(probe.drawnPressed);
    // Drawn pressed while the menu is open: glyph one pixel right and down,
    // dark upper-left edge.
    QCOMPARE(probe.shot.pixelColor(7 + 6, 4 + 7), kInk);
    // This pixel is ink when raised; after the shift by (1, 1) it shows glyph pixel (4, 5), which
    // is body.
    QCOMPARE(probe.shot.pixelColor(7 + 5, 4 + 6), QColor(Qt::white));
    QCOMPARE(probe.shot.pixelColor(5, 0), QColor(Qt::black));
    // Raised again afterwards.
    QVERIFY(!m_button->isDrawnPressed());
    QCOMPARE(m_button->grab().toImage().pixelColor(5, 0), QColor(Qt::white));
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, {10, 10});
    QCOMPARE(probe.runs, 1); // the release does not open it again
}

void TestTRKZButton::menuClosesBeforeMousePressed()
{
    MenuProbe probe;
    probe.pick = 2;
    probe.install(m_button);
    QStringList order;
    connect(m_menu, &QMenu::triggered, this, [&](QAction *a) {
        // The handler runs while the runner is still active and learns from the menu which button
        // opened it.
        TRKZButton *b = TRKZButton::popupComponent(m_menu);
        QVERIFY(b);
        b->setTag(int(m_menu->actions().indexOf(a)));
        order << QStringLiteral("item");
    });
    connect(m_button, &TRKZButton::mousePressed, this, [&](Qt::MouseButton) {
        // "down" records that the button was already drawn raised when the signal came.
        order << (m_button->isDrawnPressed() ? QStringLiteral("pressed-drawn") : QStringLiteral("down"));
        m_button->setFocus();
    });
    QTest::mousePress(m_button, Qt::LeftButton, {}, {10, 10});
    QCOMPARE(order, (QStringList{QStringLiteral("item"), QStringLiteral("down")}));
    QCOMPARE(m_button->tag(), 2);
    // Focus can arrive later through the event loop, hence the retry.
    QTRY_VERIFY(m_button->hasFocus());
}

void TestTRKZButton::otherPressesDoNotOpenMenu()
{
    MenuProbe probe;
    probe.install(m_button);
    QSignalSpy pressed(m_button, &TRKZButton::mousePressed);
    QTest::mousePress(m_button, Qt::RightButton, {}, {10, 10});
    QTest::mouseRelease(m_button, Qt::RightButton, {}, {10, 10});
    QCOMPARE(probe.runs, 0);
    // A right press still emits mousePressed; it just opens no menu.
    QCOMPARE(pressed.count(), 1);
    m_button->setEnabled(false);
    QTest::mousePress(m_button, Qt::LeftButton, {}, {10, 10});
    QCOMPARE(probe.runs, 0);
}

void TestTRKZButton::returnKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("runs");
    QTest::addRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    // Keypad Enter arrives with KeypadModifier set, which must not block the menu the way Shift,
    // Ctrl and Alt do.
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::addRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0;
    QTest::addRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
    QTest::addRow("Alt+Return") << int(Qt::Key_Return) << int(Qt::AltModifier) << 0;
    QTest::addRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << 0;
}

void TestTRKZButton::returnKey()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    MenuProbe probe;
    probe.install(m_button);
    m_button->setFocus();
    QTest::keyClick(m_button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTEST(probe.runs, "runs");
    // When nothing ran, position and component still hold their initial values, so there is
    // nothing to compare.
    if (probe.runs) {
        QCOMPARE(probe.position, m_button->mapToGlobal(QPoint(-1, 24)));
        QCOMPARE(probe.component, m_button);
    }
}

void TestTRKZButton::withoutMenuClicksOnRelease()
{
    m_button->setPopupMenu(nullptr);
    QSignalSpy clicks(m_button, &QAbstractButton::clicked);
    QSignalSpy pressed(m_button, &TRKZButton::mousePressed);
    QTest::mouseClick(m_button, Qt::LeftButton, {}, {10, 10});
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(pressed.count(), 1);
}

// The real menu, dismissed by the user (Escape): the button ends raised.
void TestTRKZButton::realMenuDismissed()
{
    QPoint shownAt;
    // Queued before the press because mousePress() does not return until the menu closes; the
    // timer fires in the menu's own event loop.
    QTimer::singleShot(0, this, [&] {
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        shownAt = popup->pos();
        QTest::keyClick(popup, Qt::Key_Escape);
    });
    QSignalSpy pressed(m_button, &TRKZButton::mousePressed);
    QTest::mousePress(m_button, Qt::LeftButton, {}, {10, 10});
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(shownAt, m_button->mapToGlobal(QPoint(-1, 24)));
    QVERIFY(!m_button->isDrawnPressed());
    QVERIFY(!m_menu->isVisible());
}

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTRKZButton)
#include "test_trkzbutton.moc"

/*
 * Checks how a picture button moves between its up, down, over and disabled pictures, and what it
 * signals on the way. Tests write a scenario as a string of one-letter steps, send() turns each
 * letter into an event or a call on the button, and the result is read back as a state, as flags,
 * as signal counts or as one grabbed pixel. The pictures are mostly single solid colours, so one
 * pixel tells which was drawn. dragOutThroughWindow() repeats the main scenario in a shown window,
 * and frames() checks the twelve frame classes that hold such a button.
 */
#include "BoutonsCadres.h"
#include "TzuButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using zintara::TzuButton;
using State = zintara::TzuButton::PictureState;

namespace {

QPixmap solid(QColor colour, QSize size = {20, 20})
{
    QPixmap p(size);
    p.fill(colour);
    return p;
}

// The colours must stay distinct, because a colour is the sole evidence of which picture was
// drawn.
const QColor kUp(200, 0, 0);
const QColor kDown(0, 200, 0);
const QColor kOver(0, 0, 200);
const QColor kDisabled(120, 120, 120);
const QColor kParent(250, 250, 0);

// Events are sent straight to the button so that the table does not depend on
// how the window system synthesises enter and leave.
void send(TzuButton &b, QChar step)
{
    // (5, 5) is within both sizes used here, 20 x 20 and 50 x 50, and (200, 200) is beyond both.
    const QPointF inside(5, 5);
    const QPointF outside(200, 200);
    switch (step.unicode()) {
    case 'E': {
        QEnterEvent e(inside, b.mapToGlobal(inside), b.mapToGlobal(inside));
        // sendEvent() delivers before it returns, so the state can be read straight after the last
        // step.
        QApplication::sendEvent(&b, &e);
        break;
    }
    case 'L': {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(&b, &e);
        break;
    }
    case 'P': {
        // The last two buttons arguments name the button that caused the event and those held
        // after it, so a press lists the left button twice.
        QMouseEvent e(QEvent::MouseButtonPress, inside, b.mapToGlobal(inside), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &e);
        break;
    }
    case 'p': { // right button
        QMouseEvent e(QEvent::MouseButtonPress, inside, b.mapToGlobal(inside), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &e);
        break;
    }
    case 'R':
    case 'r': {
        const QPointF at = step == u'R' ? inside : outside;
        // After the release nothing is held, so the held set is empty while the cause is still the
        // left button.
        QMouseEvent e(QEvent::MouseButtonRelease, at, b.mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&b, &e);
        break;
    }
    case 'M':
    case 'm': { // move with the left button held, inside / outside
        const QPointF at = step == u'M' ? inside : outside;
        // A move is not caused by a button, so the cause is NoButton and the held set carries the
        // left button.
        QMouseEvent e(QEvent::MouseMove, at, b.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&b, &e);
        break;
    }
    case 'D':
        // A call rather than an event: the button has to notice the change of its enabled state by
        // itself.
        b.setEnabled(false);
        break;
    case 'A':
        b.setEnabled(true);
        break;
    default:
        // QFAIL marks the test failed but leaves just this helper; the remaining steps still run.
        QFAIL("unknown step");
    }
}

// grab() paints the widget even if it was never shown. Widget and image coordinates agree at a
// device pixel ratio of 1.
QColor pixelOf(QWidget &w, QPoint at)
{
    return w.grab().toImage().pixelColor(at);
}

} // namespace

class TestTzuButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void stateTable_data();
    void stateTable();
    void picturesDrawn_data();
    void picturesDrawn();
    void drawnAtOwnSizeNotStretched();
    void upImageSetLastReplacesNothing();
    void picturesAreCopied();
    void clickSeesDownPicture();
    void dragOutThroughWindow();
    void frames_data();
    void frames();
};

void TestTzuButton::defaults()
{
    TzuButton b;
    QCOMPARE(b.size(), QSize(50, 50));
    QCOMPARE(b.focusPolicy(), Qt::NoFocus);
    QCOMPARE(b.pictureState(), State::Up);
    QVERIFY(!b.isPressed());
    QVERIFY(!b.isMouseInside());
}

// Steps: E enter, L leave, P left press, p right press, R release over the
// button, r release outside, M / m move with the button held inside / outside,
// D disable, A enable.
void TestTzuButton::stateTable_data()
{
    QTest::addColumn<QString>("steps");
    // The state column holds the enum as an integer: 0 is Up, 1 is Down, 2 is MouseOver.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("enters");
    QTest::addColumn<int>("leaves");

    QTest::addRow("nothing") << "" << 0 << false << false << 0 << 0 << 0;
    QTest::addRow("hover") << "E" << 2 << false << true << 0 << 1 << 0;
    QTest::addRow("hover then leave") << "EL" << 0 << false << false << 0 << 1 << 1;
    QTest::addRow("press") << "EP" << 1 << true << true << 0 << 1 << 0;
    QTest::addRow("click") << "EPR" << 2 << false << true << 1 << 1 << 0;
    QTest::addRow("click then leave") << "EPRL" << 0 << false << false << 1 << 1 << 1;
    QTest::addRow("two clicks") << "EPRPR" << 2 << false << true << 2 << 1 << 0;
    // A press outranks the pointer's position: the button stays Down although the pointer has
    // left, and the inside flag tells the two apart.
    QTest::addRow("press, leave keeps down") << "EPL" << 1 << true << false << 0 << 1 << 1;
    // No Leave event is sent here. A held move to a point outside must itself count as leaving, so
    // leaves is 1.
    QTest::addRow("press, drag out keeps down") << "EPm" << 1 << true << false << 0 << 1 << 1;
    // Traced: E gives one enter, P sets Down, m gives one leave with the button still Down, and r
    // outside ends the press without a click and returns to Up.
    QTest::addRow("press, drag out, release outside") << "EPmr" << 0 << false << false << 0 << 1 << 1;
    // M counts as a second enter, so the release finds the pointer inside and clicks: two enters,
    // one leave, one click.
    QTest::addRow("press, drag out and back, release") << "EPmMR" << 2 << false << true << 1 << 2 << 1;
    QTest::addRow("press, leave, come back") << "EPLE" << 1 << true << true << 0 << 2 << 1;
    // A release clicks only if a press came before it.
    QTest::addRow("release without press") << "ER" << 2 << false << true << 0 << 1 << 0;
    QTest::addRow("right press ignored") << "Ep" << 2 << false << true << 0 << 1 << 0;
    // Disabling leaves the state at MouseOver; what changes is the picture drawn, as
    // picturesDrawn_data() shows for "ED".
    QTest::addRow("disabled press ignored") << "EDP" << 2 << false << true << 0 << 1 << 0;
    // Qt drops presses and releases for a disabled widget but still delivers enter and leave, so
    // the hover is tracked while the click is lost.
    QTest::addRow("disabled click ignored") << "DEPR" << 2 << false << true << 0 << 1 << 0;
    QTest::addRow("disabled, leave") << "EDL" << 0 << false << false << 0 << 1 << 1;
    QTest::addRow("disable and enable over it") << "EDA" << 2 << false << true << 0 << 1 << 0;
    // The second enter finds the inside flag already set and emits nothing.
    QTest::addRow("enter twice counts once") << "EE" << 2 << false << true << 0 << 1 << 0;
}

void TestTzuButton::stateTable()
{
    QFETCH(QString, steps);
    TzuButton b;
    b.setUpImage(solid(kUp));
    QSignalSpy clicks(&b, &TzuButton::clicked);
    QSignalSpy enters(&b, &TzuButton::mouseEntered);
    QSignalSpy leaves(&b, &TzuButton::mouseLeft);
    for (QChar step : steps)
        send(b, step);
    QTEST(int(b.pictureState()), "state");
    QTEST(b.isPressed(), "pressed");
    QTEST(b.isMouseInside(), "inside");
    // QTEST needs the type of the column, hence the casts to int.
    QTEST(int(clicks.count()), "clicks");
    QTEST(int(enters.count()), "enters");
    QTEST(int(leaves.count()), "leaves");
}

void TestTzuButton::picturesDrawn_data()
{
    // When false, the up picture alone is set and must stand in for the other three in each state.
    QTest::addColumn<bool>("allFour");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QColor>("expected");

    QTest::addRow("up") << true << "" << kUp;
    QTest::addRow("over") << true << "E" << kOver;
    QTest::addRow("down") << true << "EP" << kDown;
    QTest::addRow("down while dragged out") << true << "EPm" << kDown;
    QTest::addRow("up after release outside") << true << "EPmr" << kUp;
    QTest::addRow("disabled") << true << "D" << kDisabled;
    // Disabled outranks the hover in drawing, but the hover is remembered: the next row gets the
    // over picture back with no new enter event.
    QTest::addRow("disabled while hovered") << true << "ED" << kDisabled;
    QTest::addRow("enabled again while hovered") << true << "EDA" << kOver;
    QTest::addRow("only up: up") << false << "" << kUp;
    QTest::addRow("only up: over") << false << "E" << kUp;
    QTest::addRow("only up: down") << false << "EP" << kUp;
    QTest::addRow("only up: disabled") << false << "D" << kUp;
}

void TestTzuButton::picturesDrawn()
{
    QFETCH(bool, allFour);
    QFETCH(QString, steps);
    QFETCH(QColor, expected);
    TzuButton b;
    // Matches the 20 x 20 pictures, so the pixel read at (10, 10) lies on the picture.
    b.resize(20, 20);
    b.setUpImage(solid(kUp));
    if (allFour) {
        b.setDownImage(solid(kDown));
        b.setMouseOverImage(solid(kOver));
        b.setDisabledImage(solid(kDisabled));
    }
    for (QChar step : steps)
        send(b, step);
    QCOMPARE(pixelOf(b, {10, 10}), expected);
}

void TestTzuButton::drawnAtOwnSizeNotStretched()
{
    QWidget parent;
    parent.resize(80, 80);
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, kParent);
    parent.setPalette(pal);
    // The button keeps its default 50 x 50 and covers 10 to 59 in the parent, while the picture
    // covers 10 to 29.
    TzuButton b(&parent);
    b.move(10, 10);
    // A picture with a see-through right half shows the parent through it.
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the image is finished before the next
    // line converts it.
    QPainter(&picture).fillRect(0, 0, 10, 20, kUp);
    b.setUpImage(QPixmap::fromImage(picture));

    const QImage shot = parent.grab().toImage();
    QCOMPARE(shot.pixelColor(10, 10), kUp);      // top-left of the button
    QCOMPARE(shot.pixelColor(19, 29), kUp);      // last column of the opaque half
    // Stretched to 50 x 50, the opaque half would reach x 34 and this pixel would be red.
    QCOMPARE(shot.pixelColor(25, 15), kParent);  // transparent half of the picture
    QCOMPARE(shot.pixelColor(45, 45), kParent);  // inside the button, outside the picture
}

void TestTzuButton::upImageSetLastReplacesNothing()
{
    TzuButton b;
    b.resize(20, 20);
    b.setDownImage(solid(kDown));
    b.setMouseOverImage(solid(kOver));
    b.setDisabledImage(solid(kDisabled));
    // The up picture fills just the places still empty; here the other three are taken and must
    // survive.
    b.setUpImage(solid(kUp));
    QCOMPARE(b.downImage().toImage().pixelColor(0, 0), kDown);
    QCOMPARE(b.mouseOverImage().toImage().pixelColor(0, 0), kOver);
    QCOMPARE(b.disabledImage().toImage().pixelColor(0, 0), kDisabled);
    QCOMPARE(pixelOf(b, {1, 1}), kUp);

    // Pictures set after the up picture replace the copies it left.
    TzuButton c;
    c.setUpImage(solid(kUp));
    c.setDisabledImage(solid(kDisabled));
    QCOMPARE(c.disabledImage().toImage().pixelColor(0, 0), kDisabled);
    // Setting the disabled picture replaced that one copy; the down picture is still the copy of
    // up.
    QCOMPARE(c.downImage().toImage().pixelColor(0, 0), kUp);
}

void TestTzuButton::picturesAreCopied()
{
    QPixmap mine = solid(kUp);
    TzuButton b;
    b.resize(20, 20);
    b.setUpImage(mine);
    // QPixmap shares its data until one side changes; fill() must change this one and leave the
    // button's as it was.
    mine.fill(kDown);
    QCOMPARE(pixelOf(b, {1, 1}), kUp);
}

void TestTzuButton::clickSeesDownPicture()
{
    TzuButton b;
    b.resize(20, 20);
    b.setUpImage(solid(kUp));
    b.setDownImage(solid(kDown));
    b.setMouseOverImage(solid(kOver));
    QColor during;
    // Starts as Up so that a slot that never ran fails the comparison with Down below.
    State stateDuring = State::Up;
    // clicked comes before the button leaves Down, so a slot that repaints or opens something
    // still sees the down picture; the over picture returns once the slot is done.
    connect(&b, &TzuButton::clicked, &b, [&] {
        stateDuring = b.pictureState();
        during = pixelOf(b, {1, 1});
    });
    send(b, u'E');
    send(b, u'P');
    send(b, u'R');
    QCOMPARE(stateDuring, State::Down);
    QCOMPARE(during, kDown);
    QCOMPARE(pixelOf(b, {1, 1}), kOver);
}

// The same press, drag out and release, through the window system's path.
void TestTzuButton::dragOutThroughWindow()
{
    QWidget window;
    window.resize(200, 200);
    TzuButton b(&window);
    b.move(20, 20);
    b.setUpImage(solid(kUp, {50, 50}));
    b.setDownImage(solid(kDown, {50, 50}));
    b.setMouseOverImage(solid(kOver, {50, 50}));
    QSignalSpy clicks(&b, &TzuButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Starts outside so that the next move really crosses into the button, which covers 20 to 69
    // in the window.
    QTest::mouseMove(&window, {150, 150});
    QTest::mouseMove(&window, {40, 40});
    QTRY_VERIFY(b.isMouseInside());
    QTest::mousePress(&b, Qt::LeftButton, {}, {20, 20});
    QCOMPARE(b.pictureState(), State::Down);
    // In button coordinates: (130, 130) is (150, 150) in the window, well outside. The button
    // still gets the move because it holds the mouse during the press.
    QTest::mouseMove(&b, {130, 130});
    QCOMPARE(b.pictureState(), State::Down);
    QVERIFY(!b.isMouseInside());
    QTest::mouseRelease(&b, Qt::LeftButton, {}, {130, 130});
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(b.pictureState(), State::Up);
    QVERIFY(!b.isPressed());

    // The pointer is taken out and in again to produce a new enter before the second press.
    QTest::mouseMove(&window, {160, 160});
    QTest::mouseMove(&window, {40, 40});
    QTRY_VERIFY(b.isMouseInside());
    QTest::mouseClick(&b, Qt::LeftButton, {}, {20, 20});
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(b.pictureState(), State::MouseOver);
}

void TestTzuButton::frames_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    // False means the disabled picture equals the up picture. Sizes and flags agree with the
    // cadre_ calls in dessinerBoutons(), so a change there needs one here.
    QTest::addColumn<bool>("ownDisabled");

    QTest::addRow("1") << "1" << QSize(36, 36) << false;
    QTest::addRow("N") << "N" << QSize(36, 36) << false;
    QTest::addRow("2") << "2" << QSize(36, 36) << false;
    QTest::addRow("G") << "G" << QSize(36, 36) << false;
    QTest::addRow("Go") << "Go" << QSize(36, 36) << true;
    QTest::addRow("OK") << "OK" << QSize(68, 36) << true;
    QTest::addRow("Annuler") << "Annuler" << QSize(68, 36) << true;
    QTest::addRow("Nouveau") << "Nouveau" << QSize(68, 58) << true;
    QTest::addRow("Ouvrir") << "Ouvrir" << QSize(68, 58) << true;
    QTest::addRow("Enregistrer") << "Enregistrer" << QSize(68, 58) << true;
    QTest::addRow("Editer") << "Editer" << QSize(68, 58) << false;
    QTest::addRow("Imprimer") << "Imprimer" << QSize(68, 58) << true;
}

void TestTzuButton::frames()
{
    using namespace zintara;
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(bool, ownDisabled);

    QWidget window;
    TfraBtn *frame = nullptr;
    // A name built from the kind lets the lookup below prove that the frame passes its name and
    // parent on. The window deletes the frame.
    const QString name = QStringLiteral("essai") + kind;
    if (kind == u"1") frame = new TfraBtn1(&window, name);
    else if (kind == u"N") frame = new TfraBtnN(&window, name);
    else if (kind == u"2") frame = new TfraBtn2(&window, name);
    else if (kind == u"G") frame = new TfraBtnG(&window, name);
    else if (kind == u"Go") frame = new TfraBtnGo(&window, name);
    else if (kind == u"OK") frame = new TfraBtnOK(&window, name);
    else if (kind == u"Annuler") frame = new TfraBtnAnnuler(&window, name);
    else if (kind == u"Nouveau") frame = new TfraBtnNouveau(&window, name);
    else if (kind == u"Ouvrir") frame = new TfraBtnOuvrir(&window, name);
    else if (kind == u"Enregistrer") frame = new TfraBtnEnregistrer(&window, name);
    else if (kind == u"Editer") frame = new TfraBtnEditer(&window, name);
    else if (kind == u"Imprimer") frame = new TfraBtnImprimer(&window, name);
    // A kind missing from the chain above leaves the pointer null and stops the row here.
    QVERIFY(frame);

    QCOMPARE(window.findChild<TfraBtn *>(name), frame);
    QCOMPARE(frame->size(), size);
    TzuButton *button = frame->findChild<TzuButton *>(QStringLiteral("Button"));
    QCOMPARE(button, frame->Button());
    QCOMPARE(button->geometry(), QRect(QPoint(0, 0), size));

    // Each state has its own picture of the frame's size, straight from the
    // artwork built into the program.
    const QImage up = button->upImage().toImage();
    QCOMPARE(up.size(), size);
    // A picture equal to up would mean that the up picture had filled in for artwork that failed
    // to load.
    QVERIFY(button->downImage().toImage() != up);
    QVERIFY(button->mouseOverImage().toImage() != up);
    QCOMPARE(button->disabledImage().toImage() != up, ownDisabled);
}

QTEST_MAIN(TestTzuButton)
#include "test_tzubutton.moc"

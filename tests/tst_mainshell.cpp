/*
 * Checks the main window from outside, through its title, flags, actions, sounds, dragging and
 * saved position, along with the rules that choose window-system traits and platform order.
 * Settings a test depends on are stored in the scratch settings first, and the window is built
 * afterwards. MainWidgetProbe reaches what has no public access and swaps in another window system
 * or a fake system move, so Wayland and X11 rules can both be checked under one running platform.
 * A slot with a _data twin runs once per row and fetches its columns by name.
 */
#include "displayconnection.h"
#include "mainwidgetprobe.h"
#include "windowsystem.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

class TestMainShell : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, so settings
    // stored by one row do not reach the next.
    void init() { scratch = std::make_unique<ScratchSettings>(); }
    // The windows are locals of the test functions, so they are already destroyed when their
    // settings go.
    void cleanup() { scratch.reset(); }

    void windowIdentity();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void playSoundsEntryFollowsTheSetting_data();
    void playSoundsEntryFollowsTheSetting();
    void openingSound_data();
    void openingSound();
    void stayOnTopKeepsWindowShownAndPlaced();
    void dragsOnlyWithTheLeftButton_data();
    void dragsOnlyWithTheLeftButton();
    void dragHandsTheMoveToTheWindowSystem_data();
    void dragHandsTheMoveToTheWindowSystem();
    void windowSystemByPlatform_data();
    void windowSystemByPlatform();
    void opaqueWhereMasksShapeTheWindow();
    void stayOnTopLeftAloneWhereNotOffered();
    void positionKeptWhereTheCompositorPlaces_data();
    void positionKeptWhereTheCompositorPlaces();
    void platformsTriedFirst_data();
    void platformsTriedFirst();

private:
    std::unique_ptr<ScratchSettings> scratch;
};

void TestMainShell::windowIdentity()
{
    MainWidget window;
    QCOMPARE(window.windowTitle(), QString("TOVIMAR"));
    QCOMPARE(window.size(), QSize(600, 425));
    // Each flag is tested by its own bit, so further flags on the window do not fail the test.
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.windowFlags() & Qt::WindowSystemMenuHint);
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(!window.isVisible()); // start-up shows it, not the constructor
    // With this policy Qt builds the context menu from the window's own actions, so the order of
    // actions() is the order of the menu.
    QCOMPARE(window.contextMenuPolicy(), Qt::ActionsContextMenu);
}

void TestMainShell::contextMenuEntries_data()
{
    // The index is the position in window.actions(). Other tests pick "on top" as 2 and "sounds"
    // as 3, so reordering the menu means changing them too.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("expand") << 0 << "&Toggle Expand/Collapse" << QKeySequence(Qt::Key_Space)
                            << false;
    QTest::newRow("fullscreen") << 1 << "&Fullscreen" << QKeySequence(Qt::CTRL | Qt::Key_F)
                                << false;
    QTest::newRow("on top") << 2 << "Always &On Top" << QKeySequence(Qt::ALT | Qt::Key_O) << true;
    QTest::newRow("sounds") << 3 << "Play &Sounds" << QKeySequence(Qt::ALT | Qt::Key_S) << true;
    QTest::newRow("about") << 4 << "&About" << QKeySequence(Qt::ALT | Qt::Key_A) << false;
    QTest::newRow("exit") << 5 << "E&xit" << QKeySequence(Qt::Key_Escape) << false;
}

void TestMainShell::contextMenuEntries()
{
    QFETCH(int, index);
    MainWidget window;
    const QList<QAction *> actions = window.actions();
    // Checked before at(index), which needs a valid index; a failed QCOMPARE leaves the function.
    // It also catches an entry added without a row here.
    QCOMPARE(actions.size(), 6);
    QAction *action = actions.at(index);
    QTEST(action->text(), "text");
    QTEST(action->shortcut(), "shortcut");
    QTEST(action->isCheckable(), "checkable");
    QVERIFY(action->isEnabled());
    // As a child of the window, the action is deleted together with it.
    QCOMPARE(action->parent(), &window);
}

void TestMainShell::playSoundsEntryFollowsTheSetting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("checked");
    // An invalid QVariant means nothing is stored, and sounds then default to on.
    QTest::newRow("default") << QVariant() << true;
    QTest::newRow("off") << QVariant(false) << false;
    QTest::newRow("on") << QVariant(true) << true;
}

void TestMainShell::playSoundsEntryFollowsTheSetting()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, checked);
    // Must come before the window is built, because the entry's check mark is compared straight
    // after construction.
    if (stored.isValid())
        scratch->open().setValue("play_sounds", stored);
    MainWidget window;
    QAction *sounds = window.actions().at(3);
    QCOMPARE(sounds->isChecked(), checked);
    QVERIFY(!window.actions().at(2)->isChecked());

    // Unchecking switches sounds off at once; the flag reaches storage only at exit.
    sounds->setChecked(!checked);
    QCOMPARE(MainWidgetProbe(window).playSounds(), !checked);
    // Only the "default" row puts this to the test: nothing was stored, so the key must still be
    // absent after the toggle. In the other rows the key exists already and the right-hand side
    // holds.
    QVERIFY(!scratch->open().contains("play_sounds") || stored.isValid());
}

void TestMainShell::openingSound_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("sounds");
    QTest::addColumn<QString>("cue");
    QTest::newRow("LCARS") << "LCARS" << true << "sounds/lcars-open.wav";
    QTest::newRow("TOS") << "TOS" << true << "sounds/tos-button-1.wav";
    QTest::newRow("ENT") << "ENT" << true << "sounds/ent-open.wav";
    // Theme names are matched by case: "tos" is not "TOS", so the LCARS sound is expected.
    QTest::newRow("invalid theme opens LCARS") << "tos" << true << "sounds/lcars-open.wav";
    QTest::newRow("sounds off") << "ENT" << false << "";
}

void TestMainShell::openingSound()
{
    QFETCH(QString, theme);
    QFETCH(bool, sounds);
    scratch->open().setValue("theme", theme);
    scratch->open().setValue("play_sounds", sounds);
    // Both settings have to be stored by now, as the sound is chosen without the window ever being
    // shown.
    MainWidget window;
    QTEST(MainWidgetProbe(window).soundPlayer().currentSource(), "cue");
}

void TestMainShell::stayOnTopKeepsWindowShownAndPlaced()
{
    MainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Taken only once the window is exposed, since a window manager may still place it while it is
    // being shown.
    const QPoint before = window.pos();
    QAction *onTop = window.actions().at(2);
    onTop->setChecked(true);
    // Qt hides a widget when its window flags are changed, so being visible here means the toggle
    // showed it again.
    QVERIFY(window.isVisible());
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Adding one flag must not replace the rest, or the window would gain a frame.
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window.pos(), before);
    onTop->setChecked(false);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(window.pos(), before);
}

void TestMainShell::dragsOnlyWithTheLeftButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    // The expected shift of the window for a mouse move of (40, 25): all of it for the left
    // button, none for the others.
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("left") << Qt::LeftButton << QPoint(40, 25);
    QTest::newRow("right") << Qt::RightButton << QPoint(0, 0);
    QTest::newRow("middle") << Qt::MiddleButton << QPoint(0, 0);
}

void TestMainShell::dragsOnlyWithTheLeftButton()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, moved);
    MainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    const QPoint grab(300, 10);
    // Taken before the drag, while the window is still at its start. With the window at (100,
    // 100), the grab is at (400, 110) on screen; the mouse goes to (440, 135) and a left drag ends
    // with the window at (140, 125).
    const QPoint globalGrab = window.mapToGlobal(grab);

    // sendEvent delivers directly and returns after handling, so no real pointer is needed and the
    // position can be compared at once.
    QMouseEvent press(QEvent::MouseButtonPress, grab, globalGrab, button, button, {});
    QApplication::sendEvent(&window, &press);
    // A move event has no button of its own; the one held down is passed in the set of pressed
    // buttons.
    QMouseEvent drag(QEvent::MouseMove, grab + QPoint(40, 25), globalGrab + QPoint(40, 25),
                     Qt::NoButton, button, {});
    QApplication::sendEvent(&window, &drag);
    QCOMPARE(window.pos(), start + moved);
}

void TestMainShell::dragHandsTheMoveToTheWindowSystem_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("handedOver");
    QTest::addColumn<QPoint>("moved");
    QTest::newRow("taken") << Qt::LeftButton << true << 1 << QPoint(0, 0);
    // The window system is still asked once, and its refusal makes the window follow the mouse by
    // the full (40, 25).
    QTest::newRow("refused") << Qt::LeftButton << false << 1 << QPoint(40, 25);
    // The fake would accept the move, so a count of 0 shows that the button is checked before
    // asking.
    QTest::newRow("right button") << Qt::RightButton << true << 0 << QPoint(0, 0);
}

// Where the window system takes the move (Wayland, an X11 window manager), it alone moves
// the window; where it refuses, the window follows the mouse itself.
void TestMainShell::dragHandsTheMoveToTheWindowSystem()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, taken);
    QFETCH(QPoint, moved);
    MainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int handedOver = 0;
    MainWidgetProbe(window).setSystemMove([&](QWindow *handle) {
        // Counts only calls that pass this window's own handle; a wrong or null handle leaves the
        // count at 0 and fails the left-button rows.
        handedOver += handle == window.windowHandle();
        return taken;
    });
    const QPoint start = window.pos();
    const QPoint grab(300, 10);
    const QPoint globalGrab = window.mapToGlobal(grab);
    QMouseEvent press(QEvent::MouseButtonPress, grab, globalGrab, button, button, {});
    QApplication::sendEvent(&window, &press);
    QMouseEvent drag(QEvent::MouseMove, grab + QPoint(40, 25), globalGrab + QPoint(40, 25),
                     Qt::NoButton, button, {});
    QApplication::sendEvent(&window, &drag);
    // Press and move together may ask no more than once.
    QTEST(handedOver, "handedOver");
    QCOMPARE(window.pos(), start + moved);
}

void TestMainShell::windowSystemByPlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("wayland");
    QTest::newRow("X11") << "xcb" << false;
    QTest::newRow("Wayland") << "wayland" << true;
    QTest::newRow("Wayland, EGL") << "wayland-egl" << true;
    QTest::newRow("offscreen") << "offscreen" << false;
    // Guards against a bare prefix test, which would accept this name along with "wayland-egl".
    QTest::newRow("a name that only begins so") << "waylandish" << false;
}

void TestMainShell::windowSystemByPlatform()
{
    QFETCH(QString, platform);
    QFETCH(bool, wayland);
    const WindowSystem system = WindowSystem::forPlatform(platform);
    // The three traits switch together: Wayland gives true, true, false and the other platforms
    // false, false, true.
    QCOMPARE(system.placesWindows, wayland);
    QCOMPARE(system.shapesByAlpha, wayland);
    QCOMPARE(system.keepsWindowsOnTop, !wayland);
}

// Under X11 the mask cuts the window: a translucent one would show black outside the shape
// wherever no compositor blends it.
void TestMainShell::opaqueWhereMasksShapeTheWindow()
{
    MainWidget window;
    // A precondition on the platform the tests run under: on one that shapes windows by alpha, the
    // test stops here.
    QVERIFY(!WindowSystem::current().shapesByAlpha);
    QVERIFY(!window.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(window.actions().at(2)->isEnabled());
}

// Changing the flags re-creates the window; where staying on top cannot be had, nothing
// about the window may change.
void TestMainShell::stayOnTopLeftAloneWhereNotOffered()
{
    MainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    MainWidgetProbe probe(window);
    // Swapped after the window is shown, so the native window stays that of the running platform
    // and only the rules change.
    probe.setWindowSystem(WindowSystem::forPlatform("wayland"));
    // A re-created window could end up with equal flags, so the native id is compared as well.
    const WId id = window.winId();
    const Qt::WindowFlags flags = window.windowFlags();
    probe.setWindowFlag_StayOnTop(true);
    QCOMPARE(window.windowFlags(), flags);
    QCOMPARE(window.winId(), id);
    QVERIFY(window.isVisible());
}

void TestMainShell::positionKeptWhereTheCompositorPlaces_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("kept");
    QTest::newRow("Wayland, stored")
        << "wayland" << QVariant(QPoint(123, 45)) << QVariant(QPoint(123, 45));
    // With nothing stored, saving must not invent a position: the key still reads as an invalid
    // QVariant.
    QTest::newRow("Wayland, none") << "wayland" << QVariant() << QVariant();
    QTest::newRow("X11") << "xcb" << QVariant(QPoint(123, 45)) << QVariant(QPoint(323, 145));
}

void TestMainShell::positionKeptWhereTheCompositorPlaces()
{
    QFETCH(QString, platform);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, kept);
    if (stored.isValid())
        scratch->open().setValue("window_position", stored);
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.setWindowSystem(WindowSystem::forPlatform(platform));
    // Differs from the stored (123, 45), so the result tells whether the save kept the old value
    // or wrote the current position.
    window.move(323, 145);
    probe.saveForExit();
    QCOMPARE(scratch->open().value("window_position"), kept);
    // Shows that the save really ran; otherwise an unchanged position in the Wayland rows would
    // prove nothing.
    QVERIFY(scratch->open().contains("play_sounds"));
}

void TestMainShell::platformsTriedFirst_data()
{
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("desktop");
    QTest::addColumn<QList<QByteArray>>("offered"); // by the Wayland compositor
    // Whether the compositor may be asked at all. Rows with false still offer interfaces, which
    // must then have no influence.
    QTest::addColumn<bool>("asksCompositor");
    QTest::addColumn<QByteArray>("platforms");
    const QByteArray x11First("xcb;wayland"), none;
    // The three lists differ only in their last interface, so that one alone decides between the
    // X11-first answer and none.
    const QList<QByteArray> mutter{"wl_compositor", "xdg_wm_base", "gtk_shell1"};
    const QList<QByteArray> kwin{"wl_compositor", "xdg_wm_base", "org_kde_plasma_shell"};
    const QList<QByteArray> weston{"wl_compositor", "xdg_wm_base", "weston_desktop_shell"};
    QTest::newRow("GNOME") << none << false << QByteArray(":0") << QByteArray("GNOME") << mutter
                           << false << x11First;
    // The desktop may be a colon-separated list; one matching entry is enough.
    QTest::newRow("Ubuntu's GNOME") << none << false << QByteArray(":0")
                                    << QByteArray("ubuntu:GNOME") << mutter << false << x11First;
    QTest::newRow("KDE") << none << false << QByteArray(":1") << QByteArray("KDE") << kwin << false
                         << x11First;
    QTest::newRow("another compositor")
        << none << false << QByteArray(":0") << QByteArray("weston") << weston << true << none;
    // Entries are compared whole, so this name settles nothing and the compositor is asked.
    QTest::newRow("a name that only contains one")
        << none << false << QByteArray(":0") << QByteArray("GNOME-Flashback-ish")
        << QList<QByteArray>() << true << none;
    QTest::newRow("unnamed, on mutter")
        << none << false << QByteArray(":0") << QByteArray() << mutter << true << x11First;
    QTest::newRow("unnamed, on KWin")
        << none << false << QByteArray(":0") << QByteArray() << kwin << true << x11First;
    QTest::newRow("unnamed, no compositor answers")
        << none << false << QByteArray(":0") << QByteArray() << QList<QByteArray>() << true << none;
    // Same as the GNOME row but without an X display, so X11 is not put first.
    QTest::newRow("Wayland only") << none << false << none << QByteArray("GNOME") << mutter << false
                                  << none;
    QTest::newRow("chosen by QT_QPA_PLATFORM") << QByteArray("wayland") << false << QByteArray(":0")
                                               << QByteArray("GNOME") << mutter << false << none;
    // Differs from "unnamed, on mutter" only in the argument flag, which is enough to drop both
    // the question and the preference.
    QTest::newRow("chosen by -platform")
        << none << true << QByteArray(":0") << QByteArray() << mutter << false << none;
}

void TestMainShell::platformsTriedFirst()
{
    QFETCH(QByteArray, chosen);
    QFETCH(bool, argument);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, desktop);
    QFETCH(QList<QByteArray>, offered);
    QFETCH(bool, asksCompositor);
    // Asking means a connection to the compositor: not made when the answer is known.
    bool asked = false;
    // Passed as a callable, so that merely calling preferredPlatforms() does not count as asking;
    // the flag is set only if it is invoked.
    auto compositor = [&] {
        asked = true;
        return offered;
    };
    QTEST(DisplayConnection::preferredPlatforms(chosen, argument, display, desktop, compositor),
          "platforms");
    // Meaningful only after the call above, which is what may set the flag.
    QCOMPARE(asked, asksCompositor);
}

// Supplies main() with the application object that widgets need, then runs the private slots.
QTEST_MAIN(TestMainShell)
#include "tst_mainshell.moc"

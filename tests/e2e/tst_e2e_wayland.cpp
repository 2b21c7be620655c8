// The real program as a native Wayland client of weston and of GNOME's mutter: the desktop
// shows through outside the window's shape, a drag moves the window through the compositor,
// Ctrl+F covers the output, and what a Wayland client cannot do (place itself, stay on top)
// leaves the window and the stored position alone. Under mutter, the clock as an X11 program
// of the session (Xwayland) too.
#include "waylandsession.h"

#include <QImage>
#include <QScopeGuard>
#include <map>

Q_DECLARE_METATYPE(WaylandSession::Compositor)

class TestEndToEndWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void initTestCase() {}
    void init();
    void cleanupTestCase() { sessions.clear(); }
    void cleanup();

    void outsideTheShapeShowsTheDesktop_data();
    void outsideTheShapeShowsTheDesktop();
    void collapsedPageLeavesNoGhost_data();
    void collapsedPageLeavesNoGhost();
    void leftDragMovesTheWindow();
    void escapeKeepsTheStoredPosition();
    void alwaysOnTopLeavesTheWindowInPlace();
    void ctrlFCoversTheOutput();
    void sessionOfferingBoth_data();
    void sessionOfferingBoth();
    void x11AboutOpensCentredOnThePage();
    void secondStartFromATerminalAsksForAttention();
    void noDisplayIsNamed();

private:
    WaylandSession &session(WaylandSession::Backend backend);

    std::map<std::pair<WaylandSession::Compositor, WaylandSession::Backend>,
             std::unique_ptr<WaylandSession>>
        sessions;
    WaylandSession::Compositor compositor = WaylandSession::Compositor::Weston;
    WaylandSession *current = nullptr;
};

void TestEndToEndWayland::initTestCase_data()
{
    QTest::addColumn<WaylandSession::Compositor>("compositor");
    QTest::newRow("weston") << WaylandSession::Compositor::Weston;
    QTest::newRow("mutter") << WaylandSession::Compositor::Mutter;
}

void TestEndToEndWayland::init()
{
    QFETCH_GLOBAL(WaylandSession::Compositor, compositor);
    this->compositor = compositor;
    if (!WaylandSession::available(compositor))
        QSKIP(compositor == WaylandSession::Compositor::Weston
                  ? "weston and weston-screenshooter are needed to run the program on Wayland"
                  : "mutter, Xwayland, Xvfb and xdotool are needed for GNOME's "
                    "compositor");
}

void TestEndToEndWayland::cleanup()
{
    if (current)
        current->stopClock();
    current = nullptr;
}

WaylandSession &TestEndToEndWayland::session(WaylandSession::Backend backend)
{
    // Mutter has no headless mode with input: its nested one serves for both.
    if (compositor == WaylandSession::Compositor::Mutter)
        backend = WaylandSession::Backend::OnVirtualX;
    auto &s = sessions[{compositor, backend}];
    if (!s)
        s = std::make_unique<WaylandSession>(backend, QSize(1280, 800), compositor);
    s->clearSettings();
    s->store("play_sounds", false);
    current = s.get();
    return *s;
}

void TestEndToEndWayland::outsideTheShapeShowsTheDesktop_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QSize>("extent");
    QTest::addColumn<QString>("mask"); // empty: the whole rectangle
    const QString masks = QStringLiteral(TOVIMAR_SOURCE_DIR "/resources/LCARS/");
    QTest::newRow("LCARS small") << "LCARS"
                                 << "SMALL" << QSize(600, 225) << masks + "LCARSMask-Small.png";
    QTest::newRow("LCARS big") << "LCARS"
                               << "BIG" << QSize(600, 425) << masks + "LCARSMask-Big.png";
    QTest::newRow("LCARS mini") << "LCARS"
                                << "MINI" << QSize(250, 50) << masks + "LCARSMask-Mini.png";
    QTest::newRow("TOS small") << "TOS"
                               << "SMALL" << QSize(600, 225) << QString();
}

// Pixels the shape leaves out fully show the desktop; pixels it keeps fully show the page.
// The shape's anti-aliased rim may be either.
void TestEndToEndWayland::outsideTheShapeShowsTheDesktop()
{
    QFETCH(QString, theme);
    QFETCH(QString, size);
    QFETCH(QSize, extent);
    QFETCH(QString, mask);
    WaylandSession &w = session(WaylandSession::Backend::Headless);
    w.store("theme", theme);
    w.store("size", size);
    QVERIFY(w.startClock());
    QVERIFY(!w.waitForClockArea(extent).isEmpty());

    // The shape as it stays, not a frame of the window's first moments; compared where the
    // window is in this very picture.
    QTest::qWait(300);
    const QImage shot = w.screenshot();
    const QRect area = w.clockArea(shot);
    QCOMPARE(area.size(), extent);
    const QImage shape = mask.isEmpty() ? QImage() : QImage(mask);
    QVERIFY(mask.isEmpty() || shape.size() == extent);
    int outside = 0, desktopInside = 0, pageOutside = 0;
    for (int y = 0; y < extent.height(); ++y)
        for (int x = 0; x < extent.width(); ++x) {
            const int alpha = shape.isNull() ? 255 : qAlpha(shape.pixel(x, y));
            const bool desktop = w.isDesktop(shot, area.x() + x, area.y() + y);
            outside += alpha == 0;
            desktopInside += alpha == 255 && desktop;
            pageOutside += alpha == 0 && !desktop;
        }
    QVERIFY(mask.isEmpty() || outside > 0);
    QCOMPARE(pageOutside, 0);
    QCOMPARE(desktopInside, 0);
}

void TestEndToEndWayland::collapsedPageLeavesNoGhost_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("LCARS") << "LCARS";
    QTest::newRow("ENT") << "ENT";
}

// Expanded and collapsed again, the window shows the small page alone: below it, where the
// big page was, the desktop shows again.
void TestEndToEndWayland::collapsedPageLeavesNoGhost()
{
    if (!WaylandSession::inputAvailable())
        QSKIP("Xvfb and xdotool are needed to give weston a keyboard");
    QFETCH(QString, theme);
    WaylandSession &w = session(WaylandSession::Backend::OnVirtualX);
    w.store("theme", theme);
    QVERIFY(w.startClock());
    const QRect small = w.waitForClockArea(QSize(600, 225));
    QVERIFY(!small.isEmpty());
    w.key("space");
    QCOMPARE(w.waitForClockArea(QSize(600, 425)).topLeft(), small.topLeft());
    w.key("space");
    QCOMPARE(w.waitForClockArea(QSize(600, 225)), small);
    const QRect below(small.bottomLeft() + QPoint(0, 1), QSize(600, 200));
    QTest::qWait(300);
    QCOMPARE(w.desktopPixels(w.screenshot(), below), below.width() * below.height());
}

// Headless weston has no pointer; on the virtual X server xdotool's pointer reaches the
// clock as a Wayland pointer, and the compositor moves the window.
void TestEndToEndWayland::leftDragMovesTheWindow()
{
    if (!WaylandSession::inputAvailable())
        QSKIP("Xvfb and xdotool are needed to give weston a pointer");
    WaylandSession &w = session(WaylandSession::Backend::OnVirtualX);
    QVERIFY(w.startClock());
    const QRect before = w.waitForClockArea(QSize(600, 225));
    QVERIFY(!before.isEmpty());
    // Where the window can go: weston places it anywhere on the output.
    const QPoint delta(before.left() >= 200 ? -200 : 200, before.top() >= 120 ? -120 : 120);
    w.drag(before.topLeft() + QPoint(300, 8), delta);
    QTRY_COMPARE(w.clockArea(w.screenshot()), before.translated(delta));
}

void TestEndToEndWayland::escapeKeepsTheStoredPosition()
{
    if (!WaylandSession::inputAvailable())
        QSKIP("Xvfb and xdotool are needed to give weston a keyboard");
    WaylandSession &w = session(WaylandSession::Backend::OnVirtualX);
    w.store("window_position", QPoint(123, 45));
    QVERIFY(w.startClock());
    QVERIFY(!w.waitForClockArea(QSize(600, 225)).isEmpty());
    w.key("Escape");
    QVERIFY(w.waitForClockExit());
    QCOMPARE(w.clockExitCode(), 0);
    QSettings stored = w.storedSettings();
    QCOMPARE(stored.value("window_position").toPoint(), QPoint(123, 45));
    QVERIFY(stored.contains("play_sounds"));
}

void TestEndToEndWayland::alwaysOnTopLeavesTheWindowInPlace()
{
    if (!WaylandSession::inputAvailable())
        QSKIP("Xvfb and xdotool are needed to give weston a keyboard");
    WaylandSession &w = session(WaylandSession::Backend::OnVirtualX);
    w.store("time", "ET");
    QVERIFY(w.startClock());
    const QRect before = w.waitForClockArea(QSize(600, 225));
    QVERIFY(!before.isEmpty());
    w.key("alt+o");
    // Long enough for a window made again to be mapped somewhere else; Earth time's seconds
    // show the clock is still ticking there.
    const QImage first = w.screenshot();
    QTest::qWait(1500);
    const QImage later = w.screenshot();
    QCOMPARE(w.clockArea(later), before);
    QVERIFY(later.copy(before) != first.copy(before));
    // Still the running program, taking keys: Space expands it where it is.
    w.key("space");
    QCOMPARE(w.waitForClockArea(QSize(600, 425)).topLeft(), before.topLeft());
}

void TestEndToEndWayland::ctrlFCoversTheOutput()
{
    if (!WaylandSession::inputAvailable())
        QSKIP("Xvfb and xdotool are needed to give weston a keyboard");
    WaylandSession &w = session(WaylandSession::Backend::OnVirtualX);
    w.store("theme", "ENT");
    QVERIFY(w.startClock());
    const QRect clock = w.waitForClockArea(QSize(600, 225));
    QVERIFY(!clock.isEmpty());
    const QRect output(QPoint(0, 0), w.screenSize);
    QVERIFY(w.desktopPixels(w.screenshot(), output) > 0);
    w.key("ctrl+f");
    // The full-screen clock covers every pixel of the output: no desktop shows.
    QTRY_VERIFY_WITH_TIMEOUT(w.desktopPixels(w.screenshot(), output) == 0, 10000);
    w.key("Escape");
    QCOMPARE(w.waitForClockArea(QSize(600, 225)), clock);
}

void TestEndToEndWayland::sessionOfferingBoth_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("namedForX11");
    QTest::newRow("GNOME") << "GNOME" << true;
    QTest::newRow("KDE") << "KDE" << true;
    QTest::newRow("weston") << "weston" << false;
    QTest::newRow("unnamed") << "" << false;
}

// Where the desktop's window manager shapes, places and raises X11 windows, the clock opens
// on X11; elsewhere on Wayland, where at least its shape shows. A desktop the session does
// not name as GNOME or KDE is known by what its compositor offers: mutter's is GNOME's.
void TestEndToEndWayland::sessionOfferingBoth()
{
    if (!WaylandSession::inputAvailable())
        QSKIP("Xvfb and xdotool are needed for a session offering X11 too");
    QFETCH(QString, desktop);
    QFETCH(bool, namedForX11);
    const bool x11 = namedForX11 || compositor == WaylandSession::Compositor::Mutter;
    WaylandSession &w = session(WaylandSession::Backend::OnVirtualX);
    QVERIFY(w.startClock(QString(), desktop));
    const QStringList search{"search", "--sync", "--onlyvisible", "--name", "^TOVIMAR$"};
    if (x11) {
        QVERIFY(!w.runX11Client("xdotool", search, 15000).trimmed().isEmpty());
        // Through Xwayland the X11 window shows on the compositor's output (mutter adds a
        // shadow around its shape); beside weston it shows on the X server instead.
        if (w.hasXwayland()) {
            auto coversThePage = [&w] {
                const QSize shown = w.clockArea(w.screenshot()).size();
                return shown.expandedTo({600, 225}) == shown;
            };
            QTRY_VERIFY_WITH_TIMEOUT(coversThePage(), 15000);
        } else
            QCOMPARE(w.clockArea(w.screenshot()), QRect());
    } else {
        QVERIFY(!w.waitForClockArea(QSize(600, 225)).isEmpty());
        QVERIFY(w.runX11Client("xdotool", search.mid(0, 1) + search.mid(2)).trimmed().isEmpty());
    }
}

// A GNOME session's clock is an X11 program on Xwayland: About opens centred on the Small
// page, which fills the top 225 rows of the clock's window.
void TestEndToEndWayland::x11AboutOpensCentredOnThePage()
{
    WaylandSession &w = session(WaylandSession::Backend::OnVirtualX);
    if (!w.hasXwayland())
        QSKIP("the compositor runs no Xwayland here");
    w.store("theme", "LCARS");
    w.store("window_position", QPoint(450, 320));
    QVERIFY(w.startClock("xcb", "GNOME"));
    auto place = [&w](const QString &title) {
        const QString id =
            w.runX11Client("xdotool",
                           {"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"},
                           15000)
                .trimmed();
        const QString out = w.runX11Client("xdotool", {"getwindowgeometry", id});
        const auto at = QRegularExpression("Position: (-?\\d+),(-?\\d+)").match(out);
        const auto size = QRegularExpression("Geometry: (\\d+)x(\\d+)").match(out);
        return at.hasMatch() && size.hasMatch()
                   ? QRect(at.captured(1).toInt(), at.captured(2).toInt(), size.captured(1).toInt(),
                           size.captured(2).toInt())
                   : QRect();
    };
    const QRect clock = place("TOVIMAR");
    QCOMPARE(clock.topLeft(), QPoint(450, 320));
    w.key("alt+a");
    const QRect about = place("About Quellion");
    QVERIFY(!about.isEmpty());
    const QPoint offCentre = about.center() - (clock.topLeft() + QPoint(300, 112));
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("About at %1,%2").arg(about.x()).arg(about.y())));
}

// Started again from a terminal, with no launcher's token behind it, the clock on Wayland
// still asks the compositor to bring it forward. Mutter, seeing no click behind the request
// while another window has the focus, marks the clock as asking for attention.
void TestEndToEndWayland::secondStartFromATerminalAsksForAttention()
{
    if (compositor != WaylandSession::Compositor::Mutter)
        QSKIP("weston offers no activation");
    WaylandSession &w = session(WaylandSession::Backend::OnVirtualX);
    if (!w.hasXwayland())
        QSKIP("the compositor runs no Xwayland here");
    QVERIFY(w.startClock());
    QVERIFY(!w.waitForClockArea(QSize(600, 225)).isEmpty());
    // Another program's window over the whole output, holding the focus.
    QProcess cover;
    cover.setProcessEnvironment(w.x11ClientEnvironment());
    cover.setStandardOutputFile(QProcess::nullDevice());
    cover.start("xev", {"-name", "COVER", "-geometry",
                        QString("%1x%2+0+0").arg(w.screenSize.width()).arg(w.screenSize.height())});
    const auto stopCover = qScopeGuard([&cover] {
        cover.kill();
        cover.waitForFinished();
    });
    QVERIFY(!w.runX11Client("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^COVER$"},
                            10000)
                 .trimmed()
                 .isEmpty());
    QTRY_COMPARE(w.desktopPixels(w.screenshot(), QRect(QPoint(0, 0), w.screenSize)), 0);
    w.compositorOutput();

    QCOMPARE(w.startClockAgain(), 0);
    const QRegularExpression marked("Marking \\S+ as needing attention");
    QByteArray said;
    QTRY_VERIFY2_WITH_TIMEOUT((said += w.compositorOutput(), said.contains("needing attention")),
                              said.constData(), 5000);
    QVERIFY2(marked.match(QString::fromUtf8(said)).hasMatch(), said.constData());
}

// Without any display Qt would abort, advising to reinstall; the program says what is
// missing and ends with a failure status.
void TestEndToEndWayland::noDisplayIsNamed()
{
    if (compositor != WaylandSession::Compositor::Weston)
        QSKIP("no compositor takes part");
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("XDG_CONFIG_HOME", runtime.path());
    QProcess clock;
    clock.setProcessEnvironment(env);
    clock.start(QCoreApplication::applicationDirPath() + "/tovimar", {});
    QVERIFY(clock.waitForFinished(10000));
    QCOMPARE(clock.exitStatus(), QProcess::NormalExit);
    QCOMPARE(clock.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(clock.readAllStandardError());
    QVERIFY2(said.contains("tovimar: no display to show the clock on"), qPrintable(said));
    QVERIFY2(!said.contains("Reinstalling"), qPrintable(said));
}

QTEST_GUILESS_MAIN(TestEndToEndWayland)
#include "tst_e2e_wayland.moc"

// The real clock as an X11 client of KDE's KWin in its Wayland session: KWin runs as a window
// on a virtual X server, with Xwayland for its X11 clients, and shows there what it makes of
// their windows. The cut-away parts of the clock's window must show what lies beneath it,
// also after other windows have been shown over them.
#include "xsession.h"
#include "xshapes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <csignal>
#include <functional>
#include <memory>

namespace {

const QString InfoTitle = QStringLiteral("About Quellion");
// What the covering window (xev's) shows.
constexpr QRgb Beneath = 0xffffffff;

// The processes that `parent` has started, by their ids.
QList<pid_t> childrenOf(qint64 parent)
{
    QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(parent));
    QList<pid_t> children;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &id : file.readAll().simplified().split(' '))
            if (!id.isEmpty())
                children.append(pid_t(id.toLongLong()));
    return children;
}

} // namespace

class TestEndToEndKWin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void cutAwayPartShowsWhatLiesBeneath();
    void unnamedSessionOpensTheClockOnX11();

private:
    // Counts the pixels of the cut-away part of the clock's window, at `topLeft` on the screen,
    // that do not show the covering window. When any does not, the screenshot is kept in the
    // temporary folder as tst_e2e_kwin-`name`.png.
    int pixelsNotShowingBeneath(const QString &name, QPoint topLeft);
    // Presses `keys` on the window with the focus and waits until `done` holds.
    void keysUntil(const QString &keys, const std::function<bool()> &done);

    QTemporaryDir work;
    std::unique_ptr<XSession> x;
    QProcess compositor;
    QRegion cutAway;
};

void TestEndToEndKWin::initTestCase()
{
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to drive the real program");
    const QString kwin = QStandardPaths::findExecutable("kwin_wayland");
    if (kwin.isEmpty() || QStandardPaths::findExecutable("Xwayland").isEmpty() ||
        QStandardPaths::findExecutable("dbus-run-session").isEmpty())
        QSKIP("kwin_wayland, Xwayland and dbus-run-session are needed");
    // The package gives KWin a file capability that a process without it in its bounding set
    // (a container's) may not gain: exec fails. A copy carries no capability.
    const QString copy = work.filePath("kwin_wayland");
    QVERIFY(QFile::copy(kwin, copy));
    QDir(work.path()).mkdir("runtime");
    QFile::setPermissions(work.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    x = std::make_unique<XSession>();
    QVERIFY(x->ready());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", x->displayName());
    env.insert("XDG_RUNTIME_DIR", work.filePath("runtime"));
    env.insert("XDG_CONFIG_HOME", work.filePath("config"));
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    compositor.setProcessEnvironment(env);
    compositor.setProcessChannelMode(QProcess::MergedChannels);
    // KWin starts the given program once Xwayland runs, with DISPLAY naming it.
    const QString named = work.filePath("xwayland-display");
    endWithTest(compositor);
    compositor.start(
        "dbus-run-session",
        {"--", copy, "--x11-display", x->displayName(), "--width", "1920", "--height", "1080",
         "--xwayland", "--no-lockscreen", "--socket", "tovimar-kwin",
         QStringLiteral("sh -c 'echo \"$DISPLAY\" > %1.new && mv %1.new %1'").arg(named)});
    QVERIFY(compositor.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(named), 30000);
    QFile file(named);
    QVERIFY(file.open(QIODevice::ReadOnly));
    x->setClientDisplay(QString::fromLocal8Bit(file.readAll().trimmed()));
    QTRY_VERIFY_WITH_TIMEOUT(x->ready(), 10000);
}

void TestEndToEndKWin::cleanupTestCase()
{
    if (compositor.state() == QProcess::NotRunning)
        return;
    x.reset();
    // The session's bus ends with KWin, and Xwayland with it.
    for (pid_t child : childrenOf(compositor.processId()))
        ::kill(child, SIGTERM);
    if (!compositor.waitForFinished(5000)) {
        for (pid_t child : childrenOf(compositor.processId()))
            ::kill(child, SIGKILL);
        compositor.kill();
        compositor.waitForFinished();
    }
}

void TestEndToEndKWin::cleanup()
{
    if (x)
        x->stopClock();
}

int TestEndToEndKWin::pixelsNotShowingBeneath(const QString &name, QPoint topLeft)
{
    const QString path = x->screenshot(work.filePath(name + ".png"));
    const QImage shot = QImage(path).convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    for (const QRect &r : cutAway)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                wrong += shot.pixel(topLeft + QPoint(x, y)) != Beneath;
    if (wrong)
        QFile::copy(path, QDir::temp().filePath("tst_e2e_kwin-" + name + ".png"));
    return wrong;
}

void TestEndToEndKWin::keysUntil(const QString &keys, const std::function<bool()> &done)
{
    x->run("xdotool", {"key", keys});
    QTRY_VERIFY_WITH_TIMEOUT(done(), 10000);
    // Time for KWin to paint the screen anew.
    QTest::qWait(500);
}

// The Small page fills the top 225 rows of its 600 x 425 window, over a white window. It is
// dragged, then the full-screen clock and About are each shown over the rows below it and
// closed again, and last the Big page is shown and folded back.
void TestEndToEndKWin::cutAwayPartShowsWhatLiesBeneath()
{
    QProcess cover;
    const auto stopCover = qScopeGuard([&cover] {
        cover.kill();
        cover.waitForFinished();
    });
    QVERIFY(!x->showCoveringWindow(cover).isEmpty());
    x->clearSettings();
    x->store("play_sounds", false);
    x->store("theme", "LCARS");
    x->store("size", "SMALL");
    x->store("window_position", QPoint(700, 250));
    const QString clock = x->startClock();
    QVERIFY(!clock.isEmpty());
    QTRY_COMPARE(x->windowGeometry().topLeft(), QPoint(700, 250));
    XShapes shapes(x->displayName());
    QTRY_COMPARE(shapes.bounding(clock).boundingRect().size(), QSize(600, 225));
    const QRegion shape = shapes.bounding(clock);
    cutAway = QRegion(0, 0, 600, 425) - shape;
    QTest::qWait(500);
    QCOMPARE(pixelsNotShowingBeneath("start", QPoint(700, 250)), 0);

    // Dragged by the page with KWin's own pointer, in small steps as a hand moves it. The
    // clock hands the move to KWin when the button goes down; where the window ends depends
    // on how soon that is, so it is read once the window rests.
    const QPoint from(1000, 300);
    x->runOnServer("xdotool", {"mousemove", "--sync", QString::number(from.x()),
                               QString::number(from.y()), "mousedown", "1"});
    QTest::qWait(200);
    for (int step = 1; step <= 10; ++step)
        x->runOnServer("xdotool", {"mousemove", "--sync", QString::number(from.x() - 10 * step),
                                   QString::number(from.y() + 6 * step)});
    QTest::qWait(200);
    x->runOnServer("xdotool", {"mouseup", "1"});
    QTRY_VERIFY(x->windowGeometry().topLeft() != QPoint(700, 250));
    QPoint at;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QPoint before = x->windowGeometry().topLeft();
            QTest::qWait(300);
            at = x->windowGeometry().topLeft();
            return at == before;
        }(),
        5000);
    QCOMPARE(pixelsNotShowingBeneath("drag", at), 0);

    auto shows = [this](const QString &title) {
        return !x->run("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"})
                    .second.trimmed()
                    .isEmpty();
    };
    auto fullScreenShows = [this] {
        return x->windowGeometry(x->focusedWindow()).size() == QSize(1920, 1080);
    };
    x->run("xdotool", {"windowfocus", "--sync", clock});
    keysUntil("ctrl+f", fullScreenShows);
    keysUntil("Escape", [&] { return !fullScreenShows(); });
    QCOMPARE(pixelsNotShowingBeneath("full-screen", at), 0);

    x->run("xdotool", {"windowfocus", "--sync", clock});
    keysUntil("alt+a", [&] { return shows(InfoTitle); });
    keysUntil("Escape", [&] { return !shows(InfoTitle); });
    QCOMPARE(pixelsNotShowingBeneath("about", at), 0);

    // Expanded and collapsed again: where the Big page was, the window beneath shows again.
    x->run("xdotool", {"windowfocus", "--sync", clock});
    keysUntil("space", [&] { return x->shapeExtent() == QSize(600, 425); });
    keysUntil("space", [&] { return x->shapeExtent() == QSize(600, 225); });
    QCOMPARE(pixelsNotShowingBeneath("collapsed", at), 0);
}

// A KWin session that does not name its desktop still gets the clock on X11, where KWin
// shapes, places and raises it: the clock knows KWin by what it offers on Wayland.
void TestEndToEndKWin::unnamedSessionOpensTheClockOnX11()
{
    x->clearSettings();
    x->store("play_sounds", false);
    x->setClockEnvironment("WAYLAND_DISPLAY", "tovimar-kwin");
    x->setClockEnvironment("XDG_RUNTIME_DIR", work.filePath("runtime"));
    x->setClockEnvironment("XDG_CURRENT_DESKTOP", "");
    QVERIFY2(!x->startClock().isEmpty(), "the clock opened no X11 window");
}

QTEST_GUILESS_MAIN(TestEndToEndKWin)
#include "tst_e2e_kwin.moc"

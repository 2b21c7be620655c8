// The full-screen clock in the real program: Ctrl+F covers the screen, Esc brings the main
// window back still ticking, and the ENT number columns move while the clock is open.
#include "xsession.h"

#include <QFile>
#include <map>

class TestEndToEndFullscreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase() { sessions.clear(); }

    void ctrlFCoversTheScreen_data();
    void ctrlFCoversTheScreen();
    void escReturnsToTheTickingClock();
    void entColumnsChangeWhileOpen();

private:
    XSession &session(const QString &screen);
    // Opens the full-screen clock with Ctrl+F; returns its window id, or "" on failure.
    QString openFullscreen(XSession &x);
    // The screen's pixels in a rectangle, raw.
    QByteArray pixels(XSession &x, const QRect &area);

    std::map<QString, std::unique_ptr<XSession>> sessions;
    XSession *current = nullptr;
};

void TestEndToEndFullscreen::initTestCase()
{
    if (!XSession::available() || QStandardPaths::findExecutable("import").isEmpty())
        QSKIP("Xvfb, xdotool and ImageMagick are needed to drive the real program");
}

void TestEndToEndFullscreen::cleanup()
{
    if (current)
        current->stopClock();
    current = nullptr;
}

XSession &TestEndToEndFullscreen::session(const QString &screen)
{
    auto &x = sessions[screen];
    if (!x)
        x = std::make_unique<XSession>(screen + "x24");
    x->clearSettings();
    x->store("play_sounds", false);
    current = x.get();
    return *x;
}

QString TestEndToEndFullscreen::openFullscreen(XSession &x)
{
    x.key("ctrl+f");
    const auto found = x.run(
        "xdotool", {"search", "--sync", "--onlyvisible", "--name", "^Quellion Fullscreen$"}, 10000);
    return found.second.trimmed().split('\n').value(0);
}

QByteArray TestEndToEndFullscreen::pixels(XSession &x, const QRect &area)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("area.rgb");
    x.run("import",
          {"-window", "root", "-crop",
           QString("%1x%2+%3+%4").arg(area.width()).arg(area.height()).arg(area.x()).arg(area.y()),
           "-depth", "8", "rgb:" + file});
    QFile raw(file);
    return raw.open(QIODevice::ReadOnly) ? raw.readAll() : QByteArray();
}

void TestEndToEndFullscreen::ctrlFCoversTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("theme");
    for (const char *screen : {"1920x1080", "1024x768"}) {
        for (const char *theme : {"LCARS", "TOS", "ENT"})
            QTest::addRow("%s %s", theme, screen) << screen << theme;
    }
}

void TestEndToEndFullscreen::ctrlFCoversTheScreen()
{
    QFETCH(QString, screen);
    QFETCH(QString, theme);
    XSession &x = session(screen);
    x.store("theme", theme);
    QVERIFY(!x.startClock().isEmpty());

    const QString full = openFullscreen(x);
    QVERIFY(!full.isEmpty());
    const auto geometry = x.run("xdotool", {"getwindowgeometry", full}).second;
    QVERIFY2(geometry.contains("Position: 0,0"), qPrintable(geometry));
    QVERIFY2(geometry.contains("Geometry: " + screen), qPrintable(geometry));
}

void TestEndToEndFullscreen::escReturnsToTheTickingClock()
{
    XSession &x = session("1920x1080");
    x.store("time", "ET"); // the seconds change on every tick
    QVERIFY(!x.startClock().isEmpty());
    const QRect clock = x.windowGeometry();

    const QString full = openFullscreen(x);
    QVERIFY(!full.isEmpty());
    x.run("xdotool", {"windowfocus", "--sync", full});
    x.run("xdotool", {"key", "Escape"});
    QTRY_VERIFY(x.run("xdotool", {"search", "--onlyvisible", "--name", "^Quellion Fullscreen$"})
                    .second.trimmed()
                    .isEmpty());

    // The main window is back, where it was, and its clock still runs.
    QCOMPARE(x.windowGeometry(), clock);
    const QByteArray before = pixels(x, clock);
    QVERIFY(!before.isEmpty());
    QTRY_VERIFY(pixels(x, clock) != before);
    // Still the running program: Esc now reaches the main window and ends it.
    x.key("Escape");
    QVERIFY(x.waitForClockExit());
    QCOMPARE(x.clockExitCode(), 0);
}

void TestEndToEndFullscreen::entColumnsChangeWhileOpen()
{
    XSession &x = session("1920x1080");
    x.store("theme", "ENT");
    x.store("time", "ST");
    x.store("precision", 0); // the time rows stay still; only the columns move
    QVERIFY(!x.startClock().isEmpty());
    QVERIFY(!openFullscreen(x).isEmpty());

    // The block of columns on a 1920 x 1080 screen.
    const QRect columns(649, 651, 648, 106);
    const QByteArray first = pixels(x, columns);
    QVERIFY(!first.isEmpty());
    QTRY_VERIFY(pixels(x, columns) != first);
    const QRect title(60, 180, 1827, 110);
    const QByteArray titleShown = pixels(x, title);
    QCOMPARE(pixels(x, title), titleShown);
}

QTEST_GUILESS_MAIN(TestEndToEndFullscreen)
#include "tst_e2e_fullscreen.moc"

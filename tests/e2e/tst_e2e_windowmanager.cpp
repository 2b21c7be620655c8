// The real clock under the window managers people run it with on X11, each on its own
// virtual server: the shape that takes the mouse, where information windows open, and the
// full-screen clock above a clock kept on top.
#include "xroot.h"
#include "xsession.h"
#include "xshapes.h"

#include <QScopeGuard>
#include <map>

namespace {

const QString InfoTitle = QStringLiteral("About Quellion");

// The window ids with that title the display shows, waiting up to 15 s for the first.
QStringList windowsNamed(XSession &x, const QString &title)
{
    const QString out =
        x.run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^" + title + "$"}, 15000)
            .second.trimmed();
    return out.isEmpty() ? QStringList() : out.split('\n');
}

QString describe(const QRegion &region)
{
    const QRect r = region.boundingRect();
    return QStringLiteral("%1 rectangles in %2x%3+%4+%5")
        .arg(region.rectCount())
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y());
}

} // namespace

class TestEndToEndWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { sessions.clear(); }

    void inputShapeIsTheVisibleShape_data();
    void inputShapeIsTheVisibleShape();
    void infoWindowTakesTheMouseWhereItShows_data();
    void infoWindowTakesTheMouseWhereItShows();
    void infoWindowOpensCentredOnThePage();
    void fullScreenCoversTheClockKeptOnTop();
    void secondStartFromALauncherTakesTheFocus_data();
    void secondStartFromALauncherTakesTheFocus();

private:
    // Checks that the window takes the mouse exactly where it shows, and that it is cut.
    void checkInputShape(const QString &window, const char *when);

    std::map<QString, std::unique_ptr<XSession>> sessions;
    XSession *x = nullptr;
};

void TestEndToEndWindowManager::initTestCase_data()
{
    QTest::addColumn<QString>("manager");
    QTest::newRow("openbox") << "openbox";
    QTest::newRow("xfwm4") << "xfwm4";
    QTest::newRow("mutter") << "mutter";
    QTest::newRow("kwin") << "kwin_x11";
}

void TestEndToEndWindowManager::initTestCase()
{
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to drive the real program");
}

void TestEndToEndWindowManager::init()
{
    QFETCH_GLOBAL(QString, manager);
    if (QStandardPaths::findExecutable(manager).isEmpty())
        QSKIP(qPrintable(manager + " is not installed"));
    auto &session = sessions[manager];
    if (!session) {
        session = std::make_unique<XSession>();
        QVERIFY(session->ready());
        // xfwm4 would otherwise look for a compositor's settings daemon and draw shadows;
        // mutter is GNOME's window manager and compositor in its X11 session.
        const std::map<QString, QStringList> arguments = {{"xfwm4", {"--compositor=off"}},
                                                          {"mutter", {"--x11", "--replace"}}};
        const auto given = arguments.find(manager);
        // KWin composites on a software renderer only when told to (OpenGL 2; its XRender
        // compositing is gone): KDE's X11 session with its compositor on, as people run it.
        QProcessEnvironment extra;
        if (manager == "kwin_x11")
            extra.insert("KWIN_COMPOSE", "O2");
        QVERIFY2(session->startWindowManager(
                     manager, given == arguments.end() ? QStringList{} : given->second, extra),
                 qPrintable(manager + " did not take the screen"));
    }
    x = session.get();
    x->clearSettings();
    x->store("play_sounds", false);
}

void TestEndToEndWindowManager::cleanup()
{
    if (x)
        x->stopClock();
    x = nullptr;
}

void TestEndToEndWindowManager::checkInputShape(const QString &window, const char *when)
{
    XShapes shapes(x->displayName());
    const QRegion bounding = shapes.bounding(window);
    const QRegion input = shapes.input(window);
    QVERIFY2(!bounding.isEmpty(), "the window has no shape");
    QVERIFY2(input == bounding, qPrintable(QLatin1String(when) + ": input " + describe(input) +
                                           ", visible " + describe(bounding)));
}

void TestEndToEndWindowManager::inputShapeIsTheVisibleShape_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    for (const char *theme : {"LCARS", "TOS", "ENT"})
        for (const char *size : {"SMALL", "BIG", "MINI"})
            QTest::addRow("%s %s", theme, size) << theme << size;
}

// On the start page, after Space, and after Always On Top has made the window anew.
void TestEndToEndWindowManager::inputShapeIsTheVisibleShape()
{
    QFETCH(QString, theme);
    QFETCH(QString, size);
    x->store("theme", theme);
    x->store("size", size);
    const QString clock = x->startClock();
    QVERIFY(!clock.isEmpty());
    checkInputShape(clock, "start");
    const QSize first = x->shapeExtent();
    x->key("space");
    if (size != "MINI")
        QTRY_VERIFY(x->shapeExtent() != first);
    checkInputShape(clock, "Space");
    x->key("alt+o");
    QTRY_COMPARE(x->visibleClockWindows().size(), 1);
    const QString again = x->visibleClockWindows().first();
    checkInputShape(again, "Always On Top");
}

void TestEndToEndWindowManager::infoWindowTakesTheMouseWhereItShows_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("LCARS") << "LCARS";
    QTest::newRow("TOS") << "TOS";
    QTest::newRow("ENT") << "ENT";
}

void TestEndToEndWindowManager::infoWindowTakesTheMouseWhereItShows()
{
    QFETCH(QString, theme);
    x->store("theme", theme);
    QVERIFY(!x->startClock().isEmpty());
    x->key("alt+a");
    const QStringList dialogs = windowsNamed(*x, InfoTitle);
    QCOMPARE(dialogs.size(), 1);
    checkInputShape(dialogs.first(), "About");
}

// The Small page fills the top 225 rows of its window; About opens over its middle.
void TestEndToEndWindowManager::infoWindowOpensCentredOnThePage()
{
    x->store("theme", "LCARS");
    x->store("size", "SMALL");
    x->store("window_position", QPoint(450, 320));
    QVERIFY(!x->startClock().isEmpty());
    const QRect clock = x->windowGeometry();
    QCOMPARE(clock.topLeft(), QPoint(450, 320));
    x->key("alt+a");
    const QStringList dialogs = windowsNamed(*x, InfoTitle);
    QCOMPARE(dialogs.size(), 1);
    const QRect about = x->windowGeometry(dialogs.first());
    const QPoint pageCentre = clock.topLeft() + QPoint(300, 112);
    const QPoint offCentre = about.center() - pageCentre;
    QVERIFY2(offCentre.manhattanLength() <= 2,
             qPrintable(QStringLiteral("About at %1,%2").arg(about.x()).arg(about.y())));
}

// With Always On Top on, Ctrl+F opens the full-screen clock above the clock's own window.
void TestEndToEndWindowManager::fullScreenCoversTheClockKeptOnTop()
{
    x->store("theme", "ENT");
    QVERIFY(!x->startClock().isEmpty());
    x->key("alt+o");
    QTRY_COMPARE(x->visibleClockWindows().size(), 1);
    const QString clock = x->visibleClockWindows().first();
    x->run("xdotool", {"windowfocus", "--sync", clock});
    x->run("xdotool", {"key", "ctrl+f"});
    QTRY_VERIFY_WITH_TIMEOUT(x->windowGeometry(x->focusedWindow()).size() == QSize(1920, 1080),
                             10000);
    const QString full = x->focusedWindow();
    QTest::qWait(300);
    // The window manager frames each window: compare the frames' places among the root's
    // children.
    auto frameOf = [this](const QString &id) {
        QString window = id;
        for (;;) {
            const QString out = x->run("xwininfo", {"-id", window, "-tree"}).second;
            const auto parent =
                QRegularExpression("Parent window id: (0x[0-9a-f]+)( \\(the root window\\))?")
                    .match(out);
            if (!parent.hasMatch() || !parent.captured(2).isEmpty())
                return window;
            window = QString::number(parent.captured(1).toULongLong(nullptr, 16));
        }
    };
    const QStringList order = x->stackingOrder();
    const qsizetype clockPlace = order.indexOf(frameOf(clock));
    const qsizetype fullPlace = order.indexOf(frameOf(full));
    QVERIFY(clockPlace >= 0 && fullPlace >= 0);
    QVERIFY2(fullPlace > clockPlace, "the clock's own window lies above its full-screen clock");
    // Closed, the full-screen clock leaves the clock on top again.
    x->run("xdotool", {"key", "Escape"});
    QTRY_VERIFY(x->windowGeometry(x->focusedWindow()).size() != QSize(1920, 1080));
    QTRY_VERIFY(
        x->run("xprop", {"-id", clock, "_NET_WM_STATE"}).second.contains("_NET_WM_STATE_ABOVE"));
}

void TestEndToEndWindowManager::secondStartFromALauncherTakesTheFocus_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::newRow("another window used since") << false;
    QTest::newRow("minimised") << true;
}

// Another window was used after the clock, or the clock was minimised; a launcher starts the
// clock again, naming the time of its click: the window manager gives the running clock the
// focus, and the launch ends.
void TestEndToEndWindowManager::secondStartFromALauncherTakesTheFocus()
{
    QFETCH(bool, minimised);
    const QString clock = x->startClock();
    QVERIFY(!clock.isEmpty());
    QProcess cover;
    const auto stopCover = qScopeGuard([&cover] {
        cover.kill();
        cover.waitForFinished();
    });
    const QString coverId = x->showCoveringWindow(cover);
    QVERIFY(!coverId.isEmpty());
    x->run("xdotool", {"mousemove", "--sync", "1000", "700", "click", "1"});
    QTRY_COMPARE(x->focusedWindow(), coverId);
    if (minimised) {
        x->run("xdotool", {"windowminimize", "--sync", clock});
        // mutter marks the window iconic once its minimising has run.
        QTRY_VERIFY(x->run("xprop", {"-id", clock, "WM_STATE"}).second.contains("Iconic"));
    }

    XRoot root(x->displayName());
    const quint32 now = root.serverTime();
    QVERIFY(now != 0);
    const QByteArray id = "menu/tovimar-1-test_TIME" + QByteArray::number(now);
    QProcessEnvironment launcher;
    launcher.insert("DESKTOP_STARTUP_ID", QString::fromLatin1(id));
    QCOMPARE(x->startClockAgain(nullptr, 10000, launcher), 0);
    QTRY_COMPARE(x->focusedWindow(), clock);
    QVERIFY(x->run("xprop", {"-id", clock, "WM_STATE"}).second.contains("Normal"));
    QTRY_VERIFY2(root.startupMessages().contains("remove: ID=\"" + id + "\""),
                 root.startupMessages().constData());
}

QTEST_GUILESS_MAIN(TestEndToEndWindowManager)
#include "tst_e2e_windowmanager.moc"

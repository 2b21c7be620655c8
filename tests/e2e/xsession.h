// A virtual X display with the real clock on it, driven through xdotool as a person would:
// key presses and mouse moves arrive through the X server like real input.
#pragma once

#include "childprocess.h"
#include "runprogram.h"
#include "virtualx.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/types.h>

class XSession
{
public:
    // Whether this machine has what driving the real program takes.
    static bool available()
    {
        return !QStandardPaths::findExecutable("Xvfb").isEmpty() &&
               !QStandardPaths::findExecutable("xdotool").isEmpty();
    }

    // screen: the virtual screen's width x height x depth; serverOptions: more for Xvfb.
    explicit XSession(const QString &screen = QStringLiteral("1920x1080x24"),
                      const QStringList &serverOptions = {})
    {
        // -noreset: the server keeps its state (the pointer's place among it) from one clock
        // to the next, as a desktop's does; one left alone resets when its last client goes,
        // which a session's own clients (dbus-launch among them) never let happen.
        display =
            startVirtualX(xvfb, QStringList{"-screen", "0", screen, "-noreset"} + serverOptions);
        serverDisplay = display;
        for (int i = 0; i < 100 && !ready(); ++i)
            QTest::qWait(50);
    }
    ~XSession()
    {
        stopClock();
        if (windowManager.state() != QProcess::NotRunning) {
            windowManager.terminate();
            windowManager.waitForFinished(3000);
        }
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }

    bool ready() { return run("xdpyinfo", {}).first == 0; }
    QString displayName() const { return display; }
    // The clock and every tool talk to `clients` from now on: the Xwayland of a Wayland
    // compositor that runs as a window on this server. Screenshots still come from this
    // server, where that compositor shows what it makes of the windows.
    void setClientDisplay(const QString &clients) { display = clients; }
    // Runs a program on this server itself, whatever display the clients use: there, xdotool
    // moves the pointer that a compositor shown as a window takes for its own.
    QPair<int, QString> runOnServer(const QString &program, const QStringList &args)
    {
        const QString clients = display;
        display = serverDisplay;
        const auto result = run(program, args);
        display = clients;
        return result;
    }

    // Starts a window manager on the display and waits until it has taken the screen (it
    // names itself on the root window, as the desktop's conventions ask); false if it did
    // not within 20 s. `extra`: more for its environment.
    bool startWindowManager(const QString &program, const QStringList &args = {},
                            const QProcessEnvironment &extra = {})
    {
        QProcessEnvironment env = environment();
        for (const QString &name : extra.keys())
            env.insert(name, extra.value(name));
        windowManager.setProcessEnvironment(env);
        windowManager.setProcessChannelMode(QProcess::MergedChannels);
        endWithTest(windowManager);
        windowManager.start(program, args);
        if (!windowManager.waitForStarted())
            return false;
        for (int i = 0; i < 400 && windowManager.state() == QProcess::Running; ++i) {
            if (run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).second.contains("window id"))
                return true;
            QTest::qWait(50);
        }
        qWarning("%s did not take display %s: %s", qPrintable(program), qPrintable(display),
                 windowManager.readAll().constData());
        return false;
    }

    // Starts the program (by default the build's) with settings of its own; returns its
    // window id, or "" on failure.
    QString startClock(const QString &program = {})
    {
        QProcessEnvironment env = environment();
        for (const QString &name : clockEnvironment.keys())
            env.insert(name, clockEnvironment.value(name));
        clock.setProcessEnvironment(env);
        // A program given by path runs from its own folder, not beside the build's files.
        clock.setWorkingDirectory(program.isEmpty() ? QCoreApplication::applicationDirPath()
                                                    : QFileInfo(program).absolutePath());
        clock.setProcessChannelMode(QProcess::MergedChannels);
        endLeftoverClock(display);
        endWithTest(clock);
        clock.start(
            program.isEmpty() ? QCoreApplication::applicationDirPath() + "/tovimar" : program, {});
        if (!clock.waitForStarted()) {
            qWarning("tovimar did not start: %s", qPrintable(clock.errorString()));
            return {};
        }
        const auto found =
            run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^TOVIMAR$"}, 15000);
        window = found.second.trimmed().split('\n').value(0);
        if (window.isEmpty())
            qWarning("no TOVIMAR window on display %s within 15 s (the clock is %s)",
                     qPrintable(display),
                     clock.state() == QProcess::Running ? "running" : "no longer running");
        return window;
    }
    bool waitForClockExit(int ms = 5000) { return clock.waitForFinished(ms); }
    // What the clock has written on standard output and error since the last call.
    QByteArray readClockOutput() { return clock.readAll(); }
    bool clockRunning() const { return clock.state() == QProcess::Running; }
    // Starts the program once more on this display, as a second click in a menu would, and
    // waits up to `ms` for it to end: its exit code, or -1 when it is still running (then it
    // is killed). What it wrote on standard error goes to `errors`; `launcher` holds what a
    // launcher puts in its environment.
    int startClockAgain(QByteArray *errors = nullptr, int ms = 10000,
                        const QProcessEnvironment &launcher = {})
    {
        QProcess again;
        QProcessEnvironment env = clock.processEnvironment();
        for (const QString &name : launcher.keys())
            env.insert(name, launcher.value(name));
        again.setProcessEnvironment(env);
        again.setWorkingDirectory(QCoreApplication::applicationDirPath());
        endWithTest(again);
        again.start(QCoreApplication::applicationDirPath() + "/tovimar", {});
        const bool ended = again.waitForFinished(ms);
        if (!ended) {
            again.kill();
            again.waitForFinished();
        }
        if (errors)
            *errors = again.readAllStandardError();
        return ended && again.exitStatus() == QProcess::NormalExit ? again.exitCode() : -1;
    }
    // The clock windows the display shows.
    QStringList visibleClockWindows()
    {
        const QString out =
            run("xdotool", {"search", "--onlyvisible", "--name", "^TOVIMAR$"}).second.trimmed();
        return out.isEmpty() ? QStringList() : out.split('\n');
    }
    // The root window's children from the bottom of the stack to the top, as decimal ids.
    QStringList stackingOrder()
    {
        QStringList ids;
        const QString out = run("xwininfo", {"-root", "-children"}).second;
        const QRegularExpression child("^\\s+(0x[0-9a-f]+) ", QRegularExpression::MultilineOption);
        for (auto it = child.globalMatch(out); it.hasNext();)
            ids.prepend(QString::number(it.next().captured(1).toULongLong(nullptr, 16)));
        return ids; // xwininfo lists the top of the stack first
    }
    // The window with the keyboard focus, as a decimal id.
    QString focusedWindow() { return run("xdotool", {"getwindowfocus"}).second.trimmed(); }
    QProcessEnvironment sessionEnvironment() const { return environment(); }
    // Another program's window, 800 x 600 at (600, 200), over where the clock opens; `cover`
    // runs it. Its decimal id once it is shown, empty if it never is.
    QString showCoveringWindow(QProcess &cover)
    {
        cover.setProcessEnvironment(environment());
        cover.setStandardOutputFile(QProcess::nullDevice());
        cover.start("xev", {"-name", "COVER", "-geometry", "800x600+600+200"});
        if (!cover.waitForStarted())
            return {};
        return run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "^COVER$"}, 10000)
            .second.trimmed();
    }
    // Sends the running clock a signal, as the session or a terminal would.
    void signalClock(int signalNumber) { ::kill(pid_t(clock.processId()), signalNumber); }
    // An environment variable for the clocks started from now on.
    void setClockEnvironment(const QString &name, const QString &value)
    {
        clockEnvironment.insert(name, value);
    }
    void stopClock()
    {
        if (clock.state() != QProcess::NotRunning) {
            clock.kill();
            clock.waitForFinished(3000);
        }
    }

    // The clock's window, or another window of the display by its id.
    QRect windowGeometry(const QString &id = {})
    {
        const QString out =
            run("xdotool", {"getwindowgeometry", id.isEmpty() ? window : id}).second;
        const auto pos = QRegularExpression("Position: (-?\\d+),(-?\\d+)").match(out);
        const auto size = QRegularExpression("Geometry: (\\d+)x(\\d+)").match(out);
        if (!pos.hasMatch() || !size.hasMatch())
            return {};
        return {pos.captured(1).toInt(), pos.captured(2).toInt(), size.captured(1).toInt(),
                size.captured(2).toInt()};
    }

    // The extent of the window's shape: the part of it that shows and takes the mouse.
    QSize shapeExtent()
    {
        const QString out = run("xwininfo", {"-id", window, "-shape"}).second;
        const auto m = QRegularExpression("Window shape extents:\\s+(\\d+)x(\\d+)").match(out);
        return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    }
    int clockExitCode() const { return clock.exitCode(); }

    // Gives the clock the keyboard focus, then types keys through the X server.
    void key(const QString &keys)
    {
        run("xdotool", {"windowfocus", "--sync", window});
        run("xdotool", {"key", "--delay", "50", keys});
    }
    // Moves the pointer to a screen point and waits until it is there. xdotool's own wait
    // ("mousemove --sync") waits for the pointer to leave where it was, which it never does
    // when it is at the point already; the command then hangs for 15 s and what follows it
    // (a click) never happens.
    void moveMouse(QPoint to)
    {
        const QString x = QString::number(to.x()), y = QString::number(to.y());
        if (mouseLocation() == to)
            run("xdotool", {"mousemove", x, y});
        else
            run("xdotool", {"mousemove", "--sync", x, y});
    }
    QPoint mouseLocation()
    {
        const auto m = QRegularExpression("x:(-?\\d+) y:(-?\\d+)")
                           .match(run("xdotool", {"getmouselocation"}).second);
        return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint(-1, -1);
    }
    // A left click at a screen point.
    void click(QPoint at)
    {
        moveMouse(at);
        run("xdotool", {"click", "1"});
    }
    // Presses the left button at a screen point, moves by delta and releases.
    void drag(QPoint from, QPoint delta)
    {
        moveMouse(from);
        run("xdotool", {"mousedown", "1"});
        moveMouse(from + delta / 2);
        moveMouse(from + delta);
        run("xdotool", {"mouseup", "1"});
    }

    QString screenshot(const QString &path)
    {
        run("import", {"-display", serverDisplay, "-window", "root", path});
        return path;
    }

    QSettings storedSettings() const
    {
        return QSettings(config.filePath("Vexmoor Time Service/Tovimar.conf"),
                         QSettings::IniFormat);
    }
    void store(const QString &key, const QVariant &value) { storedSettings().setValue(key, value); }
    void clearSettings() { QFile::remove(config.filePath("Vexmoor Time Service/Tovimar.conf")); }

    QPair<int, QString> run(const QString &program, const QStringList &args, int ms = 5000)
    {
        return runProgram(environment(), program, args, ms);
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.insert("XDG_CONFIG_HOME", config.path());
        env.remove("QT_QPA_PLATFORM");
        return env;
    }

    QString display;
    QString serverDisplay; // this server's own, where screenshots come from
    QString window;
    QTemporaryDir config;
    QProcess xvfb;
    QProcess windowManager;
    QProcess clock;
    QProcessEnvironment clockEnvironment;
};

// A Wayland compositor with the real clock on it, started for the test as Xvfb is for the
// X11 tests: weston, or GNOME's mutter with Xwayland for the X11 programs of the session.
// Weston's headless backend has no input devices at all; run instead as a window on a
// virtual X server (weston's X11 backend, mutter's nested mode), a compositor turns the
// pointer and keys that xdotool sends there into Wayland input, so the clock can be driven as
// a person would. Weston's pictures come from its screenshooter, which needs its debug
// protocol on; mutter's from the virtual X server, where its window shows the whole output.
#pragma once

#include "childprocess.h"
#include "runprogram.h"
#include "virtualx.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <xcb/xcb.h>

class WaylandSession
{
public:
    enum class Backend
    {
        Headless,
        OnVirtualX, // input through xdotool
    };
    enum class Compositor
    {
        Weston,
        Mutter, // always on the virtual X server
    };

    // Weston's desktop colour: no page of the clock paints it. Mutter paints a gradient of
    // its own, taken as it shows before any window opens.
    static constexpr QRgb Desktop = 0xff00ff00;
    // The pointer's arrow, parked in the output's bottom right corner, shows within a square
    // of this side there.
    static constexpr int PointerCorner = 8;

    static bool available(Compositor compositor = Compositor::Weston)
    {
        const QStringList programs =
            compositor == Compositor::Weston
                ? QStringList{"weston", "weston-screenshooter"}
                : QStringList{"mutter", "Xwayland", "dbus-run-session", "Xvfb", "xdotool"};
        for (const QString &program : programs)
            if (QStandardPaths::findExecutable(program).isEmpty())
                return false;
        return true;
    }
    static bool inputAvailable()
    {
        return available() && !QStandardPaths::findExecutable("Xvfb").isEmpty() &&
               !QStandardPaths::findExecutable("xdotool").isEmpty();
    }

    explicit WaylandSession(Backend backend, QSize screen = QSize(1280, 800),
                            Compositor compositor = Compositor::Weston)
        : screenSize(screen), compositor(compositor)
    {
        if (compositor == Compositor::Mutter)
            backend = Backend::OnVirtualX;
        QFile ini(runtime.filePath("weston.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[core]\nidle-time=0\n\n[shell]\nbackground-color=0xff00ff00\n"
                      "panel-position=none\nlocking=false\n");
        ini.close();
        QStringList args{"--socket=" + socket,
                         "--use-pixman",
                         "--debug",
                         "--config=" + ini.fileName(),
                         QString("--width=%1").arg(screen.width()),
                         QString("--height=%1").arg(screen.height())};
        // Once more if the compositor does not come up: on a loaded machine weston's X11
        // backend has now and then failed to connect to a virtual server that had just
        // started.
        for (int attempt = 0; attempt < 2 && !ready(); ++attempt) {
            if (attempt > 0) {
                qWarning("the compositor did not come up: %s\nXvfb: %s",
                         server.readAll().constData(), xvfb.readAllStandardError().constData());
                stopServers();
            }
            start(backend, args);
        }
        if (!ready())
            qWarning("the compositor did not come up: %s", server.readAll().constData());
    }
    ~WaylandSession()
    {
        stopClock();
        stopServers();
    }

    bool ready() const { return !bareOutput.isNull(); }
    // The X display the session's X11 programs use: mutter's Xwayland, or else the virtual
    // X server beside weston.
    QString x11Display() const { return xwayland.isEmpty() ? display : xwayland; }
    bool hasXwayland() const { return !xwayland.isEmpty(); }

    // Starts the program on the compositor, with settings of its own. Given no platform,
    // the program chooses, offered the session's X display as well; desktop names the
    // session (XDG_CURRENT_DESKTOP).
    bool startClock(const QString &platform = QStringLiteral("wayland"),
                    const QString &desktop = {})
    {
        QProcessEnvironment env = compositorEnvironment();
        if (platform.isEmpty() || platform == "xcb")
            env = x11ClientEnvironment();
        if (!platform.isEmpty())
            env.insert("QT_QPA_PLATFORM", platform);
        env.insert("XDG_CURRENT_DESKTOP", desktop);
        env.insert("XDG_CONFIG_HOME", config.path());
        clock.setProcessEnvironment(env);
        clock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        endWithTest(clock);
        clock.start(QCoreApplication::applicationDirPath() + "/tovimar", {});
        return clock.waitForStarted();
    }
    // Waits until the screen shows something of this size on the desktop, and it has stayed
    // in one place for 300 ms; that place, or an empty rectangle. (Mutter, when busy, shows a
    // new window and then moves it by a pixel.)
    QRect waitForClockArea(QSize size, int ms = 15000)
    {
        QRect area, before;
        for (QDeadlineTimer deadline(ms); !deadline.hasExpired();) {
            area = clockArea(screenshot());
            if (area.size() == size && area == before)
                return area;
            before = area;
            QTest::qWait(area.size() == size ? 300 : 100);
        }
        qWarning("the clock covers %dx%d at %d,%d, not %dx%d in one place", area.width(),
                 area.height(), area.x(), area.y(), size.width(), size.height());
        return QRect();
    }
    bool waitForClockExit(int ms = 5000) { return clock.waitForFinished(ms); }
    int clockExitCode() const { return clock.exitCode(); }
    // Starts the program once more as a terminal would, with no launcher's token; its exit
    // code, or -1 when it crashed or has not ended within 10 s.
    int startClockAgain()
    {
        return runProgram(clock.processEnvironment(),
                          QCoreApplication::applicationDirPath() + "/tovimar", {}, 10000)
            .first;
    }
    // What the compositor has printed since the last call; mutter tells what it does with
    // the windows' requests (raising, focusing, marking them as asking for attention).
    QByteArray compositorOutput() { return server.readAll(); }
    // Ends the clock, and waits until the compositor has taken its windows off the output:
    // the next clock must not open beside what is left of this one.
    void stopClock()
    {
        if (clock.state() == QProcess::NotRunning)
            return;
        clock.kill();
        clock.waitForFinished(3000);
        QDeadlineTimer deadline(5000);
        while (!clockArea(screenshot()).isEmpty() && !deadline.hasExpired())
            QTest::qWait(50);
    }

    // The whole output as the compositor shows it. The compositor draws the pointer in
    // it; where there is one, it is parked in the bottom right corner first.
    QImage screenshot()
    {
        parkPointer();
        if (compositor == Compositor::Mutter)
            return virtualScreen();
        QTemporaryDir shots;
        QProcess shooter;
        shooter.setProcessEnvironment(compositorEnvironment());
        shooter.setWorkingDirectory(shots.path());
        shooter.start("weston-screenshooter", {});
        if (!shooter.waitForFinished(5000) || shooter.exitCode() != 0)
            return {};
        const QStringList files = QDir(shots.path()).entryList({"*.png"}, QDir::Files);
        return files.isEmpty()
                   ? QImage()
                   : QImage(shots.filePath(files.first())).convertToFormat(QImage::Format_RGB32);
    }
    // Whether a pixel of a screenshot shows the desktop.
    bool isDesktop(const QImage &shot, int x, int y) const
    {
        return showsDesktop(shot.pixel(x, y), bareOutput.pixel(x, y));
    }
    // The smallest rectangle holding every pixel that is not the desktop, but for the
    // corner where the pointer is parked.
    QRect clockArea(const QImage &shot) const
    {
        if (shot.size() != bareOutput.size())
            return {};
        const QRect pointer = pointerCorner(shot);
        int left = shot.width(), right = -1, top = shot.height(), bottom = -1;
        for (int y = 0; y < shot.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
            const auto *bare = reinterpret_cast<const QRgb *>(bareOutput.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x) {
                if (showsDesktop(line[x], bare[x]) || pointer.contains(x, y))
                    continue;
                left = qMin(left, x), right = qMax(right, x);
                top = qMin(top, y), bottom = qMax(bottom, y);
            }
        }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

    // How many pixels of an area show the desktop (all of it where the picture is missing),
    // but for the corner where the pointer is parked.
    int desktopPixels(const QImage &shot, const QRect &area) const
    {
        if (shot.size() != bareOutput.size())
            return area.width() * area.height();
        const QRect pointer = pointerCorner(shot);
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += !shot.valid(x, y) || (isDesktop(shot, x, y) && !pointer.contains(x, y));
        return count;
    }
    static QRect pointerCorner(const QImage &shot)
    {
        return QRect(shot.width() - PointerCorner, shot.height() - PointerCorner, PointerCorner,
                     PointerCorner);
    }

private:
    void start(Backend backend, QStringList args)
    {
        QProcessEnvironment env = compositorEnvironment();
        if (backend == Backend::OnVirtualX) {
            // One row taller than the compositor's window: see parkPointer().
            display = startVirtualX(
                xvfb, {"-screen", "0",
                       QString("%1x%2x24").arg(screenSize.width()).arg(screenSize.height() + 1)});
            env.insert("DISPLAY", display);
            args.prepend("--backend=x11-backend.so");
        } else {
            args.prepend("--backend=headless-backend.so");
        }
        if (compositor == Compositor::Mutter)
            startMutter(env);
        else
            startWeston(env, args);
    }
    void stopServers()
    {
        server.terminate();
        server.waitForFinished(3000);
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }

    // The top left of the virtual X server's screen, where mutter's window is, as the server
    // holds it.
    QImage virtualScreen() const
    {
        xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
        QImage image;
        if (!xcb_connection_has_error(connection)) {
            const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
            const auto width = quint16(screenSize.width()), height = quint16(screenSize.height());
            xcb_get_image_reply_t *reply =
                xcb_get_image_reply(connection,
                                    xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                                  screen->root, 0, 0, width, height, ~0u),
                                    nullptr);
            if (reply && reply->depth == 24 &&
                xcb_get_image_data_length(reply) == width * height * 4)
                image = QImage(xcb_get_image_data(reply), width, height, width * 4,
                               QImage::Format_RGB32)
                            .copy();
            std::free(reply);
        }
        xcb_disconnect(connection);
        return image;
    }
    // While an X11 window is open, mutter's gradient comes out a level or two off here and
    // there; weston's colour is exact.
    bool showsDesktop(QRgb pixel, QRgb desktop) const
    {
        if (compositor == Compositor::Weston)
            return pixel == desktop;
        constexpr int tolerance = 3;
        return std::abs(qRed(pixel) - qRed(desktop)) <= tolerance &&
               std::abs(qGreen(pixel) - qGreen(desktop)) <= tolerance &&
               std::abs(qBlue(pixel) - qBlue(desktop)) <= tolerance;
    }
    // Parks the pointer in the output's bottom right corner, where it is left out of the
    // pictures.
    void parkPointer()
    {
        if (!display.isEmpty()) {
            // In from the row below the compositor's window: weston's X11 backend loses track
            // of a pointer that was already inside its window when the window appeared, and
            // finds it again when it enters.
            run("xdotool", {"mousemove", QString::number(screenSize.width() / 2),
                            QString::number(screenSize.height())});
            run("xdotool", {"mousemove", QString::number(screenSize.width() - 1),
                            QString::number(screenSize.height() - 1)});
            QTest::qWait(150); // the compositor's next frame
        }
    }

public:
    // Types keys into the compositor, which hands them to the focused window. The virtual
    // X server sends keys to the window under the pointer, the compositor's (focusing it
    // explicitly makes weston drop its own keyboard focus).
    void key(const QString &keys)
    {
        run("xdotool", {"mousemove", QString::number(screenSize.width() - 1),
                        QString::number(screenSize.height() - 1)});
        run("xdotool", {"key", "--delay", "80", keys});
    }

    // Presses the left button at a point of the output, moves by delta and releases.
    void drag(QPoint from, QPoint delta)
    {
        run("xdotool",
            {"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
        QTest::qWait(100);
        run("xdotool", {"mousedown", "1"});
        QTest::qWait(100);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + delta * step / 4;
            run("xdotool",
                {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
            QTest::qWait(50);
        }
        run("xdotool", {"mouseup", "1"});
    }

    QSettings storedSettings() const
    {
        return QSettings(config.filePath("Vexmoor Time Service/Tovimar.conf"),
                         QSettings::IniFormat);
    }
    void store(const QString &key, const QVariant &value) { storedSettings().setValue(key, value); }
    void clearSettings() { QFile::remove(config.filePath("Vexmoor Time Service/Tovimar.conf")); }

    // Runs a program on the virtual X server; its exit code and standard output.
    QPair<int, QString> run(const QString &program, const QStringList &args, int ms = 5000)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        return runProgram(env, program, args, ms);
    }
    // Runs an X11 program of the session (on mutter's Xwayland); its standard output.
    QString runX11Client(const QString &program, const QStringList &args, int ms = 5000)
    {
        return runProgram(x11ClientEnvironment(), program, args, ms).second;
    }
    QProcessEnvironment x11ClientEnvironment() const
    {
        QProcessEnvironment env = compositorEnvironment();
        env.insert("DISPLAY", x11Display());
        if (!xauthority.isEmpty())
            env.insert("XAUTHORITY", xauthority);
        return env;
    }

    const QSize screenSize;
    const Compositor compositor;

private:
    void startWeston(const QProcessEnvironment &env, const QStringList &args)
    {
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::MergedChannels);
        endWithTest(server);
        server.start("weston", args);
        server.waitForStarted();
        // Ready once its shell has painted the desktop.
        for (int i = 0; i < 100 && server.state() == QProcess::Running; ++i) {
            const QImage shot = screenshot();
            if (!shot.isNull() && shot.pixel(shot.width() / 2, shot.height() / 2) == Desktop) {
                bareOutput = QImage(shot.size(), QImage::Format_RGB32);
                bareOutput.fill(Desktop);
                return;
            }
            QTest::qWait(100);
        }
    }

    // Mutter nested on the virtual X server, on a bus of its own, with Xwayland started at
    // once. The command it runs in the session tells the Xwayland display and stays as long
    // as mutter does.
    void startMutter(QProcessEnvironment env)
    {
        env.insert("MUTTER_DEBUG", "window-ops");
        env.insert("MUTTER_DEBUG_DUMMY_MODE_SPECS",
                   QString("%1x%2").arg(screenSize.width()).arg(screenSize.height()));
        const QString told = runtime.filePath("x11-display");
        server.setProcessEnvironment(env);
        server.setProcessChannelMode(QProcess::MergedChannels);
        endWithTest(server);
        server.start("dbus-run-session",
                     {"--", "mutter", "--nested", "--wayland", "--wayland-display=" + socket, "--",
                      "sh", "-c",
                      "printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" > \"$1.new\" && "
                      "mv \"$1.new\" \"$1\"; while kill -0 $PPID 2>/dev/null; do sleep 1; done",
                      "sh", told});
        server.waitForStarted();
        for (int i = 0; i < 150 && !QFile::exists(told); ++i)
            QTest::qWait(100);
        QFile file(told);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QList<QByteArray> lines = file.readAll().split('\n');
        xwayland = QString::fromLocal8Bit(lines.value(0));
        xauthority = QString::fromLocal8Bit(lines.value(1));
        // The desktop once two pictures in a row agree.
        QImage previous;
        for (int i = 0; i < 50; ++i) {
            const QImage shot = screenshot();
            if (!shot.isNull() && shot == previous) {
                bareOutput = shot;
                return;
            }
            previous = shot;
            QTest::qWait(200);
        }
    }

    // Only the compositor: no X display for the clock to fall back to.
    QProcessEnvironment compositorEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("QT_QPA_PLATFORM");
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("WAYLAND_DISPLAY", socket);
        return env;
    }

    const QString socket = QStringLiteral("wayland-tovimar-test");
    QTemporaryDir runtime; // private to this user, as a runtime folder must be
    QTemporaryDir config;
    QString display;
    QString xwayland;
    QString xauthority;
    QImage bareOutput; // the output with no window open
    QProcess xvfb;
    QProcess server; // the compositor
    QProcess clock;
};

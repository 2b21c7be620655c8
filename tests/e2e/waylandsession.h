// A Wayland compositor (weston) with the real clock on it, started for the test as Xvfb is
// for the X11 tests. Its headless backend has no input devices at all; run instead as a
// window on a virtual X server (its X11 backend), it turns the pointer and keys that xdotool
// sends there into Wayland input, so the clock can be driven as a person would.
// The pictures come from weston's screenshooter, which needs its debug protocol on.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class WaylandSession
{
public:
    enum class Backend
    {
        Headless,
        OnVirtualX, // input through xdotool
    };

    // The desktop's colour: no page of the clock paints it.
    static constexpr QRgb Desktop = 0xff00ff00;
    // The pointer's arrow, parked in the output's bottom right corner, shows within a square
    // of this side there.
    static constexpr int PointerCorner = 8;

    static bool available()
    {
        return !QStandardPaths::findExecutable("weston").isEmpty() &&
               !QStandardPaths::findExecutable("weston-screenshooter").isEmpty();
    }
    static bool inputAvailable()
    {
        return available() && !QStandardPaths::findExecutable("Xvfb").isEmpty() &&
               !QStandardPaths::findExecutable("xdotool").isEmpty();
    }

    explicit WaylandSession(Backend backend, QSize screen = QSize(1280, 800)) : screenSize(screen)
    {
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
        QProcessEnvironment env = compositorEnvironment();
        if (backend == Backend::OnVirtualX) {
            // One row taller than the compositor's window: see screenshot().
            xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                                QString("%1x%2x24").arg(screen.width()).arg(screen.height() + 1),
                                "-nolisten", "tcp"});
            xvfb.waitForStarted();
            QByteArray number;
            for (int i = 0; i < 100 && !number.endsWith('\n'); ++i) {
                xvfb.waitForReadyRead(100);
                number += xvfb.readAllStandardOutput();
            }
            display = ":" + QString::fromLatin1(number.trimmed());
            env.insert("DISPLAY", display);
            args.prepend("--backend=x11-backend.so");
        } else {
            args.prepend("--backend=headless-backend.so");
        }
        weston.setProcessEnvironment(env);
        weston.setProcessChannelMode(QProcess::MergedChannels);
        weston.start("weston", args);
        weston.waitForStarted();
        // Ready once its shell has painted the desktop.
        for (int i = 0; i < 100 && !ready(); ++i)
            QTest::qWait(100);
        if (!ready())
            qWarning("weston did not come up: %s", weston.readAll().constData());
    }
    ~WaylandSession()
    {
        stopClock();
        weston.terminate();
        weston.waitForFinished(3000);
        xvfb.terminate();
        xvfb.waitForFinished(3000);
    }

    bool ready()
    {
        const QImage shot = screenshot();
        return !shot.isNull() && shot.pixel(shot.width() / 2, shot.height() / 2) == Desktop;
    }

    // Starts the program on the compositor, with settings of its own. Given no platform,
    // the program chooses, offered the virtual X server as well; desktop names the session
    // (XDG_CURRENT_DESKTOP).
    bool startClock(const QString &platform = QStringLiteral("wayland"),
                    const QString &desktop = {})
    {
        QProcessEnvironment env = compositorEnvironment();
        if (platform.isEmpty())
            env.insert("DISPLAY", display);
        else
            env.insert("QT_QPA_PLATFORM", platform);
        env.insert("XDG_CURRENT_DESKTOP", desktop);
        env.insert("XDG_CONFIG_HOME", config.path());
        clock.setProcessEnvironment(env);
        clock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        clock.start(QCoreApplication::applicationDirPath() + "/tovimar", {});
        return clock.waitForStarted();
    }
    // Waits until the screen shows something of this size on the desktop; its place, or an
    // empty rectangle.
    QRect waitForClockArea(QSize size, int ms = 15000)
    {
        QRect area;
        for (int waited = 0; waited < ms && area.size() != size; waited += 100) {
            area = clockArea(screenshot());
            if (area.size() != size)
                QTest::qWait(100);
        }
        if (area.size() != size)
            qWarning("the clock covers %dx%d, not %dx%d", area.width(), area.height(), size.width(),
                     size.height());
        return area.size() == size ? area : QRect();
    }
    bool waitForClockExit(int ms = 5000) { return clock.waitForFinished(ms); }
    int clockExitCode() const { return clock.exitCode(); }
    void stopClock()
    {
        if (clock.state() != QProcess::NotRunning) {
            clock.kill();
            clock.waitForFinished(3000);
        }
    }

    // The whole output as the compositor shows it. The compositor draws the pointer in
    // it; where there is one, it is parked in the bottom right corner first.
    QImage screenshot()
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
    // The smallest rectangle holding every pixel that is not the desktop, but for the
    // corner where the pointer is parked.
    static QRect clockArea(const QImage &shot)
    {
        const QRect pointer(shot.width() - PointerCorner, shot.height() - PointerCorner,
                            PointerCorner, PointerCorner);
        int left = shot.width(), right = -1, top = shot.height(), bottom = -1;
        for (int y = 0; y < shot.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x) {
                if (line[x] == Desktop || pointer.contains(x, y))
                    continue;
                left = qMin(left, x), right = qMax(right, x);
                top = qMin(top, y), bottom = qMax(bottom, y);
            }
        }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

    // How many pixels of an area show the desktop (all of it where the picture is missing).
    static int desktopPixels(const QImage &shot, const QRect &area)
    {
        if (shot.isNull())
            return area.width() * area.height();
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += !shot.valid(x, y) || shot.pixel(x, y) == Desktop;
        return count;
    }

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

    QPair<int, QString> run(const QString &program, const QStringList &args, int ms = 5000)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        p.setProcessEnvironment(env);
        p.start(program, args);
        if (!p.waitForFinished(ms)) {
            p.kill();
            p.waitForFinished();
            return {-1, {}};
        }
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput())};
    }

    const QSize screenSize;

private:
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
    QProcess xvfb;
    QProcess weston;
    QProcess clock;
};

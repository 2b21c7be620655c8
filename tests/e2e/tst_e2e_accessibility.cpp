// The real clock on a virtual display with the real accessibility bus, worked as a screen
// reader works it: the keys of the LCARS display panel found by name, pressed, focused.
#include "xsession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

const QString BusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
// Debian's own interpreter, the one its python3-pyatspi belongs to (whatever else may come
// first on the path).
const QString Python = QStringLiteral("/usr/bin/python3");

// A private session bus with the accessibility bus beside it, gone with the test.
class AccessibilityBus
{
public:
    AccessibilityBus()
    {
        endWithTest(session);
        session.start(QStringLiteral("dbus-daemon"),
                      {"--session", "--nofork", "--print-address=1"});
        if (!session.waitForStarted())
            return;
        for (int i = 0; i < 100 && !address.contains('\n'); ++i) {
            session.waitForReadyRead(100);
            address += QString::fromLatin1(session.readAllStandardOutput());
        }
        address = address.trimmed();
        QProcessEnvironment env = environment();
        env.remove(QStringLiteral("DISPLAY")); // the bus is found through the session bus
        launcher.setProcessEnvironment(env);
        launcher.start(BusLauncher, {"--launch-immediately"});
        launcher.waitForStarted();
    }
    ~AccessibilityBus()
    {
        for (QProcess *p : {&launcher, &session}) {
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        return env;
    }
    QString address;

private:
    QProcess session;
    QProcess launcher;
};

bool available()
{
    QProcess probe;
    probe.start(Python, {"-c", "import pyatspi"});
    return XSession::available() && QFile::exists(BusLauncher) &&
           !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty() &&
           probe.waitForFinished(20000) && probe.exitCode() == 0;
}

// LCARS Big, silent, telling a screen reader on the bus what it shows.
void readableLcarsBig(XSession &session, const AccessibilityBus &bus)
{
    session.store("theme", "LCARS");
    session.store("size", "BIG");
    session.store("play_sounds", false);
    session.setClockEnvironment("DBUS_SESSION_BUS_ADDRESS", bus.address);
    session.setClockEnvironment("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
}

// What a screen reader's script found: the last line of its output, a JSON object.
struct ReaderReport
{
    bool finished = false;
    QJsonObject report;
    QByteArray printed; // all of its output, for a failure's message
};

// Runs a script on the accessibility bus alone, as a screen reader reads the desktop.
ReaderReport readAsScreenReader(const AccessibilityBus &bus, const QString &script, int ms)
{
    QProcess reader;
    QProcessEnvironment env = bus.environment();
    env.remove(QStringLiteral("DISPLAY"));
    reader.setProcessEnvironment(env);
    reader.start(Python, {script});
    ReaderReport result;
    result.finished = reader.waitForFinished(ms);
    const QByteArray out = reader.readAllStandardOutput();
    result.report = QJsonDocument::fromJson(out.trimmed().split('\n').last()).object();
    result.printed = out + reader.readAllStandardError();
    return result;
}

} // namespace

class TestE2eAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void displayPanelKeysAreNamedPressedAndFocused();
    void informationWindowIsWhereTheServerShowsIt();
};

void TestE2eAccessibility::displayPanelKeysAreNamedPressedAndFocused()
{
    if (!available())
        QSKIP("needs Xvfb, xdotool, dbus-daemon, at-spi2-core and python3-pyatspi");
    AccessibilityBus bus;
    QVERIFY2(bus.address.startsWith("unix:"), qPrintable(bus.address));
    XSession session;
    readableLcarsBig(session, bus);
    const QString window = session.startClock();
    QVERIFY(!window.isEmpty());
    // The keys take the focus the way a screen reader gives it: in the active window.
    session.run("xdotool", {"windowfocus", "--sync", window});

    const ReaderReport read = readAsScreenReader(bus, QStringLiteral(TOVIMAR_ATSPI_SCRIPT), 120000);
    QVERIFY(read.finished);
    const QJsonObject &report = read.report;
    QVERIFY2(!report.isEmpty(), read.printed.constData());
    qInfo().noquote() << QString::fromUtf8(read.printed.trimmed());

    QVERIFY(report["application"].toBool());
    QVERIFY(report["display_key"].toBool());
    QVERIFY(report["panel_opened"].toBool());

    // What a screen-reader user can name, press and focus with the panel open.
    QStringList complete;
    for (const QJsonValue &name : report["complete_keys"].toArray())
        complete << name.toString();
    QVERIFY2(complete.size() >= 14, qPrintable(complete.join(", ")));
    for (const QString name :
         {"MINI", "SMALL", "BIG", "FULLSCREEN", "THEME LCARS", "THEME TOS", "THEME ENT",
          "TIME STARDATE", "TIME EARTH", "STARDATE SPECIFICATION", "ABOUT", "CREDIT",
          "PRECISION UP", "PRECISION DOWN", "CONVERT", "DISPLAY", "MODE", "COLLAPSE"})
        QVERIFY2(complete.contains(name), qPrintable(name + " missing: " + complete.join(", ")));

    QVERIFY(report["earth_time_shown"].toBool());
    QVERIFY(report["stardate_shown"].toBool());
    const QJsonArray precision = report["precision"].toArray();
    const QString before = precision.at(0).toString(), after = precision.at(1).toString();
    QCOMPARE(after.size(), before.size() - 1); // one decimal fewer
    // A key that opens a window answers the reader at once, not when the window closes (a
    // reader waits 25 s for an answer, and hangs until then).
    QCOMPARE(report["about_replied"].toVariant(), QVariant(true));
    QVERIFY2(report["about_reply_seconds"].toDouble() < 1.0,
             qPrintable(QString::number(report["about_reply_seconds"].toDouble())));
    QVERIFY(report["about_opened"].toBool());
    QVERIFY(report["about_closed"].toBool());
    QVERIFY(report["save_on_exit_checkable"].toBool());
    QVERIFY(report["save_on_exit_toggles"].toBool());
    QVERIFY(report["tos_shown"].toBool());
}

// Under a reparenting window manager (openbox) the About window, opened by a screen reader,
// is told to the reader where the X server shows it, and so is its CLOSE key.
void TestE2eAccessibility::informationWindowIsWhereTheServerShowsIt()
{
    if (!available() || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        QSKIP("needs Xvfb, xdotool, dbus-daemon, at-spi2-core, python3-pyatspi and openbox");
    AccessibilityBus bus;
    QVERIFY2(bus.address.startsWith("unix:"), qPrintable(bus.address));
    XSession session;
    readableLcarsBig(session, bus);

    QProcess manager;
    manager.setProcessEnvironment(session.sessionEnvironment());
    manager.start(QStringLiteral("openbox"), {});
    QVERIFY(manager.waitForStarted());
    const auto managing = [&session] {
        return session.run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"})
            .second.contains("window id");
    };
    QTRY_VERIFY_WITH_TIMEOUT(managing(), 10000);
    QVERIFY(!session.startClock().isEmpty());

    const ReaderReport read =
        readAsScreenReader(bus, QStringLiteral(TOVIMAR_ATSPI_PLACE_SCRIPT), 60000);
    QVERIFY(read.finished);
    const QJsonArray openings = read.report["openings"].toArray();
    QVERIFY2(openings.size() == 2, read.printed.constData());
    const auto rectOf = [](const QJsonValue &value) {
        const QJsonArray a = value.toArray();
        return QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
    };

    // The window itself (not the manager's frame round it), in root coordinates.
    const QString about =
        session.run("xdotool", {"search", "--onlyvisible", "--name", "^About Quellion$"})
            .second.trimmed()
            .split('\n')
            .value(0);
    QVERIFY(!about.isEmpty());
    const QString info = session.run("xwininfo", {"-id", about}).second;
    const auto number = [&info](const char *field) {
        const auto m = QRegularExpression(QString::fromLatin1(field) + ":\\s+(-?\\d+)").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    const QRect shown(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                      number("Width"), number("Height"));
    QVERIFY2(shown.topLeft() != QPoint(0, 0), qPrintable(info)); // placed over the clock
    // Both showings sit over the clock, where the second one is now.
    for (const QJsonValue &opening : openings) {
        QCOMPARE(rectOf(opening["window"]), shown);
        const QRect close = rectOf(opening["close"]);
        QVERIFY2(shown.contains(close),
                 qPrintable(QStringLiteral("CLOSE at %1,%2").arg(close.x()).arg(close.y())));
    }

    session.stopClock();
    manager.terminate();
    manager.waitForFinished(3000);
}

QTEST_GUILESS_MAIN(TestE2eAccessibility)
#include "tst_e2e_accessibility.moc"

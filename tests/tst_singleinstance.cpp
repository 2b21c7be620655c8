// One clock per desktop: the name a start claims, what a later start on the same desktop
// gets, and the window coming forward when asked.
#include "bringforward.h"
#include "singleinstance.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Several SingleInstance objects in one process play the clocks of separate processes. The order
// matters: start() claims the name, and answerLaterStarts() then lets the holder reply, which also
// needs a running event loop in its thread.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void desktopKey_data();
    void desktopKey();
    void laterStartsAreForwardedToTheFirst();
    void laterStartsPassOnTheirLaunchersNotices();
    void theNameIsFreeOnceItsHolderIsGone();
    void eachDesktopHasItsOwnClock();
    void aHolderThatDoesNotAnswerIsReported();
    void aHolderWithAFullQueueIsReported();
    void anEmptyKeyClaimsNothing();
    void aMinimisedWindowComesForward();
    void aWindowHoldingAllInputComesForwardAboveIt();

private:
    // A name no other test running at the same time uses.
    static QString uniqueKey(const char *what)
    {
        // The process id separates test programs running side by side, and the word separates the
        // tests within one, as in "test/4321/forwarded".
        return QStringLiteral("test/%1/%2").arg(::getpid()).arg(QLatin1String(what));
    }
    // Runs a start on another thread, as another process would, while this thread's event
    // loop lets the holder answer.
    static SingleInstance::Start startElsewhere(const QString &key)
    {
        // The key is captured by value for the other thread. The temporary SingleInstance is
        // destroyed there as soon as start() returns, so it holds nothing afterwards.
        auto start = std::async(std::launch::async, [key] { return SingleInstance(key).start(); });
        // Calling get() at once would block this thread, the holder could not answer, and the
        // start would end as NoAnswer. Each qWait() runs the event loop for 10 ms between looks at
        // the result.
        while (start.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QTest::qWait(10);
        return start.get();
    }
};

// The key is "x11/" with the display, "wayland/" with the full socket path, or both joined by "+".
// An empty key means there is no desktop to share.
void TestSingleInstance::desktopKey_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("key");
    const QStringList none;
    QTest::newRow("X11") << none << ""
                         << ":0"
                         << ""
                         << "x11/:0";
    // The screen number is dropped, since :0.0 and :0.1 are screens of one X server. The "unix"
    // host in the next row goes as well, because it names the same local server as no host at all.
    QTest::newRow("X11, a screen number") << none << ""
                                          << ":0.1"
                                          << ""
                                          << "x11/:0";
    QTest::newRow("X11, the local host named") << none << ""
                                               << "unix:0.0"
                                               << ""
                                               << "x11/:0";
    QTest::newRow("X11, another host") << none << ""
                                       << "remote.example:10.0"
                                       << ""
                                       << "x11/remote.example:10";
    QTest::newRow("X11, -display wins") << QStringList{"-display", ":7"} << ""
                                        << ":0"
                                        << ""
                                        << "x11/:7";
    QTest::newRow("X11, --display wins") << QStringList{"--display", ":7.0"} << "xcb"
                                         << ":0"
                                         << ""
                                         << "x11/:7";
    // A bare socket name is completed with XDG_RUNTIME_DIR, which the test sets to /run/user/1000.
    // The double slash is the prefix's own slash followed by that of the absolute path.
    QTest::newRow("Wayland, a socket name") << none << "wayland"
                                            << ""
                                            << "wayland-1"
                                            << "wayland//run/user/1000/wayland-1";
    QTest::newRow("Wayland, a socket path") << none << ""
                                            << ""
                                            << "/tmp/w/compositor"
                                            << "wayland//tmp/w/compositor";
    // Each program of a session with XWayland has both; whichever it uses, it is one desktop.
    QTest::newRow("Wayland with XWayland") << none << ""
                                           << ":1"
                                           << "wayland-0"
                                           << "x11/:1+wayland//run/user/1000/wayland-0";
    // Choosing xcb does not take the Wayland part out of the key. Otherwise an X11 start and a
    // Wayland start in one session would get different names and open two clocks.
    QTest::newRow("X11 chosen in that session") << none << "xcb"
                                                << ":1"
                                                << "wayland-0"
                                                << "x11/:1+wayland//run/user/1000/wayland-0";
    QTest::newRow("a list of platforms") << none << "wayland;xcb"
                                         << ":1"
                                         << ""
                                         << "x11/:1";
    QTest::newRow("no display") << none << ""
                                << ""
                                << ""
                                << "";
    // The offscreen platform shows nothing on the desktop, so the key is empty although both
    // displays are set.
    QTest::newRow("offscreen") << none << "offscreen"
                               << ":0"
                               << "wayland-0"
                               << "";
    QTest::newRow("offscreen with options") << none << "offscreen:configfile=screen.json"
                                            << ":0"
                                            << ""
                                            << "";
    // The option beats QT_QPA_PLATFORM: minimal empties the key despite xcb, and in the next row
    // xcb gives a key despite offscreen.
    QTest::newRow("-platform minimal") << QStringList{"-platform", "minimal"} << "xcb"
                                       << ":0"
                                       << ""
                                       << "";
    QTest::newRow("--platform xcb") << QStringList{"--platform", "xcb"} << "offscreen"
                                    << ":0"
                                    << ""
                                    << "x11/:0";
}

void TestSingleInstance::desktopKey()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, key);
    // Owns the bytes that argv points into, so it is filled completely before the pointers are
    // taken and has to outlive the call.
    std::vector<QByteArray> storage{"tovimar"};
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    // Ends the array with a null pointer as main()'s argv does. The count passed below is that of
    // storage, which leaves the null out.
    argv.push_back(nullptr);

    const char *names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    const QString values[] = {platform, display, waylandDisplay, "/run/user/1000"};
    QByteArray saved[4];
    // Empty and unset are treated alike here: a blank column in the table means that the variable
    // does not exist.
    auto setOrUnset = [](const char *name, const QByteArray &value) {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    for (int i = 0; i < 4; ++i) {
        saved[i] = qgetenv(names[i]);
        setOrUnset(names[i], values[i].toLocal8Bit());
    }
    const QString computed = SingleInstance::desktopKey(int(storage.size()), argv.data());
    // Restored before the comparison, because a failed QCOMPARE returns at once and would leave
    // the changed environment to later tests.
    for (int i = 0; i < 4; ++i)
        setOrUnset(names[i], saved[i]);
    QCOMPARE(computed, key);
}

void TestSingleInstance::laterStartsAreForwardedToTheFirst()
{
    const QString key = uniqueKey("forwarded");
    SingleInstance first(key);
    QCOMPARE(first.start(), SingleInstance::Start::First);
    first.answerLaterStarts();
    QSignalSpy asked(&first, &SingleInstance::forwardRequested);
    QCOMPARE(startElsewhere(key), SingleInstance::Start::Forwarded);
    // Read without further waiting, so the signal has to arrive while startElsewhere() still runs
    // the event loop. The second round shows that the holder goes on answering after its first
    // reply.
    QCOMPARE(asked.count(), 1);
    QCOMPARE(startElsewhere(key), SingleInstance::Start::Forwarded);
    QCOMPARE(asked.count(), 2);
}

// What lets the window manager grant the clock the focus comes with the later start's request:
// its launcher's X11 startup id and Wayland activation token, or nothing from a terminal.
void TestSingleInstance::laterStartsPassOnTheirLaunchersNotices()
{
    const QString key = uniqueKey("notices");
    SingleInstance first(key);
    QCOMPARE(first.start(), SingleInstance::Start::First);
    first.answerLaterStarts();
    QSignalSpy asked(&first, &SingleInstance::forwardRequested);
    const QByteArray savedId = qgetenv("DESKTOP_STARTUP_ID");
    const QByteArray savedToken = qgetenv("XDG_ACTIVATION_TOKEN");
    // The environment belongs to the whole process, so the start on the other thread sees these
    // values. They stay set until startElsewhere() has returned.
    qputenv("DESKTOP_STARTUP_ID", "menu/tovimar-2-host_TIME4242");
    qputenv("XDG_ACTIVATION_TOKEN", "a token");
    const SingleInstance::Start launched = startElsewhere(key);
    // Unset, not restored, so that the second start has no notice even if this test was itself
    // started by a launcher.
    qunsetenv("DESKTOP_STARTUP_ID");
    qunsetenv("XDG_ACTIVATION_TOKEN");
    const SingleInstance::Start fromTerminal = startElsewhere(key);
    // isNull() tells a variable that was unset from one that was empty, so each goes back to what
    // it was. The checks wait until this is done, since a failing one would return early.
    if (!savedId.isNull())
        qputenv("DESKTOP_STARTUP_ID", savedId);
    if (!savedToken.isNull())
        qputenv("XDG_ACTIVATION_TOKEN", savedToken);

    QCOMPARE(launched, SingleInstance::Start::Forwarded);
    QCOMPARE(fromTerminal, SingleInstance::Start::Forwarded);
    QCOMPARE(asked.count(), 2);
    // The first argument of the signal is the startup id, the second the activation token. The
    // space in "a token" has to come through unchanged.
    QCOMPARE(asked.at(0).at(0).toByteArray(), QByteArray("menu/tovimar-2-host_TIME4242"));
    QCOMPARE(asked.at(0).at(1).toByteArray(), QByteArray("a token"));
    QCOMPARE(asked.at(1).at(0).toByteArray(), QByteArray());
    QCOMPARE(asked.at(1).at(1).toByteArray(), QByteArray());
}

void TestSingleInstance::theNameIsFreeOnceItsHolderIsGone()
{
    const QString key = uniqueKey("freed");
    auto first = std::make_unique<SingleInstance>(key);
    QCOMPARE(first->start(), SingleInstance::Start::First);
    // Destroying the holder has to free the name while the process lives on. The next instance
    // then takes the full role, answering later starts as well.
    first.reset();
    SingleInstance next(key);
    QCOMPARE(next.start(), SingleInstance::Start::First);
    next.answerLaterStarts();
    QSignalSpy asked(&next, &SingleInstance::forwardRequested);
    QCOMPARE(startElsewhere(key), SingleInstance::Start::Forwarded);
    QCOMPARE(asked.count(), 1);
}

void TestSingleInstance::eachDesktopHasItsOwnClock()
{
    SingleInstance one(uniqueKey("one"));
    SingleInstance other(uniqueKey("other"));
    QCOMPARE(one.start(), SingleInstance::Start::First);
    QCOMPARE(other.start(), SingleInstance::Start::First);
    QVERIFY(one.socketName() != other.socketName());
}

// The holder's event loop never runs here, as in a clock that hangs: the later start
// gives up after its wait instead of opening a second window or waiting for ever.
void TestSingleInstance::aHolderThatDoesNotAnswerIsReported()
{
    const QString key = uniqueKey("stuck");
    SingleInstance first(key);
    QCOMPARE(first.start(), SingleInstance::Start::First);
    SingleInstance second(key);
    // start() blocks the only thread, and answerLaterStarts() was not called, so no reply can
    // come.
    QCOMPARE(second.start(), SingleInstance::Start::NoAnswer);
}

// So many starts wait on a stuck clock that no more fit in its queue: the next one still
// gives up after its wait.
void TestSingleInstance::aHolderWithAFullQueueIsReported()
{
    const QString key = uniqueKey("full");
    SingleInstance first(key);
    QCOMPARE(first.start(), SingleInstance::Start::First);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = first.socketName();
    // The address is zeroed and the name copied from the second byte on. The leading zero puts it
    // in Linux's abstract namespace, which leaves no file behind.
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    // The exact length matters: in an abstract name trailing zeros count, so passing the size of
    // the whole structure would address a different socket.
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    std::vector<int> waiting;
    for (int i = 0; i < 64; ++i) {
        // Non-blocking, so connect() fails at once when the queue is full instead of hanging the
        // test. The limit of 64 ends the loop if the queue never fills.
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), length) != 0) {
            ::close(socket);
            break;
        }
        waiting.push_back(socket);
    }
    QVERIFY(waiting.size() < 64); // the queue is full
    SingleInstance next(key);
    QCOMPARE(next.start(), SingleInstance::Start::NoAnswer);
    for (int socket : waiting)
        ::close(socket);
}

void TestSingleInstance::anEmptyKeyClaimsNothing()
{
    // The braces make this an object; with parentheses the line would declare a function. An empty
    // key, as desktopKey() gives for offscreen, has no socket, so both starts count as the first.
    SingleInstance first{QString()};
    SingleInstance second{QString()};
    QCOMPARE(first.start(), SingleInstance::Start::First);
    QCOMPARE(second.start(), SingleInstance::Start::First);
    QVERIFY(first.socketName().isEmpty());
}

void TestSingleInstance::aMinimisedWindowComesForward()
{
    QWidget window;
    QWidget other;
    window.show();
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    window.setWindowState(Qt::WindowMinimized);
    other.activateWindow();
    // Activation comes back from the window system as an event, so this polls until it arrives.
    // The other window has to be active first, or the last check could pass without bringForward()
    // having done anything.
    QTRY_VERIFY(other.isActiveWindow());
    bringForward(&window);
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    QVERIFY(window.isVisible());
    QTRY_VERIFY(window.isActiveWindow());
}

void TestSingleInstance::aWindowHoldingAllInputComesForwardAboveIt()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.showFullScreen();
    QVERIFY(QTest::qWaitForWindowExposed(&modal));
    // The minimised flag is added to the full-screen one. The check below wants exactly
    // WindowFullScreen, so bringForward() has to clear the one and keep the other.
    modal.setWindowState(modal.windowState() | Qt::WindowMinimized);
    QWidget other;
    other.show();
    other.activateWindow();
    // Asked for the ordinary window, it has to restore and activate the application-modal one,
    // which blocks input to the rest.
    bringForward(&window);
    QCOMPARE(modal.windowState(), Qt::WindowFullScreen);
    QTRY_VERIFY(modal.isActiveWindow());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"

// One clock per desktop. The first start on a desktop listens on a local socket named for
// the user and the display; a later start on the same desktop connects to it, which asks the
// first clock to come forward, and leaves.
//
// A later start writes its launcher's startup notification id and activation token as
// "NAME=value" lines ended by an empty line; the clock answers once it has come forward.
//
// The socket is a plain Unix-domain socket in Linux's abstract namespace, watched by a
// QSocketNotifier: QLocalServer would bring Qt Network and its dependencies into every
// start, and the kernel drops an abstract name together with the last descriptor holding it,
// so a clock that crashed or was killed leaves nothing behind that could block the next one.
// Abstract names carry no file permissions, so both ends check that the other runs as the
// same user.
#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Start
    {
        First,     // this process holds the desktop's name, or nothing could be checked
        Forwarded, // a clock already on this desktop was asked forward and answered
        NoAnswer,  // a clock holds the desktop's name but did not answer in time
    };

    // The desktop the program started with these arguments and this environment shows on,
    // named by the displays it would connect to: the X display (the -display option or
    // $DISPLAY, without the screen number) and the Wayland compositor ($WAYLAND_DISPLAY), as
    // a desktop session gives them to every program in it. Empty when the program is told
    // to use a platform other than X11 or Wayland (offscreen, minimal, a frame buffer),
    // whose windows no other program sees, or when there is no display at all: then any
    // number of clocks may run side by side. Needs no QGuiApplication, so a later start can
    // leave before connecting to the display.
    static QString desktopKey(int argc, char **argv);

    // Claims `key` for this process, or asks the clock holding it to come forward.
    // An empty key claims nothing.
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // From now on, a later start emits forwardRequested. Needs the application object: the
    // requests are read in its event loop; until then they wait.
    void answerLaterStarts();

    Start start() const { return result; }
    // The socket's abstract name, for messages and tests.
    QByteArray socketName() const { return name; }

signals:
    // Another start on this desktop asked for the clock. It passes on what its launcher gave
    // it to bring a window forward with: the X11 startup notification id
    // ($DESKTOP_STARTUP_ID) and the Wayland activation token ($XDG_ACTIVATION_TOKEN); each
    // empty when there was none (a start from a terminal).
    void forwardRequested(const QByteArray &startupId, const QByteArray &activationToken);

private:
    enum class Ask
    {
        Answered,
        NoAnswer,
        NotListening,
        Refused
    };
    bool listenOn();
    Ask askHolder() const;
    void acceptRequests();

    QByteArray name;
    int listener = -1;
    QSocketNotifier *notifier = nullptr;
    Start result = Start::First;
};

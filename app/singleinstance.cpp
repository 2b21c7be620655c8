#include "singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long a later start waits for the running clock's answer; a clock busy for longer than
// this is stuck.
constexpr int AnswerTimeoutMs = 3000;
// How long a later start keeps trying when the holder of the name has just ended (or not yet
// begun to listen): each try either takes the name or reaches a listening clock.
constexpr int ClaimAttempts = 50;
constexpr int ClaimRetryDelayUs = 20000;
constexpr char Answer[] = "ok\n";
// How long the clock waits for a start that has connected to write its request, and the
// most it reads of one.
constexpr int RequestTimeoutMs = 500;
constexpr qsizetype RequestLimit = 4096;
// What a later start passes on from its environment.
constexpr const char *PassedOn[] = {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};

// The request of a later start: its launcher's notices, from its environment.
QByteArray requestFromEnvironment()
{
    QByteArray request;
    for (const char *name : PassedOn) {
        const QByteArray value = qgetenv(name);
        // A line each: a value that spans lines is no launcher's.
        if (!value.isEmpty() && !value.contains('\n'))
            request += QByteArray(name) + '=' + value + '\n';
    }
    return request + '\n';
}

// Reads a request up to its empty line, waiting no longer than RequestTimeoutMs in all.
QByteArray readRequest(int connection)
{
    QByteArray request;
    QDeadlineTimer deadline(RequestTimeoutMs);
    while (!request.endsWith("\n\n") && request != "\n" && request.size() < RequestLimit) {
        pollfd wait{connection, POLLIN, 0};
        if (::poll(&wait, 1, int(deadline.remainingTime())) != 1)
            break;
        char buffer[512];
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            break;
        request.append(buffer, got);
    }
    return request;
}

QByteArray valueIn(const QByteArray &request, const char *name)
{
    const QByteArray prefix = QByteArray(name) + '=';
    for (const QByteArray &line : request.split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

struct AbstractAddress
{
    sockaddr_un address{};
    socklen_t length = 0;
};

AbstractAddress abstractAddress(const QByteArray &name)
{
    AbstractAddress result;
    result.address.sun_family = AF_UNIX;
    // A leading zero byte puts the name in the abstract namespace; it has no terminator.
    const size_t size = std::min(size_t(name.size()), sizeof(result.address.sun_path) - 1);
    std::memcpy(result.address.sun_path + 1, name.constData(), size);
    result.length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size);
    return result;
}

bool peerIsThisUser(int socket)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// The display as X11 names it, without the screen number, and "unix:" meaning the same as
// no host: ":0", ":0.0" and "unix:0.1" are one display.
QString displayWithoutScreen(QString display)
{
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return display;
    const qsizetype dot = display.indexOf(QLatin1Char('.'), colon);
    if (dot > 0)
        display.truncate(dot);
    if (display.startsWith(QLatin1String("unix:")))
        display.remove(0, 4);
    return display;
}

} // namespace

QString SingleInstance::desktopKey(int argc, char **argv)
{
    auto option = [argc, argv](const char *name) {
        for (int i = 1; i + 1 < argc; ++i) {
            // Qt takes its options with one dash or two.
            const char *argument = argv[i];
            if (argument[0] == '-' && argument[1] == '-')
                ++argument;
            if (argument[0] == '-' && std::strcmp(argument + 1, name) == 0)
                return QString::fromLocal8Bit(argv[i + 1]);
        }
        return QString();
    };
    QString platform = option("platform");
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // "name:options", or a list "first;second" of which Qt tries the first first.
    platform = platform.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0);
    if (!platform.isEmpty() && platform != QLatin1String("xcb") &&
        !platform.startsWith(QLatin1String("wayland")))
        return {};

    QStringList displays;
    QString x11 = option("display");
    if (x11.isEmpty())
        x11 = qEnvironmentVariable("DISPLAY");
    if (!x11.isEmpty())
        displays << QLatin1String("x11/") + displayWithoutScreen(x11);
    QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (!wayland.isEmpty()) {
        // As the Wayland client library finds the compositor's socket.
        if (!wayland.startsWith(QLatin1Char('/')))
            wayland = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1Char('/') + wayland;
        displays << QLatin1String("wayland/") + wayland;
    }
    return displays.join(QLatin1Char('+'));
}

SingleInstance::SingleInstance(const QString &key, QObject *parent) : QObject(parent)
{
    if (key.isEmpty())
        return;
    name = "org.tovimar.Tovimar/" + QByteArray::number(::getuid()) + '/' + key.toUtf8();
    if (name.size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        name = "org.tovimar.Tovimar/" + QByteArray::number(::getuid()) + '/' +
               QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();

    for (int attempt = 0; attempt < ClaimAttempts; ++attempt) {
        if (listenOn())
            return;
        if (errno != EADDRINUSE) {
            qWarning("Cannot listen for other starts of the clock (%s); each start opens a "
                     "window of its own.",
                     std::strerror(errno));
            return;
        }
        switch (askHolder()) {
        case Ask::Answered:
            result = Start::Forwarded;
            return;
        case Ask::NoAnswer:
            result = Start::NoAnswer;
            return;
        case Ask::Refused:
            qWarning("Another user's program holds the name \"%s\"; this clock runs without "
                     "checking for other starts.",
                     name.constData());
            return;
        case Ask::NotListening:
            ::usleep(ClaimRetryDelayUs);
            break;
        }
    }
    qWarning("The name \"%s\" stays taken by a program that does not listen; this clock runs "
             "without checking for other starts.",
             name.constData());
}

SingleInstance::~SingleInstance()
{
    delete notifier;
    if (listener >= 0)
        ::close(listener);
}

bool SingleInstance::listenOn()
{
    const int socket = newSocket();
    if (socket < 0)
        return false;
    const AbstractAddress address = abstractAddress(name);
    if (::bind(socket, reinterpret_cast<const sockaddr *>(&address.address), address.length) != 0 ||
        ::listen(socket, 8) != 0) {
        const int error = errno;
        ::close(socket);
        errno = error;
        return false;
    }
    listener = socket;
    return true;
}

void SingleInstance::answerLaterStarts()
{
    if (listener < 0 || notifier)
        return;
    notifier = new QSocketNotifier(listener, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptRequests);
}

SingleInstance::Ask SingleInstance::askHolder() const
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return Ask::NotListening;
    const AbstractAddress address = abstractAddress(name);
    // A holder that no longer accepts fills its queue of waiting starts, and a connection
    // then waits for room: for no longer than an answer.
    const timeval timeout{AnswerTimeoutMs / 1000, (AnswerTimeoutMs % 1000) * 1000};
    ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    Ask asked = Ask::NoAnswer;
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address.address), address.length) !=
        0) {
        // Refused: the holder has just ended, or has bound the name and not yet listened.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != ETIMEDOUT)
            asked = Ask::NotListening;
    } else if (!peerIsThisUser(socket)) {
        asked = Ask::Refused;
    } else {
        const QByteArray request = requestFromEnvironment();
        [[maybe_unused]] const ssize_t sent =
            ::send(socket, request.constData(), size_t(request.size()), MSG_NOSIGNAL);
        // The clock answers once it has come forward.
        pollfd wait{socket, POLLIN, 0};
        char answer[sizeof Answer] = {};
        if (::poll(&wait, 1, AnswerTimeoutMs) == 1 &&
            ::recv(socket, answer, sizeof answer - 1, MSG_WAITALL) == ssize_t(sizeof Answer - 1) &&
            std::strcmp(answer, Answer) == 0)
            asked = Ask::Answered;
    }
    ::close(socket);
    return asked;
}

void SingleInstance::acceptRequests()
{
    for (;;) {
        const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return; // EAGAIN: every waiting start has been answered
        }
        if (peerIsThisUser(connection)) {
            const QByteArray request = readRequest(connection);
            emit forwardRequested(valueIn(request, "DESKTOP_STARTUP_ID"),
                                  valueIn(request, "XDG_ACTIVATION_TOKEN"));
            // A few bytes into an empty socket buffer: this never blocks. A start that has
            // given up waiting has closed its end, which must not raise SIGPIPE here.
            [[maybe_unused]] const ssize_t sent =
                ::send(connection, Answer, sizeof Answer - 1, MSG_NOSIGNAL);
        }
        ::close(connection);
    }
}

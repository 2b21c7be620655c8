/*
 * Turns a termination signal into a Qt signal: the handler writes the signal's number into one end
 * of a socket pair, and a notifier on the other end has the event loop read and emit it. The pair
 * is global because a signal handler is given no object.
 */
#include "terminationsignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> CaughtSignals{SIGTERM, SIGHUP, SIGINT};
// The handler's end and the event loop's end of the pipe; -1 while nothing is caught.
int signalPipe[2] = {-1, -1};

void writeSignal(int signalNumber)
{
    // Code interrupted between a failed call and its errno check must not see the error of this
    // write.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Nothing can be done about a full pipe in a handler; one byte waiting is enough.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

void restoreDefaults()
{
    for (int signalNumber : CaughtSignals)
        std::signal(signalNumber, SIG_DFL);
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // A second object, or a failed socketpair, leaves notifier null, and the destructor then
    // touches nothing.
    if (signalPipe[0] != -1 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction action = {};
    action.sa_handler = writeSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : CaughtSignals)
        sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    if (!notifier)
        return;
    // Before the closing: a handler still installed would write to a closed descriptor.
    restoreDefaults();
    delete notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::readSignal()
{
    unsigned char byte = 0;
    if (::read(signalPipe[1], &byte, 1) != 1)
        return;
    restoreDefaults();
    notifier->setEnabled(false);
    emit terminationRequested(byte);
}

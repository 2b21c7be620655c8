#include "systemclockwatch.h"

#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>
#endif

SystemClockWatch::SystemClockWatch(QObject *parent) : QObject(parent)
{
#ifdef Q_OS_LINUX
    fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0)
        return;
    if (!arm()) {
        ::close(fd);
        fd = -1;
        return;
    }
    notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SystemClockWatch::readTimer);
#endif
}

SystemClockWatch::~SystemClockWatch()
{
#ifdef Q_OS_LINUX
    delete notifier;
    if (fd >= 0)
        ::close(fd);
#endif
}

bool SystemClockWatch::arm()
{
#ifdef Q_OS_LINUX
    // The timer is only a listener: it is set a year ahead on the wall clock, and the
    // system cancels it the moment that clock is set.
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    constexpr time_t AYear = 365 * 24 * 60 * 60;
    itimerspec far{};
    far.it_value.tv_sec = now.tv_sec + AYear;
    return timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0;
#else
    return false;
#endif
}

void SystemClockWatch::readTimer()
{
#ifdef Q_OS_LINUX
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(fd, &expirations, sizeof expirations);
    const bool cancelled = got < 0 && errno == ECANCELED;
    if (got < 0 && !cancelled)
        return; // nothing to read after all (EAGAIN)
    // Cancelled or, after a year without a set, expired: listen again either way.
    if (!arm())
        notifier->setEnabled(false);
    if (cancelled)
        emit clockSet();
#endif
}

// Tells when the computer's wall clock jumps: set by hand or by time synchronisation, or
// moved on by a wake from sleep. The clock's read-out follows at once instead of at its
// next tick, which may be a minute away.
#pragma once

#include <QObject>

class QSocketNotifier;

class SystemClockWatch : public QObject
{
    Q_OBJECT
public:
    explicit SystemClockWatch(QObject *parent = nullptr);
    ~SystemClockWatch() override;

    // Whether the system tells this program of clock jumps (Linux does, through a timer
    // that is cancelled when the wall clock is set; a wake from sleep counts as a set).
    bool watching() const { return fd >= 0; }

signals:
    // The wall clock was set, or the computer woke up: "now" may be anywhere.
    void clockSet();

private:
    bool arm();
    void readTimer();

    int fd = -1;
    QSocketNotifier *notifier = nullptr;
};

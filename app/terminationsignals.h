// Logging out, shutting down or Ctrl+C in a terminal ends the program with SIGTERM, SIGHUP or
// SIGINT. Their handlers only write a byte to a pipe; the event loop reads it and reports
// the request here, where the program can end in order and keep its state.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    // Catches the three signals for as long as this object lives. One object at a time.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    // The first of the signals arrived. A second one ends the program at once, as if
    // nothing caught it, in case ending in order hangs.
    void terminationRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *notifier = nullptr;
};

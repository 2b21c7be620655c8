// The one stream every cue of the program is played into: the cues of all players mixed
// into silence, endless, so the sound server's stream never runs dry, never restarts and
// never throws away the end of a cue. Players add cues from the GUI thread; the audio
// output reads the stream from its own thread.
#pragma once

#include <QIODevice>
#include <QList>
#include <QMutex>
#include <memory>
#include <vector>

class CueMixer : public QIODevice
{
    Q_OBJECT
public:
    using Samples = std::shared_ptr<const QList<qint16>>;

    explicit CueMixer(QObject *parent = nullptr);

    // Starts `cue` (a number unique to this start) for `player`, cutting off what that
    // player was playing; other players' cues go on.
    void play(quint64 player, quint64 cue, Samples samples);
    void stop(quint64 player);

    // Starts the count of samples read afresh, for a newly opened output.
    void restartCount();
    // Cues whose last sample was read at or before sample `played` of the stream; they are
    // dropped from the mix.
    QList<quint64> takeEndedBy(qint64 played);
    // Every cue, ended or not; the output has gone.
    QList<quint64> takeAll();
    bool hasCues() const;

    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    struct Voice
    {
        quint64 player = 0;
        quint64 cue = 0;
        Samples samples;
        qsizetype next = 0; // the next sample to mix
        qint64 endsAt = -1; // the stream's sample after the cue's last, once all was read
    };

    mutable QMutex lock;
    std::vector<Voice> voices;
    qint64 samplesRead = 0;
    std::vector<int> sum; // kept between reads, so a read allocates nothing
};

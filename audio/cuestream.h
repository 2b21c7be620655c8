// The sound server's one stream for the cues, read from the mixer in a thread of its own so
// that a busy GUI thread (a window being built, a page repainted) never starves it. It opens
// at the first cue and stays open while cues come; after some seconds of silence it closes,
// so an idle clock keeps neither itself nor the sound server awake.
#pragma once

#include "cuemixer.h"

#include <QObject>
#include <QThread>
#include <memory>

class QAudioSink;
class QTimer;

class CueStream : public QObject
{
    Q_OBJECT
public:
    static constexpr int SampleRate = 44100;

    explicit CueStream(std::shared_ptr<CueMixer> mixer);
    ~CueStream() override;

    // From the GUI thread: a cue was added to the mixer, so the stream must run.
    void wake();
    // Closes the stream and ends its thread; cues still sounding are cut off.
    void shutDown();

signals:
    // A cue has been heard to its end, or never will be: the stream failed. Emitted from the
    // stream's thread.
    void ended(quint64 cue);

private:
    // These run in the stream's thread.
    void open();
    void close();
    void fail();
    void checkEnds();
    void closeWhenSilent();

    std::shared_ptr<CueMixer> mixer;
    QThread thread;
    QObject *worker = nullptr; // lives in `thread`: the parent of the sink and the timers
    QAudioSink *sink = nullptr;
    QTimer *endsTimer = nullptr;
    QTimer *idleTimer = nullptr;
    bool running = false;
};

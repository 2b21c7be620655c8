#include "cuestream.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QTimer>

namespace {
// What the server is asked to hold ahead of the speaker, measured from a key press to its
// cue at the speaker. On PulseAudio 60 ms cut a third of the cues with both cores busy and
// 100 ms one in fifteen on a machine loaded far beyond that; on PipeWire 100 ms cut one or
// two cues in twenty even when idle. 150 ms kept every cue whole on both; a cue sounds
// about 100 ms after its key on PulseAudio, 70 ms on PipeWire (55 ms with 100 ms).
constexpr int BufferMs = 150;
// How often, while a cue sounds, the stream looks whether it has been heard to its end.
constexpr int EndsCheckMs = 10;
// Silence after the last cue before the stream closes.
constexpr int IdleCloseMs = 5000;

// The properties the sound server gives the clock's stream: its name in the desktop's sound
// settings, and the event role, so that the desktop's volume and mute for event sounds
// apply to the cues. Qt offers no way to set them; the sound client library takes them
// from its environment when Qt first connects, which the first stream does. They are there
// for that moment only, so no program the clock starts inherits them.
class ClientProperties
{
public:
    ClientProperties() : saved(qgetenv(Variable)), hadValue(qEnvironmentVariableIsSet(Variable))
    {
        qputenv(Variable, saved + (saved.isEmpty() ? "" : " ") +
                              "media.role=\"event\" application.name=\"Tovimar\" "
                              "application.icon_name=\"tovimar\"");
    }
    ~ClientProperties()
    {
        if (hadValue)
            qputenv(Variable, saved);
        else
            qunsetenv(Variable);
    }

private:
    static constexpr const char *Variable = "PULSE_PROP";
    const QByteArray saved;
    const bool hadValue;
};
bool connectedOnce = false;
} // namespace

CueStream::CueStream(std::shared_ptr<CueMixer> cueMixer) : mixer(std::move(cueMixer))
{
    thread.setObjectName(QStringLiteral("tovimar cues"));
    worker = new QObject;
    worker->moveToThread(&thread);
    thread.start();
    running = true;
    QMetaObject::invokeMethod(worker, [this] {
        endsTimer = new QTimer(worker);
        endsTimer->setInterval(EndsCheckMs);
        connect(endsTimer, &QTimer::timeout, worker, [this] { checkEnds(); });
        idleTimer = new QTimer(worker);
        idleTimer->setSingleShot(true);
        idleTimer->setInterval(IdleCloseMs);
        connect(idleTimer, &QTimer::timeout, worker, [this] { closeWhenSilent(); });
    });
}

CueStream::~CueStream()
{
    shutDown();
}

void CueStream::wake()
{
    if (!running)
        return;
    QMetaObject::invokeMethod(worker, [this] {
        open();
        idleTimer->stop();
        endsTimer->start();
    });
}

void CueStream::shutDown()
{
    if (!running)
        return;
    running = false;
    QMetaObject::invokeMethod(
        worker,
        [this] {
            endsTimer->stop();
            idleTimer->stop();
            close();
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait(); // the closed sink, deleted later, goes as the thread ends
    delete worker;
    worker = nullptr;
}

void CueStream::open()
{
    if (sink)
        return;
    QAudioFormat format;
    format.setSampleRate(SampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    sink = new QAudioSink(format, worker);
    sink->setBufferSize(format.bytesForDuration(BufferMs * 1000));
    mixer->restartCount();
    // A stream that stops on its own has failed: the server went away, for one.
    connect(sink, &QAudioSink::stateChanged, worker, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && sink && sink->error() != QAudio::NoError)
            fail();
    });
    if (!connectedOnce) {
        connectedOnce = true;
        const ClientProperties properties;
        sink->start(mixer.get());
    } else {
        sink->start(mixer.get());
    }
    if (sink && sink->state() == QAudio::StoppedState)
        fail();
}

void CueStream::close()
{
    if (!sink)
        return;
    QAudioSink *closing = sink;
    sink = nullptr; // what it says while stopping is of no interest now
    closing->disconnect(worker);
    closing->stop();
    closing->deleteLater(); // close() may run inside one of the sink's own signals
}

void CueStream::fail()
{
    close();
    endsTimer->stop();
    const QList<quint64> cues = mixer->takeAll();
    for (quint64 cue : cues)
        emit ended(cue);
}

void CueStream::checkEnds()
{
    if (!sink)
        return;
    // The sink counts what the server has played, its own latency taken off.
    const qint64 played = sink->processedUSecs() * SampleRate / 1000000;
    const QList<quint64> cues = mixer->takeEndedBy(played);
    for (quint64 cue : cues)
        emit ended(cue);
    if (!mixer->hasCues()) {
        endsTimer->stop();
        idleTimer->start();
    }
}

void CueStream::closeWhenSilent()
{
    if (!mixer->hasCues())
        close();
}

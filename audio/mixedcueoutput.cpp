// The cue output built as the tovimar-audio plugin: every player's cues mixed into one
// stream to the sound server (see cuestream.h for why one stream, kept open).
#include "cuemixer.h"
#include "cueoutput.h"
#include "cuestream.h"
#include "wavdecoder.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMediaDevices>
#include <QObject>
#include <QUrl>
#include <atomic>

namespace {

// The mixer and its stream, shared by every player of the program, and the cues decoded so
// far (a few dozen small files at most).
struct CuePlayback
{
    std::shared_ptr<CueMixer> mixer = std::make_shared<CueMixer>();
    CueStream stream{mixer};
    QHash<QUrl, CueMixer::Samples> decoded;

    CueMixer::Samples samples(const QUrl &file)
    {
        auto found = decoded.constFind(file);
        if (found != decoded.constEnd())
            return *found;
        QFile wav(file.toLocalFile());
        std::optional<QList<qint16>> read;
        if (wav.open(QIODevice::ReadOnly))
            read = decodeWav(wav.readAll(), CueStream::SampleRate);
        // A file that cannot be read is tried again next time: it may have been mid-copy.
        if (!read)
            return nullptr;
        return decoded.insert(file, std::make_shared<const QList<qint16>>(std::move(*read)))
            .value();
    }
};

CuePlayback *playback = nullptr;

// The stream's thread ends with the application, before Qt's own audio service goes.
void endPlayback()
{
    delete playback;
    playback = nullptr;
}

CuePlayback &sharedPlayback()
{
    if (!playback) {
        playback = new CuePlayback;
        qAddPostRoutine(endPlayback);
    }
    return *playback;
}

std::atomic<quint64> lastNumber = 0;

class MixedCueOutput : public QObject, public CueOutput
{
public:
    MixedCueOutput() : player(++lastNumber), shared(sharedPlayback())
    {
        connect(&shared.stream, &CueStream::ended, this, [this](quint64 cue) {
            if (playing && cue == current)
                finished();
        });
    }
    ~MixedCueOutput() override
    {
        if (playback)
            shared.mixer->stop(player);
    }

    void setSource(const QUrl &file) override { samples = shared.samples(file); }
    void play() override
    {
        if (!samples) {
            finished(); // the file could not be read: silence
            return;
        }
        current = ++lastNumber;
        playing = true;
        shared.mixer->play(player, current, samples);
        shared.stream.wake();
    }
    void stop() override
    {
        if (!playing)
            return;
        shared.mixer->stop(player);
        finished();
    }
    // Until the cue has been heard to its end, not merely handed over.
    bool isPlaying() const override { return playing; }
    bool isLoading() const override { return false; } // files are read when they are chosen
    void setFinishedHandler(std::function<void()> handler) override
    {
        onFinished = std::move(handler);
    }

private:
    void finished()
    {
        playing = false;
        if (onFinished)
            onFinished();
    }

    const quint64 player;
    CuePlayback &shared;
    CueMixer::Samples samples;
    quint64 current = 0;
    bool playing = false;
    std::function<void()> onFinished;
};

} // namespace

class MixedCueOutputFactory : public QObject, public CueOutputFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CueOutputFactory_iid)
    Q_INTERFACES(CueOutputFactory)

public:
    std::unique_ptr<CueOutput> createOutput() override
    {
        return std::make_unique<MixedCueOutput>();
    }
    bool hasAudioOutput() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }
};

#include "mixedcueoutput.moc"

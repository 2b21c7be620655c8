// The cue output on Qt Multimedia's QSoundEffect, built as the tovimar-audio plugin.
#include "cueoutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Hands each call to one QSoundEffect and turns its signals into the finished handler, so the end
// of a cue arrives the same way whether it ran out or was stopped.
class SoundEffectOutput : public CueOutput
{
public:
    SoundEffectOutput()
    {
        QObject::connect(&effect, &QSoundEffect::playingChanged, [this] {
            if (!effect.isPlaying())
                finished();
        });
        // A source that fails to load may never start playing, so the playing signal alone could
        // leave the caller waiting.
        QObject::connect(&effect, &QSoundEffect::statusChanged, [this] {
            if (effect.status() == QSoundEffect::Error)
                finished();
        });
    }

    // The lambdas hold `this` with no context object to end them. Disconnecting first keeps a
    // signal sent while `effect` is torn down from calling the handler of a half-destroyed output.
    ~SoundEffectOutput() override { QObject::disconnect(&effect, nullptr, nullptr, nullptr); }

    void setSource(const QUrl &file) override { effect.setSource(file); }
    void play() override { effect.play(); }
    void stop() override { effect.stop(); }
    bool isPlaying() const override { return effect.isPlaying(); }
    bool isLoading() const override { return effect.status() == QSoundEffect::Loading; }
    void setFinishedHandler(std::function<void()> handler) override
    {
        onFinished = std::move(handler);
    }

private:
    void finished()
    {
        if (onFinished)
            onFinished();
    }

    std::function<void()> onFinished;
    QSoundEffect effect;
};

} // namespace

class SoundEffectOutputFactory : public QObject, public CueOutputFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CueOutputFactory_iid)
    Q_INTERFACES(CueOutputFactory)

public:
    // Each output owns its own effect, so stopping one leaves the others playing.
    std::unique_ptr<CueOutput> createOutput() override
    {
        return std::make_unique<SoundEffectOutput>();
    }
    bool hasAudioOutput() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }
};

#include "soundeffectoutput.moc"

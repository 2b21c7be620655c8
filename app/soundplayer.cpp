#include "soundplayer.h"
#include "cueoutput.h"
#include "firstpaint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMutex>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr int ReleaseDeadlineMs = 10000;
// Where each cue was found: QT_LOGGING_RULES="tovimar.sound.debug=true".
Q_LOGGING_CATEGORY(soundLog, "tovimar.sound", QtWarningMsg)

// While the audio stack starts, it reports a missing sound server in its own words on the
// terminal ("PulseAudioService: pa_context_connect() failed"). Its messages from that
// moment are held and go to the sound debug log; the clock says what they mean itself.
class AudioStackMessages
{
public:
    AudioStackMessages() { previous = qInstallMessageHandler(&hold); }
    ~AudioStackMessages()
    {
        qInstallMessageHandler(previous);
        const QMutexLocker locker(&heldLock);
        for (const QString &message : std::as_const(held))
            qCDebug(soundLog).noquote() << "audio stack:" << message;
        held.clear();
    }

private:
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // The clock's own messages, from any thread, and fatal ones pass as ever.
        if (type == QtFatalMsg || QByteArray(context.category).startsWith("tovimar")) {
            previous(type, context, message);
            return;
        }
        const QMutexLocker locker(&heldLock);
        held << message;
    }

    static inline QtMessageHandler previous = nullptr;
    static inline QMutex heldLock;
    static inline QStringList held;
};

// The audio plugin, loaded once: from beside the program in a build, from the program's
// library folder once installed. Null, and every cue silent, when neither has it.
CueOutputFactory *loadedCueOutputs = nullptr;
bool cueOutputsLooked = false;

CueOutputFactory *loadCueOutputs()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString &dir :
         {programDir.path(),
          programDir.filePath(QStringLiteral(TOVIMAR_PLUGIN_DIR_FROM_PROGRAM))}) {
        // The plugin stays loaded when its loader goes; its factory lives as long.
        QPluginLoader loader(QDir(dir).filePath(QStringLiteral("tovimar-audio")));
        if (auto *factory = qobject_cast<CueOutputFactory *>(loader.instance())) {
            qCDebug(soundLog).noquote() << "audio plugin loaded from" << QDir::cleanPath(dir);
            return factory;
        }
        qCDebug(soundLog) << "no audio plugin in" << dir << loader.errorString();
    }
    qCWarning(soundLog) << "the audio plugin tovimar-audio was not found: cues are silent";
    return nullptr;
}

CueOutputFactory *cueOutputs()
{
    if (cueOutputsLooked)
        return loadedCueOutputs;
    cueOutputsLooked = true;
    const AudioStackMessages quiet;
    loadedCueOutputs = loadCueOutputs();
    // The first question for an output is what starts the audio stack.
    if (loadedCueOutputs && !loadedCueOutputs->hasAudioOutput())
        qCWarning(soundLog) << "no sound output was found (is a sound server running?): "
                               "cues are silent";
    return loadedCueOutputs;
}
} // namespace

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::clear()
{
    if (output)
        output->stop();
    source.clear();
    file.clear();
    cueWaiting = false;
}

void SoundPlayer::setCurrentSource(const QString &relativePath)
{
    source = relativePath;
    const QString found = locate(relativePath);
    qCDebug(soundLog) << relativePath << "->"
                      << (found.isEmpty() ? QStringLiteral("(none)") : found);
    file = found.isEmpty() ? QUrl() : QUrl::fromLocalFile(found);
}

void SoundPlayer::play()
{
    emit cueRequested(source);
    if (file.isEmpty())
        return;
    if (output || cueOutputsLooked) {
        startCue();
        return;
    }
    cueWaiting = true;
    afterFirstPaint(this, [this] {
        if (cueWaiting)
            startCue();
    });
}

void SoundPlayer::startCue()
{
    cueWaiting = false;
    if (!output) {
        if (CueOutputFactory *outputs = cueOutputs()) {
            output = outputs->createOutput();
            output->setFinishedHandler([this] { cueFinished(); });
        }
    }
    // Starts once loaded; a failed load, or a machine with no audio output, stays silent.
    if (output && !file.isEmpty() && cueOutputs()->hasAudioOutput()) {
        if (outputFile != file) { // the same cue again is played from what is loaded
            output->setSource(file);
            outputFile = file;
        }
        output->play();
    } else if (released) {
        deleteLater();
    }
}

void SoundPlayer::cueFinished()
{
    if (released && !output->isPlaying())
        deleteLater();
}

void SoundPlayer::playCue(const QString &relativePath)
{
    clear();
    setCurrentSource(relativePath);
    play();
}

bool SoundPlayer::isPlaying() const
{
    return output && output->isPlaying();
}

void SoundPlayer::releaseWhenFinished()
{
    setParent(QCoreApplication::instance()); // never leaks, even if the program ends first
    released = true;
    const bool pending =
        cueWaiting || (output && (output->isPlaying() ||
                                  (output->isLoading() && cueOutputs()->hasAudioOutput())));
    if (file.isEmpty() || !pending) {
        deleteLater();
        return;
    }
    // Cues last well under a second; a cue that never starts must not keep the player.
    QTimer::singleShot(ReleaseDeadlineMs, this, &QObject::deleteLater);
}

QString SoundPlayer::locate(const QString &relativePath)
{
    if (relativePath.isEmpty())
        return {};
    if (QFileInfo(relativePath).isFile())
        return QFileInfo(relativePath).absoluteFilePath();
    const QDir programDir(QCoreApplication::applicationDirPath());
    // A build keeps the cues beside the program; an installed program keeps them in its
    // data folder, found from the program or in the desktop's data directories.
    for (const QString &candidate :
         {programDir.filePath(relativePath),
          programDir.filePath(QStringLiteral("../share/tovimar/") + relativePath)}) {
        if (QFileInfo(candidate).isFile())
            return QDir::cleanPath(candidate);
    }
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("tovimar/") + relativePath);
}

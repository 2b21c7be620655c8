#include "soundplayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int ReleaseDeadlineMs = 10000;
// Where each cue was found: QT_LOGGING_RULES="tovimar.sound.debug=true".
Q_LOGGING_CATEGORY(soundLog, "tovimar.sound", QtWarningMsg)
} // namespace

SoundPlayer::SoundPlayer(QObject *parent) : QObject(parent), effect(new QSoundEffect(this)) {}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::clear()
{
    effect->stop();
    effect->setSource(QUrl());
    source.clear();
}

void SoundPlayer::setCurrentSource(const QString &relativePath)
{
    source = relativePath;
    const QString file = locate(relativePath);
    qCDebug(soundLog) << relativePath << "->" << (file.isEmpty() ? QStringLiteral("(none)") : file);
    effect->setSource(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file));
}

void SoundPlayer::play()
{
    emit cueRequested(source);
    // Starts once loaded; a failed load, or a machine with no audio output, stays silent.
    if (!effect->source().isEmpty() && hasAudioOutput())
        effect->play();
}

bool SoundPlayer::hasAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

void SoundPlayer::playCue(const QString &relativePath)
{
    clear();
    setCurrentSource(relativePath);
    play();
}

bool SoundPlayer::isPlaying() const
{
    return effect->isPlaying();
}

void SoundPlayer::releaseWhenFinished()
{
    setParent(QCoreApplication::instance()); // never leaks, even if the program ends first
    const bool pending =
        effect->isPlaying() || (effect->status() == QSoundEffect::Loading && hasAudioOutput());
    if (effect->source().isEmpty() || !pending) {
        deleteLater();
        return;
    }
    connect(effect, &QSoundEffect::playingChanged, this, [this] {
        if (!effect->isPlaying())
            deleteLater();
    });
    connect(effect, &QSoundEffect::statusChanged, this, [this] {
        if (effect->status() == QSoundEffect::Error)
            deleteLater();
    });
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

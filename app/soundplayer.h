// One player per window: at most one cue at a time, a new cue cutting off the last.
// Cues are short WAV files named by a path relative to the program ("sounds/lcars-open.wav"),
// read when they are played; a missing file or a machine without audio is silence.
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class CueOutput;

class SoundPlayer : public QObject
{
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    // Stops the cue that is playing and forgets it.
    void clear();
    void setCurrentSource(const QString &relativePath);
    // Starts the current source and returns at once; playback never blocks the caller.
    // The first cue of the program starts once the first window has painted, from the
    // event loop, so loading the audio plugin never holds up what the program shows.
    void play();

    // The three steps above in one: what every sounding action does.
    void playCue(const QString &relativePath);

    QString currentSource() const { return source; }
    bool isPlaying() const;

    // Lets the player outlive the window that owned it until its cue has finished, so a
    // closing sound is not cut off; then the player deletes itself.
    void releaseWhenFinished();

    // Where a relative cue path is read from: the working directory when it holds the
    // file, otherwise the folder of the program itself, then ../share/tovimar beside it,
    // then tovimar/ in the desktop's data directories (a clock started from a desktop
    // menu has some other working directory). Empty when none has it.
    static QString locate(const QString &relativePath);

signals:
    // Emitted by play() with the source it was asked to play, found or not.
    void cueRequested(const QString &relativePath);

private:
    void startCue();
    void cueFinished();

    std::unique_ptr<CueOutput> output; // made at the first cue
    QUrl outputFile;                   // the cue the output has loaded
    QString source;
    QUrl file;               // where the source was found; empty when it was not
    bool cueWaiting = false; // asked for before the audio plugin was loaded
    bool released = false;
};

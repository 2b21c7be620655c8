// The audio half of the sound player. It lives in a plugin of its own (tovimar-audio), so
// the program starts without loading Qt Multimedia and the two dozen libraries it brings
// (sound server client, codecs, networking); they are loaded when the first cue plays.
#pragma once

#include <QtPlugin>
#include <functional>
#include <memory>

class QUrl;

// Plays one cue file at a time; a new source replaces the last.
class CueOutput
{
public:
    virtual ~CueOutput() = default;

    virtual void setSource(const QUrl &file) = 0;
    // Starts the source once it is loaded; returns at once.
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isLoading() const = 0;
    // Called when a cue stops playing or its file cannot be read.
    virtual void setFinishedHandler(std::function<void()> handler) = 0;
};

class CueOutputFactory
{
public:
    virtual ~CueOutputFactory() = default;

    virtual std::unique_ptr<CueOutput> createOutput() = 0;
    virtual bool hasAudioOutput() const = 0;
};

#define CueOutputFactory_iid "org.tovimar.CueOutputFactory/1.0"
Q_DECLARE_INTERFACE(CueOutputFactory, CueOutputFactory_iid)

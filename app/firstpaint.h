// Work that may wait until the program has shown something: loading the audio libraries
// for the first cue, say, must not hold up the first picture of the first window.
#pragma once

#include <functional>

class QObject;

// Runs `action` from the event loop once a window of the program has painted, or after half
// a second when none does; at once from the event loop when one already has. Nothing runs
// if `context` is gone by then.
void afterFirstPaint(QObject *context, std::function<void()> action);

// Reads a WAV file into the one sample format the cue mixer plays: 16-bit mono at the
// mixer's rate. Cues are short, so a whole file is decoded at once when it is chosen.
#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// PCM of 8, 16, 24 or 32 bits or 32-bit float, any number of channels (mixed down to one)
// and any rate (converted by linear interpolation). Nothing for what is not such a file.
std::optional<QList<qint16>> decodeWav(const QByteArray &file, int outputRate);

// Finds a cue file in what a sound server played and tells how much of it came out exact,
// compared in 5 ms frames: "whole" when at least 95 % of the file's audible frames did,
// "missing" when under 5 % did.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace cuelistening {

constexpr qint64 FrameSamples = 44100 / 200; // 5 ms

enum class Heard
{
    Whole,
    Cut,
    Missing
};

// The samples of one of the program's cue files (16-bit mono at the server's rate).
inline std::vector<qint16> cueSamples(const QString &file)
{
    QFile wav(QCoreApplication::applicationDirPath() + "/" + file);
    if (!wav.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = wav.readAll();
    const qsizetype data = bytes.indexOf("data");
    if (data < 0)
        return {};
    const qsizetype size = std::min<qsizetype>(
        qFromLittleEndian<quint32>(bytes.constData() + data + 4), bytes.size() - data - 8);
    std::vector<qint16> samples(size_t(size / 2));
    std::memcpy(samples.data(), bytes.constData() + data + 8, samples.size() * 2);
    return samples;
}

struct Hearing
{
    Heard heard = Heard::Missing;
    int exactFrames = 0;
    int audibleFrames = 0;
    qint64 startsAt = -1; // the sample of the stream where the file's first sample lies
};

// Looks for `cue` in the stream between two samples: every audible frame of the file is
// searched for, each find votes for where the file starts, and the start with most votes
// is checked frame by frame.
inline Hearing listen(const std::vector<qint16> &stream, qint64 from, qint64 to,
                      const std::vector<qint16> &cue)
{
    Hearing result;
    from = std::max<qint64>(from, 0);
    to = std::min<qint64>(to, qint64(stream.size()));
    std::vector<qint64> audible;
    for (qint64 f = 0; f * FrameSamples < qint64(cue.size()); ++f) {
        const auto begin = cue.begin() + f * FrameSamples;
        const auto end = cue.begin() + std::min<qint64>((f + 1) * FrameSamples, cue.size());
        if (std::any_of(begin, end, [](qint16 s) { return std::abs(s) >= 16; }))
            audible.push_back(f);
    }
    result.audibleFrames = int(audible.size());
    if (audible.empty() || to <= from)
        return result;
    auto frameOf = [&](qint64 f) {
        return std::pair(cue.begin() + f * FrameSamples,
                         cue.begin() + std::min<qint64>((f + 1) * FrameSamples, cue.size()));
    };
    std::map<qint64, int> votes;
    for (qint64 f : audible) {
        const auto [begin, end] = frameOf(f);
        const auto found = std::search(stream.begin() + from, stream.begin() + to, begin, end);
        if (found != stream.begin() + to)
            ++votes[(found - stream.begin()) - f * FrameSamples];
    }
    if (votes.empty())
        return result;
    const qint64 start = std::max_element(votes.begin(), votes.end(), [](auto &a, auto &b) {
                             return a.second < b.second;
                         })->first;
    for (qint64 f : audible) {
        const auto [begin, end] = frameOf(f);
        const qint64 at = start + f * FrameSamples;
        if (at >= 0 && at + (end - begin) <= qint64(stream.size()) &&
            std::equal(begin, end, stream.begin() + at))
            ++result.exactFrames;
    }
    result.startsAt = start;
    const double share = double(result.exactFrames) / result.audibleFrames;
    result.heard = share >= 0.95 ? Heard::Whole : share < 0.05 ? Heard::Missing : Heard::Cut;
    return result;
}

} // namespace cuelistening

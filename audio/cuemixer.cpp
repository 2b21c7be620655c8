/*
 * Adds all sounding voices into one 16-bit stream as it is read, and uses the running count of
 * samples handed out to tell when each voice is over. play() and stop() change the list of voices,
 * readData() moves each voice on and notes where it ended, and takeEndedBy() removes those whose
 * end has been reached. One mutex guards the voices and the count. A cue cut off by play() or
 * stop() is gone from the list, so takeEndedBy() never reports it.
 */
#include "cuemixer.h"

#include <QMutexLocker>
#include <algorithm>
#include <cstring>

CueMixer::CueMixer(QObject *parent) : QIODevice(parent)
{
    // Unbuffered, because QIODevice would otherwise read ahead and samplesRead would run past what
    // the reader has taken.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void CueMixer::play(quint64 player, quint64 cue, Samples samples)
{
    const QMutexLocker locker(&lock);
    std::erase_if(voices, [player](const Voice &voice) { return voice.player == player; });
    voices.push_back({player, cue, std::move(samples)});
}

void CueMixer::stop(quint64 player)
{
    const QMutexLocker locker(&lock);
    std::erase_if(voices, [player](const Voice &voice) { return voice.player == player; });
}

void CueMixer::restartCount()
{
    const QMutexLocker locker(&lock);
    samplesRead = 0;
    // A voice already read to its end is over at once in the new count; one still sounding keeps
    // -1 and goes on from `next`.
    for (Voice &voice : voices)
        voice.endsAt = voice.endsAt < 0 ? -1 : 0;
}

QList<quint64> CueMixer::takeEndedBy(qint64 played)
{
    const QMutexLocker locker(&lock);
    QList<quint64> ended;
    std::erase_if(voices, [&](const Voice &voice) {
        const bool over = voice.endsAt >= 0 && voice.endsAt <= played;
        if (over)
            ended.append(voice.cue);
        return over;
    });
    return ended;
}

QList<quint64> CueMixer::takeAll()
{
    const QMutexLocker locker(&lock);
    QList<quint64> all;
    for (const Voice &voice : voices)
        all.append(voice.cue);
    voices.clear();
    return all;
}

bool CueMixer::hasCues() const
{
    const QMutexLocker locker(&lock);
    return !voices.empty();
}

qint64 CueMixer::bytesAvailable() const
{
    // There is always more: silence when no cue sounds.
    return (qint64(1) << 30) + QIODevice::bytesAvailable();
}

qint64 CueMixer::readData(char *data, qint64 maxSize)
{
    const qsizetype count = qsizetype(maxSize / qint64(sizeof(qint16)));
    const QMutexLocker locker(&lock);
    sum.assign(size_t(count), 0);
    for (Voice &voice : voices) {
        if (voice.endsAt >= 0)
            continue;
        const qsizetype left = voice.samples ? voice.samples->size() - voice.next : 0;
        const qsizetype take = std::min(left, count);
        const qint16 *from = voice.samples ? voice.samples->constData() + voice.next : nullptr;
        for (qsizetype i = 0; i < take; ++i)
            sum[size_t(i)] += from[i];
        voice.next += take;
        // With 1000 samples read before, 300 left and 512 asked for, the voice ends at 1300. Null
        // samples leave 0, so such a voice ends at once.
        if (take == left)
            voice.endsAt = samplesRead + take;
    }
    for (qsizetype i = 0; i < count; ++i) {
        const auto sample = qint16(std::clamp(sum[size_t(i)], -32768, 32767));
        std::memcpy(data + i * qsizetype(sizeof sample), &sample, sizeof sample);
    }
    samplesRead += count;
    return count * qint64(sizeof(qint16));
}

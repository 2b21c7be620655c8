/*
 * Turns the bytes of a RIFF/WAVE file into 16-bit mono samples at the caller's rate. decodeWav()
 * walks the chunks for the format and the data, and reads samples only once usable() has accepted
 * the format. Each frame is then averaged over its channels as a double, interpolated with the
 * next one if the rates differ, and rounded by toSample(). A missing chunk or an unsupported
 * format gives nullopt, while an empty data chunk gives an empty list.
 */
#include "wavdecoder.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr quint16 FormatPcm = 1;
constexpr quint16 FormatFloat = 3;
constexpr quint16 FormatExtensible = 0xfffe;

struct Format
{
    quint16 tag = 0;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// One sample of one channel, scaled to -1 … 1.
double sampleAt(const char *p, const Format &format)
{
    switch (format.bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128, unlike the wider ones.
        return (quint8(*p) - 128) / 128.0;
    case 16:
        return qint16(le16(p)) / 32768.0;
    case 24: {
        // The three bytes go to the top of the word so that their sign bit lands in bit 31;
        // shifting back by 8 extends it. Bytes 00 00 80 become -8388608, which scales to -1.0.
        const qint32 value = qint32(quint32(quint8(p[0])) << 8 | quint32(quint8(p[1])) << 16 |
                                    quint32(quint8(p[2])) << 24) >>
                             8;
        return value / 8388608.0;
    }
    default: // 32
        if (format.tag == FormatFloat) {
            const quint32 bits = le32(p);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return std::isfinite(value) ? double(value) : 0.0;
        }
        return qint32(le32(p)) / 2147483648.0;
    }
}

qint16 toSample(double value)
{
    // 1.0 scales to 32768, one more than fits, and is held at 32767.
    return qint16(std::clamp(std::lround(value * 32768.0), -32768L, 32767L));
}

bool usable(const Format &f)
{
    const bool integer =
        f.tag == FormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floating = f.tag == FormatFloat && f.bits == 32;
    // 16-bit stereo needs a blockAlign of 4. This match also keeps blockAlign above zero for the
    // division that counts frames, and every channel read inside its frame.
    return (integer || floating) && f.channels > 0 && f.rate > 0 &&
           f.blockAlign == f.channels * f.bits / 8;
}
} // namespace

std::optional<QList<qint16>> decodeWav(const QByteArray &file, int outputRate)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    Format format;
    QByteArrayView data;
    bool haveFormat = false, haveData = false;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArrayView id(file.constData() + at, 4);
        const qsizetype size = le32(file.constData() + at + 4);
        const qsizetype start = at + 8;
        // A chunk that claims more than the file holds is cut to the bytes present; stepping on by
        // its full size then ends the loop.
        const qsizetype available = std::min(size, file.size() - start);
        if (id == "fmt " && available >= 16) {
            const char *p = file.constData() + start;
            format = {le16(p), le16(p + 2), int(le32(p + 4)), le16(p + 12), le16(p + 14)};
            // The extensible header names the real format in its first two bytes.
            if (format.tag == FormatExtensible && available >= 26)
                format.tag = le16(p + 24);
            haveFormat = true;
        } else if (id == "data") {
            data = QByteArrayView(file.constData() + start, available);
            haveData = true;
        }
        at = start + size + (size & 1); // chunks are padded to an even length
    }
    if (!haveFormat || !haveData || !usable(format) || outputRate <= 0)
        return std::nullopt;

    const qsizetype frames = data.size() / format.blockAlign;
    const int bytesPerSample = format.bits / 8;
    auto frameAt = [&](qsizetype frame) {
        const char *p = data.data() + frame * format.blockAlign;
        double sum = 0;
        for (int channel = 0; channel < format.channels; ++channel)
            sum += sampleAt(p + channel * bytesPerSample, format);
        return sum / format.channels;
    };

    QList<qint16> samples;
    if (format.rate == outputRate) {
        samples.reserve(frames);
        for (qsizetype i = 0; i < frames; ++i)
            samples.append(toSample(frameAt(i)));
        return samples;
    }
    // Going from 22050 to 44100, 100 frames give 200 samples; sample 3 sits at position 1.5,
    // halfway between frames 1 and 2. Rounding down keeps `before` a valid frame.
    const qsizetype count = frames * qint64(outputRate) / format.rate;
    samples.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double position = double(i) * format.rate / outputRate;
        const qsizetype before = qsizetype(position);
        const double weight = position - double(before);
        const double a = frameAt(before);
        // The last frame has no successor, so it is held.
        const double b = before + 1 < frames ? frameAt(before + 1) : a;
        samples.append(toSample(a + (b - a) * weight));
    }
    return samples;
}

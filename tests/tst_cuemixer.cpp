/*
 * Checks the mixing of sound cues and the decoding of WAV files without any sound device. The
 * tests put cues into a mixer with play, pull the mixed stream out through readSamples, and
 * compare it sample by sample. Reading moves the stream forward, so the order and size of the
 * reads decide where a cue starts and when it can end. The decoding tests build small WAV files in
 * memory and compare the decoded samples at 44100 Hz.
 */
#include "cuemixer.h"
#include "wavdecoder.h"

#include <QTest>
#include <QtEndian>
#include <cstring>

using Samples = QList<qint16>;
Q_DECLARE_METATYPE(std::optional<Samples>)

class TestCueMixer : public QObject
{
    Q_OBJECT

private slots:
    void cuesOfTwoPlayersSoundTogetherInSilence();
    void newCueOfAPlayerReplacesItsLast();
    void cueEndsWhenItsLastSampleHasBeenPlayed();
    void streamNeverRunsDry();
    void decodesWavFiles_data();
    void decodesWavFiles();
};

namespace {
// play takes shared, read-only samples, so the list is moved into a shared pointer to const.
CueMixer::Samples shared(Samples samples)
{
    return std::make_shared<const Samples>(std::move(samples));
}

// Each sample is two bytes. A short read returns an empty list, which fails the caller's
// comparison instead of passing on uninitialized bytes.
Samples readSamples(CueMixer &mixer, int count)
{
    QByteArray bytes(count * 2, Qt::Uninitialized);
    if (mixer.read(bytes.data(), bytes.size()) != bytes.size())
        return {};
    Samples samples(count);
    std::memcpy(samples.data(), bytes.constData(), bytes.size());
    return samples;
}

// A WAV file of the given format around raw sample bytes.
QByteArray wav(quint16 tag, quint16 channels, quint32 rate, quint16 bits, QByteArray data)
{
    // The RIFF size stays as four dots, so the rows that decode also show that the decoder does
    // not depend on it.
    QByteArray file("RIFF....WAVEfmt ");
    auto put16 = [&](quint16 v) { file.append(reinterpret_cast<const char *>(&v), 2); };
    auto put32 = [&](quint32 v) { file.append(reinterpret_cast<const char *>(&v), 4); };
    // The size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(16);
    put16(tag);
    put16(channels);
    put32(rate);
    put32(rate * channels * bits / 8);
    put16(channels * bits / 8);
    put16(bits);
    file.append("LIST");
    put32(3); // an odd chunk before the data, padded
    // The padding byte is not counted in the chunk's size of 3. A decoder that does not skip it
    // looks for the next chunk one byte early and misses the data.
    file.append("abc", 3).append('\0');
    file.append("data");
    put32(quint32(data.size()));
    file.append(data);
    return file;
}
template <typename T> QByteArray bytesOf(std::initializer_list<T> values)
{
    QByteArray bytes;
    for (T v : values)
        bytes.append(reinterpret_cast<const char *>(&v), sizeof v);
    return bytes;
}
// There is no 24-bit integer type, so each value is written as its three low bytes, lowest first.
QByteArray bytes24(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 v : values)
        bytes.append(char(v & 0xff)).append(char((v >> 8) & 0xff)).append(char((v >> 16) & 0xff));
    return bytes;
}
} // namespace

void TestCueMixer::cuesOfTwoPlayersSoundTogetherInSilence()
{
    CueMixer mixer;
    QCOMPARE(readSamples(mixer, 3), Samples({0, 0, 0}));
    mixer.play(1, 10, shared({100, 200, 30000}));
    mixer.play(2, 11, shared({1, 2, 30000, 4}));
    // Overlapping samples are added and clipped: 30000 + 30000 stops at 32767 instead of wrapping.
    // The shorter cue then leaves 4 alone, and silence follows.
    QCOMPARE(readSamples(mixer, 6), Samples({101, 202, 32767, 4, 0, 0}));
}

void TestCueMixer::newCueOfAPlayerReplacesItsLast()
{
    CueMixer mixer;
    mixer.play(1, 10, shared({5, 5, 5, 5}));
    mixer.play(2, 11, shared({1, 1, 1, 1}));
    QCOMPARE(readSamples(mixer, 2), Samples({6, 6}));
    mixer.play(1, 12, shared({-7, -7}));
    // The new cue starts at its first sample while player 2 goes on from its third: -7 + 1 twice,
    // then both are over.
    QCOMPARE(readSamples(mixer, 3), Samples({-6, -6, 0}));
    mixer.stop(2);
    QVERIFY(!mixer.takeAll().contains(11));
}

// Read is not heard: a cue has ended only once the sound server has played its last sample.
void TestCueMixer::cueEndsWhenItsLastSampleHasBeenPlayed()
{
    CueMixer mixer;
    readSamples(mixer, 4);
    mixer.play(1, 10, shared({1, 2, 3}));
    readSamples(mixer, 5); // the cue's last sample is sample 6 of the stream
    // The argument counts samples played. The cue fills samples 4 to 6 of the stream, so after 6
    // played its last one is still to come, and after 7 it has ended.
    QVERIFY(mixer.takeEndedBy(6).isEmpty());
    QVERIFY(mixer.hasCues());
    QCOMPARE(mixer.takeEndedBy(7), QList<quint64>({10}));
    QVERIFY(!mixer.hasCues());

    mixer.play(1, 11, shared({1, 2, 3}));
    readSamples(mixer, 2);
    QVERIFY(mixer.takeEndedBy(1000).isEmpty()); // not all of it read yet
}

void TestCueMixer::streamNeverRunsDry()
{
    CueMixer mixer;
    QVERIFY(!mixer.atEnd());
    // A reader that saw the end or no bytes could stop asking, and later cues would not be heard.
    QVERIFY(mixer.bytesAvailable() > 1000000);
    QCOMPARE(readSamples(mixer, 4410).size(), 4410);
}

void TestCueMixer::decodesWavFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<std::optional<Samples>>("samples");
    QTest::newRow("16-bit mono, the cues' own")
        << wav(1, 1, 44100, 16, bytesOf<qint16>({0, 1, -1, 32767, -32768}))
        << std::optional(Samples{0, 1, -1, 32767, -32768});
    // Each pair is averaged: (1000 + 3000) / 2 = 2000 and (-200 + 200) / 2 = 0.
    QTest::newRow("16-bit stereo: both channels heard")
        << wav(1, 2, 44100, 16, bytesOf<qint16>({1000, 3000, -200, 200}))
        << std::optional(Samples{2000, 0});
    // 8-bit samples are unsigned with silence at 128, so 192 becomes (192 - 128) * 256 = 16384.
    QTest::newRow("8-bit") << wav(1, 1, 44100, 8, bytesOf<quint8>({128, 192, 0}))
                           << std::optional(Samples{0, 16384, -32768});
    // The lowest byte is dropped, so 0x123456 becomes 0x1234.
    QTest::newRow("24-bit") << wav(1, 1, 44100, 24, bytes24({0x123456, -0x800000}))
                            << std::optional(Samples{0x1234, -32768});
    // Full scale is 32768, so 0.5 gives 16384, and 2.0 is clipped to 32767.
    QTest::newRow("float") << wav(3, 1, 44100, 32, bytesOf<float>({0.5f, -1.0f, 2.0f}))
                           << std::optional(Samples{16384, -32768, 32767});
    // The last sample has no successor to meet halfway, so it is repeated.
    QTest::newRow("22050 Hz: twice the samples, in between halfway")
        << wav(1, 1, 22050, 16, bytesOf<qint16>({0, 1000, 2000}))
        << std::optional(Samples{0, 500, 1000, 1500, 2000, 2000});
    QTest::newRow("not a WAV file")
        << QByteArray("ID3 tag and some MP3 frames") << std::optional<Samples>();
    QTest::newRow("compressed") << wav(2, 1, 44100, 4, QByteArray(10, 'x'))
                                << std::optional<Samples>();
    // Chopping 8 bytes removes the name and size of the empty data chunk, leaving a file with a
    // format but no data chunk.
    QTest::newRow("no data") << wav(1, 1, 44100, 16, {}).chopped(8) << std::optional<Samples>();
}

void TestCueMixer::decodesWavFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(std::optional<Samples>, samples);
    QCOMPARE(decodeWav(file, 44100), samples);
}

QTEST_APPLESS_MAIN(TestCueMixer)
#include "tst_cuemixer.moc"

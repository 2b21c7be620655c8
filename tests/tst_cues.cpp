// The sound cues as shipped: every cue as loud as the others, by plain RMS and by the
// ear's K weighting, none of them near clipping, all in the one format the player expects.
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double SampleRate = 44100.0;
constexpr double AllowedSpreadDb = 3.0;
constexpr double PeakCeilingDb = -1.0;

struct Cue
{
    QString name;
    int channels = 0;
    int bitsPerSample = 0;
    int sampleRate = 0;
    std::vector<double> samples; // full scale is 1.0
};

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// Reads a RIFF WAVE file's format and its 16-bit samples; an empty cue when it is none.
Cue readWave(const QString &path)
{
    Cue cue;
    cue.name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cue;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return cue;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = le32(bytes.constData() + at + 4);
        const char *body = bytes.constData() + at + 8;
        if (at + 8 + size > bytes.size())
            break;
        if (id == "fmt " && size >= 16) {
            cue.channels = le16(body + 2);
            cue.sampleRate = int(le32(body + 4));
            cue.bitsPerSample = le16(body + 14);
        } else if (id == "data" && cue.bitsPerSample == 16) {
            for (qsizetype i = 0; i + 1 < size; i += 2)
                cue.samples.push_back(qint16(le16(body + i)) / 32768.0);
        }
        at += 8 + size + (size & 1);
    }
    return cue;
}

double rmsDb(const std::vector<double> &x)
{
    double sum = 0;
    for (double v : x)
        sum += v * v;
    return 10.0 * std::log10(sum / double(x.size()));
}

std::vector<double> biquad(const std::vector<double> &x, const double b[3], const double a[3])
{
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        y[i] = b[0] * x[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
        x2 = x1;
        x1 = x[i];
        y2 = y1;
        y1 = y[i];
    }
    return y;
}

// ITU-R BS.1770's K weighting at 44.1 kHz: a +4 dB high shelf, then a 38 Hz high-pass.
std::vector<double> kWeighted(const std::vector<double> &x)
{
    const double bigA = std::pow(10.0, 3.99984385397 / 40.0);
    double w0 = 2 * M_PI * 1681.9744509555319 / SampleRate;
    double alpha = std::sin(w0) / (2 * 0.7071752369554193);
    double c = std::cos(w0), root = 2 * std::sqrt(bigA) * alpha;
    double a0 = (bigA + 1) - (bigA - 1) * c + root;
    const double shelfB[3] = {bigA * ((bigA + 1) + (bigA - 1) * c + root) / a0,
                              -2 * bigA * ((bigA - 1) + (bigA + 1) * c) / a0,
                              bigA * ((bigA + 1) + (bigA - 1) * c - root) / a0};
    const double shelfA[3] = {1, 2 * ((bigA - 1) - (bigA + 1) * c) / a0,
                              ((bigA + 1) - (bigA - 1) * c - root) / a0};
    w0 = 2 * M_PI * 38.13547087613982 / SampleRate;
    alpha = std::sin(w0) / (2 * 0.5003270373253953);
    c = std::cos(w0);
    a0 = 1 + alpha;
    const double passB[3] = {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0};
    const double passA[3] = {1, -2 * c / a0, (1 - alpha) / a0};
    return biquad(biquad(x, shelfB, shelfA), passB, passA);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

QStringList cueFiles()
{
    const QDir dir(QStringLiteral(TOVIMAR_SOUNDS_DIR));
    QStringList files;
    for (const QString &name : dir.entryList({QStringLiteral("*.wav")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

} // namespace

class TestCues : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachCueIsReadableMono16Bit_data();
    void eachCueIsReadableMono16Bit();
    void loudnessSpread_data();
    void loudnessSpread();
    void peaksStayBelowTheCeiling_data();
    void peaksStayBelowTheCeiling();
    void measuresTellLoudFromQuiet();

private:
    void addCueRows();

    QList<Cue> cues;
};

void TestCues::initTestCase()
{
    for (const QString &path : cueFiles())
        cues << readWave(path);
    // Every look's cue table names some of these; a lost file must not pass as balanced.
    QCOMPARE(cues.size(), 23);
}

void TestCues::addCueRows()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < cues.size(); ++i)
        QTest::newRow(qPrintable(cues[i].name)) << i;
}

void TestCues::eachCueIsReadableMono16Bit_data()
{
    addCueRows();
}

void TestCues::eachCueIsReadableMono16Bit()
{
    QFETCH(int, index);
    const Cue &cue = cues[index];
    QCOMPARE(cue.channels, 1);
    QCOMPARE(cue.bitsPerSample, 16);
    QCOMPARE(cue.sampleRate, int(SampleRate));
    QVERIFY(cue.samples.size() > SampleRate / 50); // at least 20 ms
}

void TestCues::loudnessSpread_data()
{
    QTest::addColumn<bool>("kWeighting");
    QTest::newRow("RMS") << false;
    QTest::newRow("K-weighted") << true;
}

// Turning from one look to another must not jump in loudness, whichever way it is measured.
void TestCues::loudnessSpread()
{
    QFETCH(bool, kWeighting);
    std::vector<double> levels;
    for (const Cue &cue : std::as_const(cues))
        levels.push_back(rmsDb(kWeighting ? kWeighted(cue.samples) : cue.samples));
    const double middle = median(levels);
    for (size_t i = 0; i < levels.size(); ++i) {
        const double offset = levels[i] - middle;
        QVERIFY2(std::abs(offset) <= AllowedSpreadDb,
                 qPrintable(QStringLiteral("%1 is %2 dB from the median")
                                .arg(cues[int(i)].name)
                                .arg(offset, 0, 'f', 1)));
    }
}

void TestCues::peaksStayBelowTheCeiling_data()
{
    addCueRows();
}

void TestCues::peaksStayBelowTheCeiling()
{
    QFETCH(int, index);
    double peak = 0;
    for (double v : cues[index].samples)
        peak = std::max(peak, std::abs(v));
    QVERIFY2(20.0 * std::log10(peak) < PeakCeilingDb,
             qPrintable(QStringLiteral("peak %1 dBFS").arg(20.0 * std::log10(peak), 0, 'f', 2)));
}

// The measures themselves: a tone 6 dB down reads 6 dB down, and the K weighting lifts a
// high tone above a low one of the same RMS.
void TestCues::measuresTellLoudFromQuiet()
{
    auto sine = [](double hz, double amplitude) {
        std::vector<double> x(size_t(SampleRate / 2));
        for (size_t i = 0; i < x.size(); ++i)
            x[i] = amplitude * std::sin(2 * M_PI * hz * double(i) / SampleRate);
        return x;
    };
    QCOMPARE(qRound(rmsDb(sine(1000, 0.5)) - rmsDb(sine(1000, 1.0))), -6);
    QCOMPARE(qRound(rmsDb(sine(1000, 1.0))), -3);
    QVERIFY(rmsDb(kWeighted(sine(4000, 0.5))) - rmsDb(kWeighted(sine(100, 0.5))) > 3.0);
}

QTEST_APPLESS_MAIN(TestCues)
#include "tst_cues.moc"

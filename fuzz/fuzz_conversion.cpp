// Feeds arbitrary bytes through the conversions every typed value takes: as the eight
// fields of the convert panel, in both directions, and as the command line and standard
// input of tovimar-stardate. Besides crashes and undefined behaviour it stops on a
// conversion that gives an instant which does not convert back to within one second.
#include "bytestreams.h"
#include "conversion.h"
#include "stardatecli.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// 2024-01-01T00:00:00Z: the present is fixed, so every run of an input is the same.
constexpr qint64 Now = 1704067200000;

[[noreturn]] void fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "invariant broken: %s: %s\n", what, qPrintable(detail));
    std::abort();
}

EarthFields earthFieldsOf(const QStringList &f)
{
    return {f.value(2), f.value(3), f.value(4), f.value(5), f.value(6), f.value(7)};
}

// One second, plus what the double arithmetic of stardates loses far away: four steps
// between neighbouring doubles at that many seconds. Within about 35 million years of 1970
// (2^50 seconds) that adds nothing; near 285 million years (2^53) it adds four seconds.
qint64 slackAt(qint64 seconds)
{
    const double magnitude = std::fabs(double(seconds));
    return 1 + qint64(4 * (std::nextafter(magnitude, HUGE_VAL) - magnitude));
}

QString joined(const EarthFields &f)
{
    return QStringList{f.year, f.month, f.day, f.hour, f.minute, f.seconds}.join(' ');
}

// Stardate to Earth and back: the Earth fields shown are a real instant, and the stardate
// they give again lies within one second of the typed one.
void stardateToEarth(const QStringList &fields)
{
    const StardateFields typed{fields.value(0), fields.value(1)};
    StardateValue value;
    QDateTime dateTime;
    const std::optional<EarthFields> earth = convertStardateFields(typed, value, dateTime);
    if (!earth)
        return;
    const qint64 typedSeconds = value.toEarthSeconds();
    StardateValue back;
    QDateTime backDateTime;
    if (!convertEarthFields(*earth, back, backDateTime))
        fail("shown Earth fields name no instant", joined(*earth));
    const std::optional<qint64> backSeconds = back.earthSecondsIfValid();
    if (!backSeconds || std::llabs(*backSeconds - typedSeconds) > slackAt(typedSeconds))
        fail("stardate -> Earth -> stardate drifts",
             typed.stardate + " " + typed.epoch + " -> " + joined(*earth) + ": " +
                 QString::number(typedSeconds) + " s came back as " +
                 QString::number(backSeconds.value_or(0)) + " s");
}

// Earth to stardate and back, at every precision: the stardate shown at p decimals converts
// back to within half a step of p decimals (63000 / 10^p seconds) and the second the fields
// drop, and far away what the double arithmetic loses, as above.
// Years beyond what a date-time can hold (about 292 million) still get a stardate, which
// then has no way back.
void earthToStardate(const QStringList &fields)
{
    const EarthFields typed = earthFieldsOf(fields);
    StardateValue value;
    QDateTime dateTime;
    const std::optional<StardateFields> shown = convertEarthFields(typed, value, dateTime);
    if (!shown)
        return;
    const QDate date(wholeFromText(typed.year), wholeFromText(typed.month),
                     wholeFromText(typed.day));
    const QTime time(wholeFromText(typed.hour), wholeFromText(typed.minute),
                     wholeFromText(typed.seconds));
    const qint64 typedSeconds = utcFieldsToEarthSeconds(date, time);
    for (int precision = 0; precision <= StardateValue::MaxPrecision; ++precision) {
        StardateValue atPrecision = value;
        atPrecision.setPrecision(precision);
        const StardateFields texts{atPrecision.stardateText(), atPrecision.epochText()};
        if (precision == StardateValue::MaxPrecision &&
            (texts.stardate != shown->stardate || texts.epoch != shown->epoch))
            fail("the panel shows other texts", shown->stardate + " " + shown->epoch);
        if (std::fabs(texts.stardate.toDouble()) >= StardateValue::StardatesPerEpoch)
            fail("a shown stardate reaches a whole epoch", texts.stardate);
        StardateValue back;
        QDateTime backDateTime;
        if (!convertStardateFields(texts, back, backDateTime)) {
            if (dateTime.isValid())
                fail("shown stardate names no instant", texts.stardate + " " + texts.epoch);
            return;
        }
        const double halfStep = 63000.0 / std::pow(10.0, precision);
        if (double(std::llabs(back.toEarthSeconds() - typedSeconds)) >
            halfStep + double(slackAt(typedSeconds)))
            fail("Earth -> stardate -> Earth drifts", joined(typed) + " -> " + texts.stardate +
                                                          " " + texts.epoch + " at precision " +
                                                          QString::number(precision));
    }
}

// The command line: arguments are the lines of the input, standard input is all of it.
void commandLine(const QString &text, const QStringList &lines)
{
    // Standard input arrives in small pieces, as from a pipe.
    MemorySource in(text.toUtf8(), 7);
    MemorySink out, err;
    const int status = runStardateCli(
        QStringList{QStringLiteral("tovimar-stardate")} + lines.mid(0, 16), in, out, err, Now);
    if (status != 0 && status != 2)
        fail("unknown exit status", QString::number(status));
    if ((status == 2) != !err.bytes.isEmpty())
        fail("exit status and error output disagree",
             QString::number(status) + ": " + QString::fromUtf8(err.bytes));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0; // longer fields reach no path that shorter ones do not
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList fields = text.split(QLatin1Char('\n'));
    stardateToEarth(fields);
    earthToStardate(fields);
    commandLine(text, fields);
    return 0;
}

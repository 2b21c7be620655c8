#include "stardatevalue.h"

#include "shownstardate.h"

#include <cmath>
#include <limits>

namespace {

// The conversion factor is this decimal literal, not 1/126,000,000: every published
// conversion result of the time system is computed with it.
constexpr double Factor = 7.9365079365111e-09;
constexpr qint64 BasedateMilliseconds = StardateValue::BasedateSeconds * 1000;
constexpr int DefaultPrecision = StardateValue::MaxPrecision;
constexpr qint64 SecondsPerDay = 86400;

// True when a double, truncated toward zero, fits the integer type T.
template <typename T> bool truncatesInto(double value)
{
    // The bounds are exact powers of two, so the comparison itself is exact.
    constexpr double limit = -static_cast<double>(std::numeric_limits<T>::min());
    return value > -limit - 1.0 && value < limit;
}

} // namespace

StardateValue::StardateValue()
    : factor(Factor), stardate(0.0), epoch(0), precision(DefaultPrecision)
{
}

StardateValue::StardateValue(const StardateDataType &value, const EpochDataType &epochValue)
    : factor(Factor), stardate(value), epoch(epochValue), precision(DefaultPrecision)
{
    // A full epoch's worth of stardates is the start of the next (or previous) epoch.
    if (value == StardatesPerEpoch) {
        stardate = 0.0;
        epoch = epochValue + 1;
    } else if (value == -StardatesPerEpoch) {
        stardate = 0.0;
        epoch = epochValue - 1;
    }
}

StardateValue::StardateValue(const qint64 &earthSeconds)
    : factor(Factor), stardate(0.0), epoch(0), precision(DefaultPrecision)
{
    setFromEarthSeconds(earthSeconds);
}

void StardateValue::setStardate(const StardateDataType &value)
{
    if (value == StardatesPerEpoch) {
        ++epoch;
        stardate = 0.0;
    } else if (value == -StardatesPerEpoch) {
        --epoch;
        stardate = 0.0;
    } else {
        stardate = value;
    }
}

void StardateValue::setPrecision(int value)
{
    if (value >= 0 && value <= MaxPrecision)
        precision = value;
}

void StardateValue::setFromEarthSeconds(const qint64 &earthSeconds)
{
    qint64 milliseconds = 0;
    if (!qMulOverflow(earthSeconds, qint64(1000), &milliseconds)) {
        setFromEarthMilliseconds(milliseconds);
        return;
    }
    // Far beyond any calendar: only the floating total can hold it.
    setFromTotalStardates((static_cast<double>(earthSeconds) * 1000.0 - BasedateMilliseconds) *
                          factor);
}

void StardateValue::setFromEarthMilliseconds(qint64 earthMilliseconds)
{
    qint64 fromBasedate = 0;
    const double total =
        qSubOverflow(earthMilliseconds, BasedateMilliseconds, &fromBasedate)
            ? (static_cast<double>(earthMilliseconds) - BasedateMilliseconds) * factor
            : static_cast<double>(fromBasedate) * factor;
    setFromTotalStardates(total);
}

void StardateValue::setToCurrentTime()
{
    // One reading of the UTC clock: midnight and daylight-saving changes cannot split it.
    setFromEarthMilliseconds(QDateTime::currentMSecsSinceEpoch());
}

void StardateValue::setFromTotalStardates(double total)
{
    if (total >= StardatesPerEpoch || total <= -StardatesPerEpoch) {
        const double quotient = std::trunc(total / StardatesPerEpoch);
        const double remainder = std::fmod(total, StardatesPerEpoch);
        // An epoch that cannot be held (or a total that is not a number) has no stardate:
        // such a value reads as the basedate, like the invalid combinations below.
        const double epochValue = (total < 0 && remainder != 0.0) ? quotient - 1 : quotient;
        if (!truncatesInto<EpochDataType>(epochValue)) {
            epoch = 0;
            stardate = 0.0;
            return;
        }
        epoch = static_cast<EpochDataType>(epochValue);
        // fmod keeps the sign of a whole multiple (-0): the start of a negative epoch is +0.
        stardate = remainder == 0.0 ? 0.0 : remainder;
    } else if (total < 0) {
        epoch = -1;
        stardate = total;
    } else if (total >= 0) {
        epoch = 0;
        stardate = total == 0.0 ? 0.0 : total;
    } else { // not a number
        epoch = 0;
        stardate = 0.0;
    }
}

qint64 StardateValue::toEarthSeconds() const
{
    return earthSecondsIfValid().value_or(BasedateSeconds);
}

std::optional<qint64> StardateValue::earthSecondsIfValid() const
{
    if ((epoch == 0 && stardate < 0) || stardate >= StardatesPerEpoch || std::isnan(stardate))
        return std::nullopt;

    const qint64 epochStart = qint64(epoch) * 100000;
    const qint64 nextEpochStart = (qint64(epoch) + 1) * 100000;
    double total = 0.0;
    if (epoch >= 0)
        total = static_cast<double>(epochStart) + stardate;
    else if (stardate < 0 || std::signbit(stardate))
        // A negative zero is what the end of a negative epoch rounds to when shown ("-0"),
        // so it names that end; an unsigned zero names the epoch's start.
        total = static_cast<double>(nextEpochStart) + stardate;
    else if (stardate == 0.0)
        total = static_cast<double>(epochStart);
    else
        total = static_cast<double>(nextEpochStart) - stardate;

    const double seconds = total / (1000.0 * factor) + static_cast<double>(BasedateSeconds);
    if (!truncatesInto<qint64>(seconds))
        return std::nullopt;
    return static_cast<qint64>(seconds);
}

QString StardateValue::stardateText() const
{
    ShownStardate shown;
    if (!showStardate(stardate, epoch, precision, shown))
        return QString::number(stardate, 'f', precision);
    return QString::fromLatin1(shown.text, shown.length);
}

QString StardateValue::epochText() const
{
    return QString::number(shownEpoch());
}

qint64 StardateValue::shownEpoch() const
{
    ShownStardate shown;
    return showStardate(stardate, epoch, precision, shown) ? shown.epoch : epoch;
}

qint64 utcFieldsToEarthSeconds(const QDateTime &dateTime)
{
    return utcFieldsToEarthSeconds(dateTime.date(), dateTime.time());
}

qint64 utcFieldsToEarthSeconds(const QDate &date, const QTime &time)
{
    const qint64 days = QDate(1970, 1, 1).daysTo(date);
    return days * SecondsPerDay + time.msecsSinceStartOfDay() / 1000;
}

QDateTime earthSecondsToUtcDateTime(qint64 earthSeconds)
{
    // Floor division, so instants before 1970 land on the right calendar day.
    qint64 days = earthSeconds / SecondsPerDay;
    qint64 rest = earthSeconds % SecondsPerDay;
    if (rest < 0) {
        --days;
        rest += SecondsPerDay;
    }
    return QDateTime(QDate(1970, 1, 1).addDays(days), QTime(0, 0).addSecs(static_cast<int>(rest)),
                     Qt::UTC);
}

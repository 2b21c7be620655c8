#include "conversion.h"

namespace {

constexpr int ConvertedDecimals = 5;

} // namespace

double decimalFromText(const QString &text)
{
    // QString::toDouble reads the C locale and gives 0 for anything that is not a number.
    return text.toDouble();
}

int wholeFromText(const QString &text)
{
    return text.toInt(nullptr, 10);
}

std::optional<EarthFields> convertStardateFields(const StardateFields &typed, StardateValue &value,
                                                 QDateTime &dateTime)
{
    // The typed epoch always stands: a stardate of exactly +-100000 moves the epoch, which
    // the typed one then overwrites, so the pair is stardate 0 of the typed epoch.
    value.setStardate(decimalFromText(typed.stardate));
    value.setEpoch(wholeFromText(typed.epoch));
    // A pair that names no instant (not a number, infinite, a stardate beyond its epoch, a
    // negative one in epoch 0, beyond 64-bit seconds) has no date to show, not the basedate.
    const std::optional<qint64> seconds = value.earthSecondsIfValid();
    if (!seconds)
        return std::nullopt;
    const QDateTime instant = earthSecondsToUtcDateTime(*seconds);
    if (!instant.isValid())
        return std::nullopt;
    dateTime = instant;
    return EarthFields{
        instant.toString(QStringLiteral("yyyy")), instant.toString(QStringLiteral("M")),
        instant.toString(QStringLiteral("d")),    instant.toString(QStringLiteral("hh")),
        instant.toString(QStringLiteral("mm")),   instant.toString(QStringLiteral("ss"))};
}

std::optional<EarthFields> convertStardateFields(const StardateFields &typed)
{
    StardateValue value;
    QDateTime dateTime;
    return convertStardateFields(typed, value, dateTime);
}

std::optional<StardateFields> convertEarthFields(const EarthFields &typed, StardateValue &value,
                                                 QDateTime &dateTime)
{
    const QDate date(wholeFromText(typed.year), wholeFromText(typed.month),
                     wholeFromText(typed.day));
    const QTime time(wholeFromText(typed.hour), wholeFromText(typed.minute),
                     wholeFromText(typed.seconds), 0);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // The fields are UTC. The seconds come from the date and time themselves: a date-time
    // value cannot hold the farthest years a date can.
    dateTime = QDateTime(date, time, Qt::UTC);
    value.setFromEarthSeconds(utcFieldsToEarthSeconds(date, time));
    // Shown as the clock shows it, at five decimals whatever the clock's own precision: a
    // stardate that rounds to a whole epoch reads as the start of the next.
    StardateValue shown = value;
    shown.setPrecision(ConvertedDecimals);
    return StardateFields{shown.stardateText(), shown.epochText()};
}

std::optional<StardateFields> convertEarthFields(const EarthFields &typed)
{
    StardateValue value;
    QDateTime dateTime;
    return convertEarthFields(typed, value, dateTime);
}

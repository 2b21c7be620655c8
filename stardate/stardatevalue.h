// The stardate time system: one stardate lasts 126,000 Earth seconds, one epoch is
// 100,000 stardates, and epoch 0 stardate 0 (the basedate) is 2161-01-01 00:00:00 UTC.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <optional>

using StardateDataType = double; // a stardate within its epoch
using EpochDataType = qint32;    // an epoch, always whole

class StardateValue
{
public:
    // Seconds from 1970-01-01 00:00:00 UTC to the basedate.
    static constexpr qint64 BasedateSeconds = 6027436800;
    static constexpr double StardatesPerEpoch = 100000.0;
    // Decimals a stardate is shown with, at most (and by default).
    static constexpr int MaxPrecision = 5;

    StardateValue();
    StardateValue(const StardateDataType &stardate, const EpochDataType &epoch);
    explicit StardateValue(const qint64 &earthSeconds);

    StardateDataType getStardate() const { return stardate; }
    EpochDataType getEpoch() const { return epoch; }
    int getPrecision() const { return precision; }

    void setStardate(const StardateDataType &value);
    void setEpoch(const EpochDataType &value) { epoch = value; }
    void setPrecision(int value);

    void setFromEarthSeconds(const qint64 &earthSeconds);
    void setFromEarthMilliseconds(qint64 earthMilliseconds);
    void setToCurrentTime();
    // Sets the value from the signed number of stardates since the basedate.
    void setFromTotalStardates(double total);
    // The instant in whole seconds since 1970 UTC. A pair that names no instant (epoch 0
    // with a negative stardate, a stardate of a whole epoch or more, or an instant beyond
    // 64-bit seconds) reads as the basedate.
    qint64 toEarthSeconds() const;
    // The same, but nothing for a pair that names no instant.
    std::optional<qint64> earthSecondsIfValid() const;

    // Fixed notation with exactly `precision` decimals, and the epoch in decimal. A stardate
    // that rounds to a whole epoch is shown as the start of the next one ("0.00000" and
    // the next epoch), so the two texts always read back as this instant.
    QString stardateText() const;
    QString epochText() const;
    // The epoch epochText() shows: the next one where the stardate carries.
    qint64 shownEpoch() const;

private:
    double factor; // stardates per millisecond of Earth time
    StardateDataType stardate;
    EpochDataType epoch;
    int precision;
};

// Whole seconds since 1970 of a date-time whose fields are read as UTC, whatever its own
// time specification (milliseconds dropped).
qint64 utcFieldsToEarthSeconds(const QDateTime &dateTime);
qint64 utcFieldsToEarthSeconds(const QDate &date, const QTime &time);

// The UTC date-time that lies the given whole seconds after 1970-01-01 00:00:00 UTC.
QDateTime earthSecondsToUtcDateTime(qint64 earthSeconds);

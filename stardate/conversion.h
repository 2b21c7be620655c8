// The converter's whole path from typed texts to shown texts, in both directions: the
// clock's convert panel, and anything else that converts typed values, runs exactly this.
#pragma once

#include "stardatevalue.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct StardateFields
{
    QString stardate;
    QString epoch;
};

struct EarthFields
{
    QString year;
    QString month;
    QString day;
    QString hour;
    QString minute;
    QString seconds;
};

// Typed numbers: a decimal in the C locale (sign and exponent allowed) and a base-10 whole
// number. Text that is not such a number, an empty field included, reads as 0.
double decimalFromText(const QString &text);
int wholeFromText(const QString &text);

// Stardate and epoch to the UTC date and time of day, as the six Earth field texts
// ("yyyy", "M", "d", "hh", "mm", "ss"). Nothing when the pair names no instant (as the
// value type reads it) or the instant lies beyond what the calendar can show. `value` and `dateTime` are left holding the working values.
std::optional<EarthFields> convertStardateFields(const StardateFields &typed, StardateValue &value,
                                                 QDateTime &dateTime);
std::optional<EarthFields> convertStardateFields(const StardateFields &typed);

// A UTC date and time of day to the stardate (five decimals) and epoch texts, which read
// back as that instant (to within half a step of the decimals and a second). Nothing when
// the fields name no real date or time of day (31 February, hour 24, year 0, ...).
std::optional<StardateFields> convertEarthFields(const EarthFields &typed, StardateValue &value,
                                                 QDateTime &dateTime);
std::optional<StardateFields> convertEarthFields(const EarthFields &typed);

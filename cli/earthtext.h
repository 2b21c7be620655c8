// Earth instants as the converter reads and writes them: ISO 8601 date-times in UTC with
// the extended year form (astronomical numbering, so year 0 is 1 BC and -0044 is 45 BC; a
// sign before years of more than four digits), and Unix time.
#pragma once

#include <QtGlobal>
#include <string_view>

struct CivilDate
{
    qint64 year; // astronomical: 0 is 1 BC
    int month;
    int day;
};

// The proleptic Gregorian calendar, counted in days from 1970-01-01. Exact for any day
// count of 64-bit seconds and for years within +-300 billion.
qint64 daysFromCivil(qint64 year, int month, int day);
CivilDate civilFromDays(qint64 days);

struct EarthReading
{
    enum Status
    {
        Read,
        NotADateTime,
        OutOfRange
    };
    Status status = NotADateTime;
    qint64 seconds = 0; // since 1970-01-01T00:00:00Z, fractions dropped toward the past
};

// Reads one instant (no surrounding blanks):
//   YYYY-MM-DD                      midnight UTC
//   YYYY-MM-DD[T| ]hh:mm[:ss[.f]]   UTC, or followed by Z or an offset +hh, +hh:mm, +hhmm
//   @SECONDS[.f]                    Unix time
// YYYY has four digits or more and may carry a sign. Fractions of a second are dropped,
// never rounded up. 24:00 is the end of the day.
EarthReading readEarthInstant(std::string_view text);

// Writes YYYY-MM-DDThh:mm:ssZ (extended year) into `buffer`, which holds at least
// EarthTextCapacity characters; returns how many were written.
constexpr int EarthTextCapacity = 40;
int writeEarthInstant(qint64 seconds, char *buffer);

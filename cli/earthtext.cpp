#include "earthtext.h"

#include <charconv>
#include <cstring>
#include <limits>

namespace {

constexpr qint64 SecondsPerDay = 86400;
// Far enough for every day of 64-bit seconds (about 292 billion years), near enough that
// the day arithmetic below cannot overflow.
constexpr qint64 YearLimit = 300000000000LL;

bool isLeapYear(qint64 year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(qint64 year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// A reader of one text from left to right.
class Scanner
{
public:
    explicit Scanner(std::string_view text) : text(text) {}

    bool atEnd() const { return position == text.size(); }
    char peek() const { return atEnd() ? '\0' : text[position]; }
    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++position;
        return true;
    }
    // Exactly `count` digits.
    bool digits(int count, int &value)
    {
        if (text.size() - position < std::size_t(count))
            return false;
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = text[position + std::size_t(i)];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        position += std::size_t(count);
        return true;
    }
    // A run of digits: how many, and their value while it stays at or below `limit`.
    int run(quint64 limit, quint64 &value, bool &tooLarge)
    {
        int count = 0;
        value = 0;
        tooLarge = false;
        while (!atEnd() && peek() >= '0' && peek() <= '9') {
            const auto digit = quint64(text[position++] - '0');
            if (value > (limit - digit) / 10)
                tooLarge = true;
            else
                value = value * 10 + digit;
            ++count;
        }
        return count;
    }
    // A fraction of a second, which is dropped: true when it is not all zeros.
    bool fraction(bool &nonzero)
    {
        nonzero = false;
        if (!take('.') && !take(','))
            return true;
        quint64 ignored;
        bool tooLarge;
        const std::size_t start = position;
        if (run(0, ignored, tooLarge) == 0)
            return false;
        nonzero =
            text.substr(start, position - start).find_first_not_of('0') != std::string_view::npos;
        return true;
    }

private:
    std::string_view text;
    std::size_t position = 0;
};

EarthReading outOfRange()
{
    return {EarthReading::OutOfRange, 0};
}

EarthReading unixTime(Scanner &in)
{
    const bool negative = in.take('-');
    if (!negative)
        in.take('+');
    // The lowest second has no positive counterpart: its magnitude is one more than the
    // highest.
    constexpr quint64 highest = std::numeric_limits<qint64>::max();
    quint64 whole;
    bool tooLarge, fractionNonzero;
    if (in.run(negative ? highest + 1 : highest, whole, tooLarge) == 0 ||
        !in.fraction(fractionNonzero) || !in.atEnd())
        return {};
    if (tooLarge)
        return outOfRange();
    qint64 seconds = negative ? (whole == 0 ? 0 : -qint64(whole - 1) - 1) : qint64(whole);
    // Toward the past, as a date-time's dropped fraction is.
    if (negative && fractionNonzero && qSubOverflow(seconds, qint64(1), &seconds))
        return outOfRange();
    return {EarthReading::Read, seconds};
}

// A zone after the time of day: Z, or an offset east of UTC in seconds.
bool zone(Scanner &in, qint64 &offset)
{
    offset = 0;
    if (in.atEnd() || in.take('Z') || in.take('z'))
        return in.atEnd();
    const char sign = in.peek();
    if (!in.take('+') && !in.take('-'))
        return false;
    int hours = 0, minutes = 0;
    if (!in.digits(2, hours))
        return false;
    if (!in.atEnd()) {
        in.take(':');
        if (!in.digits(2, minutes))
            return false;
    }
    if (!in.atEnd() || hours > 23 || minutes > 59)
        return false;
    offset = (hours * 3600 + minutes * 60) * (sign == '-' ? -1 : 1);
    return true;
}

} // namespace

qint64 daysFromCivil(qint64 year, int month, int day)
{
    // Years counted from March, so the leap day ends a year; eras of 400 years.
    const qint64 y = month <= 2 ? year - 1 : year;
    const qint64 era = floorDiv(y, 400);
    const qint64 yearOfEra = y - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(qint64 days)
{
    const qint64 z = days + 719468;
    const qint64 era = floorDiv(z, 146097);
    const qint64 dayOfEra = z - era * 146097;
    const qint64 yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

EarthReading readEarthInstant(std::string_view text)
{
    Scanner in(text);
    if (in.take('@'))
        return unixTime(in);

    const bool negative = in.take('-');
    if (!negative)
        in.take('+');
    quint64 magnitude;
    bool tooLarge;
    int month = 0, day = 0;
    if (in.run(YearLimit, magnitude, tooLarge) < 4 || !in.take('-') || !in.digits(2, month) ||
        !in.take('-') || !in.digits(2, day))
        return {};
    const qint64 year = negative ? -qint64(magnitude) : qint64(magnitude);
    if (month < 1 || month > 12 || day < 1 || (!tooLarge && day > daysInMonth(year, month)))
        return {};

    int hour = 0, minute = 0, second = 0;
    qint64 offset = 0;
    if (!in.atEnd()) {
        if (!in.take('T') && !in.take('t') && !in.take(' '))
            return {};
        bool fractionNonzero = false;
        if (!in.digits(2, hour) || !in.take(':') || !in.digits(2, minute))
            return {};
        if (in.take(':') && (!in.digits(2, second) || !in.fraction(fractionNonzero)))
            return {};
        if (!zone(in, offset))
            return {};
        const bool endOfDay = hour == 24 && minute == 0 && second == 0 && !fractionNonzero;
        if ((hour > 23 && !endOfDay) || minute > 59 || second > 59)
            return {};
    }
    if (tooLarge)
        return outOfRange();

    // The day and the second within it, with the offset moved into the day count first: at
    // either end of 64-bit seconds the start of the day may lie beyond them while the
    // instant does not.
    qint64 days = daysFromCivil(year, month, day);
    qint64 secondOfDay = hour * 3600 + minute * 60 + second - offset;
    const qint64 dayShift = floorDiv(secondOfDay, SecondsPerDay);
    days += dayShift;
    secondOfDay -= dayShift * SecondsPerDay;
    // Before 1970 count from the end of the day, so the product stays nearer zero than the
    // instant.
    if (days < 0) {
        ++days;
        secondOfDay -= SecondsPerDay;
    }
    qint64 seconds = 0;
    if (qMulOverflow(days, SecondsPerDay, &seconds) || qAddOverflow(seconds, secondOfDay, &seconds))
        return outOfRange();
    return {EarthReading::Read, seconds};
}

int writeEarthInstant(qint64 seconds, char *buffer)
{
    const qint64 days = floorDiv(seconds, SecondsPerDay);
    // Not seconds - days * 86400: before the lowest whole day that product lies beyond 64 bits.
    const int rest = int((seconds % SecondsPerDay + SecondsPerDay) % SecondsPerDay);
    const CivilDate date = civilFromDays(days);

    char *p = buffer;
    if (date.year < 0 || date.year > 9999)
        *p++ = date.year < 0 ? '-' : '+';
    // At least four digits; the magnitude of a year of 64-bit seconds fits easily.
    const qint64 magnitude = date.year < 0 ? -date.year : date.year;
    char digits[24];
    const int length = int(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    for (int i = length; i < 4; ++i)
        *p++ = '0';
    std::memcpy(p, digits, std::size_t(length));
    p += length;
    auto two = [&p](char separator, int value) {
        *p++ = separator;
        *p++ = char('0' + value / 10);
        *p++ = char('0' + value % 10);
    };
    two('-', date.month);
    two('-', date.day);
    two('T', rest / 3600);
    two(':', rest / 60 % 60);
    two(':', rest % 60);
    *p++ = 'Z';
    return int(p - buffer);
}

#include "shownstardate.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr double Limit = 1e15;
constexpr double WholeEpoch = 100000.0;

// A value exactly halfway between two texts of `precision` decimals: x * 10^precision has a
// fraction of exactly one half. Such an x is an odd multiple of 2^-(precision + 1), since
// 10^precision = 2^precision * 5^precision and 5^precision is odd.
bool isTie(double value, int precision)
{
    const double scaled = std::ldexp(value, precision + 1); // exact: a power of two
    return scaled == std::trunc(scaled) && std::fmod(std::fabs(scaled), 2.0) == 1.0;
}

bool startsWith(const ShownStardate &shown, std::string_view prefix)
{
    return shown.view().substr(0, prefix.size()) == prefix;
}

// Replaces the leading whole-epoch digits ("100000" after the sign) by "0".
void carry(ShownStardate &shown, int signLength, qint64 nextEpoch)
{
    const int digits = 6;
    std::memmove(shown.text + signLength + 1, shown.text + signLength + digits,
                 std::size_t(shown.length - signLength - digits));
    shown.text[signLength] = '0';
    shown.length -= digits - 1;
    shown.epoch = nextEpoch;
}

} // namespace

bool showStardate(double stardate, qint32 epoch, int precision, ShownStardate &shown)
{
    shown.epoch = epoch;
    shown.length = 0;
    if (!std::isfinite(stardate) || std::fabs(stardate) >= Limit || precision < 0 || precision > 9)
        return false;
    if (isTie(stardate, precision)) {
        // std::to_chars breaks ties to even; the clock has always shown them away from zero.
        const QByteArray text = QByteArray::number(stardate, 'f', precision);
        std::memcpy(shown.text, text.constData(), std::size_t(text.size()));
        shown.length = int(text.size());
    } else {
        const auto result = std::to_chars(shown.text, shown.text + ShownStardate::Capacity,
                                          stardate, std::chars_format::fixed, precision);
        if (result.ec != std::errc())
            return false;
        shown.length = int(result.ptr - shown.text);
    }
    // Only a value below a whole epoch can round up to one, so "100000" is the whole text
    // before the decimals.
    if (epoch >= 0 && stardate >= 0 && stardate < WholeEpoch && startsWith(shown, "100000"))
        carry(shown, 0, qint64(epoch) + 1);
    else if (epoch < 0 && stardate <= 0 && stardate > -WholeEpoch && startsWith(shown, "-100000"))
        carry(shown, 1, qint64(epoch) - 1);
    return true;
}

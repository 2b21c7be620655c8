#include "ticktiming.h"

#include "stardatevalue.h"

#include <QString>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// One stardate lasts 126,000 Earth seconds.
constexpr double MillisecondsPerStardate = 126000000.0;

// The read-out as the window writes it: the stardate text and the epoch.
class Readout
{
public:
    explicit Readout(int precision) { value.setPrecision(precision); }

    std::pair<QString, qint64> at(qint64 ms)
    {
        value.setFromEarthMilliseconds(ms);
        return {value.stardateText(), value.shownEpoch()};
    }
    double stardate() const { return value.getStardate(); }
    int precision() const { return value.getPrecision(); }

private:
    StardateValue value;
};

} // namespace

std::optional<qint64> msecsUntilStardateTextChanges(qint64 nowMs, int precision)
{
    Readout readout(precision);
    const auto shown = readout.at(nowMs);
    const double step = std::pow(10.0, -readout.precision());
    const qint64 unit = std::llround(step * MillisecondsPerStardate);
    const qint64 horizon = unit + unit / 2 + 1;
    if (nowMs > std::numeric_limits<qint64>::max() - horizon)
        return std::nullopt;
    const auto changedAfter = [&](qint64 wait) { return readout.at(nowMs + wait) != shown; };

    // The text is rounded to the last digit, so it next changes half a unit above the shown
    // value. The estimate is right but for the last millisecond's rounding, which the two
    // checks settle; near an epoch's end the epoch changes first, and the search finds it.
    const double stardate = readout.stardate();
    const double nextChange = (std::round(stardate / step) + 0.5) * step;
    const double estimate = std::ceil((nextChange - stardate) * MillisecondsPerStardate);
    const qint64 guess = estimate >= 1.0 && estimate <= double(horizon) ? qint64(estimate) : 1;
    if (changedAfter(guess) && (guess == 1 || !changedAfter(guess - 1)))
        return guess;

    if (!changedAfter(horizon))
        return std::nullopt;
    qint64 unchanged = 0, changed = horizon;
    while (changed - unchanged > 1) {
        const qint64 middle = unchanged + (changed - unchanged) / 2;
        (changedAfter(middle) ? changed : unchanged) = middle;
    }
    return changed;
}

qint64 msecsUntilNextSecond(qint64 nowMs)
{
    qint64 intoSecond = nowMs % 1000;
    if (intoSecond < 0)
        intoSecond += 1000;
    return 1000 - intoSecond;
}

// When the clock's read-out next changes. The refresh is scheduled for that instant, so
// the window never shows a stardate or a second that is no longer true.
#pragma once

#include <QtGlobal>
#include <optional>

// Milliseconds from `nowMs` (since 1970 UTC) until the stardate read-out at `precision`
// decimals, with its epoch, first shows something else. Nothing when the read-out does not
// change within one unit and a half of its last digit (an instant beyond the epochs the
// clock can hold).
std::optional<qint64> msecsUntilStardateTextChanges(qint64 nowMs, int precision);

// Milliseconds from `nowMs` until the next whole second, where Earth time changes.
qint64 msecsUntilNextSecond(qint64 nowMs);

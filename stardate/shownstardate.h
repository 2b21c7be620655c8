// How a stardate is shown: fixed notation rounded to a number of decimals, written into a
// small buffer so that a converter can show millions of them without building strings.
#pragma once

#include <QtGlobal>
#include <string_view>

struct ShownStardate
{
    // Room for any stardate below 1e15 at five decimals, with its sign.
    static constexpr int Capacity = 32;
    char text[Capacity] = {};
    int length = 0;
    // The epoch shown beside it: the stored one, or the next when the stardate carried.
    qint64 epoch = 0;

    std::string_view view() const { return {text, std::size_t(length)}; }
};

// The stardate rounded to `precision` decimals, exactly as QString::number(stardate, 'f',
// precision) writes it (correctly rounded, ties away from zero), except that a negative
// zero keeps its minus sign: in a negative epoch "-0" is that epoch's end, not its start.
// A stardate of normal form that rounds to a whole epoch (100000 in an epoch >= 0, -100000
// in a negative epoch) carries into the next epoch as "0" or "-0", so the text always reads
// back as an instant within half a step of the value. False when the value has no such
// text (not finite, or too large for the buffer).
bool showStardate(double stardate, qint32 epoch, int precision, ShownStardate &shown);

// The ENT full-screen look's block of eight columns of red numbers. Every tick one column,
// picked at random among those that have not changed lately, gets a new number on top and
// loses its bottom line. Pure decoration: nothing here is computed from the time.
#pragma once

#include <QString>
#include <QtGlobal>
#include <array>
#include <random>

class NumberColumnGenerator
{
public:
    static constexpr int ColumnCount = 8;

    // What the lines of a column look like.
    enum class Kind
    {
        Digits,  // six or seven digits, never a leading 0
        Pair,    // two digits, now and then a blank line
        Decimal, // 100.0 to 1023.9
    };
    static Kind kindOf(int column);

    // The one generator of the program: its history of picks lasts from one full-screen
    // showing to the next.
    static NumberColumnGenerator &shared();

    // Restarts the pseudo-random sequence; the history of picks is kept.
    void seed(quint32 value);

    // Ages the history and picks a column that is none of the last three picks.
    int pickColumn();
    // A new top line for the column, drawing the pseudo-random numbers in a fixed order so
    // that a seed reproduces the same lines.
    QString drawLine(int column);
    // One tick: picks a column and returns it with its new line.
    std::pair<int, QString> next();

    // Slot 0 is the most recent pick; all 0 before the first.
    const std::array<int, 4> &recentColumns() const { return recent; }

private:
    quint32 draw() { return engine(); }

    std::mt19937 engine;
    std::array<int, 4> recent{};
};

// The column's text with `line` on top and its last line dropped, so a column keeps its
// number of lines. A text without a line break loses nothing.
QString pushColumnLine(const QString &columnText, const QString &line);

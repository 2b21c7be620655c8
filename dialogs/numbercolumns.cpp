/*
 * Makes random number text for a set of columns and scrolls it. next() picks a column, then draws
 * a line in that column's format; pushColumnLine() puts a line on top of a column's text and drops
 * the bottom one. Engine and recent picks carry over between calls.
 */
#include "numbercolumns.h"

#include <QRegularExpression>
#include <algorithm>

NumberColumnGenerator::Kind NumberColumnGenerator::kindOf(int column)
{
    switch (column) {
    case 1:
    case 2:
    case 3:
        return Kind::Pair;
    case 4:
    case 7:
        return Kind::Decimal;
    default: // 0, 5 and 6
        return Kind::Digits;
    }
}

NumberColumnGenerator &NumberColumnGenerator::shared()
{
    static NumberColumnGenerator generator;
    return generator;
}

void NumberColumnGenerator::seed(quint32 value)
{
    // The recent picks stay, so reseeding alone need not replay the same columns.
    engine.seed(value);
}

int NumberColumnGenerator::pickColumn()
{
    std::copy_backward(recent.begin(), recent.end() - 1, recent.end());
    // Slots 0 and 1 are equal now, so the pick differs from the last three.
    int column = 0;
    // Ends only while ColumnCount exceeds the number of distinct values in recent.
    do {
        column = int(draw() % ColumnCount);
    } while (std::find(recent.begin(), recent.end(), column) != recent.end());
    recent[0] = column;
    return column;
}

QString NumberColumnGenerator::drawLine(int column)
{
    switch (kindOf(column)) {
    case Kind::Digits: {
        // Draw order fixes what a seed yields: tail 37, then head 4821, gives "482137", usually
        // with a digit 1 to 9 appended.
        const quint32 tail = 10 + draw() % 90;
        const quint32 head = 1000 + draw() % 9000;
        QString line = QString::number(head) + QString::number(tail);
        if (draw() % 5 <= 3)
            line += QString::number(1 + draw() % 9);
        return line;
    }
    case Kind::Pair: {
        const quint32 second = draw() % 10;
        const quint32 first = draw() % 10;
        const QString line = QString::number(first) + QString::number(second);
        // About one pair in twenty is blanked, after its digits are drawn.
        return draw() % 20 == 3 ? QString() : line;
    }
    case Kind::Decimal: {
        const quint32 fraction = draw() % 10;
        const quint32 whole = 100 + draw() % 924;
        return QString::number(whole) + QLatin1Char('.') + QString::number(fraction);
    }
    }
    return {};
}

std::pair<int, QString> NumberColumnGenerator::next()
{
    const int column = pickColumn();
    return {column, drawLine(column)};
}

// "9" pushed onto "7\n8\n" gives "9\n7\n"; text without a final line break, or empty, loses
// nothing and grows.
QString pushColumnLine(const QString &columnText, const QString &line)
{
    // \z, not $: a final blank line is itself the line to drop, and $ would also match
    // before that last line break and drop the line above it.
    static const QRegularExpression lastLine(QStringLiteral("[^\n]*\n\\z"));
    QString shortened = columnText;
    shortened.remove(lastLine);
    return line + QLatin1Char('\n') + shortened;
}

/*
 * Checks the generator that picks one of eight columns and draws a line of text for it, and the
 * function that pushes such a line onto a column's text. The generator keeps its last four picks,
 * newest first, and avoids the newest three when it picks again. Fixed seeds make the runs
 * repeatable. Apart from the first test, which reads the shared generator, the tests that need a
 * generator create their own, so they share no history.
 */
#include "numbercolumns.h"

#include <QRegularExpression>
#include <QTest>
#include <set>

using Pick = std::pair<int, QString>;
// Lets Qt Test carry the enum through a data column and fetch it back.
Q_DECLARE_METATYPE(NumberColumnGenerator::Kind)

class TestNumberColumns : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in declaration order, so this one sees the shared generator before
    // any other test has run.
    void historyStartsAtZero();
    void firstPickIsNeverColumnZero();
    void noColumnTwiceWithinFourTicks();
    void kindOfEachColumn_data();
    void kindOfEachColumn();
    void lineFormat_data();
    void lineFormat();
    void sameSeedSameLines();
    void reseedingKeepsTheHistory();
    void pushLine_data();
    void pushLine();
    void columnsKeepFiveLines();
};

void TestNumberColumns::historyStartsAtZero()
{
    // Nothing has ticked yet in this process.
    QCOMPARE(NumberColumnGenerator::shared().recentColumns(), (std::array<int, 4>{0, 0, 0, 0}));
}

// The starting history is all zeros, so column 0 counts as recently picked and is avoided. A new
// generator per seed is essential, since the zeros are pushed out as picks are made.
void TestNumberColumns::firstPickIsNeverColumnZero()
{
    for (quint32 seed = 0; seed < 500; ++seed) {
        NumberColumnGenerator generator;
        generator.seed(seed);
        QVERIFY2(generator.pickColumn() != 0, qPrintable(QString::number(seed)));
    }
}

void TestNumberColumns::noColumnTwiceWithinFourTicks()
{
    NumberColumnGenerator generator;
    generator.seed(20261215);
    std::vector<int> picks;
    for (int tick = 0; tick < 3000; ++tick) {
        picks.push_back(generator.next().first);
        QCOMPARE(generator.recentColumns()[0], picks.back());
    }
    // Slides a window of four picks over the run. For i = 3 it covers picks 0 to 3; a set of size
    // 4 means that no two of them are equal.
    for (std::size_t i = 3; i < picks.size(); ++i) {
        const std::set<int> window(picks.begin() + long(i) - 3, picks.begin() + long(i) + 1);
        QVERIFY2(window.size() == 4, qPrintable(QString("ticks %1 to %2").arg(i - 3).arg(i)));
    }
    // Every column gets its turn.
    QCOMPARE(std::set<int>(picks.begin(), picks.end()).size(), std::size_t(8));
}

void TestNumberColumns::kindOfEachColumn_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<NumberColumnGenerator::Kind>("kind");
    using K = NumberColumnGenerator::Kind;
    const K kinds[] = {K::Digits,  K::Pair,   K::Pair,   K::Pair,
                       K::Decimal, K::Digits, K::Digits, K::Decimal};
    for (int column = 0; column < 8; ++column)
        QTest::addRow("label_%d", column) << column << kinds[column];
}

void TestNumberColumns::kindOfEachColumn()
{
    QFETCH(int, column);
    QFETCH(NumberColumnGenerator::Kind, kind);
    QCOMPARE(NumberColumnGenerator::kindOf(column), kind);
}

void TestNumberColumns::lineFormat_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("mustAppear"); // patterns that some line must match

    // No leading zero is allowed, so a number has six or seven digits; the two patterns below
    // demand that both lengths turn up.
    const QString digits = "^[1-9][0-9]{5,6}$";
    const QStringList bothLengths{"^[0-9]{6}$", "^[0-9]{7}$"};
    for (int column : {0, 5, 6})
        QTest::addRow("digits, label_%d", column) << column << digits << bothLengths;
    for (int column : {1, 2, 3})
        QTest::addRow("pair, label_%d", column)
            << column << "^([0-9]{2})?$" << QStringList{"^$", "^0[0-9]$", "^[1-9][0-9]$"};
    // The patterns ask for both ends of the range 100 to 1023. With 924 whole parts, 20000 draws
    // give about 216 lines from 100 to 109 and about 87 from 1020 to 1023.
    for (int column : {4, 7})
        QTest::addRow("decimal, label_%d", column)
            << column << "^[1-9][0-9]{2,3}\\.[0-9]$" << QStringList{"^10[0-9]\\.", "^102[0-3]\\."};
}

void TestNumberColumns::lineFormat()
{
    QFETCH(int, column);
    QFETCH(QString, pattern);
    QFETCH(QStringList, mustAppear);

    NumberColumnGenerator generator;
    // A different but fixed seed per column: 0 for column 0, 7919 for column 1, 55433 for column
    // 7.
    generator.seed(quint32(column) * 7919u);
    const QRegularExpression format(pattern);
    QStringList seen;
    for (int i = 0; i < 20000; ++i) {
        const QString line = generator.drawLine(column);
        QVERIFY2(format.match(line).hasMatch(), qPrintable(line));
        // The pattern alone would let 9999.9 through, so the whole part is also checked as a
        // number.
        if (line.contains('.')) {
            const int whole = line.section('.', 0, 0).toInt();
            QVERIFY2(whole >= 100 && whole <= 1023, qPrintable(line));
        }
        seen << line;
    }
    for (const QString &expected : mustAppear)
        QVERIFY2(!seen.filter(QRegularExpression(expected)).isEmpty(), qPrintable(expected));
}

void TestNumberColumns::sameSeedSameLines()
{
    // std::mt19937 seeded with 5489 draws 3499211612, 581869302, 3890346734, ... The first
    // pick is 3499211612 % 8 = 4, a decimal column: 581869302 % 10 = 2 after the point and
    // 100 + 3890346734 % 924 = 990 before it. The rest follow the same arithmetic.
    const std::vector<Pick> expected{{4, "990.2"},   {1, "14"},      {2, "53"},     {7, "883.0"},
                                     {4, "602.7"},   {1, "39"},      {2, "66"},     {3, "92"},
                                     {6, "1553658"}, {0, "4306944"}, {5, "944516"}, {3, "82"}};
    // The order of the draws matters as much as the formulas: taking the whole part before the
    // decimal digit would change this list. Column 4 returns at the fifth pick, the earliest
    // possible, once 1, 2 and 7 are the newest three.
    NumberColumnGenerator generator;
    generator.seed(5489);
    std::vector<Pick> picks;
    for (std::size_t i = 0; i < expected.size(); ++i)
        picks.push_back(generator.next());
    QCOMPARE(picks, expected);
}

void TestNumberColumns::reseedingKeepsTheHistory()
{
    NumberColumnGenerator generator;
    generator.seed(1);
    // Five picks, one more than the history holds, push out all the starting zeros.
    for (int i = 0; i < 5; ++i)
        generator.next();
    const std::array<int, 4> history = generator.recentColumns();
    generator.seed(5489);
    QCOMPARE(generator.recentColumns(), history);
    // The next pick still avoids the last three picks made before the reseeding.
    const int pick = generator.pickColumn();
    // The oldest entry is left out of the search because it may be picked again. When nothing is
    // found, the search returns its own end, which is the position of that entry.
    QVERIFY(std::find(history.begin(), history.end() - 1, pick) == history.end() - 1);
}

// The new line goes on top and the last line that ends in a break is dropped, blank or not. Text
// without a break loses nothing, so "8" grows to two lines.
void TestNumberColumns::pushLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("pushed");

    QTest::newRow("five lines") << "34\n65\n19\n37\n8\n"
                                << "12"
                                << "12\n34\n65\n19\n37\n";
    QTest::newRow("blank line on top") << "34\n65\n19\n37\n8\n"
                                       << ""
                                       << "\n34\n65\n19\n37\n";
    QTest::newRow("blank line at the bottom") << "1\n2\n3\n4\n\n"
                                              << "5"
                                              << "5\n1\n2\n3\n4\n";
    QTest::newRow("blank lines only") << "\n\n\n\n\n"
                                      << "7"
                                      << "7\n\n\n\n\n";
    QTest::newRow("no line break") << "8"
                                   << "9"
                                   << "9\n8";
}

void TestNumberColumns::pushLine()
{
    QFETCH(QString, text);
    QFETCH(QString, line);
    QFETCH(QString, pushed);
    QCOMPARE(pushColumnLine(text, line), pushed);
}

void TestNumberColumns::columnsKeepFiveLines()
{
    NumberColumnGenerator generator;
    generator.seed(99);
    std::array<QString, 8> columns;
    columns.fill("1\n2\n3\n4\n5\n");
    std::array<QStringList, 8> shown;
    for (int tick = 0; tick < 5000; ++tick) {
        const auto [column, line] = generator.next();
        QString &text = columns[std::size_t(column)];
        text = pushColumnLine(text, line);
        // A blank line counts as a line too, so the number of breaks stays at five even when
        // nothing visible was drawn.
        QCOMPARE(text.count('\n'), 5);
        QVERIFY(text.endsWith('\n'));
        QCOMPARE(text.section('\n', 0, 0), line);
        shown[std::size_t(column)].prepend(line);
    }
    // What a column shows is exactly its last five lines, newest on top.
    for (std::size_t i = 0; i < columns.size(); ++i)
        QCOMPARE(columns[i], shown[i].mid(0, 5).join('\n') + '\n');
}

// The generator and the string function need no event loop and no widgets, so no application
// object is created.
QTEST_APPLESS_MAIN(TestNumberColumns)
#include "tst_numbercolumns.moc"

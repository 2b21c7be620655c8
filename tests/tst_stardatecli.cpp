// tovimar-stardate: conversions on the command line, and its refusals.
#include "bytestreams.h"
#include "conversion.h"
#include "stardatecli.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

struct Run
{
    int status;
    QString out;
    QString err;
};

const qint64 newYear2024 = 1704067200000; // 2024-01-01T00:00:00Z

QString converter()
{
    return QCoreApplication::applicationDirPath() + "/tovimar-stardate";
}

Run run(const QStringList &arguments, const QByteArray &input = {}, qint64 now = newYear2024)
{
    MemorySource in(input);
    MemorySink out, err;
    const int status =
        runStardateCli(QStringList{"tovimar-stardate"} + arguments, in, out, err, now);
    return {status, QString::fromUtf8(out.bytes), QString::fromUtf8(err.bytes)};
}

} // namespace

class TestStardateCli : public QObject
{
    Q_OBJECT

private slots:
    void converts_data();
    void converts();
    void agreesWithThePanelsPath();
    void roundTripsAtEpochBoundaries();
    void answersEachLineBeforeReadingOn();
    void reportsFailedWrites();
    void keepsMemoryFlatOnALongLine();
    void oneLengthLimitWhereverALineFalls_data();
    void oneLengthLimitWhereverALineFalls();
    void theProgramRefusesLongLinesAlike_data();
    void theProgramRefusesLongLinesAlike();
    void escapesWhatCouldSteerTheTerminal_data();
    void escapesWhatCouldSteerTheTerminal();
    void theProgramItself();
    void theProgramStreams();
    void theProgramReportsItsStreams_data();
    void theProgramReportsItsStreams();
    void theProgramReadsUtcWhateverTheZone();
    void theHelpNamesEveryOption();
    void examplesPrintWhatTheyShow_data();
    void examplesPrintWhatTheyShow();
};

void TestStardateCli::converts_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err"); // what standard error says, or empty

    auto row = [](const char *name, QStringList arguments, int status, const QString &out,
                  const QString &err = {}, const QString &input = {}) {
        QTest::newRow(name) << arguments << input << status << out << err;
    };
    row("now", {}, 0, "-34312.45714 -1\n");
    row("now to two decimals", {"-p", "2"}, 0, "-34312.46 -1\n");
    row("now whole", {"--precision=0"}, 0, "-34312 -1\n");
    row("now on Earth", {"--earth"}, 0, "2024-01-01T00:00:00Z\n");
    row("from UTC", {"from-earth", "2024-01-01T00:00:00Z"}, 0, "-34312.45714 -1\n");
    row("from an offset", {"from-earth", "2024-01-01T02:00:00+02:00"}, 0, "-34312.45714 -1\n");
    row("from a bare date", {"from-earth", "2161-01-01"}, 0, "0.00000 0\n");
    row("several", {"from-earth", "1970-01-01", "2600-01-01T00:00:00Z", "1700-01-01"}, 0,
        "-47836.80000 -1\n9948.11429 1\n-15458.51429 -2\n");
    row("to Earth", {"to-earth", "-34312.4571428708", "-1"}, 0, "2024-01-01T00:00:00Z\n");
    row("to Earth, several", {"to-earth", "12345.6789", "0", "0", "1", "0", "-1"}, 0,
        "2210-04-19T02:45:41Z\n2560-04-12T07:59:59Z\n1761-09-21T16:00:01Z\n");
    row("a whole epoch keeps the typed epoch", {"to-earth", "100000", "3"}, 0,
        "3358-11-01T23:59:59Z\n");
    row("from standard input", {"-p", "1", "from-earth", "-"}, 0, "-34312.5 -1\n9948.1 1\n", {},
        "2024-01-01T00:00:00Z\n\n  2600-01-01  \n");
    row("pairs from standard input", {"to-earth", "-"}, 0,
        "2024-01-01T00:00:00Z\n2560-04-12T07:59:59Z\n", {}, "-34312.45714 -1\n0\t1\n");

    // Refused, each named; the good values are still converted.
    row("not a stardate", {"to-earth", "abc", "0", "0", "1"}, 2, "2560-04-12T07:59:59Z\n",
        "'abc' is not a stardate");
    row("nan", {"to-earth", "nan", "0"}, 2, "", "'nan' is not a stardate");
    row("inf", {"to-earth", "-inf", "0"}, 2, "", "'-inf' is not a stardate");
    row("not an epoch", {"to-earth", "0", "1.5"}, 2, "", "'1.5' is not an epoch");
    row("ten-digit epoch", {"to-earth", "0", "9999999999"}, 2, "",
        "epoch '9999999999' is outside 32 bits");
    row("no instant", {"to-earth", "-5", "0"}, 2, "",
        "stardate '-5' of epoch '0' names no instant");
    row("beyond 64-bit seconds", {"to-earth", "0", "2147483647"}, 2, "",
        "stardate '0' of epoch '2147483647' names no instant");
    row("a stardate without epoch", {"to-earth", "12"}, 2, "", "stardate '12' has no epoch");
    row("no such day", {"from-earth", "2023-02-29", "2024-02-29"}, 2, "-34272.00000 -1\n",
        "'2023-02-29' is not a date-time");
    row("no such time", {"from-earth", "2024-01-01T24:00:01Z"}, 2, "",
        "'2024-01-01T24:00:01Z' is not a date-time");
    row("a bad line named", {"from-earth", "-"}, 2, "0.00000 0\n",
        "line 2: 'yesterday' is not a date-time", "2161-01-01\nyesterday\n");
    row("a line of three", {"to-earth", "-"}, 2, "",
        "line 1: '1 2 3' is not a stardate and an epoch", "1 2 3\n");
    row("unknown command", {"sideways"}, 2, "", "unknown command 'sideways'");
    row("nothing to convert", {"to-earth"}, 2, "", "to-earth needs something to convert");
    row("precision out of range", {"-p", "6"}, 2, "",
        "the precision is a whole number from 0 to 5");

    // Exact at the edges of epochs: what is printed reads back as the instant it came from.
    row("the end of a negative epoch", {"from-earth", "1761-09-21T16:00:00Z"}, 0, "-0.00000 -2\n");
    row("-0 in a negative epoch is its end", {"to-earth", "-0.00000", "-2", "0", "-2"}, 0,
        "1761-09-21T16:00:01Z\n1362-06-12T08:00:01Z\n");
    row("-0 at precision 0", {"-p", "0", "from-earth", "2160-12-31T23:59:00Z"}, 0, "-0 -1\n");
    row("rounding up to a whole epoch carries", {"-p", "4", "from-earth", "2560-04-12T07:59:59Z"},
        0, "0.0000 1\n");
    row("and down, in a negative epoch", {"-p", "4", "from-earth", "1761-09-21T16:00:02Z"}, 0,
        "-0.0000 -2\n");
    // Date-times are UTC whatever the local zone; fractions are dropped.
    row("a fraction is dropped", {"from-earth", "2024-01-01T12:00:00.9995Z"}, 0,
        "-34312.11429 -1\n");
    row("the last second of year 9999", {"from-earth", "9999-12-31T23:59:59.9999Z"}, 0,
        "63292.57142 19\n");
    row("a space for T, no seconds, a comma",
        {"from-earth", "2024-01-01 00:00", "2024-01-01T00:00:00,5Z"}, 0,
        "-34312.45714 -1\n-34312.45714 -1\n");
    row("offsets", {"from-earth", "2023-12-31T19:00:00-05", "2024-01-01T05:30:00+0530"}, 0,
        "-34312.45714 -1\n-34312.45714 -1\n");
    row("the end of a day", {"from-earth", "2023-12-31T24:00:00Z"}, 0, "-34312.45714 -1\n");
    // Extended years: astronomical numbering, a sign before more than four digits.
    row("years far ahead", {"to-earth", "0", "20"}, 0, "+10146-07-25T15:59:59Z\n");
    row("read as printed", {"from-earth", "+10146-07-25T15:59:59Z"}, 0, "99999.99999 19\n");
    // The panel's calendar (no year 0) calls this day 15 March 44 BC, year -44.
    row("before the common era", {"from-earth", "-0043-03-15T12:00:00Z"}, 0, "-51946.17143 -6\n");
    row("and back", {"to-earth", "-51946.17143", "-6"}, 0, "-0043-03-15T12:00:00Z\n");
    row("year 0 is 1 BC", {"from-earth", "0000-03-01", "@-62162035200"}, 0,
        "-41186.28571 -6\n-41186.28571 -6\n");
    row("Unix time in", {"from-earth", "@1704067200", "@-1.5", "@0"}, 0,
        "-34312.45714 -1\n-47836.80002 -1\n-47836.80000 -1\n");
    row("Unix time out", {"--unix", "to-earth", "-34312.4571428708", "-1"}, 0, "1704067200\n");
    row("now in Unix time", {"--unix"}, 0, "1704067200\n");
    row("Unix time beyond 64 bits", {"from-earth", "@9223372036854775808"}, 2, "",
        "'@9223372036854775808' lies beyond 64-bit seconds");
    // Both ends of 64-bit seconds, as Unix time and as date-times, also where the start of
    // their day or the time before its offset lies beyond them.
    row("the lowest 64-bit second",
        {"from-earth", "@-9223372036854775808", "-292277022657-01-27T08:29:52Z",
         "-292277022657-01-27T07:29:52-01:00"},
        0, QString("-19729.28125 -732013655\n").repeated(3));
    row("the highest 64-bit second",
        {"from-earth", "@9223372036854775807", "+292277026596-12-04T15:30:07Z",
         "+292277026596-12-04T16:30:07+01:00"},
        0, QString("24055.67188 732013653\n").repeated(3));
    row("a second below the lowest", {"from-earth", "@-9223372036854775809"}, 2, "",
        "'@-9223372036854775809' lies beyond 64-bit seconds");
    row("a fraction below the lowest", {"from-earth", "@-9223372036854775808.5"}, 2, "",
        "'@-9223372036854775808.5' lies beyond 64-bit seconds");
    row("the second before the lowest", {"from-earth", "-292277022657-01-27T08:29:51Z"}, 2, "",
        "'-292277022657-01-27T08:29:51Z' lies beyond 64-bit seconds");
    row("the second after the highest", {"from-earth", "+292277026596-12-04T16:30:08+01:00"}, 2, "",
        "'+292277026596-12-04T16:30:08+01:00' lies beyond 64-bit seconds");
    row("a year beyond 64-bit seconds", {"from-earth", "+300000000000-01-01"}, 2, "",
        "'+300000000000-01-01' lies beyond 64-bit seconds");
    row("no leap second", {"from-earth", "2016-12-31T23:59:60Z"}, 2, "",
        "'2016-12-31T23:59:60Z' is not a date-time");
    row("a year needs four digits", {"from-earth", "44-01-01"}, 2, "",
        "'44-01-01' is not a date-time");
    // Lines and arguments alike; -- ends the options after the command too.
    row("a space in a line", {"from-earth", "-"}, 0, "-34312.45714 -1\n", {},
        "2024-01-01 00:00:00\n");
    row("a pair in one argument", {"to-earth", "-34312.4571428708 -1"}, 0,
        "2024-01-01T00:00:00Z\n");
    row("-- after the command", {"to-earth", "--", "-34312.4571428708", "-1"}, 0,
        "2024-01-01T00:00:00Z\n");
    row("CR LF lines", {"from-earth", "-"}, 0, "0.00000 0\n", {}, "2161-01-01\r\n");
    row("a last line without its line feed", {"from-earth", "-"}, 0, "0.00000 0\n", {},
        "2161-01-01");
    row("one line out per line in", {"-k", "from-earth", "-"}, 2,
        "0.00000 0\n\n\n-34312.45714 -1\n", "line 2: 'x' is not a date-time",
        "2161-01-01\nx\n\n2024-01-01\n");
    row("one line per refused argument", {"--keep-lines", "to-earth", "0", "0", "x", "0"}, 2,
        "2161-01-01T00:00:00Z\n\n", "'x' is not a stardate");
    // Options that do not apply are refused, not ignored.
    row("precision with to-earth", {"-p", "2", "to-earth", "0", "0"}, 2, "",
        "--precision sets the decimals of stardates");
    row("precision with --earth", {"-p", "2", "--earth"}, 2, "",
        "--precision sets the decimals of stardates");
    row("unix with from-earth", {"-u", "from-earth", "2024-01-01"}, 2, "",
        "--unix prints Earth instants");
    // Messages quote control bytes and cut long values.
    row("a control byte",
        {"from-earth", QString("20\x01"
                               "24")},
        2, "", "'20\\x0124' is not a date-time");
    row("a long value", {"from-earth", QString(100, 'x')}, 2, "",
        "'" + QString(60, 'x') + "\u2026' is not a date-time");
}

void TestStardateCli::converts()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run result = run(arguments, input.toUtf8());
    QCOMPARE(result.out, out);
    QCOMPARE(result.status, status);
    if (err.isEmpty())
        QCOMPARE(result.err, QString());
    else
        QVERIFY2(result.err.contains("tovimar-stardate: " + err), qPrintable(result.err));
}

// A few hundred random values both ways give exactly what the convert panel shows.
void TestStardateCli::agreesWithThePanelsPath()
{
    QRandomGenerator random(15122026);
    for (int i = 0; i < 300; ++i) {
        const QDateTime instant =
            QDateTime::fromSecsSinceEpoch(random.bounded(-80000000000LL, 250000000000LL), Qt::UTC);
        const auto panel = convertEarthFields(
            {QString::number(instant.date().year()), QString::number(instant.date().month()),
             QString::number(instant.date().day()), QString::number(instant.time().hour()),
             QString::number(instant.time().minute()), QString::number(instant.time().second())});
        QVERIFY(panel);
        // The panel's calendar has no year 0; the converter's counts it (1 BC).
        const int year = instant.date().year();
        const QString isoYear =
            year < 0 ? QString::asprintf("-%04d", -year - 1) : QString::asprintf("%04d", year);
        const QString iso = isoYear + instant.toString(QStringLiteral("-MM-ddTHH:mm:ssZ"));
        QCOMPARE(run({"from-earth", iso}).out, panel->stardate + ' ' + panel->epoch + '\n');

        const QString stardate = QString::number(random.bounded(199998.0) - 99999.0, 'f', 6);
        const QString epoch = QString::number(random.bounded(-5, 5));
        const auto earth = convertStardateFields({stardate, epoch});
        const Run cli = run({"to-earth", stardate, epoch});
        if (epoch == "0" && stardate.startsWith('-')) { // no instant; the panel shows the basedate
            QCOMPARE(cli.status, 2);
            continue;
        }
        QVERIFY(earth);
        QVERIFY(!earth->year.startsWith('-'));
        QCOMPARE(cli.out, QStringLiteral("%1-%2-%3T%4:%5:%6Z\n")
                              .arg(earth->year, earth->month.rightJustified(2, '0'),
                                   earth->day.rightJustified(2, '0'), earth->hour, earth->minute,
                                   earth->seconds));
    }
}

// Around the starts of six epochs, at every precision: the stardate printed reads back as
// an instant within half a step of the precision and a second of the one it came from, and
// the date-time printed reads back as the same stardate text.
void TestStardateCli::roundTripsAtEpochBoundaries()
{
    for (int epoch = -3; epoch <= 2; ++epoch) {
        // The exact instant of the epoch's start, in whole seconds.
        const qint64 start = StardateValue::BasedateSeconds + qint64(epoch) * 12600000000LL;
        // Every second near the start, and the instants half a step away at each precision.
        QList<qint64> offsets;
        for (qint64 offset = -4; offset <= 4; ++offset)
            offsets << offset;
        for (qint64 halfStep = 63000; halfStep >= 1; halfStep /= 10)
            offsets << -halfStep - 1 << -halfStep << -halfStep + 1 << halfStep - 1 << halfStep
                    << halfStep + 1;
        for (const qint64 offset : offsets) {
            const qint64 seconds = start + offset;
            for (int precision = 0; precision <= 5; ++precision) {
                const Run stardate = run({"-p", QString::number(precision), "from-earth",
                                          "@" + QString::number(seconds)});
                QCOMPARE(stardate.status, 0);
                const QStringList pair = stardate.out.trimmed().split(' ');
                QCOMPARE(pair.size(), 2);
                QVERIFY2(std::abs(pair[0].toDouble()) < 100000.0, qPrintable(stardate.out));
                const Run back = run({"--unix", "to-earth", pair[0], pair[1]});
                QCOMPARE(back.status, 0);
                const double halfStep = 63000.0 / std::pow(10.0, precision);
                QVERIFY2(std::abs(back.out.toLongLong() - seconds) <= halfStep + 1.0,
                         qPrintable(QStringLiteral("%1 at p=%2 -> %3 -> %4")
                                        .arg(seconds)
                                        .arg(precision)
                                        .arg(stardate.out.trimmed(), back.out.trimmed())));
            }
            const Run earth = run(
                {"--unix", "to-earth", run({"from-earth", "@" + QString::number(seconds)}).out});
            const Run iso =
                run({"to-earth", run({"from-earth", "@" + QString::number(seconds)}).out});
            QCOMPARE(run({"from-earth", iso.out.trimmed()}).out,
                     run({"from-earth", "@" + earth.out.trimmed()}).out);
        }
    }
}

namespace {

// Standard input that hands out one line a read, and notes how much had been written when
// each read began.
class LineByLineSource : public ByteSource
{
public:
    LineByLineSource(QList<QByteArray> lines, const MemorySink &out)
        : lines(std::move(lines)), out(out)
    {
    }
    qint64 read(char *buffer, qint64 size, int &) override
    {
        writtenAtRead.append(out.bytes);
        if (lines.isEmpty())
            return 0;
        const QByteArray line = lines.takeFirst();
        Q_ASSERT(line.size() <= size);
        std::memcpy(buffer, line.constData(), size_t(line.size()));
        return line.size();
    }
    QList<QByteArray> writtenAtRead;

private:
    QList<QByteArray> lines;
    const MemorySink &out;
};

} // namespace

// A coprocess or `tail -f` gets each answer before the converter waits for the next line.
void TestStardateCli::answersEachLineBeforeReadingOn()
{
    MemorySink out, err;
    LineByLineSource in({"2161-01-01\n", "x\n", "2024-01-", "01\n"}, out);
    QCOMPARE(runStardateCli({"tovimar-stardate", "-k", "from-earth", "-"}, in, out, err, 0), 2);
    QCOMPARE(in.writtenAtRead,
             QList<QByteArray>({"", "0.00000 0\n", "0.00000 0\n\n", "0.00000 0\n\n",
                                "0.00000 0\n\n-34312.45714 -1\n"}));
    QCOMPARE(err.bytes, QByteArray("tovimar-stardate: line 2: 'x' is not a date-time\n"));
}

void TestStardateCli::reportsFailedWrites()
{
    // A disk that fills up after a few answers: the failure is named, the status is 1.
    QByteArray lines;
    for (int i = 0; i < 20000; ++i)
        lines += "2161-01-01\n";
    MemorySource in(lines);
    MemorySink out, err;
    out.room = 100000;
    QCOMPARE(runStardateCli({"tovimar-stardate", "from-earth", "-"}, in, out, err, 0), 1);
    QCOMPARE(err.bytes, "tovimar-stardate: write error: " + QByteArray(strerror(ENOSPC)) + '\n');

    // Even when all of it is written at the end.
    MemorySink closedPipe;
    closedPipe.room = 0;
    closedPipe.failure = EPIPE;
    MemorySink err2;
    MemorySource none(QByteArray{});
    QCOMPARE(runStardateCli({"tovimar-stardate", "--help"}, none, closedPipe, err2, 0), 1);
    QCOMPARE(err2.bytes, "tovimar-stardate: write error: " + QByteArray(strerror(EPIPE)) + '\n');
}

// A line of ten megabytes is refused with its start; it is never held whole.
void TestStardateCli::keepsMemoryFlatOnALongLine()
{
    QByteArray input(10 << 20, 'x');
    input[5] = '\0';
    input += "\n2161-01-01\n";
    const Run result = run({"from-earth", "-"}, input);
    QCOMPARE(result.status, 2);
    QCOMPARE(result.out, QStringLiteral("0.00000 0\n"));
    QCOMPARE(result.err, QStringLiteral("tovimar-stardate: line 1: 'xxxxx\\x00") +
                             QString(54, 'x') + QStringLiteral("\u2026' is too long\n"));
}

namespace {

// A line of blanks and a date, `length` bytes without its line feed.
QByteArray paddedDate(int length)
{
    return QByteArray(length - 10, ' ') + "2024-01-01\n";
}

// Blank lines (which are skipped) of `size` bytes in all, none too long itself.
QByteArray blankLines(int size)
{
    QByteArray lines;
    while (size > 0) {
        const int line = qMin(size, 4000);
        lines += QByteArray(line - 1, ' ') + '\n';
        size -= line;
    }
    return lines;
}

} // namespace

void TestStardateCli::oneLengthLimitWhereverALineFalls_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("refused");
    QTest::newRow("4096 bytes, the longest taken") << 4096 << false;
    QTest::newRow("4100 bytes") << 4100 << true;
}

// The same line at every offset across the boundary of a 64 KiB read (a file), and in a
// run of such lines read in pieces of 4100 bytes (a pipe whose writer writes that much at a
// time), which puts a boundary at every offset of one line or another: one verdict for all.
void TestStardateCli::oneLengthLimitWhereverALineFalls()
{
    QFETCH(int, length);
    QFETCH(bool, refused);
    const QByteArray line = paddedDate(length);
    const QByteArray answer = refused ? QByteArray() : QByteArray("-34312.45714 -1\n");
    for (int offset = 0; offset <= length + 1; ++offset) {
        const QByteArray before = blankLines((1 << 16) - offset);
        MemorySource in(before + line + "2161-01-01\n");
        MemorySink out, err;
        const int status = runStardateCli({"tovimar-stardate", "from-earth", "-"}, in, out, err, 0);
        QVERIFY2(out.bytes == answer + "0.00000 0\n",
                 qPrintable(QStringLiteral("the line %1 bytes before the boundary: %2")
                                .arg(offset)
                                .arg(QString::fromUtf8(out.bytes.left(40)))));
        QCOMPARE(status, refused ? 2 : 0);
        QCOMPARE(err.bytes.count("is too long\n"), refused ? 1 : 0);
    }

    const int lines = length + 2;
    MemorySource in(line.repeated(lines), 4100);
    MemorySink out, err;
    runStardateCli({"tovimar-stardate", "from-earth", "-"}, in, out, err, 0);
    QCOMPARE(out.bytes, answer.repeated(lines));
    QCOMPARE(err.bytes.count("is too long\n"), refused ? lines : 0);
}

void TestStardateCli::theProgramRefusesLongLinesAlike_data()
{
    QTest::addColumn<QString>("shell"); // run by sh -c, the converter as $0, the input as $1
    QTest::newRow("from a file") << "\"$0\" from-earth - <\"$1\"";
    QTest::newRow("through a pipe") << "cat \"$1\" | \"$0\" from-earth -";
}

// 300 lines of 4100 bytes, as a user feeds them: every one is refused.
void TestStardateCli::theProgramRefusesLongLinesAlike()
{
    QFETCH(QString, shell);
    QTemporaryDir dir;
    QFile input(dir.filePath("lines"));
    QVERIFY(input.open(QIODevice::WriteOnly));
    input.write(paddedDate(4100).repeated(300));
    input.close();
    QProcess p;
    p.start("sh", {"-c", shell, converter(), input.fileName()});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.readAllStandardOutput(), QByteArray());
    QCOMPARE(p.readAllStandardError().count("is too long\n"), 300);
    QCOMPARE(p.exitCode(), 2);
}

void TestStardateCli::escapesWhatCouldSteerTheTerminal_data()
{
    QTest::addColumn<QByteArray>("bytes"); // after "x" on a line of standard input
    QTest::addColumn<QByteArray>("shown");
    struct Case
    {
        const char *name, *bytes, *shown;
    };
    const Case cases[] = {
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"the last surrogate", "\xED\xBF\xBF", "\\xED\\xBF\\xBF"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"a five-byte form", "\xF8\x88\x80\x80\x80", "\\xF8\\x88\\x80\\x80\\x80"},
        {"an overlong slash, three bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        {"an overlong slash, four bytes", "\xF0\x80\x80\xAF", "\\xF0\\x80\\x80\\xAF"},
        {"an overlong slash, two bytes", "\xC0\xAF", "\\xC0\\xAF"},
        {"a cut sequence", "\xE2\x82", "\\xE2\\x82"},
        {"a lone continuation byte", "\x80", "\\x80"},
        {"a C1 control", "\xC2\x9B", "\\xC2\\x9B"},
        {"right-to-left override U+202E", "\xE2\x80\xAE", "\\xE2\\x80\\xAE"},
        {"left-to-right embedding U+202A", "\xE2\x80\xAA", "\\xE2\\x80\\xAA"},
        {"pop directional formatting U+202C", "\xE2\x80\xAC", "\\xE2\\x80\\xAC"},
        {"left-to-right isolate U+2066", "\xE2\x81\xA6", "\\xE2\\x81\\xA6"},
        {"pop directional isolate U+2069", "\xE2\x81\xA9", "\\xE2\\x81\\xA9"},
        {"right-to-left mark U+200F", "\xE2\x80\x8F", "\\xE2\\x80\\x8F"},
        {"left-to-right mark U+200E", "\xE2\x80\x8E", "\\xE2\\x80\\x8E"},
        {"Arabic letter mark U+061C", "\xD8\x9C", "\\xD8\\x9C"},
        {"zero width no-break space U+FEFF", "\xEF\xBB\xBF", "\\xEF\\xBB\\xBF"},
        {"soft hyphen U+00AD", "\xC2\xAD", "\\xC2\\xAD"},
        {"language tag U+E0001", "\xF3\xA0\x80\x81", "\\xF3\\xA0\\x80\\x81"},
        // Letters and symbols of any script pass as they are.
        {"letters", "\xC3\xA9\xE6\x97\xA5\xD7\x90", "\xC3\xA9\xE6\x97\xA5\xD7\x90"},
        {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"an emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const Case &c : cases)
        QTest::newRow(c.name) << QByteArray(c.bytes) << QByteArray(c.shown);
}

void TestStardateCli::escapesWhatCouldSteerTheTerminal()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, shown);
    MemorySource in("x" + bytes + "\n");
    MemorySink out, err;
    QCOMPARE(runStardateCli({"tovimar-stardate", "from-earth", "-"}, in, out, err, 0), 2);
    QCOMPARE(err.bytes, "tovimar-stardate: line 1: 'x" + shown + "' is not a date-time\n");

    // Where a command line names what it cannot read, too.
    const QString argument = QString::fromUtf8("x" + bytes);
    const QByteArray argumentShown =
        "x" + (argument.toUtf8() == "x" + bytes ? shown : QByteArray());
    if (argumentShown == "x")
        return; // not UTF-8: the command line holds it as replacement characters
    for (const QStringList &arguments : {QStringList{argument}, QStringList{"--" + argument}}) {
        MemorySink out2, err2;
        QCOMPARE(runStardateCli(QStringList{"tovimar-stardate"} + arguments, in, out2, err2, 0), 2);
        QVERIFY2(err2.bytes.startsWith("tovimar-stardate: ") &&
                     err2.bytes.contains(argumentShown + "'") &&
                     (shown == bytes || !err2.bytes.contains(bytes)),
                 err2.bytes.constData());
    }
}

void TestStardateCli::theProgramItself()
{
    const QString program = QCoreApplication::applicationDirPath() + "/tovimar-stardate";
    QProcess p;
    p.start(program, {"--version"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.readAllStandardOutput(), QByteArray("tovimar-stardate " TOVIMAR_VERSION "\n"));

    p.start(program, {"--help"});
    QVERIFY(p.waitForFinished());
    const QByteArray help = p.readAllStandardOutput();
    QVERIFY(help.contains("from-earth") && help.contains("--precision"));

    p.start(program, {"to-earth", "-"});
    p.write("-34312.4571428708 -1\nabc 0\n");
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.readAllStandardOutput(), QByteArray("2024-01-01T00:00:00Z\n"));
    QCOMPARE(p.readAllStandardError(),
             QByteArray("tovimar-stardate: line 2: 'abc' is not a stardate\n"));
    QCOMPARE(p.exitCode(), 2);
}

// Through a real pipe: one line written, its answer read, and only then standard input
// closed.
void TestStardateCli::theProgramStreams()
{
    for (const QString &command : {QStringLiteral("from-earth"), QStringLiteral("to-earth")}) {
        QProcess p;
        p.start(converter(), {command, "-"});
        QVERIFY(p.waitForStarted());
        p.write(command == "from-earth" ? "2024-01-01T00:00:00Z\n" : "-34312.4571428708 -1\n");
        QVERIFY(p.waitForReadyRead(5000));
        while (!p.canReadLine())
            QVERIFY(p.waitForReadyRead(5000));
        QCOMPARE(p.readLine(), command == "from-earth" ? QByteArray("-34312.45714 -1\n")
                                                       : QByteArray("2024-01-01T00:00:00Z\n"));
        QCOMPARE(p.state(), QProcess::Running);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished());
        QCOMPARE(p.exitCode(), 0);
    }
}

void TestStardateCli::theProgramReportsItsStreams_data()
{
    QTest::addColumn<QString>("shell"); // run by sh -c, with the converter as $0
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    QTest::newRow("a full disk") << "\"$0\" from-earth 2161-01-01 >/dev/full" << 1
                                 << "tovimar-stardate: write error: No space left on device\n";
    QTest::newRow("help to a full disk")
        << "\"$0\" --help >/dev/full" << 1
        << "tovimar-stardate: write error: No space left on device\n";
    QTest::newRow("a closed standard output")
        << "\"$0\" >&-" << 1 << "tovimar-stardate: write error: Bad file descriptor\n";
    // The reader is gone before the converter starts (see below), whatever the machine's load.
    QTest::newRow("a closed pipe")
        << "\"$0\" --help" << 1 << "tovimar-stardate: write error: Broken pipe\n";
    QTest::newRow("standard input a directory")
        << "\"$0\" from-earth - </" << 1 << "tovimar-stardate: standard input: Is a directory\n";
    QTest::newRow("standard input closed")
        << "\"$0\" from-earth - <&-" << 1
        << "tovimar-stardate: standard input: Bad file descriptor\n";
}

void TestStardateCli::theProgramReportsItsStreams()
{
    QFETCH(QString, shell);
    QProcess p;
    // A pipe whose reading end is closed before the converter is started, as a reader that
    // has already left leaves it, with SIGPIPE ignored so that the write fails instead.
    int closedPipe[2] = {-1, -1};
    if (QByteArray(QTest::currentDataTag()) == "a closed pipe") {
        QCOMPARE(::pipe(closedPipe), 0);
        ::close(closedPipe[0]);
        const int writeEnd = closedPipe[1];
        p.setChildProcessModifier([writeEnd] {
            ::signal(SIGPIPE, SIG_IGN);
            ::dup2(writeEnd, STDOUT_FILENO);
        });
    }
    p.start("sh", {"-c", shell + "; exit $?", converter()});
    QVERIFY(p.waitForFinished());
    if (closedPipe[1] >= 0)
        ::close(closedPipe[1]);
    QTEST(QString::fromUtf8(p.readAllStandardError()), "err");
    QTEST(p.exitCode(), "status");
}

// Without Z the time is UTC, even where the local clock skips that hour.
void TestStardateCli::theProgramReadsUtcWhateverTheZone()
{
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TZ", "America/New_York");
    p.setProcessEnvironment(environment);
    p.start(converter(), {"from-earth", "2024-03-10T02:30:00", "2024-03-10T02:30:00Z"});
    QVERIFY(p.waitForFinished());
    QCOMPARE(p.readAllStandardError(), QByteArray());
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], lines[1]);
    QCOMPARE(p.exitCode(), 0);
}

void TestStardateCli::theHelpNamesEveryOption()
{
    for (const QString &option : QStringList{"--help", "--help-all", "-h"}) {
        const Run help = run({option});
        QCOMPARE(help.status, 0);
        for (const char *name : {"--precision", "--earth", "--unix", "--keep-lines", "--help",
                                 "--version", "from-earth", "to-earth", "@", "-0044", "+10146"})
            QVERIFY2(help.out.contains(QLatin1String(name)), name);
    }
}

namespace {

// Commands shown as "$ command" followed by what they print, in order.
struct Example
{
    QString command;
    QString output;
};
using Examples = QList<Example>;

Examples examplesIn(const QStringList &lines)
{
    Examples examples;
    for (const QString &line : lines) {
        if (line.startsWith("$ "))
            examples.append({line.mid(2), {}});
        else if (!examples.isEmpty())
            examples.last().output += line + '\n';
    }
    return examples;
}

QString sourceFile(const QString &path)
{
    QFile file(QStringLiteral(TOVIMAR_SOURCE_DIR "/") + path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The README's blocks that show commands; a block is one session in one folder.
QList<Examples> readmeExamples()
{
    QList<Examples> blocks;
    const QStringList parts = sourceFile("README.md").split("```");
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        QStringList lines = parts[i].split('\n');
        lines.removeFirst(); // what follows the opening fence
        lines.removeLast();  // the closing fence's own line
        const Examples examples = examplesIn(lines);
        if (!examples.isEmpty())
            blocks << examples;
    }
    return blocks;
}

QStringList indentedBlock(const QString &text, const QString &heading, const QString &next,
                          int indent)
{
    QStringList lines = text.section(heading + '\n', 1).section('\n' + next, 0, 0).split('\n');
    for (QString &line : lines)
        line = line.mid(indent);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString fakeTimeLibrary()
{
    for (const QString &dir : QDir("/usr/lib").entryList({"*-linux-gnu*"}, QDir::Dirs))
        if (QFile::exists("/usr/lib/" + dir + "/faketime/libfaketime.so.1"))
            return "/usr/lib/" + dir + "/faketime/libfaketime.so.1";
    return {};
}

} // namespace

void TestStardateCli::examplesPrintWhatTheyShow_data()
{
    QTest::addColumn<QList<Examples>>("blocks");

    const QList<Examples> readme = readmeExamples();
    for (qsizetype i = 0; i < readme.size(); ++i)
        QTest::addRow("README block %d", int(i + 1)) << QList<Examples>{readme[i]};

    QTest::newRow("--help") << QList<Examples>{
        examplesIn(indentedBlock(run({"--help"}).out, "Examples:", "\n", 2))};

    QProcess man;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("MANWIDTH", "200");
    man.setProcessEnvironment(environment);
    man.start("man", {"-l", TOVIMAR_SOURCE_DIR "/data/man/tovimar-stardate.1"});
    QVERIFY2(man.waitForFinished(), "man (Debian package man-db) is needed");
    QTest::newRow("manual page") << QList<Examples>{examplesIn(
        indentedBlock(QString::fromUtf8(man.readAllStandardOutput()), "EXAMPLES", "SEE ALSO", 7))};
}

// Every command the README, --help and the manual page show prints what they show, on the
// day the README's examples of now were run (2026-12-15 09:00 UTC).
void TestStardateCli::examplesPrintWhatTheyShow()
{
    QFETCH(QList<Examples>, blocks);
    const QString faker = fakeTimeLibrary();
    QVERIFY2(!faker.isEmpty(), "libfaketime (Debian package faketime) is needed");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", converter().section('/', 0, -2) + ':' + environment.value("PATH"));
    environment.insert("LD_PRELOAD", faker);
    environment.insert("FAKETIME", "@2026-12-15 09:00:00");
    environment.insert("TZ", "UTC");
    // A sanitized converter wants its runtime first among the libraries; the time faker comes
    // ahead of it, which does no harm to what the sanitizers check.
    environment.insert("ASAN_OPTIONS",
                       environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    for (const Examples &examples : blocks) {
        QVERIFY(!examples.isEmpty());
        QTemporaryDir folder;
        for (const Example &example : examples) {
            QProcess shell;
            shell.setProcessEnvironment(environment);
            shell.setWorkingDirectory(folder.path());
            shell.setProcessChannelMode(QProcess::MergedChannels);
            shell.start("sh", {"-c", example.command});
            QVERIFY(shell.waitForFinished());
            QCOMPARE(QString::fromUtf8(shell.readAll()), example.output);
        }
    }
}

QTEST_GUILESS_MAIN(TestStardateCli)
#include "tst_stardatecli.moc"

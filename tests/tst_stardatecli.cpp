// tovimar-stardate: conversions on the command line, and its refusals.
#include "bytestreams.h"
#include "conversion.h"
#include "stardatecli.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QTextStream>

namespace {

struct Run
{
    int status;
    QString out;
    QString err;
};

const qint64 newYear2024 = 1704067200000; // 2024-01-01T00:00:00Z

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
    void theProgramItself();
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
    row("no instant", {"to-earth", "-5", "0"}, 2, "", "stardate '-5' of epoch '0' names no instant");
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
    row("the end of a negative epoch", {"from-earth", "1761-09-21T16:00:00Z"}, 0,
        "-0.00000 -2\n");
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
    row("a space for T, no seconds, a comma", {"from-earth", "2024-01-01 00:00", "2024-01-01T00:00:00,5Z"}, 0,
        "-34312.45714 -1\n-34312.45714 -1\n");
    row("offsets", {"from-earth", "2023-12-31T19:00:00-05", "2024-01-01T05:30:00+0530"}, 0,
        "-34312.45714 -1\n-34312.45714 -1\n");
    row("the end of a day", {"from-earth", "2023-12-31T24:00:00Z"}, 0, "-34312.45714 -1\n");
    // Extended years: astronomical numbering, a sign before more than four digits.
    row("years far ahead", {"to-earth", "0", "20"}, 0, "+10146-07-25T15:59:59Z\n");
    row("read as printed", {"from-earth", "+10146-07-25T15:59:59Z"}, 0, "99999.99999 19\n");
    // The panel's calendar (no year 0) calls this day 15 March 44 BC, year -44.
    row("before the common era", {"from-earth", "-0043-03-15T12:00:00Z"}, 0,
        "-51946.17143 -6\n");
    row("and back", {"to-earth", "-51946.17143", "-6"}, 0, "-0043-03-15T12:00:00Z\n");
    row("year 0 is 1 BC", {"from-earth", "0000-03-01", "@-62162035200"}, 0,
        "-41186.28571 -6\n-41186.28571 -6\n");
    row("Unix time in", {"from-earth", "@1704067200", "@-1.5", "@0"}, 0,
        "-34312.45714 -1\n-47836.80002 -1\n-47836.80000 -1\n");
    row("Unix time out", {"--unix", "to-earth", "-34312.4571428708", "-1"}, 0, "1704067200\n");
    row("now in Unix time", {"--unix"}, 0, "1704067200\n");
    row("Unix time beyond 64 bits", {"from-earth", "@9223372036854775808"}, 2, "",
        "'@9223372036854775808' lies beyond 64-bit seconds");
    row("a year beyond 64-bit seconds", {"from-earth", "+300000000000-01-01"}, 2, "",
        "'+300000000000-01-01' lies beyond 64-bit seconds");
    row("no leap second", {"from-earth", "2016-12-31T23:59:60Z"}, 2, "",
        "'2016-12-31T23:59:60Z' is not a date-time");
    row("a year needs four digits", {"from-earth", "44-01-01"}, 2, "", "'44-01-01' is not a date-time");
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
    row("a control byte", {"from-earth", QString("20\x01" "24")}, 2, "",
        "'20\\x0124' is not a date-time");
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
            QDateTime::fromSecsSinceEpoch(random.bounded(-30000000000LL, 250000000000LL), Qt::UTC);
        const auto panel = convertEarthFields(
            {QString::number(instant.date().year()), QString::number(instant.date().month()),
             QString::number(instant.date().day()), QString::number(instant.time().hour()),
             QString::number(instant.time().minute()), QString::number(instant.time().second())});
        QVERIFY(panel);
        QCOMPARE(run({"from-earth", instant.toString(Qt::ISODate)}).out,
                 panel->stardate + ' ' + panel->epoch + '\n');

        const QString stardate = QString::number(random.bounded(199998.0) - 99999.0, 'f', 6);
        const QString epoch = QString::number(random.bounded(-5, 5));
        const auto earth = convertStardateFields({stardate, epoch});
        const Run cli = run({"to-earth", stardate, epoch});
        if (epoch == "0" && stardate.startsWith('-')) { // no instant; the panel shows the basedate
            QCOMPARE(cli.status, 2);
            continue;
        }
        QVERIFY(earth);
        QCOMPARE(cli.out, QStringLiteral("%1-%2-%3T%4:%5:%6Z\n")
                              .arg(earth->year, earth->month.rightJustified(2, '0'),
                                   earth->day.rightJustified(2, '0'), earth->hour, earth->minute,
                                   earth->seconds));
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

QTEST_GUILESS_MAIN(TestStardateCli)
#include "tst_stardatecli.moc"

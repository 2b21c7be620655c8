// The converter's whole path, typed texts in and shown texts out, in both directions.
#include "conversion.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using Earth = QStringList; // year, month, day, hour, minute, seconds as shown

// Lets this type be stored in a QVariant, which is how Qt Test keeps the cells that addColumn
// declares and QFETCH reads. It has to stand before the first such use.
Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace QTest {
// QCOMPARE calls this to print both sides when they differ, so a refusal reads as "nothing" and
// not as a list of empty texts. Qt Test frees the result with delete[], hence the qstrdup copy,
// which also outlives the temporary behind qPrintable.
template <> char *toString(const std::optional<QStringList> &fields)
{
    return qstrdup(fields ? qPrintable(fields->join(QLatin1Char('|'))) : "nothing");
}
} // namespace QTest

namespace {

std::optional<Earth> toEarth(const QString &stardate, const QString &epoch)
{
    const auto fields = convertStardateFields({stardate, epoch});
    if (!fields)
        return std::nullopt;
    return Earth{fields->year, fields->month,  fields->day,
                 fields->hour, fields->minute, fields->seconds};
}

std::optional<QStringList> toStardate(const Earth &typed)
{
    // value() gives an empty text for a missing index where operator[] would be out of range, so a
    // short list still reaches the converter.
    const auto fields = convertEarthFields({typed.value(0), typed.value(1), typed.value(2),
                                            typed.value(3), typed.value(4), typed.value(5)});
    if (!fields)
        return std::nullopt;
    return QStringList{fields->stardate, fields->epoch};
}

// An independent reckoning of the calendar (days since 1970 to a proleptic Gregorian
// date), so the checks below do not lean on the date type the converter uses.
void civilFromDays(long long z, long long &y, int &m, int &d)
{
    // Moves day 0 from 1 January 1970 to 1 March of year 0. With years starting in March the leap
    // day comes last and shifts no month within its year.
    z += 719468;
    // Integer division truncates toward zero, so negative days are shifted first to round down: z
    // = -1 gives era -1 and doe 146096, the last day of a 400-year cycle of 146097 days.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of a cycle, 146096 - 100 + 4
    // - 1 = 145999 gives year 399, where 146096 / 365 would give 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Five months from March hold 153 days, so this finds the month counted from March = 0. For
    // doy 31, (155 + 2) / 153 = 1 is April, and the next line gives day 31 - 31 + 1 = 1.
    const long long mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February end a March-based year, so their calendar year is one higher.
    y = yoe + era * 400 + (m <= 2);
}

// The inverse of civilFromDays, on the same March-based years. For 1 January 1970, y becomes 1969,
// era 4, yoe 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 = 0.
long long daysFromCivil(long long y, int m, int d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Slightly more than 1 / 126000000, so a stardate lasts about 35 hours and an epoch of 100000
// falls some 0.005 s short of 12600000000 s. Expected times below such as 07:59:59 come from that
// shortfall.
constexpr long double Factor = 7.9365079365111e-09L; // stardates per millisecond
// Seconds, not milliseconds, from 1970 to 1 January 2161 UTC: 69762 days of 86400.
constexpr long long Basedate = 6027436800LL;

} // namespace

// Qt Test finds tests by slot name: a slot ending in _data fills the table, and the slot without
// the suffix then runs once per row. Renaming one of a pair means renaming both.
class TestConversion : public QObject
{
    Q_OBJECT

private slots:
    void stardateToEarth_data();
    void stardateToEarth();
    void earthToStardate_data();
    void earthToStardate();
    void farYearsStillConvert_data();
    void farYearsStillConvert();
    void agreesWithAnIndependentReckoning();
    void workingValuesHoldTheLastConversion();
};

void TestConversion::stardateToEarth_data()
{
    QTest::addColumn<QString>("stardate");
    QTest::addColumn<QString>("epoch");
    QTest::addColumn<std::optional<QStringList>>("earth");

    const Earth basedate{"2161", "1", "1", "00", "00", "00"};
    QTest::newRow("fresh panel") << "0"
                                 << "0" << std::optional(basedate);
    QTest::newRow("not a number, empty epoch") << "abc"
                                               << "" << std::optional(basedate);
    // In epoch -1 the stardate counts back from the basedate: 34312.45714 times 126000 s is the
    // 50039 days between 2024 and 2161.
    QTest::newRow("present day") << "-34312.4571428708"
                                 << "-1"
                                 << std::optional(Earth{"2024", "1", "1", "00", "00", "00"});
    QTest::newRow("positive stardate in a negative epoch")
        << "34312.4571428708"
        << "-1" << std::optional(Earth{"2024", "1", "1", "00", "00", "00"});
    // The digits cut off put the instant 0.36 s after midnight, and dropping the fraction still
    // shows 00.
    QTest::newRow("shown to five decimals")
        << "-34312.45714"
        << "-1" << std::optional(Earth{"2024", "1", "1", "00", "00", "00"});
    QTest::newRow("future") << "12345.6789"
                            << "0" << std::optional(Earth{"2210", "4", "19", "02", "45", "41"});
    // The epoch ends 0.005 s before 08:00:00, and the dropped fraction leaves 07:59:59.
    QTest::newRow("epoch 1") << "0"
                             << "1" << std::optional(Earth{"2560", "4", "12", "07", "59", "59"});
    // A plain 0 in a negative epoch is its early end, 100000 stardates before the basedate. The
    // instant is negative in seconds since 1970, so dropping its fraction moves it later, from
    // 16:00:00.005 to 16:00:01.
    QTest::newRow("epoch -1") << "0"
                              << "-1" << std::optional(Earth{"1761", "9", "21", "16", "00", "01"});
    // The expected value comes from the converter itself: the row checks that 100000 and 0 agree
    // within epoch 3, not which date that is.
    QTest::newRow("full epoch up keeps the typed epoch") << "100000"
                                                         << "3" << toEarth("0", "3");
    QTest::newRow("full epoch down keeps the typed epoch") << "-100000"
                                                           << "3" << toEarth("0", "3");
    QTest::newRow("exponent") << "1.23456789e4"
                              << "0" << std::optional(Earth{"2210", "4", "19", "02", "45", "41"});
    // One unit of the fifth decimal is 1.26 s, so this lies 1.26 s before 1970. Truncating toward
    // zero gives 23:59:59; rounding down would give 23:59:58.
    QTest::newRow("before 1970, mid-day")
        << "-47836.80001"
        << "-1" << std::optional(Earth{"1969", "12", "31", "23", "59", "59"});
    QTest::newRow("ten-digit epoch is not a number") << "0"
                                                     << "9999999999" << std::optional(basedate);
    // Pairs that name no instant give nothing, as the converter refuses them: never the
    // basedate shown as an answer.
    const std::optional<Earth> none;
    QTest::newRow("negative in epoch 0") << "-5"
                                         << "0" << none;
    QTest::newRow("a whole epoch or more") << "100000.5"
                                           << "2" << none;
    // Unlike "abc", which counts as 0, the texts nan and inf must not turn into the basedate.
    QTest::newRow("nan") << "nan"
                         << "0" << none;
    QTest::newRow("inf") << "inf"
                         << "0" << none;
    QTest::newRow("-inf") << "-inf"
                          << "0" << none;
    QTest::newRow("-inf in a positive epoch") << "-inf"
                                              << "5" << none;
    QTest::newRow("1e300") << "1e300"
                           << "0" << none;
    QTest::newRow("1e308") << "1e308"
                           << "0" << none;
    QTest::newRow("-1e308 in a negative epoch") << "-1e308"
                                                << "-1" << none;
    // Both ends of the 32-bit range are readable numbers, so they are refused as epochs and not
    // taken as 0 like the ten-digit one.
    QTest::newRow("lowest epoch") << "0"
                                  << "-2147483648" << none;
    QTest::newRow("highest epoch") << "0"
                                   << "2147483647" << none;
    // Instants a date cannot hold give nothing rather than a made-up date.
    QTest::newRow("beyond the calendar") << "0"
                                         << "1000000" << std::optional<Earth>();
    QTest::newRow("before the calendar") << "0"
                                         << "-1000000" << std::optional<Earth>();
    // The 0.005 s shortfall of each epoch adds up to about 108 s over 21474 epochs, hence 23:58:12
    // and not midnight.
    QTest::newRow("far but shown")
        << "0"
        << "21474" << std::optional(Earth{"8576259", "1", "12", "23", "58", "12"});
}

void TestConversion::stardateToEarth()
{
    QFETCH(QString, stardate);
    QFETCH(QString, epoch);
    QFETCH(std::optional<QStringList>, earth);
    QCOMPARE(toEarth(stardate, epoch), earth);
}

void TestConversion::earthToStardate_data()
{
    QTest::addColumn<Earth>("typed");
    QTest::addColumn<std::optional<QStringList>>("stardate");

    using Result = std::optional<QStringList>;
    QTest::newRow("basedate") << Earth{"2161", "1", "1", "0", "0", "0"} << Result({"0.00000", "0"});
    QTest::newRow("present day") << Earth{"2024", "1", "1", "0", "0", "0"}
                                 << Result({"-34312.45714", "-1"});
    QTest::newRow("1970") << Earth{"1970", "1", "1", "0", "0", "0"}
                          << Result({"-47836.80000", "-1"});
    // 160341 days after the basedate make 109948.11429 stardates: one whole epoch and the rest.
    QTest::newRow("2600") << Earth{"2600", "1", "1", "0", "0", "0"} << Result({"9948.11429", "1"});
    // The total is -115458.51429. Epoch -1 takes the first 100000 before the basedate, so the rest
    // falls in epoch -2 and keeps its minus sign.
    QTest::newRow("1700") << Earth{"1700", "1", "1", "0", "0", "0"}
                          << Result({"-15458.51429", "-2"});
    // One second is about 0.0000079 stardates, which rounds up to the last decimal shown.
    QTest::newRow("one second before the basedate")
        << Earth{"2160", "12", "31", "23", "59", "59"} << Result({"-0.00001", "-1"});
    QTest::newRow("zero-padded month")
        << Earth{"2024", "01", "01", "00", "00", "00"} << Result({"-34312.45714", "-1"});
    QTest::newRow("29 February of a leap year")
        << Earth{"2024", "2", "29", "0", "0", "0"} << Result({"-34272.00000", "-1"});
    // The calendar has no year 0: the year before 1 is -1.
    QTest::newRow("before the common era")
        << Earth{"-44", "3", "15", "12", "0", "0"} << Result({"-51946.17143", "-6"});
    // No such day or time of day: nothing is made up.
    const Result none;
    QTest::newRow("fresh panel") << Earth{"0", "0", "0", "0", "0", "0"} << none;
    QTest::newRow("year with a decimal point") << Earth{"2161.0", "1", "1", "0", "0", "0"} << none;
    QTest::newRow("year 0") << Earth{"0", "1", "1", "0", "0", "0"} << none;
    QTest::newRow("month 0") << Earth{"2161", "0", "1", "0", "0", "0"} << none;
    QTest::newRow("month 13") << Earth{"2161", "13", "1", "0", "0", "0"} << none;
    QTest::newRow("day 0") << Earth{"2161", "1", "0", "0", "0", "0"} << none;
    QTest::newRow("day 32") << Earth{"2161", "1", "32", "0", "0", "0"} << none;
    QTest::newRow("31 February") << Earth{"2024", "2", "31", "0", "0", "0"} << none;
    QTest::newRow("29 February of a common year")
        << Earth{"2023", "2", "29", "0", "0", "0"} << none;
    QTest::newRow("hour 24") << Earth{"2161", "1", "1", "24", "0", "0"} << none;
    QTest::newRow("minute 60") << Earth{"2161", "1", "1", "0", "60", "0"} << none;
    QTest::newRow("second 60") << Earth{"2161", "1", "1", "0", "0", "60"} << none;
    QTest::newRow("negative hour") << Earth{"2161", "1", "1", "-1", "0", "0"} << none;
    QTest::newRow("nan year") << Earth{"nan", "1", "1", "0", "0", "0"} << none;
    QTest::newRow("inf year") << Earth{"inf", "1", "1", "0", "0", "0"} << none;
    QTest::newRow("1e308 year") << Earth{"1e308", "1", "1", "0", "0", "0"} << none;
    // Refused because it reads as 0 and there is no year 0, whereas the same text as seconds below
    // leaves a valid time.
    QTest::newRow("ten-digit year") << Earth{"9999999999", "1", "1", "0", "0", "0"} << none;
    // A whole number too long for its type is no number: it reads as 0.
    QTest::newRow("ten-digit seconds")
        << Earth{"2161", "1", "1", "0", "0", "9999999999"} << Result({"0.00000", "0"});
}

void TestConversion::earthToStardate()
{
    QFETCH(Earth, typed);
    QFETCH(std::optional<QStringList>, stardate);
    QCOMPARE(toStardate(typed), stardate);
}

void TestConversion::farYearsStillConvert_data()
{
    QTest::addColumn<Earth>("typed");
    QTest::addColumn<int>("epochSign");
    QTest::newRow("lowest year") << Earth{"-2147483648", "1", "1", "0", "0", "0"} << -1;
    QTest::newRow("highest year") << Earth{"2147483647", "12", "31", "23", "59", "59"} << 1;
}

// Years a date holds but far beyond 64-bit milliseconds still give a stardate of their
// epoch, in range.
void TestConversion::farYearsStillConvert()
{
    QFETCH(Earth, typed);
    QFETCH(int, epochSign);
    const auto result = toStardate(typed);
    // Has to come before the accesses below: on a refusal it ends the test instead of reading an
    // empty optional.
    QVERIFY(result);
    const double stardate = result->at(0).toDouble();
    const long long epoch = result->at(1).toLongLong();
    QVERIFY(std::abs(stardate) < 100000.0);
    // An epoch is about 399 years, so both extreme years lie some 5.38 million epochs out. The
    // sign factor lets one bound serve both directions.
    QVERIFY(epoch * epochSign > 5000000);
}

// Hundreds of instants both ways against long-double arithmetic and a calendar of its own.
void TestConversion::agreesWithAnIndependentReckoning()
{
    // The fixed seed gives the same instants on every run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    for (int i = 0; i < 400; ++i) {
        // Earth to stardate.
        const long long seconds = random.bounded(-62135596800LL, 253402300799LL);
        long long y;
        int m, d;
        // Rounds down for negative seconds too, so that rest stays within 0 to 86399: -1 gives day
        // -1 and rest 86399, which is 23:59:59.
        const long long days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
        const long long rest = seconds - days * 86400;
        civilFromDays(days, y, m, d);
        const Earth typed{QString::number(y),
                          QString::number(m),
                          QString::number(d),
                          QString::number(rest / 3600),
                          QString::number(rest / 60 % 60),
                          QString::number(rest % 60)};
        const long double total = (seconds * 1000.0L - Basedate * 1000.0L) * Factor;
        long double stardate = total;
        long long epoch = 0;
        if (total >= 100000 || total <= -100000) {
            const long double r = std::fmod(total, 100000.0L);
            // The cast truncates toward zero, so a negative total with a remainder needs one epoch
            // less: -115458.5 gives -1 - 1 = -2. An exact -100000 stays in epoch -1.
            epoch = (long long)(total / 100000.0L) - (total < 0 && r != 0 ? 1 : 0);
            stardate = r;
        } else if (total < 0) {
            epoch = -1;
        }
        const QStringList expected{QString::asprintf("%.5Lf", stardate), QString::number(epoch)};
        QCOMPARE(toStardate(typed), std::optional(expected));

        // Stardate to Earth, from a stardate typed with five decimals in epochs -3 to 2.
        const long long e = random.bounded(-3, 3);
        // Drawn as a whole count of the fifth decimal, at most 99999.99999, so the typed text
        // carries the value without rounding and stays inside its epoch.
        const long long hundredThousandths = random.bounded(0, 10000000000LL);
        const long double s = (e < 0 ? -hundredThousandths : hundredThousandths) / 100000.0L;
        const QString sText = QString::asprintf("%.5Lf", s);
        // A negative epoch is counted from its end nearer the basedate, hence e + 1: epoch -2 with
        // -15458.5 is -100000 - 15458.5 = -115458.5.
        const long double t = e >= 0 ? e * 100000.0L + s : (e + 1) * 100000.0L + s;
        // The basedate is added before the cast because truncation depends on the sign of the sum.
        // For -34312.45714 the sum is 1704067200.36 and gives 1704067200; truncating first would
        // give one second more.
        const long long earth = (long long)(t / (1000.0L * Factor) + Basedate);
        const long long earthDays = earth >= 0 ? earth / 86400 : -((-earth + 86399) / 86400);
        const long long earthRest = earth - earthDays * 86400;
        civilFromDays(earthDays, y, m, d);
        // Checks the reference calendar against its own inverse before it is used to judge the
        // converter.
        QVERIFY(daysFromCivil(y, m, d) == earthDays);
        // Only the year and the time are zero-padded. Epoch -3 reaches back to about the year 963,
        // so the four-digit padding does get used.
        const Earth shown{QString::asprintf("%04lld", y),
                          QString::number(m),
                          QString::number(d),
                          QString::asprintf("%02lld", earthRest / 3600),
                          QString::asprintf("%02lld", earthRest / 60 % 60),
                          QString::asprintf("%02lld", earthRest % 60)};
        QCOMPARE(toEarth(sText, QString::number(e)), std::optional(shown));
    }
}

void TestConversion::workingValuesHoldTheLastConversion()
{
    StardateValue value;
    QDateTime dateTime;
    QVERIFY(convertStardateFields({"12345.6789", "0"}, value, dateTime));
    QCOMPARE(value.getStardate(), 12345.6789);
    QCOMPARE(value.getEpoch(), 0);
    QCOMPARE(dateTime, QDateTime(QDate(2210, 4, 19), QTime(2, 45, 41), Qt::UTC));
    QCOMPARE(utcFieldsToEarthSeconds(dateTime), 7582992341LL);

    // Reuses the objects filled above, so values left over from the first conversion would fail
    // the checks that follow.
    QVERIFY(convertEarthFields({"2024", "1", "1", "0", "0", "0"}, value, dateTime));
    QCOMPARE(dateTime, QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(value.getEpoch(), -1);
    QCOMPARE(value.stardateText(), QStringLiteral("-34312.45714"));
}

QTEST_APPLESS_MAIN(TestConversion)
#include "tst_conversion.moc"

/*
 * Qt Test suite for converting between Earth seconds since 1970 and a stardate paired with an
 * epoch number, and for the text shown for that pair. One stardate lasts about 126000 seconds, an
 * epoch holds 100000 stardates, and epoch 0 starts at the basedate, 2161-01-01 UTC. In negative
 * epochs stardates run from minus 100000 up to zero, so the sign of a zero matters: 0.0 names the
 * start of such an epoch and -0.0 its end. Most tests load table rows into a fresh value through
 * its setters, then compare the converted seconds, the stored pair or the text with the expected
 * columns.
 */
#include "shownstardate.h"
#include "stardatevalue.h"

#include <QRandomGenerator>

#include <QTest>
#include <cmath>
#include <limits>

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name without that ending. The two names must change together, or QFETCH finds
// no rows.
class TestStardateValue : public QObject
{
    Q_OBJECT

private slots:
    void constructorsStartAtPrecisionFive();
    void constructorFromFullEpoch_data();
    void constructorFromFullEpoch();
    void fromEarthSeconds_data();
    void fromEarthSeconds();
    void toEarthSeconds_data();
    void toEarthSeconds();
    void setStardateCarriesFullEpochs_data();
    void setStardateCarriesFullEpochs();
    void setPrecisionKeepsOnlyValidValues_data();
    void setPrecisionKeepsOnlyValidValues();
    void normalisationKeepsInstantsApart_data();
    void normalisationKeepsInstantsApart();
    void farEpochsDoNotWrapAround_data();
    void farEpochsDoNotWrapAround();
    void currentTimeFollowsTheUtcClock();
    void unrepresentableValuesFallBackToBasedate_data();
    void unrepresentableValuesFallBackToBasedate();
    void utcDateTimeConversions_data();
    void utcDateTimeConversions();
    void shownTextCarriesWholeEpochs_data();
    void shownTextCarriesWholeEpochs();
    void shownTextIsQStringNumber();
};

// Builds expected seconds with QDateTime alone, so the rows using it do not depend on the
// conversion under test. For example 2161-01-01 gives 6027436800.
static qint64 utcSeconds(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
}

void TestStardateValue::constructorsStartAtPrecisionFive()
{
    QCOMPARE(StardateValue().getPrecision(), 5);
    QCOMPARE(StardateValue(12.5, 3).getPrecision(), 5);
    // The qint64 cast selects the constructor that takes Earth seconds rather than a stardate and
    // an epoch.
    QCOMPARE(StardateValue(qint64(0)).getPrecision(), 5);
    QCOMPARE(StardateValue().getStardate(), 0.0);
    QCOMPARE(StardateValue().getEpoch(), 0);
}

void TestStardateValue::constructorFromFullEpoch_data()
{
    QTest::addColumn<double>("stardate");
    QTest::addColumn<int>("epoch");
    QTest::addColumn<double>("storedStardate");
    QTest::addColumn<int>("storedEpoch");
    // Only an exact 100000 or -100000 is carried, adding or subtracting one epoch and leaving 0.0.
    // The last row shows that 100000.5 stays as given, with its epoch unchanged.
    QTest::newRow("plus full epoch") << 100000.0 << 3 << 0.0 << 4;
    QTest::newRow("minus full epoch") << -100000.0 << 0 << 0.0 << -1;
    QTest::newRow("ordinary") << 1234.5 << -2 << 1234.5 << -2;
    QTest::newRow("beyond an epoch kept") << 100000.5 << 1 << 100000.5 << 1;
}

void TestStardateValue::constructorFromFullEpoch()
{
    QFETCH(double, stardate);
    QFETCH(int, epoch);
    const StardateValue value(stardate, epoch);
    QTEST(value.getStardate(), "storedStardate");
    QTEST(value.getEpoch(), "storedEpoch");
}

void TestStardateValue::fromEarthSeconds_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("epoch");
    QTest::addColumn<double>("stardate");
    QTest::addColumn<QString>("text5");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("text0");

    QTest::newRow("basedate") << utcSeconds(2161, 1, 1) << 0 << 0.0 << "0.00000"
                              << "0.00"
                              << "0";
    // Here 1704067200 - 6027436800 = -4323369600 seconds, or about -34312.457 stardates, which
    // lies in epoch -1. Dividing by exactly 126000 would give 34312.4571428571, about 1.4e-8 short
    // of the expected magnitude and outside the 1e-9 tolerance, so the expected digits pin the
    // converter's slightly smaller unit.
    QTest::newRow("2024") << qint64(1704067200) << -1 << -34312.4571428708 << "-34312.45714"
                          << "-34312.46"
                          << "-34312";
    QTest::newRow("1970") << qint64(0) << -1 << -47836.8000000191 << "-47836.80000"
                          << "-47836.80"
                          << "-47837";
    QTest::newRow("2600") << qint64(19880899200) << 1 << 9948.1142857581 << "9948.11429"
                          << "9948.11"
                          << "9948";
    // The total is about -115458.51 stardates. Epoch -1 covers the first 100000 before the
    // basedate, so the remainder -15458.51 belongs to epoch -2.
    QTest::newRow("1700") << qint64(-8520336000) << -2 << -15458.5142857603 << "-15458.51429"
                          << "-15458.51"
                          << "-15459";
    // One second is 1/126000 of a stardate. It rounds to -0.00001 at five decimals and to a zero
    // that keeps its minus sign at fewer, because without the sign the text would name the start
    // of epoch -1 instead of its end.
    QTest::newRow("second before basedate")
        << utcSeconds(2160, 12, 31, 23, 59, 59) << -1 << -0.0000079365079365 << "-0.00001"
        << "-0.00"
        << "-0";
}

void TestStardateValue::fromEarthSeconds()
{
    QFETCH(qint64, seconds);
    QFETCH(double, stardate);
    StardateValue value;
    // Any valid precision other than the default 5 works here; with 5, a conversion that reset the
    // precision would go unnoticed.
    value.setPrecision(3);
    value.setFromEarthSeconds(seconds);
    QCOMPARE(value.getPrecision(), 3); // conversions leave the precision alone
    QTEST(value.getEpoch(), "epoch");
    QVERIFY2(std::abs(value.getStardate() - stardate) < 1e-9,
             qPrintable(QString::number(value.getStardate(), 'g', 17)));

    // The constructor taking seconds must reach the same epoch as the setter.
    QCOMPARE(StardateValue(seconds).getEpoch(), value.getEpoch());
    value.setPrecision(5);
    QTEST(value.stardateText(), "text5");
    value.setPrecision(2);
    QTEST(value.stardateText(), "text2");
    value.setPrecision(0);
    QTEST(value.stardateText(), "text0");
}

void TestStardateValue::toEarthSeconds_data()
{
    QTest::addColumn<int>("epoch");
    QTest::addColumn<double>("stardate");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QDateTime>("utc");

    auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
    };
    QTest::newRow("2024 negative")
        << -1 << -34312.4571428708 << qint64(1704067200) << utc(2024, 1, 1, 0, 0, 0);
    // In a negative epoch a positive stardate is read as a magnitude, so 34312.457 gives the same
    // instant as -34312.457 in the row above.
    QTest::newRow("2024 magnitude")
        << -1 << 34312.4571428708 << qint64(1704067200) << utc(2024, 1, 1, 0, 0, 0);
    // 12345.6789 * 126000 = 1555555541.4; adding 6027436800 gives 7582992341.4, and the fraction
    // is dropped.
    QTest::newRow("2210") << 0 << 12345.6789 << qint64(7582992341) << utc(2210, 4, 19, 2, 45, 41);
    // With exactly 126000 seconds per stardate this would be 18627436800. The slightly smaller
    // unit lands just below it and the fraction is cut toward zero, giving one second less. The
    // epoch -1 row ends in 199 instead of 200 for the same reason.
    QTest::newRow("epoch 1") << 1 << 0.0 << qint64(18627436799) << utc(2560, 4, 12, 7, 59, 59);
    QTest::newRow("epoch -1") << -1 << 0.0 << qint64(-6572563199) << utc(1761, 9, 21, 16, 0, 1);
    // "-0" is what the end of a negative epoch rounds to: it names that end.
    QTest::newRow("-0 ends epoch -2")
        << -2 << -0.0 << qint64(-6572563199) << utc(1761, 9, 21, 16, 0, 1);
    QTest::newRow("-0 ends epoch -1")
        << -1 << -0.0 << qint64(6027436800) << utc(2161, 1, 1, 0, 0, 0);
    QTest::newRow("-0 in epoch 0") << 0 << -0.0 << qint64(6027436800) << utc(2161, 1, 1, 0, 0, 0);
    // A pair that names no instant, such as a negative stardate in epoch 0 or one beyond 100000,
    // converts to the basedate instead of being normalised.
    QTest::newRow("invalid negative in epoch 0")
        << 0 << -5.0 << qint64(6027436800) << utc(2161, 1, 1, 0, 0, 0);
    QTest::newRow("invalid beyond an epoch")
        << 2 << 100000.5 << qint64(6027436800) << utc(2161, 1, 1, 0, 0, 0);
}

void TestStardateValue::toEarthSeconds()
{
    QFETCH(int, epoch);
    QFETCH(double, stardate);
    QFETCH(qint64, seconds);
    StardateValue value;
    value.setEpoch(epoch);
    value.setStardate(stardate);
    QCOMPARE(value.toEarthSeconds(), seconds);
    QTEST(earthSecondsToUtcDateTime(value.toEarthSeconds()), "utc");
}

void TestStardateValue::setStardateCarriesFullEpochs_data()
{
    QTest::addColumn<int>("epoch");
    QTest::addColumn<double>("input");
    QTest::addColumn<int>("expectedEpoch");
    QTest::addColumn<double>("expectedStardate");
    QTest::newRow("100000 on epoch 3") << 3 << 100000.0 << 4 << 0.0;
    QTest::newRow("-100000 on epoch 0") << 0 << -100000.0 << -1 << 0.0;
    QTest::newRow("100000.5 stored as is") << 0 << 100000.5 << 0 << 100000.5;
    QTest::newRow("negative kept") << -7 << -12.25 << -7 << -12.25;
}

void TestStardateValue::setStardateCarriesFullEpochs()
{
    QFETCH(int, epoch);
    QFETCH(double, input);
    StardateValue value;
    // The epoch has to be set first, because the carry in setStardate changes the epoch already
    // stored: 3 with 100000 becomes 4. Setting the epoch afterwards would overwrite the carry.
    value.setEpoch(epoch);
    value.setStardate(input);
    QTEST(value.getEpoch(), "expectedEpoch");
    QTEST(value.getStardate(), "expectedStardate");
}

void TestStardateValue::setPrecisionKeepsOnlyValidValues_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("text");
    // Out-of-range requests leave the earlier 2 in place. Clamping would give 5 for a request of 6
    // and 0 for -1, and both rows would then fail.
    QTest::newRow("6 ignored") << 6 << 2 << "12.35";
    QTest::newRow("-1 ignored") << -1 << 2 << "12.35";
    QTest::newRow("0 shows whole stardates") << 0 << 0 << "12";
    QTest::newRow("5") << 5 << 5 << "12.34560";
}

void TestStardateValue::setPrecisionKeepsOnlyValidValues()
{
    QFETCH(int, requested);
    StardateValue value(12.3456, 0);
    // Starts from 2 rather than the constructor's 5, so a rejected request can be told apart from
    // a reset to the default.
    value.setPrecision(2);
    value.setPrecision(requested);
    QTEST(value.getPrecision(), "kept");
    QTEST(value.stardateText(), "text");
}

void TestStardateValue::normalisationKeepsInstantsApart_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("epoch");
    QTest::addColumn<double>("stardate");
    QTest::newRow("-100000") << -100000.0 << -1 << 0.0;
    // A negative pair stands for (epoch + 1) * 100000 + stardate, so -2 with -50000 is -100000 -
    // 50000 = -150000.
    QTest::newRow("-150000") << -150000.0 << -2 << -50000.0;
    QTest::newRow("-50000") << -50000.0 << -1 << -50000.0;
    // Exact multiples of 100000 take the start of an epoch, stored as 0.0: -200000 is the start of
    // epoch -2, not the end of epoch -3.
    QTest::newRow("-200000") << -200000.0 << -2 << 0.0;
    QTest::newRow("-0") << -0.0 << 0 << 0.0;
    QTest::newRow("250000.5") << 250000.5 << 2 << 50000.5;
    QTest::newRow("99999.75") << 99999.75 << 0 << 99999.75;
}

void TestStardateValue::normalisationKeepsInstantsApart()
{
    QFETCH(double, total);
    StardateValue value;
    value.setFromTotalStardates(total);
    QTEST(value.getEpoch(), "epoch");
    QTEST(value.getStardate(), "stardate");
    // The comparison above treats 0.0 and -0.0 as equal, so the sign is checked separately. If
    // -100000 were stored as epoch -1 with -0.0, it would convert back to the basedate, 100000
    // stardates too late.
    QVERIFY(!std::signbit(value.getStardate()) || value.getStardate() != 0.0);

    // And the pair converts back to the instant of the total.
    const double exact = total * 126000.0 + StardateValue::BasedateSeconds;
    // The two seconds absorb the dropped fraction and the small difference between the converter's
    // unit and 126000.
    QVERIFY(std::abs(static_cast<double>(value.toEarthSeconds()) - exact) <= 2.0);
}

void TestStardateValue::farEpochsDoNotWrapAround_data()
{
    QTest::addColumn<int>("epoch");
    QTest::addColumn<double>("stardate");
    QTest::newRow("epoch 30000") << 30000 << 0.0;
    QTest::newRow("epoch -30000") << -30000 << -50.0;
    // This epoch is about 2.7e16 seconds out, which still fits 64 bits but exceeds 2^53, where a
    // double stops holding every whole second. The check below therefore uses a relative
    // tolerance.
    QTest::newRow("epoch 2147483") << 2147483 << 12.0;
    QTest::newRow("epoch -2147483") << -2147483 << 0.0;
}

void TestStardateValue::farEpochsDoNotWrapAround()
{
    QFETCH(int, epoch);
    QFETCH(double, stardate);
    StardateValue value;
    value.setEpoch(epoch);
    value.setStardate(stardate);
    // Beyond +-21474 epochs the product with 100000 no longer fits 32 bits.
    const double total = epoch >= 0        ? epoch * 100000.0 + stardate
                         : stardate == 0.0 ? epoch * 100000.0
                                           : (epoch + 1) * 100000.0 + stardate;
    const double exact = total * 126000.0 + StardateValue::BasedateSeconds;
    const double got = static_cast<double>(value.toEarthSeconds());
    QVERIFY2(std::abs(got - exact) < std::abs(exact) * 1e-9 + 2,
             qPrintable(QString::number(got, 'f', 0) + " vs " + QString::number(exact, 'f', 0)));
}

void TestStardateValue::currentTimeFollowsTheUtcClock()
{
    // Clock readings on both sides of the call bracket the result, so no fixed tolerance is
    // needed. This relies on the clock not being set back in between.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    StardateValue value;
    value.setToCurrentTime();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    StardateValue low, high;
    low.setFromEarthMilliseconds(before);
    high.setFromEarthMilliseconds(after);
    // Epoch -1 runs from 1761 to the end of 2160, so this holds for any system clock within those
    // years.
    QCOMPARE(value.getEpoch(), -1);
    QVERIFY(value.getStardate() >= low.getStardate());
    QVERIFY(value.getStardate() <= high.getStardate());
}

void TestStardateValue::unrepresentableValuesFallBackToBasedate_data()
{
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<int>("epoch");
    QTest::addColumn<double>("stardate");
    QTest::newRow("nan") << 0 << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("nan in negative epoch") << -3 << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("+inf") << 0 << inf;
    QTest::newRow("-inf in negative epoch") << -1 << -inf;
    QTest::newRow("-1e308 in negative epoch") << -1 << -1e308;
    QTest::newRow("1e308 magnitude in negative epoch") << -5 << 1e308;
    // 2147483647 epochs of 12.6e9 seconds come to about 2.7e19, above the 64-bit limit of about
    // 9.2e18.
    QTest::newRow("largest epoch: seconds beyond 64 bits")
        << std::numeric_limits<int>::max() << 5.0;
}

void TestStardateValue::unrepresentableValuesFallBackToBasedate()
{
    QFETCH(int, epoch);
    QFETCH(double, stardate);
    StardateValue value;
    value.setEpoch(epoch);
    value.setStardate(stardate);
    QCOMPARE(value.toEarthSeconds(), StardateValue::BasedateSeconds);

    // And Earth seconds too far out for any epoch give the basedate, not a wrapped epoch.
    value.setFromEarthSeconds(std::numeric_limits<qint64>::max());
    // Accepts either a positive epoch or the basedate pair; a wrapped result with the wrong sign
    // fails. The check for the minimum mirrors it.
    QVERIFY(value.getEpoch() > 0 || (value.getEpoch() == 0 && value.getStardate() == 0.0));
    value.setFromEarthSeconds(std::numeric_limits<qint64>::min());
    QVERIFY(value.getEpoch() < 0 || (value.getEpoch() == 0 && value.getStardate() == 0.0));
}

void TestStardateValue::utcDateTimeConversions_data()
{
    QTest::addColumn<QDateTime>("fields");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("epoch start") << QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC) << qint64(0);
    QTest::newRow("basedate") << QDateTime(QDate(2161, 1, 1), QTime(0, 0), Qt::UTC)
                              << qint64(6027436800);
    // Negative seconds must round down to the day before: -1 is second 86399 of 1969-12-31.
    // Division that truncates toward zero would pick 1970-01-01.
    QTest::newRow("before 1970 mid-day")
        << QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), Qt::UTC) << qint64(-1);
    QTest::newRow("1700 afternoon")
        << QDateTime(QDate(1700, 6, 15), QTime(15, 30, 5), Qt::UTC) << qint64(-8506024195);
}

void TestStardateValue::utcDateTimeConversions()
{
    QFETCH(QDateTime, fields);
    QFETCH(qint64, seconds);
    QCOMPARE(utcFieldsToEarthSeconds(fields), seconds);
    QCOMPARE(earthSecondsToUtcDateTime(seconds), fields);
    // QDateTime equality compares instants, so a result in local time could pass the line above;
    // the time specification needs its own check.
    QCOMPARE(earthSecondsToUtcDateTime(seconds).timeSpec(), Qt::UTC);

    // The fields are read as UTC whatever the date-time's own time specification.
    QDateTime local(fields.date(), fields.time(), Qt::LocalTime);
    QCOMPARE(utcFieldsToEarthSeconds(local), seconds);
}

void TestStardateValue::shownTextCarriesWholeEpochs_data()
{
    QTest::addColumn<double>("stardate");
    QTest::addColumn<int>("epoch");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("epochText");
    // At four decimals 99999.99996 rounds to 100000.0000, which is shown as 0.0000 of the next
    // epoch. The stored pair is not what changes here, only its texts.
    QTest::newRow("up to a whole epoch") << 99999.99996 << 0 << 4 << "0.0000"
                                         << "1";
    QTest::newRow("at precision 0") << 99999.5 << 7 << 0 << "0"
                                    << "8";
    QTest::newRow("just below") << 99999.99994 << 0 << 4 << "99999.9999"
                                << "0";
    // Rounding reaches -100000, the start of epoch -1, which is also the end of epoch -2. It is
    // shown as -0.0000 with -2, keeping the minus sign that marks an end.
    QTest::newRow("down in a negative epoch") << -99999.99996 << -1 << 4 << "-0.0000"
                                              << "-2";
    QTest::newRow("the end of a negative epoch") << -0.000001 << -2 << 5 << "-0.00000"
                                                 << "-2";
    QTest::newRow("the start of one") << 0.0 << -2 << 5 << "0.00000"
                                      << "-2";
    QTest::newRow("not a normal form: no carry") << -99999.99996 << 3 << 4 << "-100000.0000"
                                                 << "3";
    QTest::newRow("beyond an epoch: as stored") << 100000.5 << 2 << 1 << "100000.5"
                                                << "2";
    QTest::newRow("far beyond") << 1e300 << 0 << 0 << QString::number(1e300, 'f', 0) << "0";
    // The carried epoch is one above the largest int, so the epoch text has to be formed in a
    // wider type.
    QTest::newRow("the highest epoch") << 99999.999999 << 2147483647 << 5 << "0.00000"
                                       << "2147483648";
}

// The stardate and epoch texts carry a stardate that rounds to a whole epoch into the next
// epoch, so the pair reads back as the instant.
void TestStardateValue::shownTextCarriesWholeEpochs()
{
    QFETCH(double, stardate);
    QFETCH(int, epoch);
    QFETCH(int, precision);
    StardateValue value;
    // Setting the stardate before the epoch makes no difference here, since no row holds exactly
    // 100000 or -100000 and so setStardate carries nothing.
    value.setStardate(stardate);
    value.setEpoch(epoch);
    value.setPrecision(precision);
    QTEST(value.stardateText(), "text");
    QTEST(value.epochText(), "epochText");
}

// The converter writes stardates without QString, a million a second; the texts must be
// exactly QString::number's, ties (rounded away from zero) included.
void TestStardateValue::shownTextIsQStringNumber()
{
    // A fixed seed repeats the same sequence on each run, so a failing value can be reproduced.
    QRandomGenerator random(27122026);
    // QVERIFY and QCOMPARE return from the lambda only, so a failure is recorded while the loops
    // carry on.
    auto check = [](double stardate, int precision) {
        ShownStardate shown;
        QVERIFY(showStardate(stardate, 0, precision, shown));
        const QString text = QString::fromLatin1(shown.text, shown.length);
        // Near 100000 the shown text may wrap to 0 and move to the next epoch, which
        // QString::number knows nothing of. For values from 99999 up only the success of the call
        // is checked. Negative values are all compared, as they are not carried in epoch 0.
        if (stardate < 99999.0) // away from the carry
            QCOMPARE(text, QString::number(stardate, 'f', precision));
    };
    for (int i = 0; i < 200000; ++i) {
        const int precision = i % 6;
        // Spreads magnitudes evenly by exponent from 1e-8 to 1e14, covering values that round to
        // zero as well as ones far beyond an epoch.
        const double magnitude = std::pow(10.0, random.bounded(22.0) - 8.0);
        const double stardate = (random.bounded(2) ? -1 : 1) * random.bounded(1.0) * magnitude;
        check(stardate, precision);
        // Exact halves at this precision, and their neighbours.
        const double tie =
            (std::floor(random.bounded(200000.0)) - 100000.0 + 0.5) / std::pow(10.0, precision);
        check(tie, precision);
        check(std::nextafter(tie, 0.0), precision);
        check(std::nextafter(tie, 1e9), precision);
    }
    // 0.125, 12.25 and 0.03125 are exact in binary and tie at two, one and four decimals. 1.000005
    // is not exact, so multiplying it by 100000 can produce a half that the stored value does not
    // have.
    for (const double tie : {0.5, 1.5, 2.5, -2.5, 0.125, 12.25, 0.03125, 1.000005})
        for (int precision = 0; precision <= 5; ++precision)
            check(tie, precision);
}

// Generates a main without an application object, which these tests do not need. The moc include
// below is required because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_APPLESS_MAIN(TestStardateValue)
#include "tst_stardatevalue.moc"

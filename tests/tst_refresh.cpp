/*
 * Drives a real MainWidget through MainWidgetProbe and checks what its clock labels show and when
 * its refresh timer next fires. A test fixes or replaces the window's clock, picks time type,
 * precision and page, then reads labels, style sheets or the timer's interval. Expected waits come
 * from msecsUntilStardateTextChanges and msecsUntilNextSecond, which stardateChangeFound and
 * earthSecondFound test on their own without a window. The zone and default locale set in
 * initTestCase are shared by the whole process, so the expected texts of the later tests depend on
 * them.
 */
#include "mainwidgetprobe.h"
#include "ticktiming.h"

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <ctime>
#include <random>

using Texts = QMap<QString, QString>;

// Qt Test runs the private slots in declaration order, and a slot ending in _data supplies the
// rows for its namesake. Columns are looked up by name at run time, so a name in addColumn must
// match the one in QFETCH or QTEST, and the type streamed must match the column's.
class TestRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around each data row, not just each function. A new
    // ScratchSettings therefore exists before the row builds its window, and goes after that
    // window, a local of the test, has been destroyed.
    void init() { scratch = std::make_unique<ScratchSettings>(); }
    void cleanup() { scratch.reset(); }

    void labelsOfTheShownPage_data();
    void labelsOfTheShownPage();
    void epochLineFollowsTheShownStardate_data();
    void epochLineFollowsTheShownStardate();
    void dateLineFitsInEveryLanguage_data();
    void dateLineFitsInEveryLanguage();
    void dateLineFollowsTheClock_data();
    void dateLineFollowsTheClock();
    void refreshInterval_data();
    void refreshInterval();
    void timeTypeRearmsTheTimer();
    void readoutFollowsASetClock_data();
    void readoutFollowsASetClock();
    void stardateChangeFound_data();
    void stardateChangeFound();
    void earthSecondFound_data();
    void earthSecondFound();
    void readoutChangesWhenItsTextDoes_data();
    void readoutChangesWhenItsTextDoes();
    void precisionArrows_data();
    void precisionArrows();

private:
    std::unique_ptr<ScratchSettings> scratch;
};

void TestRefresh::initTestCase()
{
    // Earth time is local time: pin the zone and the language of month names.
    qputenv("TZ", "UTC");
    // Changing the variable does not by itself update the zone rules the C library already holds;
    // tzset makes it read TZ again.
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Each row maps label object names to the texts they must hold. A label left out of the map must
// stay as it was, so a row also states which labels its page may not touch.
void TestRefresh::labelsOfTheShownPage_data()
{
    // Pages run in threes by theme, and within a theme small, big, mini: 0 to 2 LCARS, 3 to 5 TOS,
    // 6 to 8 ENT.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<Texts>("texts");

    // At 2024-01-01 00:00:00 UTC the stardate is -34312.4571... in epoch -1.
    const QString sd = "-34312.45714";
    QTest::newRow("LCARS small ST")
        << 0 << "ST"
        << Texts{{"labelTime_LCARS_Small", sd}, {"labelDate_LCARS_Small", "EPOCH: -1"}};
    QTest::newRow("LCARS big ST") << 1 << "ST"
                                  << Texts{{"labelTime_LCARS_Big", sd},
                                           {"labelDate_LCARS_Big", "EPOCH: -1"}};
    QTest::newRow("LCARS mini ST") << 2 << "ST" << Texts{{"labelTime_LCARS_Mini", sd}};
    // The TOS pages write the epoch as a bare number, while the LCARS and ENT pages put "EPOCH: "
    // before it.
    QTest::newRow("TOS small ST") << 3 << "ST"
                                  << Texts{{"labelTime_TOS_Small", sd},
                                           {"labelDate_TOS_Small", "-1"}};
    QTest::newRow("TOS big ST") << 4 << "ST"
                                << Texts{{"labelTime_TOS_Big", sd}, {"labelDate_TOS_Big", "-1"}};
    QTest::newRow("TOS mini ST") << 5 << "ST" << Texts{{"labelTime_TOS_Mini", sd}};
    QTest::newRow("ENT small ST") << 6 << "ST"
                                  << Texts{{"labelTime_ENT_Small_Time", "STARDATE:"},
                                           {"labelTime_ENT_Small", sd},
                                           {"labelDate_ENT_Small", "EPOCH: -1"}};
    QTest::newRow("ENT big ST") << 7 << "ST"
                                << Texts{{"labelTime_ENT_Big_Time", "STARDATE:"},
                                         {"labelTime_ENT_Big", sd},
                                         {"labelDate_ENT_Big", "EPOCH: -1"}};
    QTest::newRow("ENT mini ST") << 8 << "ST" << Texts{{"labelTime_ENT_Mini", sd}};

    // In Earth-time mode the clock reads 2024-03-09 13:04:05 local time.
    const QString date = "MAR 9, 2024";
    QTest::newRow("LCARS small ET")
        << 0 << "ET"
        << Texts{{"labelTime_LCARS_Small", "13:04:05"}, {"labelDate_LCARS_Small", date}};
    QTest::newRow("LCARS big ET") << 1 << "ET"
                                  << Texts{{"labelTime_LCARS_Big", "13:04:05"},
                                           {"labelDate_LCARS_Big", date}};
    QTest::newRow("LCARS mini ET") << 2 << "ET" << Texts{{"labelTime_LCARS_Mini", "13:04:05"}};
    // The TOS pages keep separate labels for Earth time: hours and minutes, seconds, and on small
    // and big a date label ending in _Earth. The stardate labels of the same page are absent from
    // the map, so they must not be written in this mode.
    QTest::newRow("TOS small ET") << 3 << "ET"
                                  << Texts{{"labelTime_TOS_Small_HHMM", "13:04"},
                                           {"labelTime_TOS_Small_SS", "05"},
                                           {"labelDate_TOS_Small_Earth", date}};
    QTest::newRow("TOS big ET") << 4 << "ET"
                                << Texts{{"labelTime_TOS_Big_HHMM", "13:04"},
                                         {"labelTime_TOS_Big_SS", "05"},
                                         {"labelDate_TOS_Big_Earth", date}};
    QTest::newRow("TOS mini ET") << 5 << "ET"
                                 << Texts{{"labelTime_TOS_Mini_HHMM", "13:04"},
                                          {"labelTime_TOS_Mini_SS", "05"}};
    QTest::newRow("ENT small ET") << 6 << "ET"
                                  << Texts{{"labelTime_ENT_Small_Time", "TIME:"},
                                           {"labelTime_ENT_Small", "13:04:05"},
                                           {"labelDate_ENT_Small", "DATE: " + date}};
    QTest::newRow("ENT big ET") << 7 << "ET"
                                << Texts{{"labelTime_ENT_Big_Time", "TIME:"},
                                         {"labelTime_ENT_Big", "13:04:05"},
                                         {"labelDate_ENT_Big", "DATE: " + date}};
    QTest::newRow("ENT mini ET") << 8 << "ET" << Texts{{"labelTime_ENT_Mini", "13:04:05"}};
}

void TestRefresh::labelsOfTheShownPage()
{
    QFETCH(int, index);
    QFETCH(QString, timeType);
    QFETCH(Texts, texts);
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.setTimeType(timeType);
    // The stardate instant is given in UTC; the Earth one has no zone and so is local time, which
    // initTestCase has pinned to UTC.
    probe.setNow(timeType == "ST" ? QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC)
                                  : QDateTime(QDate(2024, 3, 9), QTime(13, 4, 5)));

    // Mark every clock label of every page (each is built once shown), then show the page:
    // only its own labels are rewritten.
    for (int page = 0; page < 9; ++page)
        probe.showPage(page);
    const QList<QLabel *> labels =
        window.findChildren<QLabel *>(QRegularExpression("^label(Time|Date)_"));
    // Guards against a pattern that matches few or no labels, in which case the comparison loop
    // below would pass without checking much.
    QVERIFY(labels.size() >= 20);
    for (QLabel *label : labels)
        label->setText("untouched");
    probe.showPage(index);

    for (QLabel *label : labels) {
        // Labels the row does not name fall back to the marker text, so a write to another page's
        // label, or to the wrong label of this page, fails here.
        const QString expected = texts.value(label->objectName(), "untouched");
        QCOMPARE(label->text(), expected);
    }
}

// Near an epoch boundary the rounded stardate can already belong to the next epoch although the
// instant does not. The rows sit 50 ms from such boundaries, which is about 0.0000004 of a unit
// and vanishes at five decimals.
void TestRefresh::epochLineFollowsTheShownStardate_data()
{
    QTest::addColumn<qint64>("msFromBasedate");
    QTest::addColumn<QString>("stardate");
    QTest::addColumn<QString>("epochLine");
    // One stardate unit lasts 126000000 ms (35 hours) and an epoch holds 100000 units, so an epoch
    // is 12600000000000 ms. The multiplication is done in qint64 because the product does not fit
    // in 32 bits.
    const qint64 epoch = qint64(100000) * 126000000;
    // The end of epoch -1 shows as "-0.00000" in epoch -1; the start of epoch 0 as 0.
    QTest::newRow("50 ms before the basedate") << qint64(-50) << "-0.00000"
                                               << "EPOCH: -1";
    QTest::newRow("the basedate") << qint64(0) << "0.00000"
                                  << "EPOCH: 0";
    // 0.05 s before epoch 1 starts, the stardate rounds to a whole epoch: the read-out
    // shows the start of epoch 1, epoch line included.
    QTest::newRow("50 ms before epoch 1") << epoch - 50 << "0.00000"
                                          << "EPOCH: 1";
    // The instant is -99999.9999996 units from the basedate, which rounds to -100000.00000. That
    // whole epoch is carried, leaving "-0.00000" and moving the epoch line on to -2, though epoch
    // -1 has already begun.
    QTest::newRow("50 ms after epoch -1 starts") << -epoch + 50 << "-0.00000"
                                                 << "EPOCH: -2";
}

void TestRefresh::epochLineFollowsTheShownStardate()
{
    QFETCH(qint64, msFromBasedate);
    MainWidget window;
    MainWidgetProbe probe(window);
    // Two seconds earlier first, so the epoch line was written before the instant.
    qint64 now = StardateValue::BasedateSeconds * 1000 + msFromBasedate - 2000;
    // The clock reads the local variable by reference, so adding to it below moves the window's
    // time. The new texts must then come from updateDateTime alone, without the page being shown
    // again.
    probe.setClock([&now] { return now; });
    probe.showPage(1);
    now += 2000;
    // For the basedate row this step goes from epoch -1 to 0, and for the row before epoch 1 from
    // 0 to 1, so an epoch line left over from the first reading would fail. In the other two rows
    // the epoch stays the same.
    probe.updateDateTime();
    QTEST(window.findChild<QLabel *>("labelTime_LCARS_Big")->text(), "stardate");
    QTEST(window.findChild<QLabel *>("labelDate_LCARS_Big")->text(), "epochLine");
}

void TestRefresh::dateLineFitsInEveryLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("ownType"); // whether the line keeps the label's own type
    const QList<std::pair<int, const char *>> dateLines{
        {0, "labelDate_LCARS_Small"},     {1, "labelDate_LCARS_Big"},
        {3, "labelDate_TOS_Small_Earth"}, {4, "labelDate_TOS_Big_Earth"},
        {6, "labelDate_ENT_Small"},       {7, "labelDate_ENT_Big"}};
    for (const auto &[index, label] : dateLines) {
        QTest::addRow("English, %s", label)
            << QLocale(QLocale::English, QLocale::UnitedStates) << index << label << true;
        // The ENT date line is wide enough for the longer Russian month name.
        QTest::addRow("Russian, %s", label)
            << QLocale(QLocale::Russian, QLocale::Russia) << index << label << (index >= 6);
    }
}

// A date whose month name is longer than the label has room for is written smaller, whole;
// an English date keeps the label's own type.
void TestRefresh::dateLineFitsInEveryLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(int, index);
    QFETCH(QString, label);
    QFETCH(bool, ownType);
    // The check below measures text in pixels, so the fonts are registered before the window is
    // built; a substitute font would have other widths.
    for (const char *font :
         {":/fonts/LCARS.ttf", ":/fonts/CorporateCondensed.ttf", ":/fonts/CenturyGothic.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    // Set before the window exists, so that both its construction and its first date text see the
    // row's language.
    QLocale::setDefault(locale);
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.setNow(QDateTime(QDate(2026, 12, 15), QTime(13, 4, 5)));
    probe.setTimeType("ET");
    probe.showPage(index);
    auto *dateLine = window.findChild<QLabel *>(label);
    QVERIFY(dateLine);
    QVERIFY(dateLine->text().contains("15, 2026"));
    const QString formStyle = dateLine->styleSheet();
    // A font-size in the label's own style sheet is the sign that the date was shrunk; without
    // one, the type set for the label applies.
    QCOMPARE(formStyle.contains("font-size"), !ownType);
    QVERIFY2(dateLine->fontMetrics().horizontalAdvance(dateLine->text()) <=
                 dateLine->contentsRect().width(),
             qPrintable(dateLine->text()));

    // Back in stardate time the line holds the epoch, in the label's own type again.
    probe.setTimeType("ST");
    probe.showPage(index);
    // The _Earth labels belong to Earth time and are not rewritten in stardate mode, as
    // labelsOfTheShownPage checks, so there is no return to the label's own type to look for on
    // them.
    if (!label.endsWith("_Earth"))
        QVERIFY(!dateLine->styleSheet().contains("font-size"));
    // The default locale is shared by the process and later tests compare English month names such
    // as MAR.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The stardate rows cross the basedate, 2161-01-01 00:00 UTC, where epoch -1 ends and epoch 0
// starts. The Earth rows cross a local midnight.
void TestRefresh::dateLineFollowsTheClock_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QDateTime>("before");
    QTest::addColumn<QString>("textBefore");
    QTest::addColumn<QDateTime>("after");
    QTest::addColumn<QString>("textAfter");

    // Ticks on one page, one second apart, across a change of epoch or of day.
    const QDateTime lastOfEpoch(QDate(2160, 12, 31), QTime(23, 59, 59), Qt::UTC);
    const QDateTime firstOfEpoch(QDate(2161, 1, 1), QTime(0, 0), Qt::UTC);
    QTest::newRow("LCARS small ST")
        << 0 << "ST"
        << "labelDate_LCARS_Small" << lastOfEpoch << "EPOCH: -1" << firstOfEpoch << "EPOCH: 0";
    QTest::newRow("TOS big ST") << 4 << "ST"
                                << "labelDate_TOS_Big" << lastOfEpoch << "-1" << firstOfEpoch
                                << "0";
    const QDateTime lastOfDay(QDate(2024, 3, 9), QTime(23, 59, 59));
    const QDateTime nextDay(QDate(2024, 3, 10), QTime(0, 0));
    QTest::newRow("ENT small ET") << 6 << "ET"
                                  << "labelDate_ENT_Small" << lastOfDay << "DATE: MAR 9, 2024"
                                  << nextDay << "DATE: MAR 10, 2024";
    QTest::newRow("TOS small ET") << 3 << "ET"
                                  << "labelDate_TOS_Small_Earth" << lastOfDay << "MAR 9, 2024"
                                  << nextDay << "MAR 10, 2024";
}

void TestRefresh::dateLineFollowsTheClock()
{
    QFETCH(int, index);
    QFETCH(QString, timeType);
    QFETCH(QString, label);
    QFETCH(QDateTime, before);
    QFETCH(QDateTime, after);
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.setTimeType(timeType);
    probe.setNow(before);
    probe.showPage(index);
    auto *dateLine = window.findChild<QLabel *>(label);
    QVERIFY(dateLine);
    QTEST(dateLine->text(), "textBefore");
    probe.setNow(after);
    // Runs the tick by itself, with no page change, so the date line has to notice the new day or
    // epoch on its own.
    probe.updateDateTime();
    QTEST(dateLine->text(), "textAfter");
    // Stepping back must restore the old text too: a date line that is rewritten just when time
    // moves forward would keep the later day.
    probe.setNow(before);
    probe.updateDateTime();
    QTEST(dateLine->text(), "textBefore");
}

// The period is 125000000 ms divided by ten for each decimal, for example 125000000 / 100000 =
// 1250 ms at precision 5. That is slightly shorter than the 1260 ms the last of five decimals
// really lasts.
void TestRefresh::refreshInterval_data()
{
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("5") << 5 << 1250;
    QTest::newRow("4") << 4 << 12500;
    QTest::newRow("3") << 3 << 125000;
    QTest::newRow("2") << 2 << 1250000;
    QTest::newRow("1") << 1 << 12500000;
    QTest::newRow("0") << 0 << 125000000;
}

void TestRefresh::refreshInterval()
{
    QFETCH(int, precision);
    MainWidget window;
    MainWidgetProbe probe(window);
    QTEST(probe.computeRefreshInterval(precision), "milliseconds");

    // The timer waits for the read-out's next change, not a whole period.
    const QDateTime now(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    probe.setNow(now);
    probe.setPrecision(precision);
    probe.restartRefreshTimer();
    const qint64 change = msecsUntilStardateTextChanges(now.toMSecsSinceEpoch(), precision).value();
    // The wait is capped at a minute. At precision 3 the read-out turns from -34312.457 to
    // -34312.456 at -34312.4565, about 81 s away, so the timer is set to 60000; at precision 4 the
    // change is about 11.7 s away and is used as it is.
    QCOMPARE(probe.refreshTimer().interval(), int(qMin(change, qint64(60000))));
    // Waits differ from one tick to the next, so the timer must fire once and be set again with a
    // newly computed wait, not repeat the old one.
    QVERIFY(probe.refreshTimer().isSingleShot());
    QVERIFY(probe.refreshTimer().isActive());
}

void TestRefresh::timeTypeRearmsTheTimer()
{
    MainWidget window;
    MainWidgetProbe probe(window);
    // Qt's coarse timers may be off by 5 percent, up to 63 ms on a wait of 1260 ms, which would
    // show as a late digit.
    QCOMPARE(probe.refreshTimer().timerType(), Qt::PreciseTimer);
    // 2024-01-01 00:00:00.250 UTC; the stardate -34312.45714 becomes
    // -34312.45713 742 ms later, when it passes -34312.457135.
    const QDateTime now(QDate(2024, 1, 1), QTime(0, 0, 0, 250), Qt::UTC);
    probe.setNow(now);
    probe.restartRefreshTimer();
    QCOMPARE(probe.refreshTimer().interval(), 742);
    probe.setTimeType("ET");
    probe.restartRefreshTimer();
    // Earth time changes on the whole second: 250 ms of it have passed, so 1000 - 250 = 750 ms
    // remain.
    QCOMPARE(probe.refreshTimer().interval(), 750);
    probe.setTimeType("ST");
    probe.restartRefreshTimer();
    // The clock has not moved, so going back to stardates must give the first wait again, with
    // nothing kept from the Earth-time setting.
    QCOMPARE(probe.refreshTimer().interval(), 742);
    QVERIFY(probe.refreshTimer().isActive());
}

void TestRefresh::readoutFollowsASetClock_data()
{
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QDateTime>("before");
    QTest::addColumn<QString>("shownBefore");
    QTest::addColumn<QString>("shownAfter");
    // The wall clock is set an hour on; at precision 3 the next tick would be two minutes
    // away, at most a minute with the clock's own fallback.
    QTest::newRow("stardate, precision 3")
        << "ST" << 3 << QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC) << "-34312.457"
        << "-34312.429";
    QTest::newRow("Earth time") << "ET" << 5 << QDateTime(QDate(2024, 3, 9), QTime(13, 4, 5, 500))
                                << "13:04:05"
                                << "14:04:05";
}

// Told that the wall clock was set (or the computer woke), the window shows the new time at
// once and times its next tick from it.
void TestRefresh::readoutFollowsASetClock()
{
    QFETCH(QString, timeType);
    QFETCH(int, precision);
    QFETCH(QDateTime, before);
    MainWidget window;
    MainWidgetProbe probe(window);
    QVERIFY(probe.systemClock().watching()); // Linux tells of every set clock
    qint64 now = before.toMSecsSinceEpoch();
    probe.setClock([&now] { return now; });
    probe.setTimeType(timeType);
    probe.setPrecision(precision);
    probe.showPage(0);
    auto *time = window.findChild<QLabel *>("labelTime_LCARS_Small");
    QTEST(time->text(), "shownBefore");

    now += 3600 * 1000;
    emit probe.systemClock().clockSet();
    // No events are processed between the signal and this check, so the label must be rewritten
    // while the signal is being emitted, not at a later tick.
    QTEST(time->text(), "shownAfter");
    const qint64 untilChange = timeType == "ST"
                                   ? msecsUntilStardateTextChanges(now, precision).value()
                                   : msecsUntilNextSecond(now);
    // The wait has to be computed from the new time. In the stardate row it was about 81 s, capped
    // to a minute, before the jump; afterwards the text changes at -34312.4285, about 9 s away, so
    // a timer left as it was would fail here.
    QCOMPARE(probe.refreshTimer().interval(), int(qMin(untilChange, qint64(60000))));
}

void TestRefresh::stardateChangeFound_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<int>("precision");
    const qint64 basedate = StardateValue::BasedateSeconds * 1000;
    const qint64 epoch = qint64(100000) * 126000000;
    // Places where the search could slip: both signs, the basedate itself, the last milliseconds
    // before an epoch boundary, and instants well inside distant epochs. Each is tried at all six
    // precisions.
    const QList<std::pair<const char *, qint64>> instants{
        {"2024-01-01", QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()},
        {"1970", 0},
        {"just before the basedate", basedate - 3},
        {"the basedate", basedate},
        {"just before epoch 1", basedate + epoch - 700},
        {"just before epoch -1", basedate - epoch - 5},
        {"deep in epoch 7", basedate + 7 * epoch + 123456789},
        {"deep in epoch -3", basedate - 3 * epoch + 987654321},
    };
    for (int precision = 0; precision <= 5; ++precision)
        for (const auto &[name, ms] : instants)
            QTest::addRow("%s, p%d", name, precision) << ms << precision;
    // Random instants within a few thousand years of now.
    std::mt19937_64 random(20261215);
    std::uniform_int_distribution<qint64> spread(-100000000000000, 100000000000000);
    // The remainder spreads the 60 instants evenly, ten for each precision from 0 to 5.
    for (int i = 0; i < 60; ++i)
        QTest::addRow("random %d", i) << spread(random) << i % 6;
}

// The wait found is the first millisecond at which the read-out shows something else.
void TestRefresh::stardateChangeFound()
{
    QFETCH(qint64, now);
    QFETCH(int, precision);
    StardateValue value;
    value.setPrecision(precision);
    // Stardate and epoch are joined into one text, so a change in either counts. The stardate
    // alone can read the same in two epochs.
    const auto shownAt = [&value](qint64 ms) {
        value.setFromEarthMilliseconds(ms);
        return value.stardateText() + ' ' + value.epochText();
    };
    const std::optional<qint64> wait = msecsUntilStardateTextChanges(now, precision);
    QVERIFY(wait);
    // A wait of zero would make the timer fire again at once for a text that has not changed.
    QVERIFY(*wait >= 1);
    QVERIFY(*wait <= 189000000); // one unit and a half at precision 0
    const QString shown = shownAt(now);
    // Both sides of the answer are tried. A wait one millisecond too long fails here, because the
    // text has already changed; one too short fails on the next line, because it has not changed
    // yet.
    QCOMPARE(shownAt(now + *wait - 1), shown);
    QVERIFY(shownAt(now + *wait) != shown);
}

// On a whole second the wait is a full 1000 ms, not 0. Before 1970 the count is negative and must
// be rounded down, not towards zero: -2500 lies in the second from -3000 to -2000, so 500 ms
// remain, where 1000 - (-2500 % 1000) would give 1500 in C++.
void TestRefresh::earthSecondFound_data()
{
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("wait");
    QTest::newRow("on the second") << qint64(5000) << qint64(1000);
    QTest::newRow("just after") << qint64(5001) << qint64(999);
    QTest::newRow("just before") << qint64(5999) << qint64(1);
    QTest::newRow("before 1970") << qint64(-1) << qint64(1);
    QTest::newRow("before 1970, on the second") << qint64(-3000) << qint64(1000);
    QTest::newRow("before 1970, within") << qint64(-2500) << qint64(500);
}

void TestRefresh::earthSecondFound()
{
    QFETCH(qint64, now);
    QTEST(msecsUntilNextSecond(now), "wait");
}

void TestRefresh::readoutChangesWhenItsTextDoes_data()
{
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<int>("precision");
    QTest::newRow("stardate, 5 decimals") << "ST" << 5;
    QTest::newRow("stardate, 4 decimals") << "ST" << 4;
    QTest::newRow("stardate, no decimals") << "ST" << 0;
    QTest::newRow("Earth time") << "ET" << 5;
}

// With the clock running from an instant chosen so that the read-out's text changes 300 ms
// after the test starts it, the label shows the new text within a few milliseconds of then
// (a refresh at the period would be up to a whole period late).
void TestRefresh::readoutChangesWhenItsTextDoes()
{
    QFETCH(QString, timeType);
    QFETCH(int, precision);
    // Leaves time to build the window and show the page before the change is due.
    constexpr qint64 ChangeAfter = 300;
    const qint64 start =
        QDateTime(QDate(2024, 3, 9), QTime(17, 2, 3, 456), Qt::UTC).toMSecsSinceEpoch();
    const qint64 change = timeType == "ET"
                              ? msecsUntilNextSecond(start)
                              : msecsUntilStardateTextChanges(start, precision).value();
    // For Earth time the start is 456 ms into a second, so the change is 544 ms off and the origin
    // is start + 244, or 17:02:03.700. After 300 ms the clock reads 17:02:04.000, just when the
    // text must turn.
    const qint64 origin = start + change - ChangeAfter; // what the clock reads at 0 ms

    MainWidget window;
    MainWidgetProbe probe(window);
    QElapsedTimer elapsed;
    elapsed.start();
    probe.setClock([origin, &elapsed] { return origin + elapsed.elapsed(); });
    probe.setTimeType(timeType);
    probe.setPrecision(precision);
    probe.showPage(0);
    // Armed last, since the wait depends on the time type, the precision and what the running
    // clock reads at this moment.
    probe.restartRefreshTimer();
    auto *readout = window.findChild<QLabel *>("labelTime_LCARS_Small");
    const QString before = readout->text();
    // If setting up took too long, the text just read could already be the new one and the loop
    // would wait for the wrong change. The check keeps at least 50 ms in hand.
    QVERIFY(elapsed.elapsed() < ChangeAfter - 50);

    // The timer can fire only while events are processed. The limit of 5000 ms ends the loop if
    // the label never changes.
    while (readout->text() == before && elapsed.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const qint64 changedAt = elapsed.elapsed();
    QVERIFY2(readout->text() != before, "the read-out did not change");
    QVERIFY2(changedAt >= ChangeAfter, qPrintable(QString::number(changedAt)));
    // The 40 ms leave room for timer and scheduling delays, yet stay far below the 1250 ms period
    // of precision 5.
    QVERIFY2(changedAt <= ChangeAfter + 40, qPrintable(QString::number(changedAt)));
}

// Blue marks an arrow that can go no further, yellow one that can: at 5 the increase arrow is
// blue, at 0 the decrease arrow. In Earth time both are blue whatever the theme or precision. The
// style sheets are compared as whole strings, so even a changed space counts.
void TestRefresh::precisionArrows_data()
{
    const QString blue = "background-color: rgb(83, 85, 222);background-image: url();";
    const QString yellow = "background-color: rgb(255, 255, 153);background-image: url();";
    const QString unchanged = "color: red;";
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("increase");
    QTest::addColumn<QString>("decrease");
    QTest::newRow("LCARS 5") << "ST"
                             << "LCARS" << 5 << blue << yellow;
    QTest::newRow("LCARS 3") << "ST"
                             << "LCARS" << 3 << yellow << yellow;
    QTest::newRow("LCARS 1") << "ST"
                             << "LCARS" << 1 << yellow << yellow;
    QTest::newRow("LCARS 0") << "ST"
                             << "LCARS" << 0 << yellow << blue;
    // In stardate mode the TOS and ENT themes leave the arrows alone, so the red marker set by the
    // test must survive even at the limits 5 and 0.
    QTest::newRow("TOS") << "ST"
                         << "TOS" << 5 << unchanged << unchanged;
    QTest::newRow("ENT") << "ST"
                         << "ENT" << 0 << unchanged << unchanged;
    QTest::newRow("Earth LCARS") << "ET"
                                 << "LCARS" << 3 << blue << blue;
    QTest::newRow("Earth ENT") << "ET"
                               << "ENT" << 5 << blue << blue;
}

void TestRefresh::precisionArrows()
{
    QFETCH(QString, timeType);
    QFETCH(QString, theme);
    QFETCH(int, precision);
    MainWidget window;
    MainWidgetProbe probe(window);
    // A page's widgets are created when it is first shown, so the arrows can be found only after
    // this call.
    probe.showPage(1); // the arrows are on the LCARS Big page
    auto *increase = window.findChild<QLabel *>("pb_LCARS_PrecisionIncrease");
    auto *decrease = window.findChild<QLabel *>("pb_LCARS_PrecisionDecrease");
    increase->setStyleSheet("color: red;");
    decrease->setStyleSheet("color: red;");
    probe.setTimeType(timeType);
    // The theme is set after the page was shown, so in the TOS and ENT rows it differs from the
    // page on screen. The outcome must follow the theme setting, not the visible page.
    probe.setTheme(theme);
    probe.updatePrecisionArrows(precision);
    QTEST(increase->styleSheet(), "increase");
    QTEST(decrease->styleSheet(), "decrease");
}

QTEST_MAIN(TestRefresh)
#include "tst_refresh.moc"

#include "mainwidgetprobe.h"

#include <QLabel>
#include <QLocale>
#include <QTest>
#include <ctime>

using Texts = QMap<QString, QString>;

class TestRefresh : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { scratch = std::make_unique<ScratchSettings>(); }
    void cleanup() { scratch.reset(); }

    void labelsOfTheShownPage_data();
    void labelsOfTheShownPage();
    void dateLineFollowsTheClock_data();
    void dateLineFollowsTheClock();
    void refreshInterval_data();
    void refreshInterval();
    void timeTypeRearmsTheTimer();
    void precisionArrows_data();
    void precisionArrows();

private:
    std::unique_ptr<ScratchSettings> scratch;
};

void TestRefresh::initTestCase()
{
    // Earth time is local time: pin the zone and the language of month names.
    qputenv("TZ", "UTC");
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestRefresh::labelsOfTheShownPage_data()
{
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
    probe.setNow(timeType == "ST" ? QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC)
                                  : QDateTime(QDate(2024, 3, 9), QTime(13, 4, 5)));

    // Mark every clock label of every page (each is built once shown), then show the page:
    // only its own labels are rewritten.
    for (int page = 0; page < 9; ++page)
        probe.showPage(page);
    const QList<QLabel *> labels =
        window.findChildren<QLabel *>(QRegularExpression("^label(Time|Date)_"));
    QVERIFY(labels.size() >= 20);
    for (QLabel *label : labels)
        label->setText("untouched");
    probe.showPage(index);

    for (QLabel *label : labels) {
        const QString expected = texts.value(label->objectName(), "untouched");
        QCOMPARE(label->text(), expected);
    }
}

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
    probe.updateDateTime();
    QTEST(dateLine->text(), "textAfter");
    probe.setNow(before);
    probe.updateDateTime();
    QTEST(dateLine->text(), "textBefore");
}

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

    probe.setPrecision(precision);
    probe.restartRefreshTimer();
    QTEST(probe.refreshTimer().interval(), "milliseconds");
    QVERIFY(probe.refreshTimer().isActive());
}

void TestRefresh::timeTypeRearmsTheTimer()
{
    MainWidget window;
    MainWidgetProbe probe(window);
    QCOMPARE(probe.refreshTimer().timerType(), Qt::PreciseTimer);
    QCOMPARE(probe.refreshTimer().interval(), 1250);
    probe.setTimeType("ET");
    probe.restartRefreshTimer();
    QCOMPARE(probe.refreshTimer().interval(), 1000);
    probe.setTimeType("ST");
    probe.restartRefreshTimer();
    QCOMPARE(probe.refreshTimer().interval(), 1250);
    QVERIFY(probe.refreshTimer().isActive());
}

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
    probe.showPage(1); // the arrows are on the LCARS Big page
    auto *increase = window.findChild<QLabel *>("pb_LCARS_PrecisionIncrease");
    auto *decrease = window.findChild<QLabel *>("pb_LCARS_PrecisionDecrease");
    increase->setStyleSheet("color: red;");
    decrease->setStyleSheet("color: red;");
    probe.setTimeType(timeType);
    probe.setTheme(theme);
    probe.updatePrecisionArrows(precision);
    QTEST(increase->styleSheet(), "increase");
    QTEST(decrease->styleSheet(), "decrease");
}

QTEST_MAIN(TestRefresh)
#include "tst_refresh.moc"

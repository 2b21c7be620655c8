#include "mainwidgetprobe.h"

#include <QTest>

using Values = QVariantMap;

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void init() { scratch = std::make_unique<ScratchSettings>(); }
    void cleanup() { scratch.reset(); }

    void loadValidatesAndPlaces_data();
    void loadValidatesAndPlaces();
    void loadingWritesNothing();
    void exitWithoutSaveOnExitWritesOnlySoundsAndPosition();
    void exitWithSaveOnExitStoresTheLiveState();
    void saveWritesTheSettingsCopy();
    void platformCloseWritesNothing();

private:
    void store(const Values &values)
    {
        QSettings settings = scratch->open();
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }
    std::unique_ptr<ScratchSettings> scratch;
};

void TestSettings::loadValidatesAndPlaces_data()
{
    QTest::addColumn<Values>("stored");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("precision");
    QTest::addColumn<bool>("saveOnExit");
    QTest::addColumn<bool>("sounds");
    QTest::addColumn<QPoint>("position");

    // The primary screen of the tests is 1920 x 1080.
    QTest::newRow("first start") << Values{} << "LCARS"
                                 << "SMALL"
                                 << "ST" << 5 << false << true << QPoint(660, 240);
    QTest::newRow("beyond right edge, big")
        << Values{{"window_position", QPoint(2500, 300)}, {"size", "BIG"}} << "LCARS"
        << "BIG"
        << "ST" << 5 << false << true << QPoint(660, 300);
    QTest::newRow("beyond right edge, mini")
        << Values{{"window_position", QPoint(2500, 300)}, {"size", "MINI"}} << "LCARS"
        << "MINI"
        << "ST" << 5 << false << true << QPoint(835, 300);
    QTest::newRow("beyond bottom edge, small")
        << Values{{"window_position", QPoint(100, 1500)}} << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(100, 427);
    QTest::newRow("off the top left kept")
        << Values{{"window_position", QPoint(-50, -20)}} << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(-50, -20);
    QTest::newRow("lower-case theme falls back")
        << Values{{"theme", "lcars"}, {"size", "big"}, {"time", "et"}} << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(660, 240);
    QTest::newRow("stored choices")
        << Values{{"theme", "ENT"}, {"size", "MINI"},       {"time", "ET"},
                  {"precision", 2}, {"save_on_exit", true}, {"play_sounds", false}}
        << "ENT"
        << "MINI"
        << "ET" << 2 << true << false << QPoint(660, 240);
    QTest::newRow("precision 9") << Values{{"precision", 9}} << "LCARS"
                                 << "SMALL"
                                 << "ST" << 5 << false << true << QPoint(660, 240);
    QTest::newRow("precision -1") << Values{{"precision", -1}} << "LCARS"
                                  << "SMALL"
                                  << "ST" << 5 << false << true << QPoint(660, 240);
    QTest::newRow("precision 0") << Values{{"precision", 0}} << "LCARS"
                                 << "SMALL"
                                 << "ST" << 0 << false << true << QPoint(660, 240);
    QTest::newRow("precision text") << Values{{"precision", "abc"}} << "LCARS"
                                    << "SMALL"
                                    << "ST" << 0 << false << true << QPoint(660, 240);
    QTest::newRow("precision ten digits") << Values{{"precision", "9999999999"}} << "LCARS"
                                          << "SMALL"
                                          << "ST" << 5 << false << true << QPoint(660, 240);
}

void TestSettings::loadValidatesAndPlaces()
{
    QFETCH(Values, stored);
    QFETCH(int, precision);
    store(stored);
    MainWidget window;
    MainWidgetProbe probe(window);
    QTEST(probe.settingsTheme(), "theme");
    QTEST(probe.settingsSize(), "size");
    QTEST(probe.settingsTimeType(), "time");
    QCOMPARE(probe.settingsPrecision(), precision);
    QTEST(probe.settingsSaveOnExit(), "saveOnExit");
    QTEST(probe.playSounds(), "sounds");
    QTEST(window.pos(), "position");

    // The live state starts as a copy of what was loaded.
    QTEST(probe.windowTheme(), "theme");
    QTEST(probe.windowTimeType(), "time");
    QCOMPARE(probe.windowPrecision(), precision);
    QCOMPARE(probe.clockStardate().getPrecision(), precision);
}

void TestSettings::loadingWritesNothing()
{
    store({{"theme", "lcars"}});
    {
        MainWidget window;
    }
    QCOMPARE(scratch->storedKeys(), QStringList{"theme"});
    QCOMPARE(scratch->open().value("theme").toString(), QString("lcars"));
}

void TestSettings::exitWithoutSaveOnExitWritesOnlySoundsAndPosition()
{
    MainWidget window;
    window.move(123, 45);
    MainWidgetProbe(window).setWindowState("TOS", "BIG", "ET", 3);
    QVERIFY(QMetaObject::invokeMethod(&window, "closeProgram"));
    QCOMPARE(scratch->storedKeys(), (QStringList{"play_sounds", "window_position"}));
    QCOMPARE(scratch->open().value("window_position").toPoint(), QPoint(123, 45));
    QCOMPARE(scratch->open().value("play_sounds").toBool(), true);
}

void TestSettings::exitWithSaveOnExitStoresTheLiveState()
{
    store({{"save_on_exit", true}, {"play_sounds", false}});
    MainWidget window;
    MainWidgetProbe(window).setWindowState("TOS", "BIG", "ET", 3);
    QVERIFY(QMetaObject::invokeMethod(&window, "closeProgram"));
    QSettings settings = scratch->open();
    QCOMPARE(settings.value("theme").toString(), QString("TOS"));
    QCOMPARE(settings.value("size").toString(), QString("BIG"));
    QCOMPARE(settings.value("time").toString(), QString("ET"));
    QCOMPARE(settings.value("precision").toInt(), 3);
    QCOMPARE(settings.value("save_on_exit").toBool(), true);
    QCOMPARE(settings.value("play_sounds").toBool(), false);
}

void TestSettings::saveWritesTheSettingsCopy()
{
    store({{"theme", "lcars"}, {"precision", 4}});
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.setWindowState("ENT", "MINI", "ET", 1); // the live state is not what SAVE writes
    probe.saveSettings();
    QCOMPARE(scratch->storedKeys(),
             (QStringList{"precision", "save_on_exit", "size", "theme", "time"}));
    QSettings settings = scratch->open();
    QCOMPARE(settings.value("theme").toString(), QString("LCARS"));
    QCOMPARE(settings.value("size").toString(), QString("SMALL"));
    QCOMPARE(settings.value("time").toString(), QString("ST"));
    QCOMPARE(settings.value("precision").toInt(), 4);
    QCOMPARE(settings.value("save_on_exit").toBool(), false);
}

void TestSettings::platformCloseWritesNothing()
{
    MainWidget window;
    window.show();
    window.close(); // what the window manager's own close command does
    QCOMPARE(scratch->storedKeys(), QStringList());
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

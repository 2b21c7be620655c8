/*
 * Checks how the main window reads, validates, applies and stores its settings, with each test
 * working on a scratch store that is created before it and dropped after it. A test fills the
 * store first and then builds a MainWidget, because the window has taken its settings by the time
 * its constructor returns. MainWidgetProbe reaches two states inside the window: the settings
 * copy, which saveSettings() writes, and the live state, which closeProgram writes when
 * save_on_exit is set. The placement tests depend on the screens the program was started with and
 * skip themselves on another layout.
 */
#include "mainwidgetprobe.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScreen>
#include <QTest>
#ifdef TOVIMAR_CAN_UNPLUG_SCREENS
#include <qpa/qplatformnativeinterface.h>

// The offscreen platform's own interface, which changes its screens while the program runs.
class QOffscreenPlatformNativeInterface;
#endif

namespace {

#ifdef TOVIMAR_CAN_UNPLUG_SCREENS

// Null on a platform other than offscreen. The two functions below dereference the result
// unchecked, so a caller has to test it first, as windowLeavesAnUnpluggedScreen() does.
QPlatformNativeInterface *offscreenInterface()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen")
               ? QGuiApplication::platformNativeInterface()
               : nullptr;
}

QJsonObject screenConfiguration()
{
    using Get = QJsonObject (*)(QOffscreenPlatformNativeInterface *);
    QPlatformNativeInterface *iface = offscreenInterface();
    // The platform plugin hands out its function as an untyped pointer looked up by name, so the
    // compiler cannot check the signature. Get has to match the plugin's function exactly, or the
    // call is undefined behaviour; the same holds for Set below.
    auto get = reinterpret_cast<Get>(iface->nativeResourceForIntegration("configuration"));
    return get(reinterpret_cast<QOffscreenPlatformNativeInterface *>(iface));
}

// Adds and removes screens as a person plugs and unplugs them.
void setScreenConfiguration(const QJsonObject &configuration)
{
    using Set = void (*)(const QJsonObject &, QOffscreenPlatformNativeInterface *);
    QPlatformNativeInterface *iface = offscreenInterface();
    auto set = reinterpret_cast<Set>(iface->nativeResourceForIntegration("setConfiguration"));
    set(configuration, reinterpret_cast<QOffscreenPlatformNativeInterface *>(iface));
}
#endif

// screens-right-of-primary.json: two 1920 x 1080 screens, the second at 1920,0.
bool secondScreenRightOfThePrimary()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // The size is tested first because at(1) on a shorter list would be out of range.
    return screens.size() == 2 && screens.at(1)->geometry() == QRect(1920, 0, 1920, 1080);
}

} // namespace

using Values = QVariantMap;

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row as well as each plain test, also
    // after a failure, so no row sees what an earlier one stored.
    void init() { scratch = std::make_unique<ScratchSettings>(); }
    void cleanup() { scratch.reset(); }

    // Qt Test pairs the slots by name: the one ending in _data fills the table, then the other
    // runs once for each row.
    void loadValidatesAndPlaces_data();
    void loadValidatesAndPlaces();
    void placedOnScreensLeftOfThePrimary_data();
    void placedOnScreensLeftOfThePrimary();
    void placedOnScreensRightOfThePrimary_data();
    void placedOnScreensRightOfThePrimary();
    void windowLeavesAnUnpluggedScreen();
    void loadingWritesNothing();
    void exitWithoutSaveOnExitWritesOnlySoundsAndPosition();
    void exitWithSaveOnExitStoresTheLiveState();
    void saveWritesTheSettingsCopy();
    void platformCloseWritesNothing();

private:
    // Has to run before the MainWidget is built. The local QSettings is destroyed on return, which
    // writes the values out, so the window finds them in the store. An empty map stores nothing,
    // as on a first start.
    void store(const Values &values)
    {
        QSettings settings = scratch->open();
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.setValue(it.key(), it.value());
    }
    std::unique_ptr<ScratchSettings> scratch;
};

// The expected positions fit a window of 600 x 225 for SMALL and 250 x 50 for MINI. A change to
// those sizes moves most of the numbers below.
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
    // 2500 lies past the right edge at 1920, so x is centred: (1920 - 600) / 2 = 660, or (1920 -
    // 250) / 2 = 835 for MINI in the next row. The y of 300 is on the screen and stays.
    QTest::newRow("beyond right edge, big")
        << Values{{"window_position", QPoint(2500, 300)}, {"size", "BIG"}} << "LCARS"
        << "BIG"
        << "ST" << 5 << false << true << QPoint(660, 300);
    QTest::newRow("beyond right edge, mini")
        << Values{{"window_position", QPoint(2500, 300)}, {"size", "MINI"}} << "LCARS"
        << "MINI"
        << "ST" << 5 << false << true << QPoint(835, 300);
    // Only y is off the screen, so only y is centred: (1080 - 225) / 2 = 427.5, cut to 427.
    QTest::newRow("beyond bottom edge, small")
        << Values{{"window_position", QPoint(100, 1500)}} << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(100, 427);
    QTest::newRow("off the top left kept")
        << Values{{"window_position", QPoint(-50, -20)}} << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(-50, -20);
    // A window no screen shows enough of to take hold of comes back whole on the nearest.
    QTest::newRow("far off the top left")
        << Values{{"window_position", QPoint(-5000, -5000)}, {"theme", "TOS"}} << "TOS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(0, 0);
    // The stored point is the last pixel of the screen, so the window is not centred as it is
    // beyond an edge. It moves just far enough to be whole: 1920 - 600 = 1320 and 1080 - 225 =
    // 855.
    QTest::newRow("only the masked corner on screen")
        << Values{{"window_position", QPoint(1919, 1079)}} << "LCARS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(1320, 855);
    // At -550 only 50 of the 600 columns are on the screen, too few to keep. The next row leaves
    // 100 columns and stays put, so the limit lies between the two.
    QTest::newRow("a sliver off the left edge")
        << Values{{"window_position", QPoint(-550, 100)}, {"theme", "TOS"}} << "TOS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(0, 100);
    QTest::newRow("a grip off the left edge kept")
        << Values{{"window_position", QPoint(-500, 100)}, {"theme", "TOS"}} << "TOS"
        << "SMALL"
        << "ST" << 5 << false << true << QPoint(-500, 100);
    QTest::newRow("mini, half of it above the screen kept")
        << Values{{"window_position", QPoint(300, -25)}, {"theme", "TOS"}, {"size", "MINI"}}
        << "TOS"
        << "MINI"
        << "ST" << 5 << false << true << QPoint(300, -25);
    // One pixel higher than the row above: 24 of the 50 rows are visible instead of 25, so y
    // becomes 0 while x stays.
    QTest::newRow("mini, more than half above the screen")
        << Values{{"window_position", QPoint(300, -26)}, {"theme", "TOS"}, {"size", "MINI"}}
        << "TOS"
        << "MINI"
        << "ST" << 5 << false << true << QPoint(300, 0);
    // Names are matched with their case, and each value falls back to its own default.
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
    // A number out of range gives the default 5 and is not clamped, or -1 would become 0.
    QTest::newRow("precision -1") << Values{{"precision", -1}} << "LCARS"
                                  << "SMALL"
                                  << "ST" << 5 << false << true << QPoint(660, 240);
    QTest::newRow("precision 0") << Values{{"precision", 0}} << "LCARS"
                                 << "SMALL"
                                 << "ST" << 0 << false << true << QPoint(660, 240);
    // Text that is no number converts to 0, which is a valid precision, so the default does not
    // step in.
    QTest::newRow("precision text") << Values{{"precision", "abc"}} << "LCARS"
                                    << "SMALL"
                                    << "ST" << 0 << false << true << QPoint(660, 240);
    // Too large for a 32-bit int. It has to count as out of range and give 5, not 0 as the text
    // above does.
    QTest::newRow("precision ten digits") << Values{{"precision", "9999999999"}} << "LCARS"
                                          << "SMALL"
                                          << "ST" << 5 << false << true << QPoint(660, 240);
}

void TestSettings::loadValidatesAndPlaces()
{
    QFETCH(Values, stored);
    // Fetched into a variable because three checks use it; QTEST looks up its column by itself.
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

void TestSettings::placedOnScreensLeftOfThePrimary_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("position");
    // screens-left-of-primary.json: 1920 x 1080 at 0,0 and 1280 x 1024 at -1280,56.
    QTest::newRow("on the left screen") << QPoint(-1000, 500) << QPoint(-1000, 500);
    QTest::newRow("across both screens") << QPoint(-300, 500) << QPoint(-300, 500);
    // The window would end at -2500 + 600 = -1900, left of the screen's edge at -1280, so x moves
    // to that edge. In the next row y moves to 56, the top of the left screen, not to the
    // primary's 0.
    QTest::newRow("off the left screen's left edge") << QPoint(-2500, 500) << QPoint(-1280, 500);
    QTest::newRow("above the left screen") << QPoint(-1000, -400) << QPoint(-1000, 56);
}

// Another screen's area counts as much as the primary's; only a window off all of them
// is moved, onto the nearest.
void TestSettings::placedOnScreensLeftOfThePrimary()
{
    if (QGuiApplication::screens().size() < 2)
        QSKIP("runs on two screens (tst_settings_two_screens)");
    QFETCH(QPoint, stored);
    store({{"window_position", stored}, {"theme", "TOS"}});
    MainWidget window;
    QTEST(window.pos(), "position");
}

void TestSettings::placedOnScreensRightOfThePrimary_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("on the right screen") << QPoint(2200, 100) << QPoint(2200, 100);
    QTest::newRow("across both screens") << QPoint(1700, 100) << QPoint(1700, 100);
    // Off every screen: centred on the nearest, in the direction it was off.
    QTest::newRow("beyond the right screen") << QPoint(5000, 100) << QPoint(2580, 100);
    QTest::newRow("below the right screen") << QPoint(2200, 1500) << QPoint(2200, 427);
}

// A window on the second screen opens there, and leaving stores where it was.
void TestSettings::placedOnScreensRightOfThePrimary()
{
    if (!secondScreenRightOfThePrimary())
        QSKIP("runs on two screens side by side (tst_settings_screen_right)");
    QFETCH(QPoint, stored);
    QFETCH(QPoint, position);
    store({{"window_position", stored}});
    MainWidget window;
    QCOMPARE(window.pos(), position);
    // Called by name through the meta-object, and directly, since the window lives in this thread.
    // The result is false if no such slot exists, so a renamed slot fails here. What is stored
    // afterwards is the corrected position, not the one read.
    QVERIFY(QMetaObject::invokeMethod(&window, "closeProgram"));
    QCOMPARE(scratch->open().value("window_position").toPoint(), position);
}

void TestSettings::windowLeavesAnUnpluggedScreen()
{
    if (!secondScreenRightOfThePrimary())
        QSKIP("runs on two screens side by side (tst_settings_screen_right)");
#ifndef TOVIMAR_CAN_UNPLUG_SCREENS
    QSKIP("unplugs a screen through Qt's platform headers, which this build lacks");
#else
    if (!offscreenInterface())
        QSKIP("unplugs a screen of Qt's offscreen platform");
    const QJsonObject twoScreens = screenConfiguration();
    QJsonObject primaryOnly = twoScreens;
    // Only the list of screens is replaced. Its first entry has to be the primary screen.
    primaryOnly["screens"] = QJsonArray{twoScreens["screens"].toArray().first()};
    // A failed QCOMPARE returns from the function, so the guard is what brings the second screen
    // back for later tests. It is declared before the window and therefore runs after the window
    // is destroyed.
    const auto replug = qScopeGuard([&] { setScreenConfiguration(twoScreens); });

    store({{"window_position", QPoint(2200, 100)}});
    MainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), QPoint(2200, 100));

    setScreenConfiguration(primaryOnly);
    QCOMPARE(QGuiApplication::screens().size(), 1);
    // Brought back whole at the nearest edge of the screen that is left, at its height.
    QCOMPARE(window.pos(), QPoint(1320, 100));
#endif
}

void TestSettings::loadingWritesNothing()
{
    store({{"theme", "lcars"}});
    {
        // The inner block destroys the window before the checks, so a write from its destructor
        // would be noticed too. The invalid "lcars" falls back in memory but has to stay as it is
        // in the store.
        MainWidget window;
    }
    QCOMPARE(scratch->storedKeys(), QStringList{"theme"});
    QCOMPARE(scratch->open().value("theme").toString(), QString("lcars"));
}

void TestSettings::exitWithoutSaveOnExitWritesOnlySoundsAndPosition()
{
    MainWidget window;
    window.move(123, 45);
    // These values differ from the defaults, so if the live state were written, extra keys would
    // show up below. The probe is a temporary; the state it sets stays in the window.
    MainWidgetProbe(window).setWindowState("TOS", "BIG", "ET", 3);
    QVERIFY(QMetaObject::invokeMethod(&window, "closeProgram"));
    QCOMPARE(scratch->storedKeys(), (QStringList{"play_sounds", "window_position"}));
    QCOMPARE(scratch->open().value("window_position").toPoint(), QPoint(123, 45));
    QCOMPARE(scratch->open().value("play_sounds").toBool(), true);
}

void TestSettings::exitWithSaveOnExitStoresTheLiveState()
{
    // Sounds are on by default, so the false read back at the end shows that the stored choice
    // survived both loading and leaving.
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

// Saving writes the five choices but neither play_sounds nor window_position, which are left to
// closeProgram. The invalid "lcars" is stored back as the fallback "LCARS", while the valid
// precision 4 is kept.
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

// The store starts empty, so even the sounds and position that closeProgram writes would show up
// as keys.
void TestSettings::platformCloseWritesNothing()
{
    MainWidget window;
    window.show();
    window.close(); // what the window manager's own close command does
    QCOMPARE(scratch->storedKeys(), QStringList());
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"

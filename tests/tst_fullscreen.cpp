// The full-screen clock: what each look shows for both time types, the ENT number columns,
// its cues, and the main window opening it and feeding it while it is open.
#include "numbercolumns.h"
#include "panelfixture.h"
#include "widget_full.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <ctime>

using Texts = QMap<QString, QString>;

namespace {

// Every label of the three pages that shows the time.
const QStringList timeLabels{"label_LCARS_Time",     "label_LCARS_Date", "label_TOS_Time",
                             "label_TOS_Date",       "label_TOS_HHMM",   "label_TOS_SS",
                             "label_TOS_Earth_Date", "label_ENT_Time",   "label_ENT_Date"};

// Looks through all descendants, so it serves the full-screen window and the main window alike. A
// missing name ends the test program in qFatal, which is why callers dereference the result
// without a check.
QLabel *label(const QWidget &window, const QString &name)
{
    auto *found = window.findChild<QLabel *>(name);
    if (!found)
        qFatal("no label %s", qPrintable(name));
    return found;
}

// Takes a snapshot keyed by label name. The time tests take one before an update and one after it
// and compare whole maps, so a label that changes without being listed as changed fails the row
// too.
Texts textsOf(const QWidget &window, const QStringList &names)
{
    Texts texts;
    for (const QString &name : names)
        texts[name] = label(window, name)->text();
    return texts;
}

// Position i in the list holds the text of label_i, the same numbering that the generator uses for
// the column it returns.
QStringList columnTexts(const QWidget &window)
{
    QStringList texts;
    for (int i = 0; i < 8; ++i)
        texts << label(window, QString("label_%1").arg(i))->text();
    return texts;
}

// Returns the first active timer among the window's descendants, or null when none is running. A
// timer that exists but is stopped counts as none.
QTimer *runningTimer(const QObject &window)
{
    const auto timers = window.findChildren<QTimer *>();
    for (QTimer *timer : timers) {
        if (timer->isActive())
            return timer;
    }
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order declared, and runs a slot once per row of its _data
// partner. Most tests build a window of their own, but the shared number generator lives across
// them.
class TestFullscreen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void stardateTexts_data();
    void stardateTexts();
    void earthTexts_data();
    void earthTexts();
    void pageAndPanels_data();
    void pageAndPanels();
    void columnsStartWithTheirOwnKind();
    void columnsFollowTheGenerator();
    void cues_data();
    void cues();
    void playerOutlivesTheWindow();

    void openerFeedsTheWindowWhileItIsOpen_data();
    void openerFeedsTheWindowWhileItIsOpen();
    void displayKeysOpenTheWindow_data();
    void displayKeysOpenTheWindow();
};

void TestFullscreen::initTestCase()
{
    // Earth time is local time: pin the zone and the language of month names.
    qputenv("TZ", "UTC");
    // The C library reads TZ again here, so this has to follow qputenv. The Earth rows build their
    // QDateTime values in local time, and the opener test expects midnight UTC to show as
    // 00:00:00.
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Each row lists in "changed" just the labels that the update should rewrite. The labels left out
// must keep the text they had when the window opened, so an empty map means that the update
// touches nothing.
void TestFullscreen::stardateTexts_data()
{
    QTest::addColumn<QString>("opened"); // the look the window was opened in
    QTest::addColumn<QString>("theme");  // the look named by the update
    QTest::addColumn<double>("stardate");
    QTest::addColumn<int>("epoch");
    // The number of decimals shown, which also decides when a stardate carries into the next
    // epoch. With 5 decimals 99999.9999996 would round to 100000.00000, so the last TOS row
    // expects 0.00000 and epoch 1 instead of 0.
    QTest::addColumn<int>("precision");
    QTest::addColumn<Texts>("changed");

    QTest::newRow("LCARS") << "LCARS"
                           << "LCARS" << 12345.678901 << -3 << 2
                           << Texts{{"label_LCARS_Time", "STARDATE: 12345.68"},
                                    {"label_LCARS_Date", "EPOCH: -3"}};
    // With no decimals the value is rounded, not cut: 12345.678901 becomes 12346, and no decimal
    // point is left behind.
    QTest::newRow("LCARS, no decimals")
        << "LCARS"
        << "LCARS" << 12345.678901 << -3 << 0
        << Texts{{"label_LCARS_Time", "STARDATE: 12346"}, {"label_LCARS_Date", "EPOCH: -3"}};
    // This look shows bare numbers, where the other two put STARDATE: and EPOCH: in front of them.
    QTest::newRow("TOS") << "TOS"
                         << "TOS" << -34312.457142 << -1 << 5
                         << Texts{{"label_TOS_Time", "-34312.45714"}, {"label_TOS_Date", "-1"}};
    QTest::newRow("ENT") << "ENT"
                         << "ENT" << 0.5 << 0 << 1
                         << Texts{{"label_ENT_Time", "STARDATE: 0.5"},
                                  {"label_ENT_Date", "EPOCH: 0"}};
    // The look named by the update picks the labels, not the look the window was opened in. The
    // ENT labels take the text although their page is not the current one.
    QTest::newRow("ENT values into an LCARS window")
        << "LCARS"
        << "ENT" << 12345.678901 << -3 << 2
        << Texts{{"label_ENT_Time", "STARDATE: 12345.68"}, {"label_ENT_Date", "EPOCH: -3"}};
    // As the main window shows it: a stardate that rounds to a whole epoch starts the next.
    QTest::newRow("rounds to the next epoch")
        << "TOS"
        << "TOS" << 99999.9999996 << 0 << 5
        << Texts{{"label_TOS_Time", "0.00000"}, {"label_TOS_Date", "1"}};
    // Look names are matched with their case, so "lcars" selects no labels and the update leaves
    // every time label as it was.
    QTest::newRow("look in lower case") << "LCARS"
                                        << "lcars" << 1.0 << 1 << 5 << Texts{};
}

void TestFullscreen::stardateTexts()
{
    QFETCH(QString, opened);
    QFETCH(QString, theme);
    QFETCH(double, stardate);
    QFETCH(int, epoch);
    QFETCH(int, precision);
    QFETCH(Texts, changed);

    Widget_Full window(nullptr, opened, "ST", false);
    // Noted before the update, because an update naming another look must write to that look's
    // labels without switching the page.
    const int page = window.findChild<QStackedWidget *>("stackedWidget")->currentIndex();
    Texts expected = textsOf(window, timeLabels);
    // Inserting a map replaces the values of keys already present, so the listed texts overlay the
    // snapshot. A label name outside timeLabels would add a key that the second snapshot lacks,
    // and the comparison would fail.
    expected.insert(changed);
    window.updateTime(stardate, epoch, precision, theme);
    QCOMPARE(textsOf(window, timeLabels), expected);
    QCOMPARE(window.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), page);
}

void TestFullscreen::earthTexts_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<Texts>("changed");

    const QDateTime morning(QDate(2011, 1, 25), QTime(7, 5, 9));
    QTest::newRow("LCARS") << "LCARS" << morning
                           << Texts{{"label_LCARS_Time", "TIME: 07:05:09"},
                                    {"label_LCARS_Date", "JAN 25, 2011"}};
    // The stardate labels of this look are not reused for Earth time. Hours with minutes, seconds
    // and the date each have a label, so 07:05:09 is split into "07:05" and "09".
    QTest::newRow("TOS") << "TOS" << morning
                         << Texts{{"label_TOS_HHMM", "07:05"},
                                  {"label_TOS_SS", "09"},
                                  {"label_TOS_Earth_Date", "JAN 25, 2011"}};
    QTest::newRow("ENT") << "ENT" << morning
                         << Texts{{"label_ENT_Time", "TIME: 07:05:09"},
                                  {"label_ENT_Date", "DATE: JAN 25, 2011"}};
    // The day has no leading zero while the time fields do: the 5th gives "JAN 5, 2011", but five
    // past seven in the rows above gives "07:05".
    QTest::newRow("ENT, one-digit day")
        << "ENT" << QDateTime(QDate(2011, 1, 5), QTime(23, 59, 59))
        << Texts{{"label_ENT_Time", "TIME: 23:59:59"}, {"label_ENT_Date", "DATE: JAN 5, 2011"}};
    QTest::newRow("unknown look") << "Tos" << morning << Texts{};
}

void TestFullscreen::earthTexts()
{
    QFETCH(QString, theme);
    QFETCH(QDateTime, time);
    QFETCH(Texts, changed);

    // The window is opened in the same look that the update names, so the row with "Tos" covers an
    // unknown name in the constructor as well as in updateTime.
    Widget_Full window(nullptr, theme, "ET", false);
    Texts expected = textsOf(window, timeLabels);
    expected.insert(changed);
    window.updateTime(time, theme);
    QCOMPARE(textsOf(window, timeLabels), expected);
}

// The pages are 0 for LCARS, 1 for TOS and 2 for ENT. The two panel columns tell whether each TOS
// panel is left unhidden, and columnsRun whether a timer is active.
void TestFullscreen::pageAndPanels_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("stardatePanel");
    QTest::addColumn<bool>("earthPanel");
    QTest::addColumn<bool>("columnsRun");

    QTest::newRow("LCARS") << "LCARS"
                           << "ST" << 0 << true << true << false;
    QTest::newRow("TOS, stardate") << "TOS"
                                   << "ST" << 1 << true << false << false;
    QTest::newRow("TOS, Earth time") << "TOS"
                                     << "ET" << 1 << false << true << false;
    // A panel is hidden only when the other time type is asked for by name. "XT" matches neither,
    // so both stay.
    QTest::newRow("TOS, unknown time type") << "TOS"
                                            << "XT" << 1 << true << true << false;
    QTest::newRow("ENT") << "ENT"
                         << "ET" << 2 << true << true << true;
    // An unknown look falls back to page 0. It also starts no timer, although "ent" differs from
    // the real name only in case.
    QTest::newRow("unknown look") << "ent"
                                  << "ST" << 0 << true << true << false;
}

void TestFullscreen::pageAndPanels()
{
    QFETCH(QString, theme);
    QFETCH(QString, timeType);
    QFETCH(int, page);
    QFETCH(bool, stardatePanel);
    QFETCH(bool, earthPanel);
    QFETCH(bool, columnsRun);

    Widget_Full window(nullptr, theme, timeType, false);
    QCOMPARE(window.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), page);
    // isHidden() is used because the window is not shown in this test: isVisible() would be false
    // for both panels, while isHidden() is true only for one that was hidden explicitly.
    QCOMPARE(!label(window, "label_TOS_Stardate")->isHidden(), stardatePanel);
    QCOMPARE(!label(window, "label_TOS_Earth")->isHidden(), earthPanel);
    QTimer *timer = runningTimer(window);
    QCOMPARE(timer != nullptr, columnsRun);
    if (timer)
        QCOMPARE(timer->interval(), 100);
    QCOMPARE(window.windowTitle(), QString("Quellion Fullscreen"));
    // Masking first leaves out whatever other flags the window carries, and comparing with the
    // full pair demands both bits, where a plain truth test would accept either one.
    QCOMPARE(window.windowFlags() & (Qt::FramelessWindowHint | Qt::WindowSystemMenuHint),
             Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    QVERIFY(window.mask().isEmpty()); // no shape: the whole screen
}

void TestFullscreen::columnsStartWithTheirOwnKind()
{
    // No event loop runs between construction and the comparison, so the 100 ms timer cannot have
    // pushed a line yet and the columns still hold their starting texts.
    Widget_Full window(nullptr, "ENT", "ST", false);
    const QString digits = "6349461\n1830240\n742001\n235921\n6700057\n";
    const QString pairs = "34\n65\n19\n37\n8\n";
    const QString decimals = "373.4\n472.2\n687.4\n1023.0\n342.9\n";
    // By column number, 0, 5 and 6 hold long digits, 1 to 3 hold pairs, and 4 and 7 hold decimals.
    // The order matters because a line is later pushed by column number.
    QCOMPARE(columnTexts(window),
             (QStringList{digits, pairs, pairs, pairs, decimals, digits, digits, decimals}));
}

void TestFullscreen::columnsFollowTheGenerator()
{
    Widget_Full window(nullptr, "ENT", "ST", false);
    NumberColumnGenerator &generator = NumberColumnGenerator::shared();
    // Seeding has to come after the window is built, since building an ENT window reseeds this
    // same shared generator. The copy below must in turn be made after the seed, or the two
    // sequences would differ.
    generator.seed(424242);
    NumberColumnGenerator expectedGenerator = generator; // the same state, stepped alongside
    QStringList expected = columnTexts(window);

    for (int tick = 0; tick < 200; ++tick) {
        // Calls the timer's work directly by its slot name, which gives 200 steps without waiting
        // for 200 timeouts. As no events are processed in the loop, the real timer cannot add a
        // step that the copy does not know of.
        QVERIFY(QMetaObject::invokeMethod(&window, "randomGeneratorENT"));
        const auto [column, line] = expectedGenerator.next();
        // Only the drawn column changes in the expected list. Comparing all eight afterwards also
        // catches a line that went to the wrong column or to two of them.
        expected[column] = pushColumnLine(expected[column], line);
        QCOMPARE(columnTexts(window), expected);
    }
    // The history lives on for the next window, which reseeds but does not forget it.
    const std::array<int, 4> history = generator.recentColumns();
    // Built while the first window is still alive. The history was copied beforehand, so the
    // comparison sees what this constructor does to the shared generator.
    Widget_Full next(nullptr, "ENT", "ST", false);
    QCOMPARE(NumberColumnGenerator::shared().recentColumns(), history);
}

void TestFullscreen::cues_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("sounds");
    // "Esc" and "menu" are handled by name in the test; other values are taken as the object name
    // of a widget to click.
    QTest::addColumn<QString>("way"); // how the window is left
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");

    QTest::newRow("LCARS, Esc") << "LCARS" << true << "Esc"
                                << "sounds/lcars-open.wav"
                                << "sounds/lcars-close.wav";
    QTest::newRow("TOS, Esc") << "TOS" << true << "Esc"
                              << "sounds/tos-button-5.wav"
                              << "sounds/tos-button-8.wav";
    QTest::newRow("ENT, Exit key") << "ENT" << true << "ENT_Exit"
                                   << "sounds/ent-open.wav"
                                   << "sounds/ent-close.wav";
    QTest::newRow("ENT, menu") << "ENT" << true << "menu"
                               << "sounds/ent-open.wav"
                               << "sounds/ent-close.wav";
    QTest::newRow("TOS, sounds off") << "TOS" << false << "Esc"
                                     << ""
                                     << "";
    QTest::newRow("ENT, sounds off") << "ENT" << false << "ENT_Exit"
                                     << ""
                                     << "";
}

void TestFullscreen::cues()
{
    QFETCH(QString, theme);
    QFETCH(bool, sounds);
    QFETCH(QString, way);
    QFETCH(QString, opening);
    QFETCH(QString, closing);

    Widget_Full window(nullptr, theme, "ST", sounds);
    // The opening cue is chosen during construction, before a signal spy could be attached, so it
    // is read back from the player.
    QCOMPARE(window.cuePlayer()->currentSource(), opening);
    window.showFullScreen();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Created once the window is up, so that it counts just the cues requested on leaving.
    QSignalSpy cues(window.cuePlayer(), &SoundPlayer::cueRequested);

    if (way == "Esc") {
        QTest::keyClick(&window, Qt::Key_Escape);
    } else if (way == "menu") {
        const QList<QAction *> menu = window.actions();
        // Exit is the single action, and ActionsContextMenu makes Qt build the context menu from
        // the window's actions. The test can therefore trigger the action itself without opening a
        // popup.
        QCOMPARE(menu.size(), 1);
        QCOMPARE(menu[0]->text(), QString("E&xit"));
        QCOMPARE(window.contextMenuPolicy(), Qt::ActionsContextMenu);
        menu[0]->trigger();
    } else {
        QTest::mouseClick(window.findChild<QWidget *>(way), Qt::LeftButton);
    }
    // Checked without waiting: each way out has to hide the window before the key, click or
    // trigger call returns.
    QVERIFY(!window.isVisible());
    // Exactly one cue is expected, so a closing path that asked for the sound twice would fail.
    // With sounds off there is no entry to read, hence the condition on the next check.
    QCOMPARE(cues.size(), sounds ? 1 : 0);
    if (sounds)
        QCOMPARE(cues[0][0].toString(), closing);
}

void TestFullscreen::playerOutlivesTheWindow()
{
    auto window = std::make_unique<Widget_Full>(nullptr, "ENT", "ST", true);
    QPointer<SoundPlayer> player = window->cuePlayer();
    // A child of the window would be deleted together with it, and the closing cue would be cut
    // off.
    QVERIFY(player->parent() != window.get());
    window.reset();
    // Released once its cue is done (at once where there is no audio output).
    QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), 15000);
}

// The rows give a label's text as the window opens and after one refresh with the clock ten
// minutes on. For the stardate that step is 0.00476, from -34312.45714 to -34312.45238, which is
// visible at the 5 decimals set by the test.
void TestFullscreen::openerFeedsTheWindowWhileItIsOpen_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<QString>("fullLabel"); // in the full-screen window
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after"); // one refresh later
    QTest::addColumn<QString>("mainLabel");
    QTest::addColumn<QString>("mainAfter");

    // 2024-01-01 00:00:00 UTC, then ten minutes later.
    QTest::newRow("LCARS, Earth time") << "LCARS"
                                       << "ET"
                                       << "label_LCARS_Time"
                                       << "TIME: 00:00:00"
                                       << "TIME: 00:10:00"
                                       << "labelTime_LCARS_Small"
                                       << "00:10:00";
    QTest::newRow("ENT, stardate") << "ENT"
                                   << "ST"
                                   << "label_ENT_Time"
                                   << "STARDATE: -34312.45714"
                                   << "STARDATE: -34312.45238"
                                   << "labelTime_ENT_Small"
                                   << "-34312.45238";
}

void TestFullscreen::openerFeedsTheWindowWhileItIsOpen()
{
    QFETCH(QString, theme);
    QFETCH(QString, timeType);
    QFETCH(QString, fullLabel);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, mainLabel);
    QFETCH(QString, mainAfter);

    ScratchSettings scratch;
    MainWidget main;
    MainWidgetProbe probe(main);
    probe.setSettingsSaveOnExit(false);
    probe.setWindowState(theme, "SMALL", timeType, 5);
    probe.setPlaySounds(false);
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC);
    // The program's clock is fixed before the first refresh, so the expected texts are exact and
    // do not depend on when the test runs.
    probe.setNow(start);
    probe.showPage(theme == "LCARS" ? 0 : 6);
    probe.restartRefreshTimer();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));

    // Seen from inside the full-screen window's modal loop, then it is left with Esc.
    QPointer<Widget_Full> window;
    // The lambda only records what it sees, and the checks follow after the loop. A failing
    // QCOMPARE inside it would return before Esc is sent, leaving the modal window open and the
    // trigger call blocked. If no window is found, these stay false and the checks fail.
    bool fullScreen = false, modal = false, ticked = false;
    QString opened, fullAfterTick, mainAfterTick;
    // Queued before the action is triggered, because triggering blocks until the window is left.
    // The zero timer then fires inside the modal loop, where the window exists.
    QTimer::singleShot(0, &main, [&] {
        window = probe.fullscreenWindow();
        if (!window)
            return;
        fullScreen = window->isFullScreen() && window->geometry() == main.screen()->geometry();
        modal = QApplication::activeModalWidget() == window;
        opened = label(*window, fullLabel)->text();
        probe.setNow(start.addSecs(600));
        // Connected last, so it sees each tick after both windows have taken it.
        QSignalSpy tick(&probe.refreshTimer(), &QTimer::timeout);
        // Spins the event loop until the next timeout or until the spy's own time limit, so a
        // stopped timer leaves ticked false instead of hanging.
        ticked = tick.wait();
        // Both texts are copied before Esc, since leaving the window destroys it.
        fullAfterTick = label(*window, fullLabel)->text();
        mainAfterTick = label(main, mainLabel)->text();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    const auto menu = main.actions();
    const auto fullscreen = std::find_if(
        menu.begin(), menu.end(), [](QAction *action) { return action->text() == "&Fullscreen"; });
    QVERIFY(fullscreen != menu.end());
    QCOMPARE((*fullscreen)->shortcut(), QKeySequence("Ctrl+F"));
    (*fullscreen)->trigger(); // returns when the window has been left

    QVERIFY(fullScreen);
    QVERIFY(modal);
    QCOMPARE(opened, before);
    QVERIFY(ticked);
    // One tick refreshes the main window, then hands its new values to the full-screen one.
    QCOMPARE(mainAfterTick, mainAfter);
    QCOMPARE(fullAfterTick, after);
    // The QPointer turns null only when the object is deleted, so this shows that the window is
    // gone and not merely hidden.
    QVERIFY(window.isNull());
    QCOMPARE(probe.fullscreenWindow(), nullptr);

    // The main window keeps refreshing on its own.
    QVERIFY(probe.refreshTimer().isActive());
    probe.setNow(start.addSecs(1200));
    // The clock now stands at 00:20:00, so the text can differ from the ten-minute value only if
    // another tick has reached the main window.
    QTRY_VERIFY(label(main, mainLabel)->text() != mainAfter);
}

void TestFullscreen::displayKeysOpenTheWindow_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("page");

    QTest::newRow("LCARS") << "LCARS"
                           << "pb_LCARS_DISPLAY_Full" << 0;
    QTest::newRow("TOS") << "TOS"
                         << "pb_TOS_DISPLAY_Full" << 1;
    // The code and the caption of the ENT key are separate widgets, and a click on either has to
    // open the same page.
    QTest::newRow("ENT code") << "ENT"
                              << "pb_ENT_DISPLAY_Full_main" << 2;
    QTest::newRow("ENT caption") << "ENT"
                                 << "pb_ENT_DISPLAY_Full_sub" << 2;
}

void TestFullscreen::displayKeysOpenTheWindow()
{
    QFETCH(QString, theme);
    QFETCH(QString, key);
    QFETCH(int, page);

    PanelFixture fixture({{"play_sounds", false}});
    MainWidget &main = fixture.open(theme, "Display");
    // No page has index -1, so this value survives to the comparison below and fails it if the
    // window did not open.
    int shownPage = -1;
    bool fullScreen = false;
    // Posted ahead of the click for the same reason as in the opener test: the click does not
    // return until Esc has been handled.
    QTimer::singleShot(0, &main, [&] {
        Widget_Full *window = fixture.probe().fullscreenWindow();
        if (!window)
            return;
        shownPage = window->findChild<QStackedWidget *>("stackedWidget")->currentIndex();
        fullScreen = window->isFullScreen();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    fixture.click(key); // returns when the window has been left
    QCOMPARE(shownPage, page);
    QVERIFY(fullScreen);
    QCOMPARE(fixture.probe().fullscreenWindow(), nullptr);
    QVERIFY(main.isVisible());
}

// The macro creates the QApplication that widgets need. The test class is declared in this source
// file, so its moc output has to be included after it.
QTEST_MAIN(TestFullscreen)
#include "tst_fullscreen.moc"

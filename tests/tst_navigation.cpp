/*
 * Drives the main window with mouse clicks and the space bar, then checks the resulting page,
 * option panel, status text and sound cues. Pages are numbered in threes, LCARS from 0, TOS from 3
 * and ENT from 6, each in the order small, big, mini. openWindow() stores the sound setting and
 * brings up the starting page, and click() presses a key found by object name. Where cues are
 * counted, the spy is attached after the window is open, so opening it adds nothing to the count.
 */
#include "buttonlabel.h"
#include "mainwidgetprobe.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using Steps = QStringList;
using Indices = QList<int>;

class TestNavigation : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row, so a setting stored by one row does not reach the next.
    void init() { scratch = std::make_unique<ScratchSettings>(); }
    // Also runs after a failed row. The window is a local of the test function, so it is destroyed
    // before the store is.
    void cleanup() { scratch.reset(); }

    void panelKeys_data();
    void panelKeys();
    void entStatusFollowsThePanel();
    void sizeKeys_data();
    void sizeKeys();
    void expandCollapseShortcut_data();
    void expandCollapseShortcut();
    void collapseThenExpandClosesThePanel();

private:
    // A shown window on the given page, with sounds as asked.
    std::unique_ptr<MainWidget> openWindow(int page, bool sounds = true)
    {
        // Stored before the constructor runs, so the window finds the wanted sound setting from
        // its start.
        scratch->open().setValue("play_sounds", sounds);
        auto window = std::make_unique<MainWidget>();
        MainWidgetProbe(*window).showPage(page);
        window->show();
        return window;
    }
    static void click(MainWidget &window, const QString &key)
    {
        auto *label = window.findChild<ButtonLabel *>(key);
        // A failed check returns from this helper only; the calling test carries on with its next
        // line.
        QVERIFY2(label, qPrintable(key));
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    }
    std::unique_ptr<ScratchSettings> scratch;
};

// Area 0 is the empty one; Convert opens 1, Display 2 and Mode 3. A key opens its panel, replaces
// another, or closes its own: in the five-key row the last Display click meets its own open panel,
// so the area goes from 2 to 0.
void TestNavigation::panelKeys_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("sounds");
    QTest::addColumn<Steps>("keys");
    QTest::addColumn<Indices>("areaAfterEach");

    for (const char *theme : {"LCARS", "TOS", "ENT"}) {
        const QString t = theme;
        QTest::addRow("%s convert twice", theme)
            << t << true << Steps{"Convert", "Convert"} << Indices{1, 0};
        QTest::addRow("%s panels replace each other", theme)
            << t << true << Steps{"Convert", "Display", "Mode", "Display", "Display"}
            << Indices{1, 2, 3, 2, 0};
        QTest::addRow("%s silently", theme)
            << t << false << Steps{"Mode", "Convert", "Convert"} << Indices{3, 1, 0};
    }
}

void TestNavigation::panelKeys()
{
    QFETCH(QString, theme);
    QFETCH(bool, sounds);
    QFETCH(Steps, keys);
    QFETCH(Indices, areaAfterEach);
    const int big = theme == "LCARS" ? 1 : theme == "TOS" ? 4 : 7;
    const QString sound = theme == "LCARS" ? "sounds/lcars-switch.wav"
                          : theme == "TOS" ? "sounds/tos-white-button.wav"
                                           : "sounds/ent-switch.wav";
    auto window = openWindow(big, sounds);
    auto *area = window->findChild<QStackedWidget *>("stackedWidget_" + theme + "_options");
    QSignalSpy cues(&MainWidgetProbe(*window).soundPlayer(), &SoundPlayer::cueRequested);

    for (int i = 0; i < keys.size(); ++i) {
        click(*window, "pb_" + theme + "_" + keys.at(i));
        QCOMPARE(area->currentIndex(), areaAfterEach.at(i));
    }
    // One cue per click, whether a panel opens or closes. In a silent row the spy stays empty and
    // the loop below has nothing to check.
    QCOMPARE(cues.count(), sounds ? keys.size() : 0);
    for (const QList<QVariant> &cue : cues)
        QCOMPARE(cue.at(0).toString(), sound);
}

void TestNavigation::entStatusFollowsThePanel()
{
    auto window = openWindow(7);
    auto *status = window->findChild<QLabel *>("labelSubframe_ENT_Status");
    // The second Mode click closes the panel that the first one opened. The last step leaves
    // Display open, so the collapse that follows has a panel to close.
    const QList<QPair<QString, QString>> steps = {{"Convert", "Convert:\n\nUTC +0.0"},
                                                  {"Display", "Display:"},
                                                  {"Mode", "Settings:"},
                                                  {"Mode", "Select\nWindow"},
                                                  {"Display", "Display:"}};
    for (const auto &[key, text] : steps) {
        click(*window, "pb_ENT_" + key);
        QCOMPARE(status->text(), text);
    }
    // Leaving the Big page closes the panel, and the status with it.
    click(*window, "pb_ENT_Collapse");
    MainWidgetProbe(*window).showPage(7);
    QCOMPARE(status->text(), QString("Select\nWindow"));
}

void TestNavigation::sizeKeys_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("sound");
    QTest::newRow("LCARS expand") << 0 << "pb_LCARS_Expand" << 1 << "sounds/lcars-click-accept.wav";
    QTest::newRow("LCARS collapse")
        << 1 << "pb_LCARS_Collapse" << 0 << "sounds/lcars-click-accept.wav";
    QTest::newRow("LCARS mini") << 2 << "pb_LCARS_MINI_Button" << 1
                                << "sounds/lcars-click-accept.wav";
    QTest::newRow("TOS expand") << 3 << "pb_TOS_Expand" << 4 << "sounds/tos-rocket-switch.wav";
    QTest::newRow("TOS collapse") << 4 << "pb_TOS_Collapse" << 3 << "sounds/tos-rocket-switch.wav";
    QTest::newRow("TOS mini") << 5 << "pb_TOS_MINI_Button" << 4 << "sounds/tos-rocket-switch.wav";
    QTest::newRow("ENT expand") << 6 << "pb_ENT_Expand" << 7 << "sounds/ent-click-accept.wav";
    QTest::newRow("ENT collapse") << 7 << "pb_ENT_Collapse" << 6 << "sounds/ent-click-accept.wav";
    QTest::newRow("ENT mini") << 8 << "pb_ENT_MINI_Button" << 7 << "sounds/ent-click-accept.wav";
}

void TestNavigation::sizeKeys()
{
    QFETCH(int, from);
    QFETCH(QString, key);
    QFETCH(int, to);
    QFETCH(QString, sound);
    auto window = openWindow(from);
    QSignalSpy cues(&MainWidgetProbe(*window).soundPlayer(), &SoundPlayer::cueRequested);
    click(*window, key);
    QCOMPARE(window->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), to);
    QCOMPARE(cues.count(), 1);
    QCOMPARE(cues.at(0).at(0).toString(), sound);
    // Big pages leave 1 when divided by 3: ENT mini goes to 7, so BIG, and ENT collapse goes to 6,
    // so SMALL. No row ends on a Mini page, which this choice would not cover.
    QCOMPARE(MainWidgetProbe(*window).windowSize(), QString(to % 3 == 1 ? "BIG" : "SMALL"));
}

// In the Mini rows both page numbers are equal and the sound is empty: the key must leave the page
// alone and stay silent.
void TestNavigation::expandCollapseShortcut_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("sound");
    QTest::newRow("LCARS small") << 0 << 1 << "sounds/lcars-click-accept.wav";
    QTest::newRow("LCARS big") << 1 << 0 << "sounds/lcars-click-accept.wav";
    QTest::newRow("LCARS mini") << 2 << 2 << "";
    QTest::newRow("TOS small") << 3 << 4 << "sounds/tos-rocket-switch.wav";
    QTest::newRow("TOS big") << 4 << 3 << "sounds/tos-rocket-switch.wav";
    QTest::newRow("TOS mini") << 5 << 5 << "";
    QTest::newRow("ENT small") << 6 << 7 << "sounds/ent-click-accept.wav";
    QTest::newRow("ENT big") << 7 << 6 << "sounds/ent-click-accept.wav";
    QTest::newRow("ENT mini") << 8 << 8 << "";
}

void TestNavigation::expandCollapseShortcut()
{
    QFETCH(int, from);
    QFETCH(QString, sound);
    auto window = openWindow(from);
    // Qt matches a window's shortcuts only while that window is active, so the key press has to
    // wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QSignalSpy cues(&MainWidgetProbe(*window).soundPlayer(), &SoundPlayer::cueRequested);
    QTest::keyClick(window.get(), Qt::Key_Space);
    QTEST(window->findChild<QStackedWidget *>("stackedWidget")->currentIndex(), "to");
    QCOMPARE(cues.count(), sound.isEmpty() ? 0 : 1);
    // at(0) needs an entry, and in the Mini rows the spy has none.
    if (!sound.isEmpty())
        QCOMPARE(cues.at(0).at(0).toString(), sound);
}

// Closes the panel by way of the size keys alone: Display opens area 2, and after going to the
// small page and back the area must be 0 instead of still showing Display.
void TestNavigation::collapseThenExpandClosesThePanel()
{
    auto window = openWindow(4);
    auto *area = window->findChild<QStackedWidget *>("stackedWidget_TOS_options");
    click(*window, "pb_TOS_Display");
    QCOMPARE(area->currentIndex(), 2);
    click(*window, "pb_TOS_Collapse");
    click(*window, "pb_TOS_Expand");
    QCOMPARE(area->currentIndex(), 0);
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"

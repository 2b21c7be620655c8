// The display panel of each look: what the window shows now, and nothing ever saved.
#include "panelfixture.h"

#include <QTimer>

using Keys = QStringList;
using Cues = QStringList;

namespace {

// Turns the short key name of a table row into the object name of the button to click. ENT keys
// come in two parts, so "Precision" becomes "pb_ENT_DISPLAY_Precision_main" while "Precision_sub"
// keeps its own ending; TOS "Mini" becomes "pb_TOS_DISPLAY_Mini".
QString displayKey(const QString &theme, const QString &name)
{
    // This has to be tested before the general rule, which would put "_DISPLAY_" into the arrows'
    // names and find no such button.
    if (theme == "LCARS" && name.startsWith("Precision"))
        return "pb_LCARS_" + name; // the arrows beside the LCARS panel
    const bool caption = name.endsWith("_sub");
    return "pb_" + theme + "_DISPLAY_" + name + (theme == "ENT" && !caption ? "_main" : "");
}

// The refresh interval keys() expects, worked out here apart from the window. In stardate each
// further digit makes it ten times shorter: 12500 at precision 4, 1250 at 5. The precision must
// lie within 0 to 5, as nothing here checks it.
int intervalFor(const QString &timeType, int precision)
{
    static const int periods[] = {125000000, 12500000, 1250000, 125000, 12500, 1250};
    // Earth time refreshes at one fixed pace, so the precision is not looked up at all: "LCARS in
    // earth time" expects 1000 although its precision is 3.
    return timeType == "ET" ? 1000 : periods[precision];
}

const QString lcarsAccept = "sounds/lcars-click-accept.wav";
const QString lcarsDeny = "sounds/lcars-click-deny.wav";
const QString entAccept = "sounds/ent-click-accept.wav";
// The cue of a TOS key, so 4 gives "sounds/tos-button-4.wav". Several keys share a number: Mini
// and Theme_LCARS both sound 4.
QString tosButton(int n)
{
    return QStringLiteral("sounds/tos-button-%1.wav").arg(n);
}
const QString tosRocket = "sounds/tos-rocket-switch.wav";

} // namespace

// Holds no members: every test builds its own PanelFixture, so no row depends on what an earlier
// one clicked.
class TestDisplayPanel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two by name: it calls keys_data() for the table, then keys() once for each
    // row. Renaming one means renaming the other.
    void keys_data();
    void keys();
    void panelShowsTheLiveStateOnOpening_data();
    void panelShowsTheLiveStateOnOpening();
    void tosSwitchAndBackgroundFollowTheTimeType();
    void lcarsArrowsMarkTheLimits();
};

// The columns up to "sounds" set the scene and the rest say what must be seen afterwards. Values
// are streamed by position, so a new column needs its value at the same place in the row lambda.
void TestDisplayPanel::keys_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<int>("precision");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<bool>("sounds");
    // After the keys:
    QTest::addColumn<QString>("shownTheme");
    QTest::addColumn<QString>("shownSize");
    // 2 while the display panel is still open, 0 once it has closed. A change to Mini or Small
    // leaves it at 2, because only the Big page shown anew resets it.
    QTest::addColumn<int>("optionPage"); // of the shown look's Big page
    QTest::addColumn<QString>("shownTimeType");
    QTest::addColumn<int>("shownPrecision");
    QTest::addColumn<Cues>("cues");

    // "sounds" comes last here so that it can default to true, yet it is streamed right after the
    // keys, where its column stands.
    auto row = [](const char *name, const char *theme, const char *time, int precision, Keys keys,
                  const char *shownTheme, const char *size, int optionPage, const char *shownTime,
                  int shownPrecision, Cues cues, bool sounds = true) {
        QTest::newRow(name) << theme << time << precision << keys << sounds << shownTheme << size
                            << optionPage << shownTime << shownPrecision << cues;
    };
    // Sizes: the Big key shows the Big page anew, which closes the panel.
    row("LCARS mini", "LCARS", "ST", 5, {"Mini"}, "LCARS", "MINI", 2, "ST", 5, {lcarsAccept});
    row("LCARS small", "LCARS", "ST", 5, {"Small"}, "LCARS", "SMALL", 2, "ST", 5, {lcarsAccept});
    row("LCARS big", "LCARS", "ST", 5, {"Big"}, "LCARS", "BIG", 0, "ST", 5, {lcarsAccept});
    row("TOS mini", "TOS", "ST", 5, {"Mini"}, "TOS", "MINI", 2, "ST", 5, {tosButton(4)});
    row("TOS small", "TOS", "ST", 5, {"Small"}, "TOS", "SMALL", 2, "ST", 5, {tosButton(3)});
    row("TOS big", "TOS", "ST", 5, {"Big"}, "TOS", "BIG", 0, "ST", 5, {tosButton(1)});
    row("ENT mini", "ENT", "ST", 5, {"Mini"}, "ENT", "MINI", 2, "ST", 5, {entAccept});
    row("ENT small caption", "ENT", "ST", 5, {"Small_sub"}, "ENT", "SMALL", 2, "ST", 5,
        {entAccept});
    row("ENT big", "ENT", "ST", 5, {"Big"}, "ENT", "BIG", 0, "ST", 5, {entAccept});
    // With sounds off the size must still change; only the list of cues stays empty.
    row("sizes silently", "TOS", "ST", 5, {"Mini"}, "TOS", "MINI", 2, "ST", 5, {}, false);

    // Looks: the own look changes nothing; another arrives at its Big page, panel closed.
    row("LCARS to LCARS", "LCARS", "ST", 5, {"Theme_LCARS"}, "LCARS", "BIG", 2, "ST", 5,
        {lcarsAccept});
    // Starts in Earth time to show that the time type survives the change of look. The cue is that
    // of the look whose key was clicked, not of the one that arrives.
    row("LCARS to TOS", "LCARS", "ET", 5, {"Theme_TOS"}, "TOS", "BIG", 0, "ET", 5, {lcarsAccept});
    row("LCARS to ENT", "LCARS", "ST", 5, {"Theme_ENT"}, "ENT", "BIG", 0, "ST", 5, {lcarsAccept});
    row("TOS to LCARS", "TOS", "ST", 5, {"Theme_LCARS"}, "LCARS", "BIG", 0, "ST", 5,
        {tosButton(4)});
    row("TOS to TOS", "TOS", "ST", 5, {"Theme_TOS"}, "TOS", "BIG", 2, "ST", 5, {tosButton(3)});
    row("TOS to ENT", "TOS", "ST", 5, {"Theme_ENT"}, "ENT", "BIG", 0, "ST", 5, {tosButton(1)});
    row("ENT to TOS caption", "ENT", "ST", 5, {"Theme_TOS_sub"}, "TOS", "BIG", 0, "ST", 5,
        {entAccept});
    row("ENT to ENT", "ENT", "ST", 5, {"Theme_ENT"}, "ENT", "BIG", 2, "ST", 5, {entAccept});

    // Time type: LCARS sets it, also to what it is; TOS and ENT toggle.
    row("LCARS earth time", "LCARS", "ST", 5, {"Time_ET"}, "LCARS", "BIG", 2, "ET", 5,
        {lcarsAccept});
    // The second click tells setting from toggling: a toggle would end in stardate. It is also
    // accepted with a cue of its own, though nothing changes.
    row("LCARS earth time twice", "LCARS", "ST", 5, {"Time_ET", "Time_ET"}, "LCARS", "BIG", 2, "ET",
        5, {lcarsAccept, lcarsAccept});
    row("LCARS back to stardate", "LCARS", "ET", 5, {"Time_ST"}, "LCARS", "BIG", 2, "ST", 5,
        {lcarsAccept});
    row("TOS toggles", "TOS", "ST", 5, {"Time_Type"}, "TOS", "BIG", 2, "ET", 5, {tosRocket});
    row("TOS toggles back", "TOS", "ST", 5, {"Time_Type", "Time_Type"}, "TOS", "BIG", 2, "ST", 5,
        {tosRocket, tosRocket});
    row("ENT toggles", "ENT", "ET", 5, {"Time_Type_sub"}, "ENT", "BIG", 2, "ST", 5, {entAccept});

    // Precision: LCARS denies at a limit or in Earth time, TOS is silent, ENT runs round.
    row("LCARS down", "LCARS", "ST", 5, {"PrecisionDecrease"}, "LCARS", "BIG", 2, "ST", 4,
        {lcarsAccept});
    row("LCARS up at 5", "LCARS", "ST", 5, {"PrecisionIncrease"}, "LCARS", "BIG", 2, "ST", 5,
        {lcarsDeny});
    row("LCARS down at 0", "LCARS", "ST", 0, {"PrecisionDecrease"}, "LCARS", "BIG", 2, "ST", 0,
        {lcarsDeny});
    row("LCARS up from 0", "LCARS", "ST", 0, {"PrecisionIncrease"}, "LCARS", "BIG", 2, "ST", 1,
        {lcarsAccept});
    // 3 is inside the limits, so both refusals come from Earth time alone.
    row("LCARS in earth time", "LCARS", "ET", 3, {"PrecisionDecrease", "PrecisionIncrease"},
        "LCARS", "BIG", 2, "ET", 3, {lcarsDeny, lcarsDeny});
    row("TOS down", "TOS", "ST", 5, {"PrecisionDecrease"}, "TOS", "BIG", 2, "ST", 4,
        {tosButton(1)});
    row("TOS up at 5", "TOS", "ST", 5, {"PrecisionIncrease"}, "TOS", "BIG", 2, "ST", 5, {});
    row("TOS down at 0", "TOS", "ST", 0, {"PrecisionDecrease"}, "TOS", "BIG", 2, "ST", 0, {});
    row("TOS in earth time", "TOS", "ET", 2, {"PrecisionIncrease"}, "TOS", "BIG", 2, "ET", 2, {});
    row("ENT up", "ENT", "ST", 3, {"Precision"}, "ENT", "BIG", 2, "ST", 4, {entAccept});
    row("ENT round from 5", "ENT", "ST", 5, {"Precision_sub"}, "ENT", "BIG", 2, "ST", 0,
        {entAccept});
    // Unlike the other two looks, ENT steps the precision in Earth time too: 5 goes round to 0,
    // then on to 1.
    row("ENT in earth time", "ENT", "ET", 5, {"Precision", "Precision"}, "ENT", "BIG", 2, "ET", 1,
        {entAccept, entAccept});
    // The order of the keys matters: up at 5 does nothing, then down gives 4. The other way round
    // would end at 5 again.
    row("precision silently", "LCARS", "ST", 5, {"PrecisionIncrease", "PrecisionDecrease"}, "LCARS",
        "BIG", 2, "ST", 4, {}, false);
}

// Opens the panel from a known store, clicks the row's keys, then compares the sounds, the page,
// the live state and the store.
void TestDisplayPanel::keys()
{
    QFETCH(QString, theme);
    QFETCH(QString, timeType);
    QFETCH(int, precision);
    QFETCH(Keys, keys);
    QFETCH(bool, sounds);
    QFETCH(QString, shownTheme);
    QFETCH(QString, shownSize);
    QFETCH(int, optionPage);
    QFETCH(QString, shownTimeType);
    QFETCH(int, shownPrecision);
    QFETCH(Cues, cues);

    // The size is always BIG, since the panel belongs to the Big page. The same map is compared
    // with the store at the end.
    const QVariantMap stored{{"theme", theme},
                             {"size", "BIG"},
                             {"time", timeType},
                             {"precision", precision},
                             {"play_sounds", sounds}};
    PanelFixture panel(stored);
    MainWidget &window = panel.open(theme, "Display");
    // Names are built from the starting look, so a key that changes the look has to be the last in
    // its row.
    for (const QString &key : keys)
        panel.click(displayKey(theme, key));

    MainWidgetProbe probe(window);
    QCOMPARE(panel.cues(), cues);
    QCOMPARE(panel.page(), pageOf(shownTheme, shownSize));
    QCOMPARE(probe.windowTheme(), shownTheme);
    QCOMPARE(probe.windowSize(), shownSize);
    QCOMPARE(panel.optionPage(shownTheme), optionPage);
    QCOMPARE(probe.windowTimeType(), shownTimeType);
    QCOMPARE(probe.windowPrecision(), shownPrecision);
    // The window and its clock each report a precision, and a change must reach both.
    QCOMPARE(probe.clockStardate().getPrecision(), shownPrecision);
    QCOMPARE(probe.refreshInterval(), intervalFor(shownTimeType, shownPrecision));
    // A right interval alone does not show that the timer was left running after the change.
    QVERIFY(probe.refreshTimer().isActive());

    // The panel changes the window only: the store holds what it held.
    QCOMPARE(panel.storedKeys(), QStringList(stored.keys()));
    // Equal keys do not rule out an overwritten value, so each value is compared as well.
    for (auto it = stored.begin(); it != stored.end(); ++it)
        QCOMPARE(panel.stored().value(it.key()), it.value());
}

void TestDisplayPanel::panelShowsTheLiveStateOnOpening_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QVariantMap>("shown"); // object name: text, or "style:" style sheet
    QTest::newRow("TOS stardate") << "TOS"
                                  << "ST" << 3
                                  << QVariantMap{
                                         {"label_TOS_DISPLAY_Precision", "3"},
                                         {"pb_TOS_DISPLAY_Time_Type",
                                          "style:background-image: url(:/TOS/Switch-ON.png);"},
                                         {"label_TOS_DISPLAY_Time_ST",
                                          "style:background-image: url(:/TOS/Red_Light-ON.png);"},
                                         {"label_TOS_DISPLAY_Time_ET",
                                          "style:background-image: url(:/TOS/Red_Light-OFF.png);"}};
    QTest::newRow("TOS earth time")
        << "TOS"
        << "ET" << 0
        << QVariantMap{
               {"label_TOS_DISPLAY_Precision", "0"},
               {"pb_TOS_DISPLAY_Time_Type", "style:background-image: url(:/TOS/Switch-OFF.png);"},
               {"label_TOS_DISPLAY_Time_ST",
                "style:background-image: url(:/TOS/Red_Light-OFF.png);"},
               {"label_TOS_DISPLAY_Time_ET",
                "style:background-image: url(:/TOS/Red_Light-ON.png);"}};
    // ENT has no lamps or switch to style: the main parts of its keys carry the state as text.
    QTest::newRow("ENT") << "ENT"
                         << "ET" << 2
                         << QVariantMap{{"pb_ENT_DISPLAY_Time_Type_main", "ET"},
                                        {"pb_ENT_DISPLAY_Precision_main", "2"}};
}

void TestDisplayPanel::panelShowsTheLiveStateOnOpening()
{
    QFETCH(QString, theme);
    QFETCH(QString, timeType);
    QFETCH(int, precision);
    QFETCH(QVariantMap, shown);
    PanelFixture panel({{"theme", theme}, {"time", timeType}, {"precision", precision}});
    panel.open(theme, "Display");
    panel.compareShown(shown);
}

void TestDisplayPanel::tosSwitchAndBackgroundFollowTheTimeType()
{
    // No time type is stored, so the test relies on the window starting in stardate: the first
    // click must lead to Earth time.
    PanelFixture panel({{"theme", "TOS"}});
    panel.open("TOS", "Display");
    // Each entry is the state expected after the click, not one that is set. Three clicks cover
    // both directions and a repeat.
    for (const QString timeType : {"ET", "ST", "ET"}) {
        panel.click("pb_TOS_DISPLAY_Time_Type");
        const bool earth = timeType == "ET";
        QCOMPARE(panel.style("pb_TOS_DISPLAY_Time_Type"),
                 QStringLiteral("background-image: url(:/TOS/Switch-%1.png);")
                     .arg(earth ? "OFF" : "ON"));
        QCOMPARE(panel.style("label_TOS_DISPLAY_Time_ET"),
                 QStringLiteral("background-image: url(:/TOS/Red_Light-%1.png);")
                     .arg(earth ? "ON" : "OFF"));
        QCOMPARE(panel.style("tosbig"),
                 QStringLiteral("QWidget#tosbig{background-image: url(:/TOS/TOS-Big-%1.png);}")
                     .arg(earth ? "Earth" : "Stardate"));
        // The two labels share the place of the time, so exactly one of them may be visible.
        QCOMPARE(panel.widget("labelTime_TOS_Big_HHMM")->isVisible(), earth);
        QCOMPARE(panel.widget("labelTime_TOS_Big")->isVisible(), !earth);
    }
}

// Yellow marks an arrow that can be used, blue one that would be denied.
void TestDisplayPanel::lcarsArrowsMarkTheLimits()
{
    const QString blue = "background-color: rgb(83, 85, 222);background-image: url();";
    const QString yellow = "background-color: rgb(255, 255, 153);background-image: url();";
    // At 1 both arrows are usable, and a single click down reaches the lower limit.
    PanelFixture panel({{"precision", 1}});
    panel.open("LCARS", "Display");
    // Reads the styles afresh at each call, the increase arrow first.
    auto arrows = [&] {
        return QStringList{panel.style("pb_LCARS_PrecisionIncrease"),
                           panel.style("pb_LCARS_PrecisionDecrease")};
    };
    QCOMPARE(arrows(), (QStringList{yellow, yellow}));
    panel.click("pb_LCARS_PrecisionDecrease");
    QCOMPARE(arrows(), (QStringList{yellow, blue}));
    panel.click("pb_LCARS_DISPLAY_Time_ET");
    // The precision is 0 here, so the increase arrow is blue only because of Earth time.
    QCOMPARE(arrows(), (QStringList{blue, blue}));
    panel.click("pb_LCARS_DISPLAY_Time_ST");
    QCOMPARE(arrows(), (QStringList{yellow, blue}));
    // Five clicks lead from 0 to 5, which also shows that the visit to Earth time left the
    // precision at 0.
    for (int i = 0; i < 5; ++i)
        panel.click("pb_LCARS_PrecisionIncrease");
    QCOMPARE(arrows(), (QStringList{blue, yellow}));
    // Counts what follows the first dot of the stardate, so the label itself must show five
    // decimals, not just the arrows their colours.
    QCOMPARE(panel.text("labelTime_LCARS_Big").section('.', 1).size(), 5);
}

// Widgets need an application object, which this main function creates before the tests run.
QTEST_MAIN(TestDisplayPanel)
#include "tst_displaypanel.moc"

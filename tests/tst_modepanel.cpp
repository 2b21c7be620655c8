// The mode panel of each look: the settings copy, its marks, SAVE and saving at exit.
#include "panelfixture.h"

#include <QFile>
#include <QFrame>
#include <QImage>

using Keys = QStringList;
using Cues = QStringList;
using Shown = QVariantMap; // object name: text, or "style:" and a style sheet

namespace {

// The note that says the settings were not saved, if one is shown.
QFrame *shownSaveNotice(const QWidget &window)
{
    // findChild gives null when no child has that name, and isVisible is false when the note or
    // one of its parents is hidden. A note that still exists but was put away therefore counts as
    // no note.
    auto *notice = window.findChild<QFrame *>("saveNotice");
    return notice && notice->isVisible() ? notice : nullptr;
}

// How many pixels of the note show this colour.
int pixelsOf(QWidget *widget, const QColor &colour)
{
    // In RGB32 each pixel reads back with full alpha, which is what rgb() gives for an opaque
    // colour, so the comparison below can match. Only exact matches count: pixels blended by
    // antialiasing are left out.
    const QImage picture = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += picture.pixel(x, y) == colour.rgb();
    return count;
}

// Builds the object name of a key in the mode panel. Keys of ENT come as a pair, a main part and a
// "_sub" caption, so "SizeMini" gives pb_ENT_MODE_SizeMini_main and "SizeMini_sub" stays as it is.
// In the other looks nothing is added: "Mini" in TOS gives pb_TOS_MODE_Mini.
QString modeKey(const QString &theme, const QString &name)
{
    const bool caption = name.endsWith("_sub");
    return "pb_" + theme + "_MODE_" + name + (theme == "ENT" && !caption ? "_main" : "");
}

// These strings are compared as text, so spacing and order inside the style sheet matter, not just
// the colour it sets.
const QString entOn =
    "style:background-color: rgb(204, 204, 204); font: 12px \"Corporate Condensed\";";
const QString entOff =
    "style:background-color: rgb(102, 102, 102); font: 12px \"Corporate Condensed\";";
const QString lcarsChosen = "style:background-color: rgb(255, 204, 0);background-image: url();";
const QString pale = "style:background-color: rgb(255, 255, 153);background-image: url();";
const QString blue = "style:background-color: rgb(83, 85, 222);background-image: url();";
QString image(const QString &path)
{
    return "style:background-image: url(" + path + ");";
}

const QString lcarsAccept = "sounds/lcars-click-accept.wav";
const QString entAccept = "sounds/ent-click-accept.wav";
QString tosButton(int n)
{
    return QStringLiteral("sounds/tos-button-%1.wav").arg(n);
}

// The expected content of the settings copy after a row's keys. Rows fill it by position, as in
// Copy{"ENT", "MINI", "ET", 5, true}, so a new or moved field changes the meaning of those lists.
struct Copy
{
    QString theme, size, time;
    int precision;
    bool saveOnExit;
};

} // namespace

// Lets a Copy travel through the QVariant behind addColumn and QFETCH. The macro has to stand
// outside any namespace. Keys, Cues and Shown are aliases of Qt's own types and need no such line.
Q_DECLARE_METATYPE(Copy)

class TestModePanel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: a slot ending in _data fills the table, and the slot without
    // the ending runs once per row. Renaming one of a pair means renaming both.
    void marksOnOpening_data();
    void marksOnOpening();
    void keysEditTheCopyOnly_data();
    void keysEditTheCopyOnly();
    void openingTakesTheLivePrecision();
    void editsOutliveClosingThePanel();
    void saveWritesTheCopyForTheNextStart();
    void saveOnExit_data();
    void saveOnExit();
    void refusedSaveIsNotCalledSaved_data();
    void refusedSaveIsNotCalledSaved();
};

// Gives the same stored settings to several looks, so each look has to show the same state in its
// own way: by colour, by picture or by text.
void TestModePanel::marksOnOpening_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<Shown>("shown");

    // Precision 5 is the upper limit, so in LCARS the increase mark is blue and the decrease mark
    // pale.
    const QVariantMap first{{"theme", "LCARS"},
                            {"size", "SMALL"},
                            {"time", "ST"},
                            {"precision", 5},
                            {"save_on_exit", false}};
    // Differs from the first set in every value. Precision 0 is the lower limit, so the two
    // precision marks swap colours.
    const QVariantMap second{{"theme", "ENT"},
                             {"size", "MINI"},
                             {"time", "ET"},
                             {"precision", 0},
                             {"save_on_exit", true}};
    // Precision 3 lies between 0 and 5, so both precision marks are pale. Time and save_on_exit
    // are left out here, and the row that uses this set does not check them.
    const QVariantMap third{{"theme", "TOS"}, {"size", "BIG"}, {"precision", 3}};

    QTest::newRow("LCARS first start")
        << "LCARS" << first
        << Shown{{"label_LCARS_MODE___LCARS_display", lcarsChosen},
                 {"label_LCARS_MODE___TOS_display", pale},
                 {"label_LCARS_MODE___ENT_display", pale},
                 {"pb_LCARS_MODE_SizeMini", image(":/LCARS/LCARSBig-Mode-Mini_unSelected.png")},
                 {"pb_LCARS_MODE_SizeSmall", image(":/LCARS/LCARSBig-Mode-Small_Selected.png")},
                 {"pb_LCARS_MODE_SizeBig", image(":/LCARS/LCARSBig-Mode-Big_unSelected.png")},
                 {"pb_LCARS_MODE_SaveOnExit", image(":/LCARS/LCARSBig-Mode-SaveOnExit_OFF.png")},
                 {"label_LCARS_MODE_Time_Type_display", "ST"},
                 {"label_LCARS_MODE_Precision_display", "5"},
                 {"label_LCARS_MODE___PrecisionIncrease_display", blue},
                 {"label_LCARS_MODE___PrecisionDecrease_display", pale}};
    QTest::newRow("LCARS other choices")
        << "LCARS" << second
        << Shown{{"label_LCARS_MODE___LCARS_display", pale},
                 {"label_LCARS_MODE___ENT_display", lcarsChosen},
                 {"pb_LCARS_MODE_SizeMini", image(":/LCARS/LCARSBig-Mode-Mini_Selected.png")},
                 {"pb_LCARS_MODE_SizeSmall", image(":/LCARS/LCARSBig-Mode-Small_unSelected.png")},
                 {"pb_LCARS_MODE_SaveOnExit", image(":/LCARS/LCARSBig-Mode-SaveOnExit_ON.png")},
                 {"label_LCARS_MODE_Time_Type_display", "ET"},
                 {"label_LCARS_MODE_Precision_display", "0"},
                 {"label_LCARS_MODE___PrecisionIncrease_display", pale},
                 {"label_LCARS_MODE___PrecisionDecrease_display", blue}};
    QTest::newRow("LCARS between the limits")
        << "LCARS" << third
        << Shown{{"label_LCARS_MODE___TOS_display", lcarsChosen},
                 {"pb_LCARS_MODE_SizeBig", image(":/LCARS/LCARSBig-Mode-Big_Selected.png")},
                 {"label_LCARS_MODE_Precision_display", "3"},
                 {"label_LCARS_MODE___PrecisionIncrease_display", pale},
                 {"label_LCARS_MODE___PrecisionDecrease_display", pale}};
    // TOS shows the time type in two places that must agree: the switch is ON for ST, and of the
    // two lamps just the one for the current type is lit.
    QTest::newRow("TOS first start")
        << "TOS" << first
        << Shown{{"pb_TOS_MODE_Theme_LCARS", image(":/TOS/Marble_Button-Salad-ON.png")},
                 {"pb_TOS_MODE_Theme_TOS", image(":/TOS/Marble_Button-Blue-OFF.png")},
                 {"pb_TOS_MODE_Theme_ENT", image(":/TOS/Marble_Button-Purple-OFF.png")},
                 {"pb_TOS_MODE_Mini", image(":/TOS/Marble_Button-Red-OFF.png")},
                 {"pb_TOS_MODE_Small", image(":/TOS/Marble_Button-Orange-ON.png")},
                 {"pb_TOS_MODE_Big", image(":/TOS/Marble_Button-Yellow-OFF.png")},
                 {"pb_TOS_MODE_SaveOnExit", image(":/TOS/SaveOnExit_Button-OFF.png")},
                 {"pb_TOS_MODE_Time_Type", image(":/TOS/Switch-ON.png")},
                 {"label_TOS_MODE_Time_ST", image(":/TOS/Red_Light-ON.png")},
                 {"label_TOS_MODE_Time_ET", image(":/TOS/Red_Light-OFF.png")},
                 {"label_TOS_MODE_Precision", "5"}};
    QTest::newRow("TOS other choices")
        << "TOS" << second
        << Shown{{"pb_TOS_MODE_Theme_LCARS", image(":/TOS/Marble_Button-Salad-OFF.png")},
                 {"pb_TOS_MODE_Theme_ENT", image(":/TOS/Marble_Button-Purple-ON.png")},
                 {"pb_TOS_MODE_Mini", image(":/TOS/Marble_Button-Red-ON.png")},
                 {"pb_TOS_MODE_Small", image(":/TOS/Marble_Button-Orange-OFF.png")},
                 {"pb_TOS_MODE_SaveOnExit", image(":/TOS/SaveOnExit_Button-ON.png")},
                 {"pb_TOS_MODE_Time_Type", image(":/TOS/Switch-OFF.png")},
                 {"label_TOS_MODE_Time_ST", image(":/TOS/Red_Light-OFF.png")},
                 {"label_TOS_MODE_Time_ET", image(":/TOS/Red_Light-ON.png")},
                 {"label_TOS_MODE_Precision", "0"}};
    // In ENT the chosen state is a colour on the "_sub" captions, while time type and precision
    // are text on the "_main" parts.
    QTest::newRow("ENT first start")
        << "ENT" << first
        << Shown{{"pb_ENT_MODE_Theme_LCARS_sub", entOn}, {"pb_ENT_MODE_Theme_TOS_sub", entOff},
                 {"pb_ENT_MODE_Theme_ENT_sub", entOff},  {"pb_ENT_MODE_SizeMini_sub", entOff},
                 {"pb_ENT_MODE_SizeSmall_sub", entOn},   {"pb_ENT_MODE_SizeBig_sub", entOff},
                 {"pb_ENT_MODE_SaveOnExit_sub", entOff}, {"pb_ENT_MODE_Time_Type_main", "ST"},
                 {"pb_ENT_MODE_Precision_main", "5"}};
    QTest::newRow("ENT other choices")
        << "ENT" << second
        << Shown{{"pb_ENT_MODE_Theme_LCARS_sub", entOff}, {"pb_ENT_MODE_Theme_ENT_sub", entOn},
                 {"pb_ENT_MODE_SizeMini_sub", entOn},     {"pb_ENT_MODE_SizeSmall_sub", entOff},
                 {"pb_ENT_MODE_SaveOnExit_sub", entOn},   {"pb_ENT_MODE_Time_Type_main", "ET"},
                 {"pb_ENT_MODE_Precision_main", "0"}};
}

// The settings are given to the fixture before the panel opens, so the marks checked come from the
// store and not from a key press.
void TestModePanel::marksOnOpening()
{
    QFETCH(QString, theme);
    QFETCH(QVariantMap, stored);
    QFETCH(Shown, shown);
    PanelFixture panel(stored);
    panel.open(theme, "Mode");
    // Page 3 of the look's option pages is the mode panel. The check comes first, so a wrong page
    // fails here rather than as a confusing list of wrong marks.
    QCOMPARE(panel.optionPage(theme), 3);
    panel.compareShown(shown);
}

// Each row gives a starting precision, keys to press in order, and then the expected copy, sounds
// and marks. The rows also pin down how the looks differ at the precision limits: LCARS plays a
// deny sound, TOS stays silent and ENT wraps round.
void TestModePanel::keysEditTheCopyOnly_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("precision");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<bool>("sounds");
    QTest::addColumn<Copy>("copy");
    QTest::addColumn<Cues>("cues");
    QTest::addColumn<Shown>("shown");

    // The copy as it stands before any key, for a row that starts at precision 5. A row with
    // another starting precision has to set its own expected value, even when its keys change
    // nothing.
    const Copy start{"LCARS", "SMALL", "ST", 5, false};
    // Works on a fresh copy of start for each call, so one row's changes cannot leak into the
    // next.
    auto with = [&](auto change) {
        Copy c = start;
        change(c);
        return c;
    };
    QTest::newRow("LCARS look and size")
        << "LCARS" << 5 << Keys{"Theme_TOS", "SizeBig"} << true
        << with([](Copy &c) { c.theme = "TOS", c.size = "BIG"; }) << Cues{lcarsAccept, lcarsAccept}
        << Shown{{"label_LCARS_MODE___TOS_display", lcarsChosen},
                 {"label_LCARS_MODE___LCARS_display", pale},
                 {"pb_LCARS_MODE_SizeBig", image(":/LCARS/LCARSBig-Mode-Big_Selected.png")},
                 {"pb_LCARS_MODE_SizeSmall", image(":/LCARS/LCARSBig-Mode-Small_unSelected.png")}};
    // The key toggles, so two presses go ST, ET, ST: the copy ends where it began, yet both
    // presses are heard.
    QTest::newRow("LCARS time type twice")
        << "LCARS" << 5 << Keys{"Time_Type", "Time_Type"} << true << start
        << Cues{lcarsAccept, lcarsAccept} << Shown{{"label_LCARS_MODE_Time_Type_display", "ST"}};
    QTest::newRow("LCARS up at 5 denied")
        << "LCARS" << 5 << Keys{"PrecisionIncrease"} << true << start
        << Cues{"sounds/lcars-click-deny.wav"}
        << Shown{{"label_LCARS_MODE_Precision_display", "5"},
                 {"label_LCARS_MODE___PrecisionIncrease_display", blue}};
    // From 1 the first press reaches 0 and is accepted. The second is refused: the value stays at
    // 0 and the deny sound plays.
    QTest::newRow("LCARS down to 0 and past it")
        << "LCARS" << 1 << Keys{"PrecisionDecrease", "PrecisionDecrease"} << true
        << with([](Copy &c) { c.precision = 0; })
        << Cues{lcarsAccept, "sounds/lcars-click-deny.wav"}
        << Shown{{"label_LCARS_MODE_Precision_display", "0"},
                 {"label_LCARS_MODE___PrecisionDecrease_display", blue},
                 {"label_LCARS_MODE___PrecisionIncrease_display", pale}};
    QTest::newRow("LCARS save on exit")
        << "LCARS" << 5 << Keys{"SaveOnExit"} << true << with([](Copy &c) { c.saveOnExit = true; })
        << Cues{"sounds/lcars-mark.wav"}
        << Shown{{"pb_LCARS_MODE_SaveOnExit", image(":/LCARS/LCARSBig-Mode-SaveOnExit_ON.png")}};
    // The last key of each group wins, so TOS and BIG remain. Every press has its own cue,
    // including those whose choice is replaced by a later one.
    QTest::newRow("TOS looks and sizes")
        << "TOS" << 5 << Keys{"Theme_ENT", "Theme_LCARS", "Theme_TOS", "Mini", "Small", "Big"}
        << true << with([](Copy &c) { c.theme = "TOS", c.size = "BIG"; })
        << Cues{tosButton(1), tosButton(4), tosButton(3), tosButton(4), tosButton(3), tosButton(1)}
        << Shown{{"pb_TOS_MODE_Theme_TOS", image(":/TOS/Marble_Button-Blue-ON.png")},
                 {"pb_TOS_MODE_Theme_ENT", image(":/TOS/Marble_Button-Purple-OFF.png")},
                 {"pb_TOS_MODE_Big", image(":/TOS/Marble_Button-Yellow-ON.png")},
                 {"pb_TOS_MODE_Mini", image(":/TOS/Marble_Button-Red-OFF.png")}};
    QTest::newRow("TOS time type")
        << "TOS" << 5 << Keys{"Time_Type"} << true << with([](Copy &c) { c.time = "ET"; })
        << Cues{"sounds/tos-rocket-switch.wav"}
        << Shown{{"pb_TOS_MODE_Time_Type", image(":/TOS/Switch-OFF.png")},
                 {"label_TOS_MODE_Time_ET", image(":/TOS/Red_Light-ON.png")}};
    // Two keys but one cue: the increase at 5 does nothing and makes no sound, then the decrease
    // goes to 4 and is heard.
    QTest::newRow("TOS precision at its limits")
        << "TOS" << 5 << Keys{"PrecisionIncrease", "PrecisionDecrease"} << true
        << with([](Copy &c) { c.precision = 4; }) << Cues{tosButton(1)}
        << Shown{{"label_TOS_MODE_Precision", "4"}};
    QTest::newRow("TOS down at 0 silent")
        << "TOS" << 0 << Keys{"PrecisionDecrease"} << true << with([](Copy &c) { c.precision = 0; })
        << Cues{} << Shown{{"label_TOS_MODE_Precision", "0"}};
    QTest::newRow("TOS save on exit")
        << "TOS" << 5 << Keys{"SaveOnExit", "SaveOnExit"} << true << start
        << Cues{tosButton(6), tosButton(6)}
        << Shown{{"pb_TOS_MODE_SaveOnExit", image(":/TOS/SaveOnExit_Button-OFF.png")}};
    // Mixes main parts and captions, since either half of an ENT pair must act as the key.
    QTest::newRow("ENT keys and captions")
        << "ENT" << 5 << Keys{"Theme_ENT_sub", "SizeMini", "Time_Type_sub", "SaveOnExit_sub"}
        << true << Copy{"ENT", "MINI", "ET", 5, true}
        << Cues{entAccept, entAccept, entAccept, "sounds/ent-mark.wav"}
        << Shown{{"pb_ENT_MODE_Theme_ENT_sub", entOn}, {"pb_ENT_MODE_Theme_LCARS_sub", entOff},
                 {"pb_ENT_MODE_SizeMini_sub", entOn},  {"pb_ENT_MODE_SizeSmall_sub", entOff},
                 {"pb_ENT_MODE_Time_Type_main", "ET"}, {"pb_ENT_MODE_SaveOnExit_sub", entOn}};
    // ENT has a single precision key that counts upwards and starts again after 5. From 4, two
    // presses give 5 and then 0.
    QTest::newRow("ENT precision runs round")
        << "ENT" << 4 << Keys{"Precision", "Precision_sub"} << true
        << with([](Copy &c) { c.precision = 0; }) << Cues{entAccept, entAccept}
        << Shown{{"pb_ENT_MODE_Precision_main", "0"}};
    // With sounds off the edits still take effect, and the refused increase at 5 is silent too.
    QTest::newRow("silently") << "LCARS" << 5
                              << Keys{"Theme_ENT", "PrecisionIncrease", "SaveOnExit"} << false
                              << with([](Copy &c) { c.theme = "ENT", c.saveOnExit = true; })
                              << Cues{} << Shown{{"label_LCARS_MODE___ENT_display", lcarsChosen}};
}

// Presses the row's keys, then looks at both sides: the settings copy must have changed as listed,
// while the running window and the store must not have.
void TestModePanel::keysEditTheCopyOnly()
{
    QFETCH(QString, theme);
    QFETCH(int, precision);
    QFETCH(Keys, keys);
    QFETCH(bool, sounds);
    QFETCH(Copy, copy);
    QFETCH(Cues, cues);
    QFETCH(Shown, shown);

    // Exactly these two keys are put in the store, which is what makes the list of stored keys at
    // the end a proof that nothing was written.
    PanelFixture panel({{"precision", precision}, {"play_sounds", sounds}});
    MainWidget &window = panel.open(theme, "Mode");
    // Taken before the first press, so the later comparison shows that choosing another look or
    // size did not switch the window.
    const int page = panel.page();
    for (const QString &key : keys)
        panel.click(modeKey(theme, key));

    MainWidgetProbe probe(window);
    // Compares the whole list, so order, a missing cue and an extra cue all count.
    QCOMPARE(panel.cues(), cues);
    QCOMPARE(probe.settingsTheme(), copy.theme);
    QCOMPARE(probe.settingsSize(), copy.size);
    QCOMPARE(probe.settingsTimeType(), copy.time);
    QCOMPARE(probe.settingsPrecision(), copy.precision);
    QCOMPARE(probe.settingsSaveOnExit(), copy.saveOnExit);
    panel.compareShown(shown);
    // The window shown now does not change, and nothing is stored without SAVE.
    QCOMPARE(panel.page(), page);
    QCOMPARE(panel.optionPage(theme), 3);
    // The probe's window values are what is running now, its settings values are the copy. After
    // Theme_TOS in LCARS the copy says TOS while this must still say LCARS.
    QCOMPARE(probe.windowTheme(), theme);
    QCOMPARE(probe.windowTimeType(), QStringLiteral("ST"));
    QCOMPARE(probe.windowPrecision(), precision);
    // The expected keys are in alphabetical order, not in the order the fixture was given them.
    QCOMPARE(panel.storedKeys(), (QStringList{"play_sounds", "precision"}));
}

// The precision is taken anew from the clock each time the panel opens.
void TestModePanel::openingTakesTheLivePrecision()
{
    // The display panel changes the running clock directly. Three presses take it from 5 to 2, so
    // the mode panel must show 2 although the store still holds 5.
    PanelFixture panel({{"precision", 5}});
    panel.open("TOS", "Display");
    for (int i = 0; i < 3; ++i)
        panel.click("pb_TOS_DISPLAY_PrecisionDecrease");
    panel.click("pb_TOS_Mode");
    QCOMPARE(panel.text("label_TOS_MODE_Precision"), QStringLiteral("2"));
    panel.click("pb_TOS_MODE_SAVE");
    // SAVE writes the value taken over on opening, even though no precision key of the mode panel
    // was pressed.
    QCOMPARE(panel.stored().value("precision").toInt(), 2);
}

// Closing the panel neither drops the edit nor applies it: the choice of TOS is still marked on
// reopening, while the window stays in LCARS.
void TestModePanel::editsOutliveClosingThePanel()
{
    PanelFixture panel;
    MainWidget &window = panel.open("LCARS", "Mode");
    panel.click("pb_LCARS_MODE_Theme_TOS");
    panel.click("pb_LCARS_Mode"); // closes
    panel.click("pb_LCARS_Mode"); // opens again
    // style() gives the bare style sheet, so the six characters of "style:" are cut off the
    // expected text.
    QCOMPARE(panel.style("label_LCARS_MODE___TOS_display"), lcarsChosen.mid(6));
    QCOMPARE(MainWidgetProbe(window).windowTheme(), QStringLiteral("LCARS"));
    QCOMPARE(panel.page(), pageOf("LCARS", "BIG"));
}

// Edits all but the save-on-exit choice, saves, and then reads the result twice: from the store,
// and through a second window that starts from it.
void TestModePanel::saveWritesTheCopyForTheNextStart()
{
    PanelFixture panel;
    MainWidget &window = panel.open("ENT", "Mode");
    // Precision starts at 5 here and wraps, so the two presses give 0 and then 1, the value
    // expected in the store below.
    for (const char *key : {"Theme_TOS", "SizeMini_sub", "Time_Type", "Precision", "Precision"})
        panel.click(modeKey("ENT", key));
    panel.click("pb_ENT_MODE_SAVE_sub");
    // The five edits before SAVE have left cues as well, so just the last one is looked at.
    QCOMPARE(panel.cues().last(), QStringLiteral("sounds/ent-save.wav"));
    // SAVE writes these five values and nothing else; play_sounds and window_position must not
    // appear.
    QCOMPARE(panel.storedKeys(),
             (QStringList{"precision", "save_on_exit", "size", "theme", "time"}));
    QSettings stored = panel.stored();
    QCOMPARE(stored.value("theme").toString(), QStringLiteral("TOS"));
    QCOMPARE(stored.value("size").toString(), QStringLiteral("MINI"));
    QCOMPARE(stored.value("time").toString(), QStringLiteral("ET"));
    QCOMPARE(stored.value("precision").toInt(), 1);
    QCOMPARE(stored.value("save_on_exit").toBool(), false);
    // SAVE leaves the window and the panel as they are.
    QCOMPARE(panel.page(), pageOf("ENT", "BIG"));
    QCOMPARE(panel.optionPage("ENT"), 3);
    QCOMPARE(MainWidgetProbe(window).windowPrecision(), 5);

    // Built in the same process while the first window still exists, this window takes its state
    // from the store and so stands for the next start of the program.
    MainWidget next;
    MainWidgetProbe probe(next);
    QCOMPARE(probe.windowTheme(), QStringLiteral("TOS"));
    QCOMPARE(probe.windowSize(), QStringLiteral("MINI"));
    QCOMPARE(probe.windowTimeType(), QStringLiteral("ET"));
    QCOMPARE(probe.clockStardate().getPrecision(), 1);
}

// After exit, play_sounds and window_position are expected in every row. The save-on-exit choice
// decides about the look, size, time type and precision.
void TestModePanel::saveOnExit_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("pressed"); // the save-on-exit key, without SAVE
    QTest::addColumn<QStringList>("keysAfterExit");
    QTest::addColumn<bool>("storedAfterExit");
    const QStringList all{"play_sounds", "precision", "save_on_exit",   "size",
                          "theme",       "time",      "window_position"};
    QTest::newRow("switched on") << false << true << all << true;
    // The key is not pressed here: a choice stored earlier has to work by itself.
    QTest::newRow("left on") << true << false << all << true;
    // Switched off for this run only: the store keeps saying on.
    QTest::newRow("switched off") << true << true
                                  << QStringList{"play_sounds", "save_on_exit", "window_position"}
                                  << true;
}

// What is saved at exit is the state of the running window, not the copy edited in the mode panel.
// The test makes the two differ before it closes the program.
void TestModePanel::saveOnExit()
{
    QFETCH(bool, stored);
    QFETCH(bool, pressed);
    QFETCH(QStringList, keysAfterExit);
    QFETCH(bool, storedAfterExit);

    PanelFixture panel({{"save_on_exit", stored}});
    // Removing the key first means the off row starts with no save_on_exit entry at all, so one
    // found there after exit was written by this run.
    panel.settings().open().remove("save_on_exit");
    if (stored)
        panel.settings().open().setValue("save_on_exit", true);
    MainWidget &window = panel.open("LCARS", "Mode");
    if (pressed)
        panel.click("pb_LCARS_MODE_SaveOnExit");
    // The window goes to TOS Big in Earth time; the panel's own edits are not saved.
    panel.click("pb_LCARS_Display");
    // These keys belong to the display panel and change the window at once. The mode panel's
    // choice of look is untouched, so finding TOS in the store shows where the value came from.
    panel.click("pb_LCARS_DISPLAY_Time_ET");
    panel.click("pb_LCARS_DISPLAY_Theme_TOS");
    // Calls the slot by name. In the same thread it runs before invokeMethod returns, so the store
    // can be read on the next line. The result is false when no such method can be invoked.
    QVERIFY(QMetaObject::invokeMethod(&window, "closeProgram"));

    QCOMPARE(panel.storedKeys(), keysAfterExit);
    QSettings after = panel.stored();
    // In the row that is switched off this is still true: the press changed the copy, and exit did
    // not write it back.
    QCOMPARE(after.value("save_on_exit").toBool(), storedAfterExit);
    // When saving was off these keys are absent, and reading them would give just empty or zero
    // values.
    if (keysAfterExit.contains("theme")) {
        QCOMPARE(after.value("theme").toString(), QStringLiteral("TOS"));
        QCOMPARE(after.value("size").toString(), QStringLiteral("BIG"));
        QCOMPARE(after.value("time").toString(), QStringLiteral("ET"));
        QCOMPARE(after.value("precision").toInt(), 5);
    }
}

// The same failure has to look right in each look. Only LCARS answers SAVE with a sound, and the
// accent colour differs per look.
void TestModePanel::refusedSaveIsNotCalledSaved_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<Cues>("cues");
    QTest::addColumn<QColor>("accent"); // what marks the note as the look's own
    QTest::newRow("LCARS denies") << "LCARS" << Cues{"sounds/lcars-click-deny.wav"}
                                  << QColor(204, 68, 68);
    QTest::newRow("TOS stays silent") << "TOS" << Cues{} << QColor(150, 150, 155);
    QTest::newRow("ENT stays silent") << "ENT" << Cues{} << QColor(255, 153, 0);
}

// A store that cannot be written (here its folder is a file) is not reported as saved:
// no save cue, one warning naming the file, the settings copy kept in memory, and a note
// in the look that says why. At exit the note holds the window until it is closed.
void TestModePanel::refusedSaveIsNotCalledSaved()
{
    QFETCH(QString, theme);
    QFETCH(Cues, cues);
    QFETCH(QColor, accent);
    PanelFixture panel;
    MainWidget &window = panel.open(theme, "Mode");
    // The path is read first, while the settings folder is still in place.
    const QString file = panel.stored().fileName();
    const QString folder = QFileInfo(file).absolutePath();
    // The folder has to go before a file can take its name. With a plain file there, no settings
    // file can be created below it, whatever rights the user running the test has.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // Makes the copy differ from what was loaded, so the test can later tell that the edit
    // survived the failed save.
    panel.click(modeKey(theme, "Theme_ENT"));
    const QString reason = "A FILE STANDS WHERE THE SETTINGS FOLDER BELONGS";
    // The path is escaped because its dots would otherwise match any character. The warning
    // carries the reason in lower case, the note shows it in capitals.
    const QRegularExpression warning("could not write the settings to " +
                                     QRegularExpression::escape(file) + ": " + reason.toLower());
    // Has to come before the click that causes the warning. It is also a check: the test fails if
    // the message does not arrive, and each call covers one message.
    QTest::ignoreMessage(QtWarningMsg, warning);
    panel.click(modeKey(theme, "SAVE"));
    // The first cue belongs to the Theme_ENT press, so mid(1) leaves what SAVE itself played: the
    // deny sound in LCARS, nothing in TOS and ENT.
    QCOMPARE(panel.cues().mid(1), cues);
    QCOMPARE(MainWidgetProbe(window).settingsTheme(), QStringLiteral("ENT"));

    QFrame *notice = shownSaveNotice(window);
    QVERIFY(notice);
    QVERIFY(QTest::qWaitForWindowExposed(notice));
    QCOMPARE(notice->findChild<QLabel *>("saveNoticeHeader")->text(),
             QStringLiteral("SETTINGS NOT SAVED"));
    auto *why = notice->findChild<QLabel *>("saveNoticeReason");
    QVERIFY(why->isVisible());
    QCOMPARE(why->text(), reason);
    // A few stray pixels are not enough: more than 300 must have exactly the accent colour. On
    // failure the colour's name is printed.
    QVERIFY2(pixelsOf(notice, accent) > 300, qPrintable(accent.name()));
    // A click puts it away.
    QTest::mouseClick(notice, Qt::LeftButton);
    // Keeps checking for a while, since the note need not vanish within the click itself. Hidden
    // and deleted both count as gone.
    QTRY_VERIFY(!shownSaveNotice(window));

    // Exit says so once as well, and leaves when its note is closed.
    QTest::ignoreMessage(QtWarningMsg, warning);
    // Save on exit was not switched on, yet the exit still fails to write, because play_sounds and
    // window_position are stored at exit in any case.
    QVERIFY(QMetaObject::invokeMethod(&window, "closeProgram"));
    QVERIFY(QFileInfo(folder).isFile());
    // Looked up again, as the note put away by the click may no longer exist.
    notice = shownSaveNotice(window);
    QVERIFY(notice);
    QCOMPARE(notice->findChild<QLabel *>("saveNoticeHeader")->text(),
             QStringLiteral("SETTINGS NOT SAVED AT EXIT"));
    QCOMPARE(notice->findChild<QLabel *>("saveNoticeReason")->text(), reason);
    // The program must not vanish under the message: the window stays until the note is closed.
    QVERIFY(window.isVisible());
    QTest::keyClick(notice, Qt::Key_Escape);
    // Checked without waiting, so closing the note has to hide the window while the key press is
    // still being handled.
    QVERIFY(!window.isVisible());
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in a source file rather than a header.
QTEST_MAIN(TestModePanel)
#include "tst_modepanel.moc"

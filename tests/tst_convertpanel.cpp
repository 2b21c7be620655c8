// The convert panel of each look, through its real fields and keys.
#include "panelfixture.h"

using Texts = QStringList;

namespace {

const QStringList earthNames{"Year", "Month", "Day", "Hour", "Minute", "Seconds"};

QString convertSound(const QString &theme)
{
    return theme == "LCARS" ? "sounds/lcars-process.wav"
           : theme == "TOS" ? "sounds/tos-button-5.wav"
                            : "sounds/ent-process.wav";
}

// The conversion keys of a look; ENT has a code key and a caption key for each.
QStringList keyVariants(const QString &theme, const QString &direction)
{
    const QString key = "pb_" + theme + "_CONVERT_Convert_" + direction;
    return theme == "ENT" ? QStringList{key + "_main", key + "_sub"} : QStringList{key};
}

// What a press that gives no answer sounds like: the look's refusal, where it has one.
QStringList refusalCues(const QString &theme)
{
    return theme == "LCARS" ? QStringList{"sounds/lcars-click-deny.wav"} : QStringList{};
}

// Whether a field shows its whole text: painted with the cursor at the end, where a
// conversion leaves it, the text starts where it does when painted from its start.
bool showsWholeText(QLineEdit *field)
{
    auto cursorLeft = [field] {
        return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    };
    field->end(false);
    field->grab();
    field->home(false);
    const int fromEnd = cursorLeft();
    field->grab();
    return cursorLeft() == fromEnd;
}

QString rowName(const QString &key)
{
    return key.section('_', 1, 1) + (key.endsWith("_sub") ? " caption key" : "");
}

} // namespace

class TestConvertPanel : public QObject
{
    Q_OBJECT

private slots:
    void stardateToEarth_data();
    void stardateToEarth();
    void earthToStardate_data();
    void earthToStardate();
    void openingClearsWhatWasTyped();
    void resultsShowWholeOrNotAtAll_data();
    void resultsShowWholeOrNotAtAll();
    void everyPressSounds_data();
    void everyPressSounds();
    void workingValuesFollowThePanel();

private:
    Texts earthFields(PanelFixture &panel, const QString &theme) const
    {
        Texts texts;
        for (const QString &name : earthNames)
            texts << panel.field("le_" + theme + "_" + name)->text();
        return texts;
    }
};

void TestConvertPanel::stardateToEarth_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stardate"); // null: the field as the panel opened
    QTest::addColumn<QString>("epoch");
    QTest::addColumn<Texts>("earth");

    const Texts basedate{"2161", "1", "1", "00", "00", "00"};
    const Texts epoch3{"3358", "11", "1", "23", "59", "59"};
    // No answer: the fields of the last one are emptied.
    const Texts none{"", "", "", "", "", ""};
    struct Case
    {
        const char *name, *stardate, *epoch;
        Texts earth;
    };
    const Case cases[] = {
        {"fresh panel", nullptr, nullptr, basedate},
        {"not a number", "abc", "", basedate},
        {"present day", "-34312.4571428708", "-1", {"2024", "1", "1", "00", "00", "00"}},
        {"positive in a negative epoch", "34312.45714", "-1", {"2024", "1", "1", "00", "00", "00"}},
        {"future", "12345.6789", "0", {"2210", "4", "19", "02", "45", "41"}},
        {"epoch 1 begins", "0", "1", {"2560", "4", "12", "07", "59", "59"}},
        {"epoch -1 begins", "0", "-1", {"1761", "9", "21", "16", "00", "01"}},
        {"epoch 3", "0", "3", epoch3},
        {"full epoch up", "100000", "3", epoch3},
        {"full epoch down", "-100000", "3", epoch3},
        {"ten-digit epoch is not a number", "0", "9999999999", basedate},
        // Pairs that name no instant, as the converter refuses them.
        {"negative in epoch 0", "-5", "0", none},
        {"beyond its epoch", "100000.5", "2", none},
        {"nan", "nan", "0", none},
        {"inf", "inf", "0", none},
        {"-inf", "-inf", "0", none},
        {"1e300", "1e300", "0", none},
        {"-1e300 in epoch 1", "-1e300", "1", none},
        {"1e308", "1e308", "0", none},
        {"lowest epoch", "0", "-2147483648", none},
        {"beyond the calendar", "0", "1000000", none},
        // What the panel shows at the end of a negative epoch reads back as that end.
        {"-0 is the end of a negative epoch",
         "-0.00000",
         "-2",
         {"1761", "9", "21", "16", "00", "01"}},
        {"0 is its start", "0.00000", "-2", {"1362", "6", "12", "08", "00", "01"}},
    };
    for (const char *theme : {"LCARS", "TOS", "ENT"}) {
        for (const QString &key : keyVariants(theme, "Stardate"))
            for (const Case &c : cases)
                // The LCARS epoch field takes five characters: no far epoch can be typed.
                if (QString(theme) != "LCARS" || qstrlen(c.epoch) <= 5)
                    QTest::addRow("%s %s", qPrintable(rowName(key)), c.name)
                        << theme << key << (c.stardate ? QString(c.stardate) : QString())
                        << QString(c.epoch) << c.earth;
    }
}

// After an answer, the next press shows its own answer or none: never the last one
// standing, and the cue tells which.
void TestConvertPanel::stardateToEarth()
{
    QFETCH(QString, theme);
    QFETCH(QString, key);
    QFETCH(QString, stardate);
    QFETCH(QString, epoch);
    QFETCH(Texts, earth);

    PanelFixture panel;
    panel.open(theme, "Convert");
    if (!stardate.isNull()) {
        panel.type("le_" + theme + "_Stardate", "12345.6789");
        panel.type("le_" + theme + "_Epoch", "0");
        panel.click(key);
        QCOMPARE(earthFields(panel, theme), (Texts{"2210", "4", "19", "02", "45", "41"}));
        panel.type("le_" + theme + "_Stardate", stardate);
        panel.type("le_" + theme + "_Epoch", epoch);
    }
    const QString typedStardate = panel.field("le_" + theme + "_Stardate")->text();
    const qsizetype heard = panel.cues().size();
    panel.click(key);
    QCOMPARE(earthFields(panel, theme), earth);
    QCOMPARE(panel.cues().mid(heard),
             earth.first().isEmpty() ? refusalCues(theme) : QStringList{convertSound(theme)});
    // What was typed stays as typed.
    QCOMPARE(panel.field("le_" + theme + "_Stardate")->text(), typedStardate);
}

void TestConvertPanel::earthToStardate_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Texts>("typed"); // empty: the fields as the panel opened
    QTest::addColumn<Texts>("stardate");

    // No answer: the fields of the last one are emptied.
    const Texts none{"", ""};
    struct Case
    {
        const char *name;
        Texts typed, stardate;
    };
    const Case cases[] = {
        // A freshly opened panel names no date (year 0 is none): its "0" fields are no
        // answer either.
        {"fresh panel", {}, none},
        {"basedate", {"2161", "1", "1", "0", "0", "0"}, {"0.00000", "0"}},
        {"present day", {"2024", "1", "1", "0", "0", "0"}, {"-34312.45714", "-1"}},
        {"1970", {"1970", "1", "1", "0", "0", "0"}, {"-47836.80000", "-1"}},
        {"2600", {"2600", "1", "1", "0", "0", "0"}, {"9948.11429", "1"}},
        {"1700", {"1700", "1", "1", "0", "0", "0"}, {"-15458.51429", "-2"}},
        {"zero-padded month", {"2024", "07", "01", "00", "00", "00"}, {"-34187.65714", "-1"}},
        {"year with a decimal point", {"2024.5", "1", "1", "0", "0", "0"}, none},
        {"31 February", {"2024", "2", "31", "0", "0", "0"}, none},
        {"29 February of a common year", {"2023", "2", "29", "0", "0", "0"}, none},
        {"month 13", {"2024", "13", "1", "0", "0", "0"}, none},
        {"hour 24", {"2024", "1", "1", "24", "0", "0"}, none},
        {"second 60", {"2024", "1", "1", "0", "0", "60"}, none},
        {"nan year", {"nan", "1", "1", "0", "0", "0"}, none},
        {"1e308 day", {"2024", "1", "1e308", "0", "0", "0"}, none},
        {"the end of a negative epoch", {"1761", "9", "21", "16", "0", "0"}, {"-0.00000", "-2"}},
        // Five decimals that round to a whole epoch show the start of the next.
        {"a whole epoch carries", {"82016", "8", "15", "15", "59", "59"}, {"0.00000", "200"}},
        {"and down in a negative epoch",
         {"-47750", "3", "29", "8", "0", "1"},
         {"-0.00000", "-126"}},
    };
    for (const char *theme : {"LCARS", "TOS", "ENT"}) {
        for (const QString &key : keyVariants(theme, "Earthdate"))
            for (const Case &c : cases)
                QTest::addRow("%s %s", qPrintable(rowName(key)), c.name)
                    << theme << key << c.typed << c.stardate;
    }
}

void TestConvertPanel::earthToStardate()
{
    QFETCH(QString, theme);
    QFETCH(QString, key);
    QFETCH(Texts, typed);
    QFETCH(Texts, stardate);

    PanelFixture panel;
    panel.open(theme, "Convert");
    if (!typed.isEmpty()) {
        const Texts july{"2024", "7", "1", "0", "0", "0"};
        for (int i = 0; i < earthNames.size(); ++i)
            panel.type("le_" + theme + "_" + earthNames[i], july[i]);
        panel.click(key);
        QCOMPARE(panel.field("le_" + theme + "_Stardate")->text(), QStringLiteral("-34187.65714"));
        for (int i = 0; i < earthNames.size(); ++i)
            panel.type("le_" + theme + "_" + earthNames[i], typed[i]);
    }
    const qsizetype heard = panel.cues().size();
    panel.click(key);
    const Texts shown{panel.field("le_" + theme + "_Stardate")->text(),
                      panel.field("le_" + theme + "_Epoch")->text()};
    QCOMPARE(shown, stardate);
    QCOMPARE(panel.cues().mid(heard),
             stardate.first().isEmpty() ? refusalCues(theme) : QStringList{convertSound(theme)});
    if (!typed.isEmpty())
        QCOMPARE(earthFields(panel, theme), typed);
}

void TestConvertPanel::openingClearsWhatWasTyped()
{
    PanelFixture panel;
    panel.open("TOS", "Convert");
    panel.type("le_TOS_Stardate", "12345.6789");
    panel.type("le_TOS_Year", "2024");
    panel.click("pb_TOS_CONVERT_Convert_Stardate");
    panel.click("pb_TOS_Convert"); // closes
    panel.click("pb_TOS_Convert"); // opens again
    for (const char *name :
         {"Stardate", "Epoch", "Year", "Month", "Day", "Hour", "Minute", "Seconds"})
        QCOMPARE(panel.field(QStringLiteral("le_TOS_") + name)->text(), QStringLiteral("0"));
}

void TestConvertPanel::resultsShowWholeOrNotAtAll_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<Texts>("typed");  // stardate and epoch, or the six Earth fields
    QTest::addColumn<Texts>("answer"); // what the conversion gives
    QTest::addColumn<bool>("shown");   // or refused

    const Texts year8576259{"8576259", "1", "12", "23", "58", "12"};
    const Texts year10146{"10146", "7", "25", "15", "59", "59"};
    // The farthest epoch the LCARS field takes gives a year of seven digits, which only the
    // wide ENT field shows whole; the LCARS field shows five, the TOS field four.
    QTest::newRow("LCARS epoch 21474") << "LCARS"
                                       << "Stardate" << Texts{"0", "21474"} << year8576259 << false;
    QTest::newRow("TOS epoch 21474") << "TOS"
                                     << "Stardate" << Texts{"0", "21474"} << year8576259 << false;
    QTest::newRow("ENT epoch 21474") << "ENT"
                                     << "Stardate" << Texts{"0", "21474"} << year8576259 << true;
    QTest::newRow("LCARS epoch 20") << "LCARS"
                                    << "Stardate" << Texts{"0", "20"} << year10146 << true;
    QTest::newRow("TOS epoch 20") << "TOS"
                                  << "Stardate" << Texts{"0", "20"} << year10146 << false;
    // An epoch of eight characters.
    const Texts far{"-2147483648", "1", "1", "0", "0", "0"};
    const Texts farStardate{"-15585.81439", "-5378422"};
    QTest::newRow("LCARS year -2147483648") << "LCARS"
                                            << "Earthdate" << far << farStardate << false;
    QTest::newRow("TOS year -2147483648") << "TOS"
                                          << "Earthdate" << far << farStardate << false;
    QTest::newRow("ENT year -2147483648") << "ENT"
                                          << "Earthdate" << far << farStardate << true;
}

// A result a field cannot show whole is refused, never shown as a different number; one it
// can show is shown.
void TestConvertPanel::resultsShowWholeOrNotAtAll()
{
    QFETCH(QString, theme);
    QFETCH(QString, direction);
    QFETCH(Texts, typed);
    QFETCH(Texts, answer);
    QFETCH(bool, shown);
    PanelFixture panel;
    panel.open(theme, "Convert");
    const QStringList inputs =
        direction == "Stardate" ? QStringList{"Stardate", "Epoch"} : earthNames;
    const QStringList results =
        direction == "Stardate" ? earthNames : QStringList{"Stardate", "Epoch"};
    for (int i = 0; i < inputs.size(); ++i)
        panel.type("le_" + theme + "_" + inputs[i], typed[i]);
    const qsizetype heard = panel.cues().size();
    panel.click(keyVariants(theme, direction).first());
    Texts texts;
    for (const QString &name : results) {
        QLineEdit *field = panel.field("le_" + theme + "_" + name);
        texts << field->text();
        QVERIFY2(showsWholeText(field), qPrintable(name + " shows part of " + field->text()));
    }
    QCOMPARE(texts, shown ? answer : Texts(answer.size()));
    QCOMPARE(panel.cues().mid(heard),
             shown ? QStringList{convertSound(theme)} : refusalCues(theme));
    if (!shown) {
        // Refused only because the answer would not show whole.
        bool whole = true;
        for (int i = 0; i < results.size(); ++i) {
            QLineEdit *field = panel.field("le_" + theme + "_" + results[i]);
            field->setMaxLength(32767);
            field->setText(answer[i]);
            whole = whole && showsWholeText(field);
        }
        QVERIFY(!whole);
    }
}

void TestConvertPanel::everyPressSounds_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<bool>("sounds");
    for (const char *theme : {"LCARS", "TOS", "ENT"}) {
        QTest::addRow("%s", theme) << theme << true;
        QTest::addRow("%s silently", theme) << theme << false;
    }
}

// Every press sounds: the conversion cue for an answer, the look's refusal (where it has
// one) for none, and nothing with sounds off.
void TestConvertPanel::everyPressSounds()
{
    QFETCH(QString, theme);
    QFETCH(bool, sounds);
    PanelFixture panel({{"play_sounds", sounds}});
    panel.open(theme, "Convert");
    QStringList keys = keyVariants(theme, "Earthdate") + keyVariants(theme, "Stardate");
    for (const QString &key : keys)
        panel.click(key);
    QStringList expected;
    if (sounds)
        for (const QString &key : keys)
            expected << (key.contains("Earthdate") ? refusalCues(theme)
                                                   : QStringList{convertSound(theme)});
    QCOMPARE(panel.cues(), expected);
    QCOMPARE(earthFields(panel, theme), (Texts{"2161", "1", "1", "00", "00", "00"}));
}

// The window's conversion date-time and stardate hold the last conversion, whichever look
// made it.
void TestConvertPanel::workingValuesFollowThePanel()
{
    PanelFixture panel;
    MainWidget &window = panel.open("ENT", "Convert");
    MainWidgetProbe probe(window);
    panel.type("le_ENT_Stardate", "12345.6789");
    panel.click("pb_ENT_CONVERT_Convert_Stardate_sub");
    QCOMPARE(probe.convertDateTimeToSeconds(), 7582992341LL);
    QCOMPARE(probe.convertStardate().getStardate(), 12345.6789);

    panel.type("le_ENT_Year", "2024");
    panel.type("le_ENT_Month", "1");
    panel.type("le_ENT_Day", "1");
    panel.type("le_ENT_Hour", "0");
    panel.type("le_ENT_Minute", "0");
    panel.type("le_ENT_Seconds", "0");
    panel.click("pb_ENT_CONVERT_Convert_Earthdate_main");
    QCOMPARE(probe.convertDateTimeToSeconds(), 1704067200LL);
    probe.convertStardateToDateTime();
    QCOMPARE(probe.convertDateTimeToSeconds(), 1704067200LL);
}

QTEST_MAIN(TestConvertPanel)
#include "tst_convertpanel.moc"

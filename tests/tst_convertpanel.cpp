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
    void resultTooLongForItsFieldIsNotCutShort();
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
    const Texts kept{"1", "2", "3", "4", "5", "6"}; // what the fields held before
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
        {"negative in epoch 0", "-5", "0", basedate},
        {"nan", "nan", "0", basedate},
        {"inf", "inf", "0", basedate},
        {"-inf", "-inf", "0", basedate},
        {"1e308", "1e308", "0", basedate},
        {"ten-digit epoch", "0", "9999999999", basedate},
        {"lowest epoch", "0", "-2147483648", basedate},
        {"beyond the calendar", "0", "1000000", kept},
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
        for (int i = 0; i < earthNames.size(); ++i)
            panel.type("le_" + theme + "_" + earthNames[i], QString::number(i + 1));
        panel.type("le_" + theme + "_Stardate", stardate);
        panel.type("le_" + theme + "_Epoch", epoch);
    }
    const QString typedStardate = panel.field("le_" + theme + "_Stardate")->text();
    panel.click(key);
    QCOMPARE(earthFields(panel, theme), earth);
    // What was typed stays as typed.
    QCOMPARE(panel.field("le_" + theme + "_Stardate")->text(), typedStardate);
}

void TestConvertPanel::earthToStardate_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Texts>("typed"); // empty: the fields as the panel opened
    QTest::addColumn<Texts>("stardate");

    const Texts kept{"42", "7"};
    struct Case
    {
        const char *name;
        Texts typed, stardate;
    };
    const Case cases[] = {
        // A freshly opened panel names no date: its fields still read "0".
        {"fresh panel", {}, {"0", "0"}},
        {"basedate", {"2161", "1", "1", "0", "0", "0"}, {"0.00000", "0"}},
        {"present day", {"2024", "1", "1", "0", "0", "0"}, {"-34312.45714", "-1"}},
        {"1970", {"1970", "1", "1", "0", "0", "0"}, {"-47836.80000", "-1"}},
        {"2600", {"2600", "1", "1", "0", "0", "0"}, {"9948.11429", "1"}},
        {"1700", {"1700", "1", "1", "0", "0", "0"}, {"-15458.51429", "-2"}},
        {"zero-padded month", {"2024", "07", "01", "00", "00", "00"}, {"-34187.65714", "-1"}},
        {"year with a decimal point", {"2161.0", "1", "1", "0", "0", "0"}, kept},
        {"31 February", {"2024", "2", "31", "0", "0", "0"}, kept},
        {"29 February of a common year", {"2023", "2", "29", "0", "0", "0"}, kept},
        {"month 13", {"2024", "13", "1", "0", "0", "0"}, kept},
        {"hour 24", {"2024", "1", "1", "24", "0", "0"}, kept},
        {"second 60", {"2024", "1", "1", "0", "0", "60"}, kept},
        {"nan year", {"nan", "1", "1", "0", "0", "0"}, kept},
        {"1e308 day", {"2024", "1", "1e308", "0", "0", "0"}, kept},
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
        panel.type("le_" + theme + "_Stardate", "42");
        panel.type("le_" + theme + "_Epoch", "7");
        for (int i = 0; i < earthNames.size(); ++i)
            panel.type("le_" + theme + "_" + earthNames[i], typed[i]);
    }
    panel.click(key);
    const Texts shown{panel.field("le_" + theme + "_Stardate")->text(),
                      panel.field("le_" + theme + "_Epoch")->text()};
    QCOMPARE(shown, stardate);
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

// The LCARS epoch field holds five characters: a result it cannot hold is not shown cut
// short. Where the field has room, the same conversion shows in full.
void TestConvertPanel::resultTooLongForItsFieldIsNotCutShort()
{
    for (const QString theme : {"LCARS", "TOS"}) {
        PanelFixture panel;
        panel.open(theme, "Convert");
        panel.type("le_" + theme + "_Stardate", "42");
        panel.type("le_" + theme + "_Epoch", "7");
        panel.type("le_" + theme + "_Year", "-2147483648");
        panel.type("le_" + theme + "_Month", "1");
        panel.type("le_" + theme + "_Day", "1");
        panel.click("pb_" + theme + "_CONVERT_Convert_Earthdate");
        const QString epoch = panel.field("le_" + theme + "_Epoch")->text();
        const QString stardate = panel.field("le_" + theme + "_Stardate")->text();
        if (theme == "LCARS") {
            QCOMPARE(epoch, QStringLiteral("7"));
            QCOMPARE(stardate, QStringLiteral("42"));
        } else {
            QVERIFY2(epoch.toLongLong() < -5000000, qPrintable(epoch));
            QVERIFY2(std::abs(stardate.toDouble()) < 100000, qPrintable(stardate));
            QCOMPARE(stardate.section('.', 1).size(), 5);
        }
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

// The conversion cue plays on every press, also when the fields name no date.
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
        for (int i = 0; i < keys.size(); ++i)
            expected << convertSound(theme);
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

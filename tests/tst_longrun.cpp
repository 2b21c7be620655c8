// A clock runs for weeks: thousands of ticks across a day, an epoch and a daylight-saving
// change, and a thousand openings of every panel and window, must leave the labels right
// and nothing behind. The sanitizer build runs this with leak checking.
#include "buttonlabel.h"
#include "mainwidgetprobe.h"
#include "themeddialog.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>
#include <QTimeZone>
#include <ctime>

using Texts = QMap<QString, QString>;

namespace {

constexpr int LcarsBig = 1;

// The clock texts of the page the window shows.
Texts shownClockTexts(MainWidget &window)
{
    Texts texts;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        const QString name = label->objectName();
        if ((name.startsWith("labelTime_") || name.startsWith("labelDate_")) &&
            label->isVisibleTo(&window))
            texts.insert(name, label->text());
    }
    return texts;
}

// What a window opened just now, at `instant`, shows.
Texts freshWindowTexts(const QString &timeType, const QDateTime &instant, int page = LcarsBig)
{
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.setNow(instant);
    probe.setTimeType(timeType);
    probe.showPage(page);
    probe.updateDateTime();
    return shownClockTexts(window);
}

// What is alive: the window's own objects and timers, top-level windows, sound players.
struct Census
{
    int objects = 0;
    int timers = 0;
    int topLevels = 0;
    int soundPlayers = 0;

    static Census of(MainWidget &window)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return {int(window.findChildren<QObject *>().size()),
                int(window.findChildren<QTimer *>().size()),
                int(QApplication::topLevelWidgets().size()),
                int(qApp->findChildren<SoundPlayer *>().size() +
                    window.findChildren<SoundPlayer *>().size())};
    }
    bool operator==(const Census &o) const
    {
        return objects == o.objects && timers == o.timers && topLevels == o.topLevels &&
               soundPlayers == o.soundPlayers;
    }
};

char *toString(const Census &c)
{
    return QTest::toString(QString("%1 objects, %2 timers, %3 windows, %4 sound players")
                               .arg(c.objects)
                               .arg(c.timers)
                               .arg(c.topLevels)
                               .arg(c.soundPlayers));
}

} // namespace

class TestLongRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { scratch = std::make_unique<ScratchSettings>(); }
    void cleanup() { scratch.reset(); }

    void tenThousandTicks();
    void panelsOpenedAThousandTimes_data();
    void panelsOpenedAThousandTimes();
    void windowsOpenedAThousandTimes_data();
    void windowsOpenedAThousandTimes();

private:
    std::unique_ptr<ScratchSettings> scratch;
};

void TestLongRun::initTestCase()
{
    // Earth time is local time: a zone with daylight saving, and English month names.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// Two stretches of one-second ticks: 2,000 in stardate time across the start of epoch 0
// (2161-01-01 00:00 UTC), then 8,000 in Earth time across local midnight and, two hours
// later, the spring change to summer time.
void TestLongRun::tenThousandTicks()
{
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.showPage(LcarsBig);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    qint64 now = 0;
    probe.setClock([&now] { return now; });
    const Census before = Census::of(window);

    const auto *epochLabel = window.findChild<QLabel *>("labelDate_LCARS_Big");
    const auto *timeLabel = window.findChild<QLabel *>("labelTime_LCARS_Big");
    QVERIFY(epochLabel && timeLabel);
    auto tickThrough = [&](const QString &timeType, const QDateTime &start, int ticks,
                           const std::function<void(int, const QDateTime &)> &check) {
        probe.setTimeType(timeType);
        for (int tick = 0; tick < ticks; ++tick) {
            const QDateTime instant = start.addSecs(tick);
            now = instant.toMSecsSinceEpoch();
            probe.updateDateTime();
            check(tick, instant);
            if (QTest::currentTestFailed())
                return;
            if (tick % 1000 == 999)
                QCOMPARE(shownClockTexts(window), freshWindowTexts(timeType, instant));
        }
    };

    const QDateTime epochStart(QDate(2161, 1, 1), QTime(0, 0), Qt::UTC);
    tickThrough("ST", epochStart.addSecs(-600), 2000, [&](int tick, const QDateTime &) {
        QCOMPARE(epochLabel->text(), tick < 600 ? QString("EPOCH: -1") : QString("EPOCH: 0"));
    });

    const QDateTime summerTime =
        QTimeZone("Europe/Berlin")
            .nextTransition(QDateTime(QDate(2161, 3, 1), QTime(0, 0), Qt::UTC))
            .atUtc;
    QVERIFY(summerTime.isValid());
    const QDateTime eveningBefore = summerTime.addSecs(-7800); // 23:50 local time
    QCOMPARE(eveningBefore.toLocalTime().time(), QTime(23, 50));
    QString dayBefore;
    tickThrough("ET", eveningBefore, 8000, [&](int tick, const QDateTime &instant) {
        const QDateTime local = instant.toLocalTime();
        QCOMPARE(timeLabel->text(), local.toString("hh:mm:ss"));
        if (tick == 0)
            dayBefore = epochLabel->text();
        QCOMPARE(epochLabel->text() == dayBefore, tick < 600);
        if (tick == 7799)
            QCOMPARE(timeLabel->text(), QString("01:59:59"));
        if (tick == 7800)
            QCOMPARE(timeLabel->text(), QString("03:00:00"));
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(Census::of(window), before);
}

void TestLongRun::panelsOpenedAThousandTimes_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("panel");
    for (const char *theme : {"LCARS", "TOS", "ENT"})
        for (const char *panel : {"Convert", "Display", "Mode"})
            QTest::addRow("%s %s", theme, panel) << theme << panel;
}

// Each click opens the panel or closes it again, with its cue, as a person would.
void TestLongRun::panelsOpenedAThousandTimes()
{
    QFETCH(QString, theme);
    QFETCH(QString, panel);
    const QDateTime instant(QDate(2300, 6, 1), QTime(12, 0), Qt::UTC);
    const int page = theme == "LCARS" ? 1 : theme == "TOS" ? 4 : 7;
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.setNow(instant);
    probe.setTheme(theme);
    probe.showPage(page);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *key = window.findChild<ButtonLabel *>("pb_" + theme + "_" + panel);
    QVERIFY(key);
    auto *area = window.findChild<QStackedWidget *>("stackedWidget_" + theme + "_options");
    QVERIFY(area);
    // A first round builds what every later one reuses (a focusable key keeps a text
    // control for its caption once it has one); from then on nothing may pile up.
    QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    const Census before = Census::of(window);
    int openedEachTime = 0;

    for (int round = 0; round < 1000; ++round) {
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        openedEachTime += area->currentIndex() != 0 ? 1 : 0;
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    }
    QCOMPARE(openedEachTime, 1000);
    QCOMPARE(area->currentIndex(), 0);
    QTRY_COMPARE(Census::of(window), before);
    probe.updateDateTime();
    QCOMPARE(shownClockTexts(window), freshWindowTexts("ST", instant, page));
}

void TestLongRun::windowsOpenedAThousandTimes_data()
{
    QTest::addColumn<QByteArray>("opener");
    QTest::newRow("about") << QByteArray("showAboutDialog");
    QTest::newRow("credits") << QByteArray("showCreditDialog");
    QTest::newRow("stardate specification") << QByteArray("showStardateSpecDialog");
    QTest::newRow("full screen") << QByteArray("showFullscreenDialog");
}

// Each window runs its own loop; it is closed from inside that loop once it is up.
void TestLongRun::windowsOpenedAThousandTimes()
{
    QFETCH(QByteArray, opener);
    const QDateTime instant(QDate(2300, 6, 1), QTime(12, 0), Qt::UTC);
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.setNow(instant);
    probe.showPage(LcarsBig);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Census before = Census::of(window);
    QList<QPointer<QWidget>> opened;
    const int openings = 1000;
    for (int round = 0; round < openings; ++round) {
        QTimer::singleShot(0, &window, [&opened] {
            if (QWidget *shown = QApplication::activeModalWidget()) {
                opened << shown;
                shown->close();
            }
        });
        QVERIFY(QMetaObject::invokeMethod(&window, opener.constData()));
    }
    QCOMPARE(opened.size(), openings);
    QTRY_VERIFY(std::all_of(opened.begin(), opened.end(), [](auto &w) { return w.isNull(); }));
    QTRY_COMPARE(Census::of(window), before);
    probe.updateDateTime();
    QCOMPARE(shownClockTexts(window), freshWindowTexts("ST", instant));
}

QTEST_MAIN(TestLongRun)
#include "tst_longrun.moc"

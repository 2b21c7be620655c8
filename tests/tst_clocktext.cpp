// The read-outs repaint only their changed characters; what they show must stay exactly
// what a whole repaint shows.
#include "clocktext.h"
#include "mainwidgetprobe.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

namespace {

// Records the areas the label is asked to repaint.
class PaintLog : public QObject
{
public:
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted |= static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

class TestClockText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The faces the program registers at start, so widths are the read-outs' own.
        for (const char *font :
             {":/fonts/LCARS.ttf", ":/fonts/CorporateCondensed.ttf", ":/fonts/CenturyGothic.ttf"})
            QVERIFY(QFontDatabase::addApplicationFont(QString::fromLatin1(font)) >= 0);
    }
    void init() { scratch = std::make_unique<ScratchSettings>(); }
    void cleanup() { scratch.reset(); }

    void onlyTheChangedCharactersAreRepainted_data();
    void onlyTheChangedCharactersAreRepainted();
    void readoutStaysWholeAcrossPageSwitches_data();
    void readoutStaysWholeAcrossPageSwitches();
    void fittedLineFollowsItsLabelsWidth();

private:
    std::unique_ptr<ScratchSettings> scratch;
};

void TestClockText::onlyTheChangedCharactersAreRepainted_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("part"); // whether less than the whole label is repainted
    QTest::newRow("last digit") << 0 << "labelTime_LCARS_Small"
                                << "12345.67890"
                                << "12345.67891" << true;
    QTest::newRow("a carry") << 0 << "labelTime_LCARS_Small"
                             << "12345.68999"
                             << "12345.69000" << true;
    QTest::newRow("LCARS Earth time") << 0 << "labelTime_LCARS_Small"
                                      << "13:04:59"
                                      << "13:05:00" << true;
    QTest::newRow("LCARS big") << 1 << "labelTime_LCARS_Big"
                               << "-48311.07031"
                               << "-48311.07032" << true;
    QTest::newRow("LCARS mini") << 2 << "labelTime_LCARS_Mini"
                                << "40759.5"
                                << "40759.6" << true;
    QTest::newRow("TOS small") << 3 << "labelTime_TOS_Small"
                               << "87654.32109"
                               << "87654.32110" << true;
    QTest::newRow("TOS seconds") << 4 << "labelTime_TOS_Big_SS"
                                 << "58"
                                 << "59" << true;
    QTest::newRow("ENT small") << 6 << "labelTime_ENT_Small"
                               << "40759.52"
                               << "40759.53" << true;
    QTest::newRow("ENT Earth time") << 7 << "labelTime_ENT_Big"
                                    << "13:04:05"
                                    << "13:04:06" << true;
    QTest::newRow("longer") << 0 << "labelTime_LCARS_Small"
                            << "9999.99999"
                            << "10000.00000" << false;
    QTest::newRow("a sign") << 0 << "labelTime_LCARS_Small"
                            << "00000.00001"
                            << "-0000.00001" << false;
}

// After a new text the window shows exactly what a whole repaint of the label shows, and
// the repaint covered less than the label when the text kept its width.
void TestClockText::onlyTheChangedCharactersAreRepainted()
{
    QFETCH(int, page);
    QFETCH(QString, label);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, part);
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.setTimeType(label.endsWith("_SS") ? "ET" : "ST"); // the TOS Earth faces show in ET
    probe.showPage(page);
    probe.stopRefreshTimer(); // the texts are the test's own
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *face = window.findChild<QLabel *>(label);
    QVERIFY(face);
    // What the window shows where the label is, as flushed to the screen.
    const auto shown = [&window, face] {
        QCoreApplication::processEvents();
        const QRect place(face->mapTo(&window, QPoint()), face->size());
        return window.screen()
            ->grabWindow(window.winId(), place.x(), place.y(), place.width(), place.height())
            .toImage();
    };
    face->setText(before);
    const QImage old = shown();

    PaintLog log;
    face->installEventFilter(&log);
    setClockText(face, after);
    QCOMPARE(face->text(), after);
    const QImage now = shown();
    QVERIFY(!log.painted.isEmpty());
    QCOMPARE(log.painted.boundingRect().width() < face->width(), part);
    QVERIFY(now != old);

    face->update(); // the whole label drawn anew
    QCOMPARE(shown(), now);
}

void TestClockText::readoutStaysWholeAcrossPageSwitches_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("away"); // the page shown between
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("timeType");
    QTest::newRow("ENT big, collapsed and expanded") << 7 << 6 << "labelTime_ENT_Big"
                                                     << "ST";
    QTest::newRow("TOS big Earth time, collapsed and expanded")
        << 4 << 3 << "labelTime_TOS_Big_HHMM"
        << "ET";
    QTest::newRow("TOS small, to ENT and back") << 3 << 6 << "labelTime_TOS_Small"
                                                << "ST";
    QTest::newRow("LCARS big, to mini and back") << 1 << 2 << "labelTime_LCARS_Big"
                                                 << "ST";
}

// A read-out written in part, then taken off the screen by a page switch and brought back,
// still shows its whole text, and later partial writes reach the screen whole.
void TestClockText::readoutStaysWholeAcrossPageSwitches()
{
    QFETCH(int, page);
    QFETCH(int, away);
    QFETCH(QString, label);
    QFETCH(QString, timeType);
    MainWidget window;
    MainWidgetProbe probe(window);
    probe.setClock([] { return qint64(0); }); // the page routines write a fixed instant
    probe.setTimeType(timeType);
    probe.showPage(page);
    probe.stopRefreshTimer();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *face = window.findChild<QLabel *>(label);
    QVERIFY(face);
    const auto shownOnScreen = [&window, face] {
        QCoreApplication::processEvents();
        const QRect place(face->mapTo(&window, QPoint()), face->size());
        return window.screen()
            ->grabWindow(window.winId(), place.x(), place.y(), place.width(), place.height())
            .toImage();
    };
    const auto wholeRepaint = [&] {
        face->update();
        return shownOnScreen();
    };

    const QString first = face->text();
    // Another last digit as wide as the shown one, so the label is written in part.
    QString changed;
    const QFontMetricsF metrics(face->font());
    for (QChar digit : QStringLiteral("0123456789")) {
        if (digit != first.back() &&
            metrics.horizontalAdvance(digit) == metrics.horizontalAdvance(first.back())) {
            changed = first.left(first.size() - 1) + digit;
            break;
        }
    }
    QVERIFY(!changed.isEmpty());
    // Written in part twice, back to what the page routine writes when it comes back.
    setClockText(face, changed);
    shownOnScreen();
    setClockText(face, first);
    shownOnScreen();
    probe.showPage(away);
    probe.stopRefreshTimer();
    shownOnScreen();
    probe.showPage(page);
    probe.stopRefreshTimer();
    const QImage afterSwitch = shownOnScreen();
    QVERIFY(face->updatesEnabled());
    QCOMPARE(afterSwitch, wholeRepaint());

    setClockText(face, changed);
    const QImage afterWrite = shownOnScreen();
    QCOMPARE(afterWrite, wholeRepaint());
}

// A page's labels are written before the page is laid out: a line fitted to a label
// that is still narrow takes the label's own type again once the label has its width.
void TestClockText::fittedLineFollowsItsLabelsWidth()
{
    QLabel label;
    label.setStyleSheet("font-size: 40px;");
    label.resize(60, 50);
    label.show();
    setFittedText(&label, "MAR 9, 2024");
    QVERIFY(label.styleSheet().contains("font-size: 40px; font-size:"));
    label.resize(500, 50);
    QCOMPARE(label.styleSheet(), QString("font-size: 40px;"));
    QCOMPARE(label.text(), QString("MAR 9, 2024"));
    label.resize(60, 50);
    QVERIFY(label.styleSheet().contains("font-size: 40px; font-size:"));
}

QTEST_MAIN(TestClockText)
#include "tst_clocktext.moc"

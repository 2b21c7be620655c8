// One clock per display: starting the program again brings the running clock forward, a
// clock killed outright does not keep the next one from starting, and a clock that hangs is
// reported rather than stacked on. And the window names the menu entry it belongs to.
#include "xsession.h"

#include <QSettings>

class TestEndToEndOneInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { x->clearSettings(); }
    void cleanup() { x->stopClock(); }
    void cleanupTestCase() { x.reset(); }

    void secondStartRaisesTheRunningClock();
    void startsAfterTheClockWasKilled();
    void aClockThatDoesNotAnswerIsNotStackedOn();
    void theWindowCarriesTheClassItsMenuEntryNames();

private:
    std::unique_ptr<XSession> x;
};

void TestEndToEndOneInstance::initTestCase()
{
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to drive the real program");
    x = std::make_unique<XSession>();
    QVERIFY(x->ready());
}

void TestEndToEndOneInstance::secondStartRaisesTheRunningClock()
{
    const QString clock = x->startClock();
    QVERIFY(!clock.isEmpty());
    // Another program's window over the clock, holding the keyboard.
    QProcess cover;
    const QString coverId = x->showCoveringWindow(cover);
    QVERIFY(!coverId.isEmpty());
    x->run("xdotool", {"windowfocus", "--sync", coverId});
    QTRY_COMPARE(x->stackingOrder().constLast(), coverId);
    QCOMPARE(x->focusedWindow(), coverId);

    QByteArray errors;
    QCOMPARE(x->startClockAgain(&errors), 0);
    QVERIFY2(errors.isEmpty(), errors.constData());
    QCOMPARE(x->startClockAgain(), 0);
    QVERIFY(x->clockRunning());
    QCOMPARE(x->visibleClockWindows(), QStringList{clock});
    QTRY_COMPARE(x->stackingOrder().constLast(), clock);
    QTRY_COMPARE(x->focusedWindow(), clock);
    cover.kill();
    cover.waitForFinished();
}

void TestEndToEndOneInstance::startsAfterTheClockWasKilled()
{
    QVERIFY(!x->startClock().isEmpty());
    x->signalClock(SIGKILL);
    QVERIFY(x->waitForClockExit());
    const QString clock = x->startClock();
    QVERIFY(!clock.isEmpty());
    // And this one is the clock that later starts find.
    QCOMPARE(x->startClockAgain(), 0);
    QCOMPARE(x->visibleClockWindows(), QStringList{clock});
}

void TestEndToEndOneInstance::aClockThatDoesNotAnswerIsNotStackedOn()
{
    const QString clock = x->startClock();
    QVERIFY(!clock.isEmpty());
    x->signalClock(SIGSTOP);
    QByteArray errors;
    const int exitCode = x->startClockAgain(&errors);
    x->signalClock(SIGCONT);
    QCOMPARE(exitCode, 1);
    QVERIFY2(errors.contains("already running"), errors.constData());
    QCOMPARE(x->visibleClockWindows(), QStringList{clock});
    QVERIFY(x->clockRunning());
}

// Docks and overviews on X11 find a window's menu entry by its class.
void TestEndToEndOneInstance::theWindowCarriesTheClassItsMenuEntryNames()
{
    const QString clock = x->startClock();
    QVERIFY(!clock.isEmpty());
    const QString property = x->run("xprop", {"-id", clock, "WM_CLASS"}).second;
    const auto match = QRegularExpression("= \"([^\"]*)\", \"([^\"]*)\"").match(property);
    QVERIFY2(match.hasMatch(), qPrintable(property));
    QSettings entry(TOVIMAR_SOURCE_DIR "/data/org.tovimar.Tovimar.desktop", QSettings::IniFormat);
    QCOMPARE(entry.value("Desktop Entry/StartupWMClass").toString(), match.captured(2));
}

QTEST_GUILESS_MAIN(TestEndToEndOneInstance)
#include "tst_e2e_oneinstance.moc"

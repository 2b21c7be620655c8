/*
 * Drives the real clock program on a virtual X server and checks its window and what it leaves in
 * its settings. A test first stores the settings it needs, then starts the clock, acts on it
 * through keys, drags or signals, and reads geometry, shape or stored values back. The session
 * object is shared by the tests, while settings are cleared before each one and the clock is
 * stopped after it. Stored values are read once the clock has exited, because the exit is what
 * writes them.
 */
#include "xsession.h"

#include <QDir>
#include <QImage>

class TestEndToEndShell : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { x->clearSettings(); }
    void cleanup() { x->stopClock(); }
    void cleanupTestCase() { x.reset(); }

    void firstStartOpensCentredFrameless();
    void escapeSavesOnlySoundsAndPosition();
    void leftDragMovesTheWindow_data();
    void leftDragMovesTheWindow();
    void storedPositionBeyondTheScreenComesBack();
    void positionOffEveryScreenComesBack();
    void endOfSessionSavesAsEscapeDoes_data();
    void endOfSessionSavesAsEscapeDoes();
    void spaceExpandsAndCollapses_data();
    void spaceExpandsAndCollapses();
    void refusedExitWaitsForItsNote();

private:
    std::unique_ptr<XSession> x;
};

void TestEndToEndShell::initTestCase()
{
    // A skip here keeps the test functions from running, so init() and cleanup() never meet a null
    // x; cleanupTestCase() still runs, and resetting an empty pointer is harmless.
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to drive the real program");
    x = std::make_unique<XSession>();
    QVERIFY(x->ready());
}

void TestEndToEndShell::firstStartOpensCentredFrameless()
{
    QVERIFY(!x->startClock().isEmpty());
    // On a screen 1920 wide, x is (1920 - 600) / 2 = 660.
    QCOMPARE(x->windowGeometry(), QRect(660, 240, 600, 425));
}

void TestEndToEndShell::escapeSavesOnlySoundsAndPosition()
{
    QVERIFY(!x->startClock().isEmpty());
    x->key("Escape");
    QVERIFY(x->waitForClockExit());
    QCOMPARE(x->clockExitCode(), 0);
    QSettings stored = x->storedSettings();
    QStringList keys = stored.allKeys();
    // The comparison is by position, so the keys are sorted to make it independent of the order in
    // which they are listed.
    keys.sort();
    QCOMPARE(keys, (QStringList{"play_sounds", "window_position"}));
    QCOMPARE(stored.value("window_position").toPoint(), QPoint(660, 240));
    QCOMPARE(stored.value("play_sounds").toBool(), true);
}

void TestEndToEndShell::leftDragMovesTheWindow_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QPoint>("grip");
    // The top edge between the rounded corners.
    QTest::newRow("edge") << "SMALL" << QPoint(300, 8);
    // The Big page's "−" key, whose caption is text: held, it is a handle, and the drag does
    // not lower the precision.
    QTest::newRow("captioned key") << "BIG" << QPoint(545, 190);
}

void TestEndToEndShell::leftDragMovesTheWindow()
{
    QFETCH(QString, size);
    QFETCH(QPoint, grip);
    x->store("size", size);
    // Without this, Esc writes only the sounds switch and the position, and the precision checked
    // at the end would be missing and read as 0.
    x->store("save_on_exit", true);
    QVERIFY(!x->startClock().isEmpty());
    const QRect before = x->windowGeometry();
    // The grip is relative to the window, whereas the drag starts from a screen point, hence the
    // sum.
    x->drag(before.topLeft() + grip, QPoint(-200, 120));
    QTRY_COMPARE(x->windowGeometry().topLeft(), before.topLeft() + QPoint(-200, 120));
    x->key("Escape");
    QVERIFY(x->waitForClockExit());
    QCOMPARE(x->storedSettings().value("window_position").toPoint(),
             before.topLeft() + QPoint(-200, 120));
    QCOMPARE(x->storedSettings().value("precision").toInt(), 5);
}

void TestEndToEndShell::storedPositionBeyondTheScreenComesBack()
{
    x->store("window_position", QPoint(2500, 300));
    x->store("size", "MINI");
    QVERIFY(!x->startClock().isEmpty());
    // Only the coordinate that does not fit is replaced: x 2500 becomes the centred (1920 - 250) /
    // 2 = 835 for the 250 wide MINI window, and y stays 300.
    QCOMPARE(x->windowGeometry().topLeft(), QPoint(835, 300));
}

void TestEndToEndShell::positionOffEveryScreenComesBack()
{
    x->store("window_position", QPoint(-5000, -5000));
    x->store("theme", "TOS");
    QVERIFY(!x->startClock().isEmpty());
    QCOMPARE(x->windowGeometry().topLeft(), QPoint(0, 0));
    x->key("Escape");
    QVERIFY(x->waitForClockExit());
    // The corrected position is what gets saved, so the unusable one does not survive the exit.
    QCOMPARE(x->storedSettings().value("window_position").toPoint(), QPoint(0, 0));
}

void TestEndToEndShell::endOfSessionSavesAsEscapeDoes_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// Logging out ends the clock with a signal: with save on exit on, what the window shows
// is kept, as Esc keeps it, and the clock ends normally.
void TestEndToEndShell::endOfSessionSavesAsEscapeDoes()
{
    QFETCH(int, signalNumber);
    x->store("theme", "ENT");
    x->store("save_on_exit", true);
    QVERIFY(!x->startClock().isEmpty());
    x->key("space");
    // Waits until the window has expanded, so that the drag starts from a settled window and BIG
    // is the size to be saved.
    QTRY_COMPARE(x->shapeExtent(), QSize(600, 425));
    const QRect before = x->windowGeometry();
    x->drag(before.topLeft() + QPoint(300, 8), QPoint(-100, 50));
    QTRY_COMPARE(x->windowGeometry().topLeft(), before.topLeft() + QPoint(-100, 50));

    x->signalClock(signalNumber);
    QVERIFY(x->waitForClockExit());
    // A signal left to its default action would end the process abnormally; exit code 0 shows that
    // the clock handled it and left in the ordinary way.
    QCOMPARE(x->clockExitCode(), 0);
    QSettings stored = x->storedSettings();
    QCOMPARE(stored.value("size").toString(), QString("BIG"));
    QCOMPARE(stored.value("theme").toString(), QString("ENT"));
    QCOMPARE(stored.value("window_position").toPoint(), before.topLeft() + QPoint(-100, 50));
}

void TestEndToEndShell::spaceExpandsAndCollapses_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    const QSize small(600, 225), big(600, 425), mini(250, 50);
    QTest::newRow("LCARS small") << "LCARS"
                                 << "SMALL" << small << big;
    QTest::newRow("TOS big") << "TOS"
                             << "BIG" << big << small;
    // MINI has no other page to switch to, so both sizes are the same.
    QTest::newRow("ENT mini stays") << "ENT"
                                    << "MINI" << mini << mini;
}

void TestEndToEndShell::spaceExpandsAndCollapses()
{
    QFETCH(QString, theme);
    QFETCH(QString, size);
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    x->store("theme", theme);
    x->store("size", size);
    QVERIFY(!x->startClock().isEmpty());
    QCOMPARE(x->shapeExtent(), first);
    x->key("space");
    QTRY_COMPARE(x->shapeExtent(), second);
    x->key("space");
    QTRY_COMPARE(x->shapeExtent(), first);
}

// Started from a menu, the clock has no terminal to tell that its settings were not saved:
// Esc leaves the clock up with a note that says why, and a second Esc leaves.
void TestEndToEndShell::refusedExitWaitsForItsNote()
{
    // A file where the settings folder belongs refuses everyone, root included.
    const QString folder = QFileInfo(x->storedSettings().fileName()).absolutePath();
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Runs on every return, including the early one of a failed check, so the blocking file does
    // not stay where the settings folder belongs.
    const auto unblock = qScopeGuard([&] { QFile::remove(folder); });

    QVERIFY(!x->startClock().isEmpty());
    x->key("Escape");
    // Gives the id of the visible note window, or an empty string as long as none matches, which
    // lets the check below poll it.
    const auto note = [this] {
        return x->run("xdotool", {"search", "--onlyvisible", "--name", "^Settings not saved$"})
            .second.trimmed();
    };
    QTRY_VERIFY(!note().isEmpty());
    QVERIFY(x->clockRunning());

    // What reaches the screen: the LCARS note's red-alert bar.
    QTemporaryDir scratch;
    // In RGB32 pixel() reports full opacity, as qRgb() does, so the comparison below depends on
    // the colour alone.
    const QImage screen =
        QImage(x->screenshot(scratch.filePath("note.png"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!screen.isNull());
    int alert = 0;
    for (int row = 0; row < screen.height(); ++row)
        for (int column = 0; column < screen.width(); ++column)
            alert += screen.pixel(column, row) == qRgb(204, 68, 68);
    QVERIFY2(alert > 5000, qPrintable(QString::number(alert)));

    // The settings are still blocked here, so this exit goes through without a save.
    x->key("Escape");
    QVERIFY(x->waitForClockExit());
    QCOMPARE(x->clockExitCode(), 0);
}

// No GUI application is needed: the windows belong to the clock's own process, and QImage works
// without one.
QTEST_GUILESS_MAIN(TestEndToEndShell)
#include "tst_e2e_shell.moc"

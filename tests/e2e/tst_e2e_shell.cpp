#include "xsession.h"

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
    void leftDragMovesTheWindow();
    void storedPositionBeyondTheScreenComesBack();
    void spaceExpandsAndCollapses_data();
    void spaceExpandsAndCollapses();

private:
    std::unique_ptr<XSession> x;
};

void TestEndToEndShell::initTestCase()
{
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to drive the real program");
    x = std::make_unique<XSession>();
    QVERIFY(x->ready());
}

void TestEndToEndShell::firstStartOpensCentredFrameless()
{
    QVERIFY(!x->startClock().isEmpty());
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
    keys.sort();
    QCOMPARE(keys, (QStringList{"play_sounds", "window_position"}));
    QCOMPARE(stored.value("window_position").toPoint(), QPoint(660, 240));
    QCOMPARE(stored.value("play_sounds").toBool(), true);
}

void TestEndToEndShell::leftDragMovesTheWindow()
{
    QVERIFY(!x->startClock().isEmpty());
    const QRect before = x->windowGeometry();
    // Grab the window by its top edge, between the rounded corners.
    x->drag(before.topLeft() + QPoint(300, 8), QPoint(-200, 120));
    QTRY_COMPARE(x->windowGeometry().topLeft(), before.topLeft() + QPoint(-200, 120));
    x->key("Escape");
    QVERIFY(x->waitForClockExit());
    QCOMPARE(x->storedSettings().value("window_position").toPoint(),
             before.topLeft() + QPoint(-200, 120));
}

void TestEndToEndShell::storedPositionBeyondTheScreenComesBack()
{
    x->store("window_position", QPoint(2500, 300));
    x->store("size", "MINI");
    QVERIFY(!x->startClock().isEmpty());
    QCOMPARE(x->windowGeometry().topLeft(), QPoint(835, 300));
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

QTEST_GUILESS_MAIN(TestEndToEndShell)
#include "tst_e2e_shell.moc"

// Work held back until the program has painted a window.
#include "firstpaint.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <memory>

class TestFirstPaint : public QObject
{
    Q_OBJECT

private slots:
    // In this order: the first runs before any window of the process has painted.
    void withoutAWindowTheWorkRunsAfterTheLongestWait();
    void afterAWindowPaintedTheWorkRunsFromTheEventLoop();
};

void TestFirstPaint::withoutAWindowTheWorkRunsAfterTheLongestWait()
{
    QObject context;
    auto gone = std::make_unique<QObject>();
    int ran = 0, ranForGone = 0;
    QElapsedTimer clock;
    clock.start();
    afterFirstPaint(&context, [&ran] { ++ran; });
    afterFirstPaint(gone.get(), [&ranForGone] { ++ranForGone; });
    gone.reset();
    QCOMPARE(ran, 0);
    QTest::qWait(100);
    if (clock.elapsed() < 400) // the longest wait is half a second; a loaded machine may pass it
        QCOMPARE(ran, 0);
    QTRY_COMPARE(ran, 1);
    QTest::qWait(50);
    QCOMPARE(ran, 1);
    QCOMPARE(ranForGone, 0);
}

void TestFirstPaint::afterAWindowPaintedTheWorkRunsFromTheEventLoop()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int ran = 0;
    afterFirstPaint(&window, [&ran] { ++ran; });
    QCOMPARE(ran, 0);
    QTRY_COMPARE(ran, 1);
}

QTEST_MAIN(TestFirstPaint)
#include "tst_firstpaint.moc"

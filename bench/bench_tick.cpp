// What one refresh tick and one page switch of the shown clock cost, on the clock seam so
// every tick has new text to show, and what a tick allocates. Run by bench/run.sh on a
// virtual X server; the figures are printed, never compared against a limit here.
#include "alloccounter.h"
#include "mainwidgetprobe.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

class BenchTick : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void tick_data() { rows(); }
    void tick();
    void tickAllocations_data() { rows(); }
    void tickAllocations();
    void pageSwitch_data();
    void pageSwitch();

private:
    static void rows();
    void showRow();
    void nextTick();
    static void paint() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

    std::unique_ptr<ScratchSettings> scratch;
    std::unique_ptr<MainWidget> window;
    std::unique_ptr<MainWidgetProbe> probe;
    qint64 now = QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
};

void BenchTick::initTestCase()
{
    scratch = std::make_unique<ScratchSettings>();
    scratch->open().setValue(QStringLiteral("play_sounds"), false);
    window = std::make_unique<MainWidget>();
    probe = std::make_unique<MainWidgetProbe>(*window);
    probe->setClock([this] { return now; });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void BenchTick::cleanupTestCase()
{
    probe.reset();
    window.reset();
    scratch.reset();
}

void BenchTick::rows()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<int>("precision");
    QTest::newRow("LCARS Small ST p5") << 0 << "ST" << 5;
    QTest::newRow("LCARS Small ET") << 0 << "ET" << 5;
    QTest::newRow("TOS Big ST p5") << 4 << "ST" << 5;
    QTest::newRow("ENT Big ST p5") << 7 << "ST" << 5;
}

void BenchTick::showRow()
{
    QFETCH(int, page);
    QFETCH(QString, timeType);
    QFETCH(int, precision);
    probe->setTimeType(timeType);
    probe->setPrecision(precision);
    probe->showPage(page);
    paint();
}

// One unit of the last shown digit later: every tick changes the text.
void BenchTick::nextTick()
{
    now += 1260;
    probe->updateDateTime();
}

void BenchTick::tick()
{
    showRow();
    QBENCHMARK
    {
        nextTick();
        paint();
    }
}

void BenchTick::tickAllocations()
{
    showRow();
    for (int warmUp = 0; warmUp < 5; ++warmUp) {
        nextTick();
        paint();
    }
    constexpr int ticks = 200;
    AllocationCount handler, painted;
    for (int i = 0; i < ticks; ++i) {
        AllocCounter::start();
        nextTick();
        const AllocationCount h = AllocCounter::stop();
        AllocCounter::start();
        paint();
        const AllocationCount p = AllocCounter::stop();
        handler.calls += h.calls;
        handler.bytes += h.bytes;
        painted.calls += h.calls + p.calls;
        painted.bytes += h.bytes + p.bytes;
    }
    // One line per row for bench/run.sh: allocations and bytes per tick, in the handler
    // alone and with the repaint that follows it.
    qInfo("ALLOCATIONS %s|%.1f|%.0f|%.1f|%.0f", QTest::currentDataTag(),
          double(handler.calls) / ticks, double(handler.bytes) / ticks,
          double(painted.calls) / ticks, double(painted.bytes) / ticks);
    QVERIFY(handler.calls > 0); // the counter is live: new text is built on every tick
}

void BenchTick::pageSwitch_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("LCARS Small <-> Big") << 0 << 1;
    QTest::newRow("TOS Small <-> Big") << 3 << 4;
    QTest::newRow("LCARS Small <-> ENT Small") << 0 << 6;
}

void BenchTick::pageSwitch()
{
    QFETCH(int, from);
    QFETCH(int, to);
    probe->setTimeType(QStringLiteral("ST"));
    int next = to;
    QBENCHMARK
    {
        probe->showPage(next);
        paint();
        next = next == to ? from : to;
    }
}

QTEST_MAIN(BenchTick)
#include "bench_tick.moc"

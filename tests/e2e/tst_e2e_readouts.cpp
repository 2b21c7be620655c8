// What reaches the X server after a page switch is what a fresh start of the same state
// paints. The clock runs under libfaketime with its time read from a file, so the test
// decides what the read-outs show: first one instant, then a later one that the clock's
// next tick writes, as it writes every change, in part.
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QImage>

class TestEndToEndReadouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { x->clearSettings(); }
    void cleanup() { x->stopClock(); }
    void cleanupTestCase() { x.reset(); }

    void spaceTwiceShowsWhatAStartShows_data();
    void spaceTwiceShowsWhatAStartShows();

private:
    void setNow(const QString &dateTime);
    QImage windowPicture();
    void pressSpaceAndWait();

    std::unique_ptr<XSession> x;
    QTemporaryDir scratch;
};

void TestEndToEndReadouts::initTestCase()
{
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to drive the real program");
    const QStringList fakers =
        QDir(QStringLiteral("/usr/lib")).entryList({"*-linux-gnu*"}, QDir::Dirs);
    QString faker;
    for (const QString &dir : fakers)
        if (QFile::exists("/usr/lib/" + dir + "/faketime/libfaketime.so.1"))
            faker = "/usr/lib/" + dir + "/faketime/libfaketime.so.1";
    QVERIFY2(!faker.isEmpty(), "libfaketime (Debian package faketime) is needed");

    x = std::make_unique<XSession>();
    QVERIFY(x->ready());
    x->setClockEnvironment("LD_PRELOAD", faker);
    x->setClockEnvironment("FAKETIME_TIMESTAMP_FILE", scratch.filePath("now"));
    x->setClockEnvironment("FAKETIME_NO_CACHE", "1");
    // Timers run on the real monotonic clock; only the wall clock is the test's.
    x->setClockEnvironment("FAKETIME_DONT_FAKE_MONOTONIC", "1");
    // A sanitized build wants its runtime first among the libraries; the time faker is
    // preloaded ahead of it, which does no harm to what the sanitizers check.
    QStringList asan = qEnvironmentVariable("ASAN_OPTIONS").split(':', Qt::SkipEmptyParts);
    asan << "verify_asan_link_order=0";
    x->setClockEnvironment("ASAN_OPTIONS", asan.join(':'));
}

void TestEndToEndReadouts::setNow(const QString &dateTime)
{
    QFile file(scratch.filePath("now"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(dateTime.toLatin1() + '\n');
}

QImage TestEndToEndReadouts::windowPicture()
{
    const QImage screen(x->screenshot(scratch.filePath("screen.png")));
    return screen.copy(QRect(x->windowGeometry().topLeft(), x->shapeExtent()));
}

void TestEndToEndReadouts::pressSpaceAndWait()
{
    const QSize before = x->shapeExtent();
    x->key("space");
    QTRY_VERIFY(x->shapeExtent() != before);
}

void TestEndToEndReadouts::spaceTwiceShowsWhatAStartShows_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("time");
    for (const char *theme : {"LCARS", "TOS", "ENT"})
        for (const char *size : {"SMALL", "BIG"})
            for (const char *time : {"ST", "ET"})
                QTest::addRow("%s %s %s", theme, size, time) << theme << size << time;
}

// Started in a state, the window is pictured after a tick has written a later instant;
// collapsed and expanded (or the other way), it must look exactly the same.
void TestEndToEndReadouts::spaceTwiceShowsWhatAStartShows()
{
    QFETCH(QString, theme);
    QFETCH(QString, size);
    QFETCH(QString, time);
    x->store("theme", theme);
    x->store("size", size);
    x->store("time", time);
    setNow("2024-03-09 17:02:03");
    QVERIFY(!x->startClock().isEmpty());
    QTest::qWait(500);
    const QImage first = windowPicture();
    setNow("2024-03-09 17:02:05"); // the stardate's last digit and the seconds change
    QTest::qWait(1800);            // the next tick comes within 1.26 s
    const QImage started = windowPicture();
    QVERIFY2(started != first, "the tick did not write the later instant");

    pressSpaceAndWait();
    pressSpaceAndWait();
    QTest::qWait(300);
    const QImage switched = windowPicture();
    if (switched != started) {
        started.save(scratch.filePath("started.png"));
        switched.save(scratch.filePath("switched.png"));
        scratch.setAutoRemove(false);
        QFAIL(qPrintable("the window differs after Space twice; pictures in " + scratch.path()));
    }
}

QTEST_GUILESS_MAIN(TestEndToEndReadouts)
#include "tst_e2e_readouts.moc"

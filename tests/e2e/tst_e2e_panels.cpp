// The option panels of the real program on a virtual X server, clicked like a person would.
#include "xsession.h"

class TestEndToEndPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { x->clearSettings(); }
    void cleanup() { x->stopClock(); }
    void cleanupTestCase() { x.reset(); }

    void modeSavesWhatTheNextStartOpens();
    void displaySwitchesTheLookAtOnce();

private:
    // Moves the pointer to a point of the window. xdotool waits for a motion that never
    // comes when the pointer is there already, so that move is left out.
    void point(QPoint at)
    {
        const QPoint p = origin + at;
        if (p != pointer)
            x->run("xdotool",
                   {"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
        pointer = p;
    }
    void click(QPoint at)
    {
        point(at);
        x->run("xdotool", {"click", "1"});
        QTest::qWait(150);
    }
    // Whether the window takes the mouse at this point of it, or the shape cuts it out.
    bool takesPointer(QPoint at)
    {
        point(at);
        const QString out = x->run("xdotool", {"getmouselocation", "--shell"}).second;
        return out.contains("WINDOW=" + window + "\n");
    }
    bool start()
    {
        window = x->startClock();
        origin = {};
        point({1919, 1079}); // off the window, so every probe below is a fresh motion
        origin = x->windowGeometry().topLeft();
        return !window.isEmpty();
    }

    std::unique_ptr<XSession> x;
    QString window;
    QPoint origin;
    QPoint pointer;
};

void TestEndToEndPanels::initTestCase()
{
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to drive the real program");
    x = std::make_unique<XSession>();
    QVERIFY(x->ready());
}

// LCARS Big: MODE, then ENT and Small, SAVE, Esc; the next start opens ENT Small.
void TestEndToEndPanels::modeSavesWhatTheNextStartOpens()
{
    x->store("size", "BIG");
    QVERIFY(start());
    QVERIFY(!takesPointer({1, 1})); // the LCARS corner is cut away
    click({70, 310});               // MODE
    click({305, 300});              // the ENT look
    click({395, 275});              // Small
    click({187, 265});              // SAVE
    // The window shown is not changed by the mode panel.
    QCOMPARE(x->shapeExtent(), QSize(600, 425));
    x->key("Escape");
    QVERIFY(x->waitForClockExit());
    QSettings stored = x->storedSettings();
    QCOMPARE(stored.value("theme").toString(), QStringLiteral("ENT"));
    QCOMPARE(stored.value("size").toString(), QStringLiteral("SMALL"));

    QVERIFY(start());
    QCOMPARE(x->shapeExtent(), QSize(600, 225));
    QVERIFY(takesPointer({1, 1})); // ENT is square-cornered
}

// LCARS Big: DISPLAY, then the ENT look: the shape changes with the look, there and then.
void TestEndToEndPanels::displaySwitchesTheLookAtOnce()
{
    x->store("size", "BIG");
    QVERIFY(start());
    QVERIFY(!takesPointer({1, 1}));
    click({70, 275});  // DISPLAY
    click({185, 300}); // the ENT look
    QTRY_VERIFY(takesPointer({1, 1}));
    QCOMPARE(x->shapeExtent(), QSize(600, 425));
    // Nothing of it is saved: Esc writes only the sounds switch and the position.
    x->key("Escape");
    QVERIFY(x->waitForClockExit());
    QStringList keys = x->storedSettings().allKeys();
    keys.sort();
    QCOMPARE(keys, (QStringList{"play_sounds", "size", "window_position"}));
}

QTEST_GUILESS_MAIN(TestEndToEndPanels)
#include "tst_e2e_panels.moc"

// The information windows of the real program on a virtual X server: opened by Alt+A and
// by the DISPLAY panel's keys, shaped for their look, closed by Esc, the clock living on.
#include "xsession.h"

namespace {

// The window ids the X server shows with that title.
QStringList windowsNamed(XSession &x, const QString &title, bool wait)
{
    QStringList args{"search"};
    if (wait)
        args << "--sync";
    args << "--onlyvisible"
         << "--name"
         << "^" + title + "$";
    const QString out = x.run("xdotool", args, wait ? 15000 : 5000).second.trimmed();
    return out.isEmpty() ? QStringList() : out.split('\n');
}

// The part of the window that shows and takes the mouse, relative to the window.
QRect shapeOf(XSession &x, const QString &id)
{
    const QString out = x.run("xwininfo", {"-id", id, "-shape"}).second;
    const auto m =
        QRegularExpression("Window shape extents:\\s+(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)")
            .match(out);
    return m.hasMatch() ? QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
                                m.captured(2).toInt())
                        : QRect();
}

void clickAt(XSession &x, QPoint at)
{
    x.click(at);
}

const QString InfoTitle = QStringLiteral("About Quellion");

} // namespace

class TestEndToEndInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { x->clearSettings(); }
    void cleanup() { x->stopClock(); }
    void cleanupTestCase() { x.reset(); }

    void altAOpensAboutInTheSavedLook();
    void displayKeysOpenShapedWindows_data();
    void displayKeysOpenShapedWindows();

private:
    // Presses Esc in the information window and checks that only the clock is left.
    void escapeLeavesTheClock(const QString &dialog);

    std::unique_ptr<XSession> x;
    QTemporaryDir shots;
};

void TestEndToEndInfo::initTestCase()
{
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to drive the real program");
    x = std::make_unique<XSession>();
    QVERIFY(x->ready());
}

void TestEndToEndInfo::escapeLeavesTheClock(const QString &dialog)
{
    x->run("xdotool", {"windowfocus", "--sync", dialog});
    x->run("xdotool", {"key", "Escape"});
    QTRY_VERIFY(windowsNamed(*x, InfoTitle, false).isEmpty());
    QVERIFY(!x->waitForClockExit(300)); // the Esc was the window's, not the clock's
    QCOMPARE(windowsNamed(*x, "TOVIMAR", false).size(), 1);
}

void TestEndToEndInfo::altAOpensAboutInTheSavedLook()
{
    x->store("theme", "TOS");
    x->store("size", "SMALL");
    x->store("play_sounds", false);
    QVERIFY(!x->startClock().isEmpty());
    x->key("alt+a");
    const QStringList dialogs = windowsNamed(*x, InfoTitle, true);
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(x->windowGeometry(dialogs.first()).size(), QSize(500, 400));
    // The TOS monitor, cut out of its window.
    QCOMPARE(shapeOf(*x, dialogs.first()), QRect(40, 0, 420, 400));
    escapeLeavesTheClock(dialogs.first());
}

void TestEndToEndInfo::displayKeysOpenShapedWindows_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QPoint>("displayKey"); // in the Big window
    QTest::addColumn<QPoint>("infoKey");
    QTest::addColumn<QRect>("shape");
    QTest::addColumn<bool>("cornerCut"); // the top-left corner shows what lies beneath
    const QRect whole(0, 0, 500, 400), monitor(40, 0, 420, 400);
    QTest::newRow("LCARS ABOUT") << "LCARS" << QPoint(70, 275) << QPoint(472, 325) << whole << true;
    QTest::newRow("LCARS CREDIT") << "LCARS" << QPoint(70, 275) << QPoint(532, 325) << whole
                                  << true;
    QTest::newRow("LCARS STARDATE")
        << "LCARS" << QPoint(70, 275) << QPoint(502, 277) << whole << true;
    QTest::newRow("TOS ABOUT") << "TOS" << QPoint(50, 304) << QPoint(515, 315) << monitor << true;
    QTest::newRow("TOS CREDIT") << "TOS" << QPoint(50, 304) << QPoint(516, 379) << monitor << true;
    QTest::newRow("TOS STARDATE") << "TOS" << QPoint(50, 304) << QPoint(515, 251) << monitor
                                  << true;
    QTest::newRow("ENT ABOUT") << "ENT" << QPoint(32, 338) << QPoint(522, 372) << whole << false;
    QTest::newRow("ENT CREDIT") << "ENT" << QPoint(32, 338) << QPoint(522, 338) << whole << false;
    QTest::newRow("ENT STARDATE") << "ENT" << QPoint(32, 338) << QPoint(522, 252) << whole << false;
}

void TestEndToEndInfo::displayKeysOpenShapedWindows()
{
    QFETCH(QString, theme);
    QFETCH(QPoint, displayKey);
    QFETCH(QPoint, infoKey);
    QFETCH(bool, cornerCut);
    x->store("theme", theme);
    x->store("size", "BIG");
    x->store("play_sounds", false);
    QVERIFY(!x->startClock().isEmpty());
    const QPoint clock = x->windowGeometry().topLeft();
    clickAt(*x, clock + displayKey);
    QTest::qWait(300);
    const QString before = x->screenshot(shots.filePath("before.png"));
    clickAt(*x, clock + infoKey);

    const QStringList dialogs = windowsNamed(*x, InfoTitle, true);
    QCOMPARE(dialogs.size(), 1);
    const QRect placed = x->windowGeometry(dialogs.first());
    QCOMPARE(placed.size(), QSize(500, 400));
    QTEST(shapeOf(*x, dialogs.first()), "shape");
    if (cornerCut) {
        // The dialog opens over the clock's page; a cut corner shows the page beneath as it
        // was before the dialog opened.
        QTest::qWait(300);
        const QString after = x->screenshot(shots.filePath("after.png"));
        const QPoint corner = placed.topLeft() + QPoint(1, 1);
        auto pixel = [&](const QString &screen) {
            return x
                ->run("convert",
                      {screen, "-format",
                       QString("%[pixel:p{%1,%2}]").arg(corner.x()).arg(corner.y()), "info:"})
                .second.trimmed();
        };
        QCOMPARE(pixel(after), pixel(before));
    }
    escapeLeavesTheClock(dialogs.first());
}

QTEST_MAIN(TestEndToEndInfo)
#include "tst_e2e_info.moc"

// Fitting the full-screen pages to the screen that shows the main window. The test screens
// lie side by side, 800 x 600 first (the primary), then 1024 x 768, 1280 x 1024, 1920 x 1080,
// 2560 x 1440 and 3840 x 2160.
#include "widget_full.h"

#include <QFontDatabase>
#include <QLabel>
#include <QScreen>
#include <QTest>

namespace {

// The last pixel row that the widget covers, in its parent's coordinates: y 100 with height 70
// gives 169. The gap to a widget below is therefore its y minus this value minus 1.
int bottom(const QWidget *w)
{
    return w->y() + w->height() - 1;
}
// The last pixel column covered, by the same inclusive count: x 60 with width 707 gives 766.
int right(const QWidget *w)
{
    return w->x() + w->width() - 1;
}

} // namespace

// init() runs before every row and fetches "screen", so each _data function has to supply that
// column. Test functions hold their full-screen windows in local pointers, which are destroyed
// before cleanup() deletes the parent window.
class TestFullscreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { mainWindow.reset(); }

    void coversTheMainWindowsScreen_data() { workedValues(); }
    void coversTheMainWindowsScreen();
    void tosPage_data() { workedValues(); }
    void tosPage();
    void entPage_data() { workedValues(); }
    void entPage();
    void entColumnsHoldTheirLines_data();
    void entColumnsHoldTheirLines();

private:
    // One row per screen: where the fitted pages put their parts.
    static void workedValues();
    QScreen *screenNamed(const QString &name) const;
    std::unique_ptr<Widget_Full> open(const QString &theme, const QString &timeType = "ST");
    // The widget of the window's form with this name.
    template <typename T = QLabel> static T *part(const Widget_Full &window, const char *name)
    {
        T *found = window.findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no widget %s", name);
        return found;
    }

    // Stands in for the main window: the full-screen window measures the screen it is on.
    std::unique_ptr<QWidget> mainWindow;
};

void TestFullscreenFit::initTestCase()
{
    // The rows find their screens by name, so a run with another screen setup stops here with a
    // clear count and not later in qFatal.
    QCOMPARE(QGuiApplication::screens().size(), 6);
    // The program's faces, so that the type measures as it does in the program.
    for (const char *font :
         {":/fonts/CorporateCondensed.ttf", ":/fonts/CorporateCondensed-Bold.ttf"})
        QVERIFY(QFontDatabase::addApplicationFont(QString::fromLatin1(font)) >= 0);
}

// Covers four of the six screens; the two largest are used only by the test of the column lines.
// Each tests function reads just the columns it needs from the shared rows.
void TestFullscreenFit::workedValues()
{
    QTest::addColumn<QString>("screen");
    // TOS: the title (its height is also the type's), the logo's and the panels' corners.
    QTest::addColumn<QRect>("tosTitle");
    // The logo and the panels are centred by their fixed widths: on 800 pixels the logo is at (800
    // - 178) / 2 = 311 and a panel at (800 - 580) / 2 = 110.
    QTest::addColumn<QPoint>("logo");
    QTest::addColumn<QPoint>("panel");
    // ENT: the title (its height is also the type's), the time row's y, the rows' height
    // (also the type's), the first column's corner, the columns' height and type.
    QTest::addColumn<QRect>("entTitle");
    QTest::addColumn<int>("timeRowY");
    QTest::addColumn<int>("rowHeight");
    // Centred in the band from x 60 that is W - 93 wide. At 800 x 600 the columns and gaps take
    // 520 of 707 pixels, and half of the remaining 187, rounded down, puts the first column at 60
    // + 93 = 153.
    QTest::addColumn<QPoint>("firstColumn");
    QTest::addColumn<int>("columnHeight");
    // Type and height grow with each full 100 pixels of screen height above 600: 768 gives one
    // step, so 13 and 94 instead of 12 and 90, while 1024 and 1080 both give four steps, so 16 and
    // 106.
    QTest::addColumn<int>("columnType");

    QTest::newRow("800x600") << "s800x600" << QRect(0, 39, 800, 21) << QPoint(311, 80)
                             << QPoint(110, 410) << QRect(60, 100, 707, 70) << 210 << 30
                             << QPoint(153, 400) << 90 << 12;
    QTest::newRow("1024x768") << "s1024x768" << QRect(0, 39, 1024, 21) << QPoint(423, 80)
                              << QPoint(222, 410) << QRect(60, 100, 931, 70) << 210 << 30
                              << QPoint(249, 404) << 94 << 13;
    // The type steps up between 768 and 1024 pixels of height. The 1080 row has the same heights
    // and y values as this one, and only its x positions and widths differ.
    QTest::newRow("1280x1024") << "s1280x1024" << QRect(0, 119, 1280, 61) << QPoint(551, 280)
                               << QPoint(350, 690) << QRect(60, 180, 1187, 110) << 390 << 40
                               << QPoint(329, 651) << 106 << 16;
    QTest::newRow("1920x1080") << "s1920x1080" << QRect(0, 119, 1920, 61) << QPoint(871, 280)
                               << QPoint(670, 690) << QRect(60, 180, 1827, 110) << 390 << 40
                               << QPoint(649, 651) << 106 << 16;
}

QScreen *TestFullscreenFit::screenNamed(const QString &name) const
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    // qFatal does not return, so no value is needed after it and callers can use the screen
    // directly.
    qFatal("no screen %s", qPrintable(name));
}

void TestFullscreenFit::init()
{
    QFETCH(QString, screen);
    mainWindow = std::make_unique<QWidget>();
    const QRect area = screenNamed(screen)->geometry();
    // Screen geometry is in desktop-wide coordinates, so the offset is added to the screen's own
    // corner. At 600 x 425 the window ends at 700 and 525 from that corner, which keeps it wholly
    // on even the smallest screen.
    mainWindow->setGeometry(QRect(area.topLeft() + QPoint(100, 100), QSize(600, 425)));
    mainWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    // Makes sure of the placement first; on the wrong screen every worked value would fail for a
    // misleading reason.
    QCOMPARE(mainWindow->screen(), screenNamed(screen));
}

std::unique_ptr<Widget_Full> TestFullscreenFit::open(const QString &theme, const QString &timeType)
{
    // The main window is passed as the parent, which is how the new window learns which screen to
    // measure. The last argument keeps the cues off.
    return std::make_unique<Widget_Full>(mainWindow.get(), theme, timeType, false);
}

void TestFullscreenFit::coversTheMainWindowsScreen()
{
    QFETCH(QString, screen);
    for (const char *theme : {"LCARS", "TOS", "ENT"}) {
        auto window = open(theme);
        window->showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->screen(), screenNamed(screen));
        // Compares position as well as size, so a window of the right size on a neighbouring
        // screen fails.
        QCOMPARE(window->geometry(), screenNamed(screen)->geometry());
        QVERIFY(window->isFullScreen());
    }
}

void TestFullscreenFit::tosPage()
{
    QFETCH(QRect, tosTitle);
    QFETCH(QPoint, logo);
    QFETCH(QPoint, panel);

    // Each time type hides a different panel, and the positions must come out the same for both.
    for (const char *timeType : {"ST", "ET"}) {
        auto window = open("TOS", timeType);
        QCOMPARE(part(*window, "label_TOS_Title")->geometry(), tosTitle);
        QCOMPARE(part(*window, "label_TOS_Title")->styleSheet(),
                 QString("color: rgb(255, 255, 255); font: 900 %1px \"Corporate Condensed\";")
                     .arg(tosTitle.height()));
        QCOMPARE(part(*window, "logoUFP_TOS")->pos(), logo);
        QCOMPARE(part(*window, "logoUFP_TOS")->size(), QSize(178, 320));
        // Both panels move, the hidden one too, and their faces with them.
        QCOMPARE(part(*window, "label_TOS_Stardate")->geometry(), QRect(panel, QSize(580, 170)));
        QCOMPARE(part(*window, "label_TOS_Earth")->geometry(), QRect(panel, QSize(580, 170)));
        // The time labels are placed in the same coordinates as the panels, not relative to them,
        // so moving a panel does not carry them along. At 800 x 600 this one is at (110 + 35, 410
        // + 30) = (145, 440).
        QCOMPARE(part(*window, "label_TOS_Time")->geometry(),
                 QRect(panel + QPoint(35, 30), QSize(330, 60)));
        QCOMPARE(part(*window, "label_TOS_Date")->geometry(),
                 QRect(panel + QPoint(425, 30), QSize(120, 60)));
        QCOMPARE(part(*window, "label_TOS_HHMM")->geometry(),
                 QRect(panel + QPoint(35, 30), QSize(130, 60)));
        QCOMPARE(part(*window, "label_TOS_SS")->geometry(),
                 QRect(panel + QPoint(225, 30), QSize(60, 60)));
        QCOMPARE(part(*window, "label_TOS_Earth_Date")->geometry(),
                 QRect(panel + QPoint(355, 30), QSize(190, 60)));
    }
}

void TestFullscreenFit::entPage()
{
    QFETCH(QString, screen);
    QFETCH(QRect, entTitle);
    QFETCH(int, timeRowY);
    QFETCH(int, rowHeight);
    QFETCH(QPoint, firstColumn);
    QFETCH(int, columnHeight);
    QFETCH(int, columnType);

    auto window = open("ENT");
    const QSize screenSize = screenNamed(screen)->size();
    const int W = screenSize.width(), H = screenSize.height();

    // The frame: corners in the corners, edges stretched between them.
    QCOMPARE(part(*window, "ENT_Top_Left")->geometry(), QRect(0, 0, 80, 250));
    // The edge fills exactly what the two 80-pixel corners leave: on an 800-pixel screen it covers
    // x 80 to 719, and the right corner starts at 720.
    QCOMPARE(part(*window, "ENT_Top_Center")->geometry(), QRect(80, 0, W - 160, 80));
    QCOMPARE(part(*window, "ENT_Top_Right")->geometry(), QRect(W - 80, 0, 80, 80));
    // Starts at y 80 although the top left piece is 250 high, so the two overlap from y 80 to 249.
    QCOMPARE(part(*window, "ENT_Middle_Left")->geometry(), QRect(0, 80, 80, H - 160));
    QCOMPARE(part(*window, "ENT_Middle_Right")->geometry(), QRect(W - 80, 80, 80, H - 160));
    QCOMPARE(part(*window, "ENT_Bottom_Left")->geometry(), QRect(0, H - 80, 80, 80));
    QCOMPARE(part(*window, "ENT_Bottom_Center")->geometry(), QRect(80, H - 80, W - 160, 80));
    QCOMPARE(part(*window, "ENT_Bottom_Right")->geometry(), QRect(W - 80, H - 80, 80, 80));
    // Tied to the bottom edge, so it stays within the bottom left corner piece: on 600 pixels it
    // covers y 533 to 562 of a corner that starts at 520.
    QCOMPARE(part(*window, "ENT_Exit")->geometry(), QRect(15, H - 67, 35, 30));

    QCOMPARE(part(*window, "label_ENT_Title")->geometry(), entTitle);
    QCOMPARE(part(*window, "label_ENT_Title")->styleSheet(),
             QString("color: rgb(0, 153, 255); font: 900 %1px \"Corporate Condensed\";")
                 .arg(entTitle.height()));

    // Four rows of text, evenly spaced below the title.
    const char *rows[] = {"label_ENT_Time", "label_ENT_Date", "label_ENT_Sync", "label_ENT_Beacon"};
    QCOMPARE(part(*window, rows[0])->y(), timeRowY);
    // Negative until the first gap has been measured; from then on each gap must equal the one
    // before it.
    int rowGap = -1;
    for (int i = 0; i < 4; ++i) {
        QLabel *row = part(*window, rows[i]);
        QCOMPARE(row->x(), 60);
        QCOMPARE(row->size(), QSize(W - 93, rowHeight));
        QCOMPARE(
            row->styleSheet(),
            QString("color: rgb(0, 153, 255); font: %1px \"Corporate Condensed\";").arg(rowHeight));
        if (i > 0) {
            const int thisGap = row->y() - bottom(part(*window, rows[i - 1])) - 1;
            if (rowGap >= 0)
                QCOMPARE(thisGap, rowGap);
            rowGap = thisGap;
        }
    }
    // Taller type gets wider gaps: a row height of 30 gives 10 pixels and 40 gives 15. With rows
    // from y 210 that are 30 high, the first ends at 239 and the second starts at 250.
    QCOMPARE(rowGap, (rowHeight - 30) / 2 + 10);

    // The columns: one row, 10 pixels apart, 60 between the fourth and the fifth.
    const int C = (H - 600) / 100;
    // Widths on a screen 600 pixels high. Each step of 100 pixels adds 4 to every column, so at
    // 1080 the integer division gives 4 steps and the first column is 86 wide.
    const int widths[] = {70, 30, 30, 30, 50, 70, 70, 50};
    QLabel *previous = nullptr;
    for (int i = 0; i < 8; ++i) {
        QLabel *column = part(*window, qPrintable(QString("label_%1").arg(i)));
        QCOMPARE(column->size(), QSize(4 * C + widths[i], columnHeight));
        QCOMPARE(column->styleSheet(),
                 QString("color: rgb(255, 0, 0); font: 900 %1px \"Corporate Condensed\";")
                     .arg(columnType));
        if (previous) {
            QCOMPARE(column->y(), firstColumn.y());
            QCOMPARE(column->x() - right(previous) - 1, i == 4 ? 60 : 10);
        } else {
            QCOMPARE(column->pos(), firstColumn);
        }
        previous = column;
    }
    // The block is centred in the band from x 60 to W - 34, to within the odd pixel.
    const int leftMargin = firstColumn.x() - 60;
    // Free pixels between the last column and the band's last one, W - 34. At 800 x 600 the last
    // column ends at 672, which leaves 94 against 93 on the left, the one pixel of difference
    // allowed below.
    const int rightMargin = (W - 34) - right(previous);
    QVERIFY2(qAbs(leftMargin - rightMargin) <= 1,
             qPrintable(QString("%1 vs %2").arg(leftMargin).arg(rightMargin)));
}

void TestFullscreenFit::entColumnsHoldTheirLines_data()
{
    // The one column needed, since the expected values are worked out from the window itself. That
    // lets the two largest screens be tested without a table of positions.
    QTest::addColumn<QString>("screen");
    for (const char *screen :
         {"s800x600", "s1024x768", "s1280x1024", "s1920x1080", "s2560x1440", "s3840x2160"})
        QTest::newRow(screen) << screen;
}

// Every line of every number column is inside its box, and the boxes inside the frame.
void TestFullscreenFit::entColumnsHoldTheirLines()
{
    QFETCH(QString, screen);
    auto window = open("ENT");
    // The y where the bottom edge of the frame begins, 520 on a screen 600 pixels high.
    const int frameBottom = screenNamed(screen)->size().height() - 80;
    for (int i = 0; i < 8; ++i) {
        QLabel *column = window->findChild<QLabel *>(QString("label_%1").arg(i));
        QVERIFY(column);
        // The window is not shown here, so the style sheet's font may not have been applied yet.
        // Without this call fontMetrics() could measure the default font.
        column->ensurePolished();
        // Column texts end in a newline, which would otherwise count as an empty sixth line.
        const int lines = int(column->text().split('\n', Qt::SkipEmptyParts).size());
        QCOMPARE(lines, 5);
        // Uses the line spacing of the real font, not the pixel size in the style sheet: a box of
        // 90 pixels leaves at most 18 for each of the five lines.
        QVERIFY2(column->height() >= lines * column->fontMetrics().lineSpacing(),
                 qPrintable(QString("%1: %2 px for %3 lines of %4 px")
                                .arg(column->objectName())
                                .arg(column->height())
                                .arg(lines)
                                .arg(column->fontMetrics().lineSpacing())));
        QVERIFY(bottom(column) < frameBottom);
    }
}

QTEST_MAIN(TestFullscreenFit)
#include "tst_fullscreenfit.moc"

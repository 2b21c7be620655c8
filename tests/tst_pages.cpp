/*
 * Checks how the main window shows its nine pages: window shape and size name, the two looks of
 * the TOS pages, the option areas, the page chosen at start, and the moment a page gets its
 * widgets. Tests that depend on saved settings write them to a scratch store before they construct
 * the window; others switch pages through the probe. A page's widgets exist only once it has been
 * shown, so a page must be shown before its children are looked up. The last test compares painted
 * pixels with the console pictures.
 */
#include "mainwidgetprobe.h"

#include "buttonlabel.h"

#include <QBitmap>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

// Page numbers follow theme and size: LCARS starts at 0, TOS at 3 and ENT at 6, with small, big
// and mini at offsets 0, 1 and 2. Page 5 is therefore TOS mini.
class TestPages : public QObject
{
    Q_OBJECT

private slots:
    // A new store for every data row, so a saved theme or size does not decide the starting page
    // of a later row.
    void init() { scratch = std::make_unique<ScratchSettings>(); }
    void cleanup() { scratch.reset(); }

    void pageRoutineShowsItsPage_data();
    void pageRoutineShowsItsPage();
    void tosLooks_data();
    void tosLooks();
    void bigPageOpensWithItsOptionAreaEmpty_data();
    void bigPageOpensWithItsOptionAreaEmpty();
    void startsOnTheSavedPage_data();
    void startsOnTheSavedPage();
    void pagesAreBuiltWhenFirstShown_data();
    void pagesAreBuiltWhenFirstShown();
    void startedTosPagePaintsItsConsole_data();
    void startedTosPagePaintsItsConsole();

private:
    // Owned for the length of one row; the windows are locals of the test functions and are
    // destroyed before cleanup() releases it.
    std::unique_ptr<ScratchSettings> scratch;
};

void TestPages::pageRoutineShowsItsPage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QRect>("shape");
    QTest::addColumn<bool>("roundedCorners");
    QTest::addColumn<QString>("size");
    const QRect small(0, 0, 600, 225), big(0, 0, 600, 425), mini(0, 0, 250, 50);
    QTest::newRow("0") << 0 << "lcarssmall" << small << true << "SMALL";
    QTest::newRow("1") << 1 << "lcarsbig" << big << true << "BIG";
    QTest::newRow("2") << 2 << "lcarsmini" << mini << true << "MINI";
    QTest::newRow("3") << 3 << "tossmall" << small << false << "SMALL";
    QTest::newRow("4") << 4 << "tosbig" << big << false << "BIG";
    QTest::newRow("5") << 5 << "tosmini" << mini << false << "MINI";
    QTest::newRow("6") << 6 << "entsmall" << small << false << "SMALL";
    QTest::newRow("7") << 7 << "entbig" << big << false << "BIG";
    QTest::newRow("8") << 8 << "entmini" << mini << false << "MINI";
}

void TestPages::pageRoutineShowsItsPage()
{
    QFETCH(int, index);
    QFETCH(QRect, shape);
    QFETCH(bool, roundedCorners);
    MainWidget window;
    MainWidgetProbe probe(window);
    // Start from a page of another size and look, so every step of the routine shows.
    probe.showPage(index == 4 ? 2 : 4);
    probe.showPage(index);

    auto *stack = window.findChild<QStackedWidget *>("stackedWidget");
    QCOMPARE(stack->currentIndex(), index);
    // QTEST compares with the named column of the current row, which is why neither the page name
    // nor the size is fetched at the top.
    QTEST(stack->currentWidget()->objectName(), "page");
    QTEST(probe.windowSize(), "size");

    // QRect::bottomRight() is the last pixel inside the rectangle, (599, 224) for 600 by 225. The
    // four corner points tested below therefore belong to the full rectangle, and only rounding
    // can take them out of the mask.
    const QRegion mask = window.mask();
    QCOMPARE(mask.boundingRect(), shape);
    // The LCARS frames have quarter-circle corners; the other looks are square.
    for (const QPoint corner :
         {shape.topLeft(), shape.topRight(), shape.bottomLeft(), shape.bottomRight()})
        QCOMPARE(mask.contains(corner), !roundedCorners);
    // These two points must be inside for both kinds of frame, so a mask that cuts away more than
    // its corners fails here.
    QVERIFY(mask.contains(QPoint(shape.width() / 2, 0)));
    QVERIFY(mask.contains(QPoint(16, 16)));
    // The shape decoded beside the page's building is the mask picture's alpha, exactly.
    if (roundedCorners) {
        QFETCH(QString, size);
        // SMALL becomes Small, giving :/LCARS/LCARSMask-Small.png.
        const QString picture =
            QStringLiteral(":/LCARS/LCARSMask-%1%2.png").arg(size.left(1), size.mid(1).toLower());
        // Regions are compared pixel by pixel, so a mask with the right bounds and corners but a
        // slightly different curve still fails.
        QCOMPARE(mask, QRegion(QBitmap::fromImage(QImage(picture).createAlphaMask())));
    }
}

// Both rows of a page name the same labels with the shown and hidden lists swapped. The style
// sheets are compared as plain text, so even a change of spacing in the page routine has to be
// repeated here.
void TestPages::tosLooks_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<QString>("styleSheet");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");

    QTest::newRow("small ST")
        << 3 << "ST"
        << "QWidget#tossmall{background-image: url(:/TOS/TOS-Small-Stardate.png); "
           "background-repeat: no-repeat; background-color: black;}"
        << QStringList{"labelDate_TOS_Small", "labelTime_TOS_Small"}
        << QStringList{"labelDate_TOS_Small_Earth", "labelTime_TOS_Small_HHMM",
                       "labelTime_TOS_Small_SS"};
    QTest::newRow("small ET")
        << 3 << "ET"
        << "QWidget#tossmall{background-image: url(:/TOS/TOS-Small-Earth.png); "
           "background-repeat: no-repeat; background-color: black;}"
        << QStringList{"labelDate_TOS_Small_Earth", "labelTime_TOS_Small_HHMM",
                       "labelTime_TOS_Small_SS"}
        << QStringList{"labelDate_TOS_Small", "labelTime_TOS_Small"};
    QTest::newRow("big ST") << 4 << "ST"
                            << "QWidget#tosbig{background-image: url(:/TOS/TOS-Big-Stardate.png);}"
                            << QStringList{"labelDate_TOS_Big", "labelTime_TOS_Big"}
                            << QStringList{"labelDate_TOS_Big_Earth", "labelTime_TOS_Big_HHMM",
                                           "labelTime_TOS_Big_SS"};
    QTest::newRow("big ET") << 4 << "ET"
                            << "QWidget#tosbig{background-image: url(:/TOS/TOS-Big-Earth.png);}"
                            << QStringList{"labelDate_TOS_Big_Earth", "labelTime_TOS_Big_HHMM",
                                           "labelTime_TOS_Big_SS"}
                            << QStringList{"labelDate_TOS_Big", "labelTime_TOS_Big"};
    QTest::newRow("mini ST")
        << 5 << "ST"
        << "QWidget#tosmini{background-image: url(:/TOS/TOS-Mini-Stardate.png);}"
        << QStringList{"labelTime_TOS_Mini"}
        << QStringList{"labelTime_TOS_Mini_HHMM", "labelTime_TOS_Mini_SS"};
    QTest::newRow("mini ET") << 5 << "ET"
                             << "QWidget#tosmini{background-image: url(:/TOS/TOS-Mini-Earth.png);}"
                             << QStringList{"labelTime_TOS_Mini_HHMM", "labelTime_TOS_Mini_SS"}
                             << QStringList{"labelTime_TOS_Mini"};
}

void TestPages::tosLooks()
{
    QFETCH(int, index);
    QFETCH(QString, timeType);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    MainWidget window;
    MainWidgetProbe probe(window);
    // First the other look, so that the routine has to switch every label.
    probe.setTimeType(timeType == "ST" ? "ET" : "ST");
    probe.showPage(index);
    // The page is already the current one at this point, so showing it again must still apply the
    // new time type.
    probe.setTimeType(timeType);
    probe.showPage(index);

    auto *stack = window.findChild<QStackedWidget *>("stackedWidget");
    QTEST(stack->widget(index)->styleSheet(), "styleSheet");
    // The window is never shown in this test, so isVisible() would be false for every label.
    // isHidden() tells whether the label itself was hidden.
    for (const QString &name : shown)
        QVERIFY2(!window.findChild<QLabel *>(name)->isHidden(), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(window.findChild<QLabel *>(name)->isHidden(), qPrintable(name));
}

void TestPages::bigPageOpensWithItsOptionAreaEmpty_data()
{
    QTest::addColumn<int>("small");
    QTest::addColumn<QString>("area");
    QTest::newRow("LCARS") << 0 << "stackedWidget_LCARS_options";
    QTest::newRow("TOS") << 3 << "stackedWidget_TOS_options";
    QTest::newRow("ENT") << 6 << "stackedWidget_ENT_options";
}

void TestPages::bigPageOpensWithItsOptionAreaEmpty()
{
    QFETCH(int, small);
    QFETCH(QString, area);
    MainWidget window;
    MainWidgetProbe probe(window);
    // The Big page comes right after its small one. It has to be shown before the lookup, because
    // its option area does not exist earlier.
    probe.showPage(small + 1);
    auto *options = window.findChild<QStackedWidget *>(area);
    // Puts a panel in place without a click, so that there is something to reset. It must survive
    // the small page and be gone when the Big page is entered again.
    options->setCurrentIndex(2);
    probe.showPage(small); // Small and Mini leave the hidden area alone
    QCOMPARE(options->currentIndex(), 2);
    probe.showPage(small + 1);
    QCOMPARE(options->currentIndex(), 0);
}

void TestPages::startsOnTheSavedPage_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("index");
    QTest::newRow("first start") << ""
                                 << "" << 0;
    QTest::newRow("LCARS BIG") << "LCARS"
                               << "BIG" << 1;
    QTest::newRow("TOS MINI") << "TOS"
                              << "MINI" << 5;
    QTest::newRow("ENT SMALL") << "ENT"
                               << "SMALL" << 6;
    QTest::newRow("ENT BIG") << "ENT"
                             << "BIG" << 7;
}

void TestPages::startsOnTheSavedPage()
{
    QFETCH(QString, theme);
    QFETCH(QString, size);
    // The first-start row writes nothing at all, so it checks the default page, LCARS small.
    // Otherwise both values must be in the store before the window is constructed, since the page
    // is checked without any further call.
    if (!theme.isEmpty()) {
        scratch->open().setValue("theme", theme);
        scratch->open().setValue("size", size);
    }
    MainWidget window;
    QTEST(window.findChild<QStackedWidget *>("stackedWidget")->currentIndex(), "index");
}

// Only the theme gets saved, no size, so each row starts on the small page of its theme.
void TestPages::pagesAreBuiltWhenFirstShown_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("look");
    QTest::newRow("LCARS") << "LCARS" << 0 << "LCARS";
    QTest::newRow("TOS") << "TOS" << 3 << "TOS";
    QTest::newRow("ENT") << "ENT" << 6 << "ENT";
}

// Only the shown page has widgets; the others get theirs when first shown, once, with
// every key answering a click exactly once.
void TestPages::pagesAreBuiltWhenFirstShown()
{
    QFETCH(QString, theme);
    QFETCH(int, start);
    QFETCH(QString, look);
    scratch->open().setValue("theme", theme);
    MainWidget window;
    MainWidgetProbe probe(window);
    auto *stack = window.findChild<QStackedWidget *>("stackedWidget");
    // Counts descendants at any depth; a page that has not been built yet gives 0.
    const auto widgetsOn = [stack](int page) {
        return stack->widget(page)->findChildren<QWidget *>().size();
    };
    QCOMPARE(stack->currentIndex(), start);
    // Walks all the pages, so a page built too early fails as surely as a starting page without
    // widgets.
    for (int page = 0; page < stack->count(); ++page)
        QCOMPARE(widgetsOn(page) > 0, page == start);

    // The click helper asks for a visible key, and a key is visible only when its window is shown
    // and its page is the current one.
    window.show();
    probe.setPlaySounds(true);
    QSignalSpy cues(&probe.soundPlayer(), &SoundPlayer::cueRequested);
    const auto click = [&window](const QString &name) {
        auto *key = window.findChild<ButtonLabel *>(name);
        QVERIFY2(key && key->isVisible(), qPrintable(name));
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    };
    click("pb_" + look + "_Expand"); // the Big page, built now
    QCOMPARE(stack->currentIndex(), start + 1);
    const qsizetype bigWidgets = widgetsOn(start + 1);
    QVERIFY(bigWidgets > 0);
    // Opening the Big page must not build its Mini neighbour along with it.
    QCOMPARE(widgetsOn(start + 2), 0);

    // A key connected twice would open its panel and close it again, with two cues.
    auto *area = window.findChild<QStackedWidget *>("stackedWidget_" + look + "_options");
    // Drops the cue of the Expand click, so that the count below belongs to Convert alone.
    cues.clear();
    click("pb_" + look + "_Convert");
    QCOMPARE(area->currentIndex(), 1);
    QCOMPARE(cues.size(), 1);

    // Shown again, the page keeps the widgets it has and gains no second connection.
    click("pb_" + look + "_Collapse");
    click("pb_" + look + "_Expand");
    QCOMPARE(widgetsOn(start + 1), bigWidgets);
    // Collapse and Expand have added cues of their own. Reopening also emptied the area, so a
    // single Display click must lead to panel 2 with one cue.
    cues.clear();
    click("pb_" + look + "_Display");
    QCOMPARE(area->currentIndex(), 2);
    QCOMPARE(cues.size(), 1);
}

// The generated main() reaches the tests through the class's meta-object, so the test functions
// defined further down still run.
QTEST_MAIN(TestPages)
#include "tst_pages.moc"

void TestPages::startedTosPagePaintsItsConsole_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("timeType");
    QTest::addColumn<QString>("console");
    for (const char *size : {"SMALL", "BIG", "MINI"}) {
        // The first arg() fills %1 and leaves %2 for the calls below: BIG with Earth gives
        // :/TOS/TOS-Big-Earth.png.
        const QString file = QString(":/TOS/TOS-%1-%2.png")
                                 .arg(QString(size).left(1) + QString(size).mid(1).toLower());
        QTest::addRow("%s ST", size) << size << "ST" << file.arg("Stardate");
        QTest::addRow("%s ET", size) << size << "ET" << file.arg("Earth");
    }
}

// The console painted under a started TOS page is the one of its time type, wherever the
// two consoles differ and no widget of the page covers them.
void TestPages::startedTosPagePaintsItsConsole()
{
    QFETCH(QString, size);
    QFETCH(QString, timeType);
    QFETCH(QString, console);
    scratch->open().setValue("theme", "TOS");
    scratch->open().setValue("size", size);
    scratch->open().setValue("time", timeType);
    MainWidget window;
    window.show();
    // The picture is taken only after the window system has exposed the window, when the page has
    // its final size and look.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *page = window.findChild<QStackedWidget *>("stackedWidget")->currentWidget();

    // All three pictures are brought to one format without alpha, so that equal colours compare as
    // equal pixel values.
    const QImage painted = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage wanted = QImage(console).convertToFormat(QImage::Format_RGB32);
    QString other = console;
    // Names the opposite console: for ST, TOS-Small-Stardate.png becomes TOS-Small-Earth.png.
    other.replace(timeType == "ST" ? "Stardate" : "Earth", timeType == "ST" ? "Earth" : "Stardate");
    const QImage unwanted = QImage(other).convertToFormat(QImage::Format_RGB32);
    // Equal sizes let one pair of coordinates read both pictures. As the wanted one is not null,
    // this also proves that the other one loaded.
    QVERIFY(!wanted.isNull() && wanted.size() == unwanted.size());

    // Collects the rectangles of the visible widgets at any depth, mapped to page coordinates. The
    // whole rectangle is excluded, even where a label is transparent, because its text may paint
    // anywhere in it.
    QRegion covered;
    for (const QWidget *child : page->findChildren<QWidget *>())
        if (child->isVisible())
            covered += QRect(child->mapTo(page, QPoint(0, 0)), child->size());
    int compared = 0, wrong = 0;
    for (int y = 0; y < wanted.height() && y < painted.height(); ++y)
        for (int x = 0; x < wanted.width() && x < painted.width(); ++x) {
            // Where both consoles have the same colour, the pixel cannot tell which one was
            // painted.
            if (wanted.pixel(x, y) == unwanted.pixel(x, y) || covered.contains(QPoint(x, y)))
                continue;
            ++compared;
            wrong += painted.pixel(x, y) != wanted.pixel(x, y);
        }
    // Without this lower limit the test would pass with nothing compared, for example if widgets
    // covered every differing pixel.
    QVERIFY(compared > 100);
    QCOMPARE(wrong, 0);
}

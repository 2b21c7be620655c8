// The compiled-in resource bundle: every file the forms, style sheets and window
// shapes refer to, each picture's twice-as-large twin for high-density screens, the window
// icon's sizes, the shapes of the window masks and the three theme fonts.

#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QRawFont>
#include <QTest>

#include <algorithm>

#include "windowicon.h"

namespace {

struct Entry
{
    const char *path; // below ":/"
    int width;        // 0 for files that are not images
    int height;
    bool alpha;
};

// The whole bundle at 1x: 28 LCARS, 46 TOS, 18 ENT, 3 font and 2 shared image files. Every
// picture also comes as "<name>@2x.png", twice as wide and twice as high.
const Entry kCatalogue[] = {
    {"LCARS/LCARS-Small.png", 600, 225, false},
    {"LCARS/LCARS-Big.png", 600, 425, false},
    {"LCARS/LCARS-Mini.png", 250, 50, false},
    {"LCARS/LCARSMask-Big.png", 600, 425, true},
    {"LCARS/LCARSMask-Small.png", 600, 225, true},
    {"LCARS/LCARSMask-Mini.png", 250, 50, true},
    {"LCARS/CONVERT.png", 60, 30, false},
    {"LCARS/DISPLAY.png", 60, 30, false},
    {"LCARS/MODE.png", 60, 30, false},
    {"LCARS/LCARSBig-Convert.png", 415, 120, false},
    {"LCARS/LCARSBig-Display.png", 415, 120, false},
    {"LCARS/LCARSBig-Mode.png", 415, 120, false},
    {"LCARS/LCARSBig-Mode-Mini_Selected.png", 60, 20, false},
    {"LCARS/LCARSBig-Mode-Mini_unSelected.png", 60, 20, false},
    {"LCARS/LCARSBig-Mode-Small_Selected.png", 60, 20, false},
    {"LCARS/LCARSBig-Mode-Small_unSelected.png", 60, 20, false},
    {"LCARS/LCARSBig-Mode-Big_Selected.png", 60, 20, false},
    {"LCARS/LCARSBig-Mode-Big_unSelected.png", 60, 20, false},
    {"LCARS/LCARSBig-Mode-SaveOnExit_ON.png", 85, 15, false},
    {"LCARS/LCARSBig-Mode-SaveOnExit_OFF.png", 85, 15, false},
    {"LCARS/LCARS-Generic-Window-500x400.png", 500, 400, false},
    {"LCARS/LCARSMask-Generic-Window-500x400.png", 500, 400, true},
    {"LCARS/LCARS-FFCC00-60x30.png", 60, 30, true},
    {"LCARS/LCARS-FFCC00-55x30.png", 55, 30, true},
    {"LCARS/LCARS-FFFF99-60x30.png", 60, 30, true},
    {"LCARS/LCARSFull-LeftFrame.png", 20, 30, true},
    {"LCARS/LCARSFull-RightFrame.png", 20, 30, true},
    {"LCARS/LCARSUFP-Logo.png", 416, 320, true},

    {"TOS/TOS-Small-Earth.png", 600, 425, true},
    {"TOS/TOS-Small-Stardate.png", 600, 425, true},
    {"TOS/TOS-Big-Earth.png", 600, 425, false},
    {"TOS/TOS-Big-Stardate.png", 600, 425, false},
    {"TOS/TOS-Mini-Earth.png", 250, 50, false},
    {"TOS/TOS-Mini-Stardate.png", 250, 50, false},
    {"TOS/TOSBig-Convert.png", 480, 195, false},
    {"TOS/TOSBig-Display.png", 480, 195, false},
    {"TOS/TOSBig-Mode.png", 480, 195, false},
    {"TOS/Marble_Button-Blue-ON.png", 30, 30, true},
    {"TOS/Marble_Button-Blue-OFF.png", 30, 30, true},
    {"TOS/Marble_Button-Green-ON.png", 30, 30, true},
    {"TOS/Marble_Button-Green-OFF.png", 30, 30, true},
    {"TOS/Marble_Button-Orange-ON.png", 30, 30, true},
    {"TOS/Marble_Button-Orange-OFF.png", 30, 30, true},
    {"TOS/Marble_Button-Purple-ON.png", 30, 30, true},
    {"TOS/Marble_Button-Purple-OFF.png", 30, 30, true},
    {"TOS/Marble_Button-Red-ON.png", 30, 30, true},
    {"TOS/Marble_Button-Red-OFF.png", 30, 30, true},
    {"TOS/Marble_Button-Salad-ON.png", 30, 30, true},
    {"TOS/Marble_Button-Salad-OFF.png", 30, 30, true},
    {"TOS/Marble_Button-Yellow-ON.png", 30, 30, true},
    {"TOS/Marble_Button-Yellow-OFF.png", 30, 30, true},
    {"TOS/Marble_Button-Shadow_Green-ON.png", 30, 35, true},
    {"TOS/Marble_Button-Shadow_Green-OFF.png", 30, 35, true},
    {"TOS/Marble_Button-Shadow_Red-ON.png", 30, 35, true},
    {"TOS/Marble_Button-Shadow_Red-OFF.png", 30, 35, true},
    {"TOS/Marble_Button-Shadow_Yellow-ON.png", 30, 35, true},
    {"TOS/Marble_Button-Shadow_Yellow-OFF.png", 30, 35, true},
    {"TOS/Red_Light-ON.png", 30, 30, true},
    {"TOS/Red_Light-OFF.png", 30, 30, true},
    {"TOS/Switch-ON.png", 30, 30, true},
    {"TOS/Switch-OFF.png", 30, 30, true},
    {"TOS/Save_Button-ON.png", 60, 35, false},
    {"TOS/SaveOnExit_Button-ON.png", 60, 35, false},
    {"TOS/SaveOnExit_Button-OFF.png", 60, 35, false},
    {"TOS/cnvrt_button_purple.png", 40, 20, true},
    {"TOS/cnvrt_button_red.png", 40, 20, true},
    {"TOS/wbutton_stardtespecs.png", 92, 52, true},
    {"TOS/wbutton_about.png", 92, 52, true},
    {"TOS/wbutton_credits.png", 92, 52, true},
    {"TOS/TOS-Window-Monitor.png", 500, 400, true},
    {"TOS/TOSMask-Window-Monitor.png", 500, 400, true},
    {"TOS/TOSUFP-Logo.png", 178, 320, true},
    {"TOS/Quellion-TOS-Fullscreen-Stardate.png", 580, 170, false},
    {"TOS/Quellion-TOS-Fullscreen-Earth.png", 580, 170, false},

    {"ENT/ENT-Small.png", 600, 225, false},
    {"ENT/ENT-Big.png", 600, 425, false},
    {"ENT/ENT-Mini.png", 250, 50, false},
    {"ENT/Button-Corner-Gray-White.png", 100, 35, true},
    {"ENT/Button-Corner-Gray-Black.png", 100, 35, true},
    {"ENT/ENT-About.png", 500, 400, false},
    {"ENT/ENT-Credits.png", 500, 400, false},
    {"ENT/ENT-StardateSpec.png", 500, 400, false},
    {"ENT/ENT-Button-Auto-On.png", 35, 30, false},
    {"ENT/ENT-Button-Auto-Off.png", 35, 30, false},
    {"ENT/Quellion-ENT-Fullscreen_01.png", 80, 250, false},
    {"ENT/Quellion-ENT-Fullscreen_02.png", 640, 80, false},
    {"ENT/Quellion-ENT-Fullscreen_03.png", 80, 80, false},
    {"ENT/Quellion-ENT-Fullscreen_05.png", 80, 440, false},
    {"ENT/Quellion-ENT-Fullscreen_06.png", 80, 270, false},
    {"ENT/Quellion-ENT-Fullscreen_07.png", 80, 80, false},
    {"ENT/Quellion-ENT-Fullscreen_08.png", 640, 80, false},
    {"ENT/Quellion-ENT-Fullscreen_09.png", 80, 80, false},

    {"fonts/LCARS.ttf", 0, 0, false},
    {"fonts/CorporateCondensed.ttf", 0, 0, false},
    {"fonts/CorporateCondensed-Bold.ttf", 0, 0, false},
    {"fonts/CenturyGothic.ttf", 0, 0, false},

    {"images/icon.png", 64, 64, true},
    {"images/icon-logo.png", 120, 120, true},
};

// The window icon in the sizes desktops ask for, beside the 64-pixel images/icon.png.
const int kWindowIconSizes[] = {16, 24, 32, 48, 128, 256};

bool isPicture(const Entry &entry)
{
    return entry.width > 0;
}

QString highResolutionPath(const Entry &entry)
{
    QString path = QStringLiteral(":/") + QLatin1String(entry.path);
    return path.insert(path.lastIndexOf(QLatin1Char('.')), QLatin1String("@2x"));
}

QString windowIconPath(int size)
{
    return QStringLiteral(":/images/icon-%1.png").arg(size);
}

// Pixels outside the window in each row of the top-left corner, from the top edge down.
const int kLcarsCornerRows[] = {16, 12, 11, 9, 7, 6, 5, 4, 4, 3, 2, 2, 1, 1, 1, 1};
constexpr int kLcarsCornerSize = 16;
constexpr int kLcarsCornerOutside = 85;

// How far the average alpha of a 2x2 block of a twice-as-large picture may stray from the
// alpha of its 1x pixel: on an antialiased edge (thin strokes, whose coverage the rasterizer
// rounds differently at the two sizes, stray most), and where the 1x pixel is fully opaque
// or fully clear.
constexpr int kEdgeTolerance = 64;
constexpr int kSolidTolerance = 8;
// The mean of those differences over the whole picture.
constexpr double kMeanTolerance = 1.0;

// The window shape the program builds from a mask image: alpha 128 and above is inside.
QImage windowMask(const QString &path)
{
    return QImage(path).createAlphaMask();
}

// Number of pixels of `area` that lie outside the window shape of `mask`.
int countOutside(const QImage &mask, const QRect &area)
{
    int outside = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (mask.pixelIndex(x, y) == 0) // bit 0 = transparent, outside
                ++outside;
    return outside;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entries_data();
    void entries();
    void highResolutionEntries_data();
    void highResolutionEntries();
    void highResolutionKeepsTheShape_data();
    void highResolutionKeepsTheShape();
    void windowIconSizes();
    void windowIconOffersEverySize();
    void bundleHoldsExactlyTheCatalogue();
    void unusedGreenOffButtonIsBundled();
    void lcarsMaskCorners_data();
    void lcarsMaskCorners();
    void tosMonitorMaskOutline();
    void fonts_data();
    void fonts();
};

void TestResources::initTestCase()
{
    // The bundle sits in a static library; referencing its initializer links it in.
    Q_INIT_RESOURCE(tovimar);
}

void TestResources::entries_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    for (const Entry &entry : kCatalogue) {
        const QString path = QStringLiteral(":/") + QLatin1String(entry.path);
        QTest::newRow(entry.path) << path << QSize(entry.width, entry.height) << entry.alpha;
    }
}

void TestResources::entries()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);

    QFile file(path);
    QVERIFY2(file.exists(), qPrintable(path));
    QVERIFY(file.size() > 0);
    if (size.isEmpty())
        return;

    const QImage image(path);
    QVERIFY2(!image.isNull(), "not a readable image");
    QCOMPARE(image.size(), size);
    if (alpha)
        QVERIFY(image.hasAlphaChannel());
}

void TestResources::highResolutionEntries_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    for (const Entry &entry : kCatalogue) {
        if (isPicture(entry))
            QTest::newRow(entry.path) << highResolutionPath(entry)
                                      << QSize(2 * entry.width, 2 * entry.height) << entry.alpha;
    }
}

void TestResources::highResolutionEntries()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);

    QImageReader reader(path);
    QCOMPARE(reader.size(), size);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.hasAlphaChannel(), alpha);
}

void TestResources::highResolutionKeepsTheShape_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("twin");
    for (const Entry &entry : kCatalogue) {
        if (isPicture(entry) && entry.alpha)
            QTest::newRow(entry.path)
                << QStringLiteral(":/") + QLatin1String(entry.path) << highResolutionPath(entry);
    }
}

// Each pixel of the 1x picture covers four of its twin: where the 1x picture is clearly
// opaque or clearly clear, so are those four on average, and along the antialiased edges
// the twin's coverage stays close to the 1x one. The window shapes (alpha 128 and above)
// of the two thus differ only where the 1x edge is half covered.
void TestResources::highResolutionKeepsTheShape()
{
    QFETCH(QString, path);
    QFETCH(QString, twin);

    const QImage small = QImage(path).convertToFormat(QImage::Format_ARGB32);
    const QImage large = QImage(twin).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(large.size(), 2 * small.size());
    qint64 totalDifference = 0;
    int worstEdge = 0, worstSolid = 0;
    QPoint worstEdgeAt, worstSolidAt;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const int a = qAlpha(small.pixel(x, y));
            const int sum =
                qAlpha(large.pixel(2 * x, 2 * y)) + qAlpha(large.pixel(2 * x + 1, 2 * y)) +
                qAlpha(large.pixel(2 * x, 2 * y + 1)) + qAlpha(large.pixel(2 * x + 1, 2 * y + 1));
            const int difference = (qAbs(sum - 4 * a) + 2) / 4;
            totalDifference += difference;
            const bool solid = a == 0 || a == 255;
            int &worst = solid ? worstSolid : worstEdge;
            if (difference > worst) {
                worst = difference;
                (solid ? worstSolidAt : worstEdgeAt) = QPoint(x, y);
            }
        }
    }
    const auto where = [](const QPoint &at, int difference) {
        return QStringLiteral("off by %1 at %2,%3").arg(difference).arg(at.x()).arg(at.y());
    };
    QVERIFY2(worstSolid <= kSolidTolerance, qPrintable(where(worstSolidAt, worstSolid)));
    QVERIFY2(worstEdge <= kEdgeTolerance, qPrintable(where(worstEdgeAt, worstEdge)));
    // Not an edge that is off here and there: on the whole the shapes are the same.
    const double mean = double(totalDifference) / (small.width() * small.height());
    QVERIFY2(mean <= kMeanTolerance, qPrintable(QString::number(mean)));
}

void TestResources::windowIconSizes()
{
    for (const int size : kWindowIconSizes) {
        const QImage icon(windowIconPath(size));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel());
        // The arrowhead fills its square, whatever the size: clear corners, an opaque middle.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
}

void TestResources::windowIconOffersEverySize()
{
    const QIcon icon = windowIcon();
    QList<QSize> expected;
    // At 200 % Qt asks for each at twice the pixels: the end-to-end test checks those.
    for (const int size : {16, 24, 32, 48, 64, 128})
        expected << QSize(size, size);
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(),
              [](const QSize &a, const QSize &b) { return a.width() < b.width(); });
    QCOMPARE(sizes, expected);
    // Each size is its own drawing, not a scaled copy of another. Compared premultiplied, as
    // a pixmap holds it: taking the alpha out again rounds differently on some processors.
    QCOMPARE(
        icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
        QImage(windowIconPath(16)).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void TestResources::bundleHoldsExactlyTheCatalogue()
{
    QStringList expected;
    for (const Entry &entry : kCatalogue) {
        expected << QStringLiteral(":/") + QLatin1String(entry.path);
        if (isPicture(entry))
            expected << highResolutionPath(entry);
    }
    for (const int size : kWindowIconSizes)
        expected << windowIconPath(size);

    // Qt registers a few files of its own (styles, PDF writer data) beside the program's.
    const QStringList qtOwnFolders{QStringLiteral(":/qt-project.org/"), QStringLiteral(":/qpdf/")};
    QStringList found;
    QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const auto isQtOwn = [&path](const QString &folder) { return path.startsWith(folder); };
        if (std::none_of(qtOwnFolders.begin(), qtOwnFolders.end(), isQtOwn))
            found << path;
    }

    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

void TestResources::unusedGreenOffButtonIsBundled()
{
    // No widget state shows it, yet it belongs to the set and is the dark look, not a copy.
    const QImage off(QStringLiteral(":/TOS/Marble_Button-Green-OFF.png"));
    const QImage on(QStringLiteral(":/TOS/Marble_Button-Green-ON.png"));
    QCOMPARE(off.size(), QSize(30, 30));
    QVERIFY(off.convertToFormat(QImage::Format_ARGB32) !=
            on.convertToFormat(QImage::Format_ARGB32));
}

void TestResources::lcarsMaskCorners_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("Big") << ":/LCARS/LCARSMask-Big.png";
    QTest::newRow("Small") << ":/LCARS/LCARSMask-Small.png";
    QTest::newRow("Mini") << ":/LCARS/LCARSMask-Mini.png";
    QTest::newRow("Generic window") << ":/LCARS/LCARSMask-Generic-Window-500x400.png";
}

void TestResources::lcarsMaskCorners()
{
    QFETCH(QString, path);
    const QImage mask = windowMask(path);
    QVERIFY(!mask.isNull());
    const int w = mask.width();
    const int h = mask.height();

    for (int row = 0; row < kLcarsCornerSize; ++row) {
        const int n = kLcarsCornerRows[row];
        const int inner = kLcarsCornerSize - n;
        const int top = row;
        const int bottom = h - 1 - row;
        // Outside: the first n pixels from the side edge; inside: the rest of the corner row.
        const QRect outsideRuns[] = {QRect(0, top, n, 1), QRect(w - n, top, n, 1),
                                     QRect(0, bottom, n, 1), QRect(w - n, bottom, n, 1)};
        const QRect insideRuns[] = {
            QRect(n, top, inner, 1), QRect(w - kLcarsCornerSize, top, inner, 1),
            QRect(n, bottom, inner, 1), QRect(w - kLcarsCornerSize, bottom, inner, 1)};
        for (int corner = 0; corner < 4; ++corner) {
            const QByteArray where = QByteArray("corner ") + QByteArray::number(corner) + " row " +
                                     QByteArray::number(row);
            QVERIFY2(countOutside(mask, outsideRuns[corner]) == n, where.constData());
            QVERIFY2(countOutside(mask, insideRuns[corner]) == 0, where.constData());
        }
    }

    const QRect corners[] = {
        QRect(0, 0, kLcarsCornerSize, kLcarsCornerSize),
        QRect(w - kLcarsCornerSize, 0, kLcarsCornerSize, kLcarsCornerSize),
        QRect(0, h - kLcarsCornerSize, kLcarsCornerSize, kLcarsCornerSize),
        QRect(w - kLcarsCornerSize, h - kLcarsCornerSize, kLcarsCornerSize, kLcarsCornerSize)};
    for (const QRect &corner : corners)
        QCOMPARE(countOutside(mask, corner), kLcarsCornerOutside);
    // Nothing but the four corners is cut away.
    QCOMPARE(countOutside(mask, mask.rect()), 4 * kLcarsCornerOutside);
}

void TestResources::tosMonitorMaskOutline()
{
    const QImage mask = windowMask(QStringLiteral(":/TOS/TOSMask-Window-Monitor.png"));
    QCOMPARE(mask.size(), QSize(500, 400));

    int expectedInside = 0;
    for (int y = 0; y < mask.height(); ++y) {
        // The monitor body, then a stand that starts 220 wide on row 340, gains a pixel on each
        // side on row 341 and on every second row after it.
        const int widening = y < 340 ? 0 : (y - 339) / 2;
        const int left = y < 340 ? 40 : 140 - widening;
        const int right = y < 340 ? 459 : 359 + widening;
        expectedInside += right - left + 1;
        const QByteArray where = "row " + QByteArray::number(y);
        QVERIFY2(countOutside(mask, QRect(0, y, left, 1)) == left, where.constData());
        QVERIFY2(countOutside(mask, QRect(QPoint(left, y), QPoint(right, y))) == 0,
                 where.constData());
        QVERIFY2(countOutside(mask, QRect(QPoint(right + 1, y), QPoint(mask.width() - 1, y))) ==
                     mask.width() - 1 - right,
                 where.constData());
    }
    QCOMPARE(mask.width() * mask.height() - countOutside(mask, mask.rect()), expectedInside);
}

void TestResources::fonts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("weight"); // as the style sheets ask for it
    QTest::newRow("LCARS") << ":/fonts/LCARS.ttf"
                           << "LCARS" << int(QFont::Normal);
    QTest::newRow("CorporateCondensed") << ":/fonts/CorporateCondensed.ttf"
                                        << "Corporate Condensed" << int(QFont::Normal);
    // The full-screen titles ask for 900: the boldest face there is answers.
    QTest::newRow("CorporateCondensed-Bold") << ":/fonts/CorporateCondensed-Bold.ttf"
                                             << "Corporate Condensed" << int(QFont::Black);
    QTest::newRow("CenturyGothic") << ":/fonts/CenturyGothic.ttf"
                                   << "Century Gothic" << int(QFont::Normal);
}

void TestResources::fonts()
{
    QFETCH(QString, path);
    QFETCH(QString, family);
    QFETCH(int, weight);

    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{family});

    // Asking for the family by name and weight must reach this very face, TrueType.
    QFont font(family, 20);
    font.setWeight(QFont::Weight(weight));
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), family);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QRawFont face(file.readAll(), 20);
    QVERIFY(!raw.fontTable("glyf").isEmpty());
    QVERIFY(raw.fontTable("glyf") == face.fontTable("glyf"));
    QCOMPARE(raw.style(), QFont::StyleNormal);

    const QString needed =
        QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz.-:+&") +
        QChar(0x2212);
    for (const QChar ch : needed)
        QVERIFY2(raw.supportsCharacter(ch), qPrintable(QStringLiteral("missing ") + ch));
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"

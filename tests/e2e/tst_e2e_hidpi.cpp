// The real program on a high-density virtual screen, scaled by Qt as a desktop at 125, 150
// or 200 % scales it: the painted captions stay crisp, the window shapes follow their
// pictures to the pixel, and the window icon comes in every size.
#include "xsession.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// A key of the LCARS DISPLAY panel: its place on the panel, its colour, and which of its
// ends are rounded (their curved edges are not lettering and are left out of the count).
struct CaptionKey
{
    QRect rect;
    QRgb colour;
    bool roundLeft;
    bool roundRight;
};

const QRgb kTan = qRgb(0xB1, 0x95, 0x7A);
const QRgb kOrange = qRgb(0xFF, 0x99, 0x00);
const QRgb kGold = qRgb(0xFF, 0xCC, 0x00);
const QRgb kPaleYellow = qRgb(0xFF, 0xFF, 0x99);
const QRgb kLightBlue = qRgb(0x99, 0xCC, 0xFF);

const CaptionKey kDisplayPanelKeys[] = {
    {{0, 0, 80, 20}, kTan, true, false},            // THEME
    {{0, 25, 80, 20}, kOrange, true, true},         // LCARS
    {{0, 50, 80, 20}, kOrange, true, true},         // TOS
    {{0, 75, 80, 20}, kOrange, true, true},         // ENT
    {{100, 0, 100, 20}, kLightBlue, true, true},    // MINI
    {{100, 25, 100, 20}, kLightBlue, true, true},   // SMALL
    {{100, 50, 100, 20}, kLightBlue, true, true},   // BIG
    {{100, 75, 100, 20}, kGold, true, true},        // FULLSCREEN
    {{220, 0, 60, 35}, kTan, false, false},         // TIME
    {{220, 40, 60, 25}, kPaleYellow, false, false}, // STARDATE
    {{220, 70, 60, 25}, kPaleYellow, false, false}, // EARTH
    {{300, 0, 115, 35}, kTan, false, false},        // INFORMATION
    {{300, 40, 115, 45}, kLightBlue, false, false}, // STARDATE SPECIFICATION
    {{0, 100, 280, 20}, kTan, true, false},         // DISPLAY CONTROL
    {{300, 100, 55, 20}, kOrange, true, true},      // ABOUT
    {{360, 100, 55, 20}, kOrange, true, true},      // CREDIT
};
// Where the option panels sit on the LCARS Big page, and where its DISPLAY key is.
const QPoint kLcarsPanelOrigin(145, 215);
const QPoint kLcarsDisplayKey(70, 275);

double luminance(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

struct InkCount
{
    int dark = 0; // at least 80 % of the way from the key's colour to black
    int mid = 0;  // between 20 % and 80 % of the way
};

// Black lettering on a key: how many of its pixels are fully inked and how many are the
// blurred fringe between ink and key. A caption drawn for the screen's pixels has about as
// many fringe pixels as inked ones; one stretched from fewer pixels has many times as many.
void countInk(const QImage &shot, const QRect &area, QRgb keyColour, InkCount &count)
{
    const double key = luminance(keyColour);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const double ink = 1.0 - luminance(shot.pixel(x, y)) / key;
            if (ink >= 0.8)
                ++count.dark;
            else if (ink >= 0.2)
                ++count.mid;
        }
    }
}

// The pixels of a picture file that are inside a window shape cut by it, on a screen of
// `scale` with the file drawn at `fileScale` pixels per unit: alpha 128 and above inside.
bool insideShape(const QImage &mask, int fileScale, double scale, int x, int y)
{
    const int px = int(std::floor((x + 0.5) / scale * fileScale));
    const int py = int(std::floor((y + 0.5) / scale * fileScale));
    if (px < 0 || py < 0 || px >= mask.width() || py >= mask.height())
        return false;
    return qAlpha(mask.pixel(px, py)) >= 128;
}

bool isWhite(QRgb c)
{
    return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255;
}

} // namespace

class TestEndToEndHighDensity : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { x->clearSettings(); }
    void cleanup() { x->stopClock(); }
    void cleanupTestCase() { x.reset(); }

    void captionsAreSharp_data();
    void captionsAreSharp();
    void panelHasNoSeam_data();
    void panelHasNoSeam();
    void shapeFollowsThePicture_data();
    void shapeFollowsThePicture();
    void windowIconComesInEverySize_data();
    void windowIconComesInEverySize();

private:
    bool start(const QString &scale, const QString &theme, const QString &size)
    {
        x->setClockEnvironment("QT_SCALE_FACTOR", scale);
        x->store("theme", theme);
        x->store("size", size);
        x->store("play_sounds", false);
        x->store("window_position", QPoint(100, 100));
        window = x->startClock();
        if (window.isEmpty())
            return false;
        // Qt maps the window, then moves it to its stored place; on a busy machine the
        // first geometry read may come between the two.
        QRect previous;
        for (int i = 0; i < 25; ++i) {
            QTest::qWait(200);
            const QRect now = x->windowGeometry();
            if (now == previous && !now.isEmpty())
                break;
            previous = now;
        }
        QTest::qWait(300);
        return true;
    }
    QImage screenshot()
    {
        return QImage(x->screenshot(shots.filePath("screen.png")))
            .convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<XSession> x;
    QString window;
    QTemporaryDir shots;
};

void TestEndToEndHighDensity::initTestCase()
{
    if (!XSession::available())
        QSKIP("Xvfb and xdotool are needed to drive the real program");
    // A 4K screen; a white root window shows where the clock's shape cuts it.
    x = std::make_unique<XSession>(QStringLiteral("3840x2160x24"), QStringList{"-wr"});
    QVERIFY(x->ready());
    QVERIFY(shots.isValid());
}

void TestEndToEndHighDensity::captionsAreSharp_data()
{
    QTest::addColumn<bool>("twins");
    QTest::newRow("pictures drawn at twice the pixels") << true;
    // Qt's switch for leaving out the @2x files: the same screen with the 1x pictures
    // stretched, so the count is seen to tell the two apart.
    QTest::newRow("1x pictures stretched") << false;
}

// LCARS Big at 200 % with its DISPLAY panel open: at most two fringe pixels per inked pixel
// of the lettering on the panel's keys.
void TestEndToEndHighDensity::captionsAreSharp()
{
    QFETCH(bool, twins);
    x->setClockEnvironment("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING", twins ? "" : "1");
    QVERIFY(start("2", "LCARS", "BIG"));
    const QRect frame = x->windowGeometry();
    QCOMPARE(frame.size(), QSize(1200, 850));
    const QPoint key = frame.topLeft() + 2 * kLcarsDisplayKey;
    x->click(key);
    QTest::qWait(500);
    const QImage shot = screenshot();

    InkCount count;
    for (const CaptionKey &k : kDisplayPanelKeys) {
        const QRect onScreen(frame.topLeft() + 2 * (kLcarsPanelOrigin + k.rect.topLeft()),
                             2 * k.rect.size());
        const int capLeft = k.roundLeft ? k.rect.height() + 2 : 2;
        const int capRight = k.roundRight ? k.rect.height() + 2 : 2;
        countInk(shot, onScreen.adjusted(capLeft, 2, -capRight, -2), k.colour, count);
    }
    const double fringePerInk = double(count.mid) / qMax(1, count.dark);
    qInfo("%d inked, %d fringe pixels: %.2f per inked pixel", count.dark, count.mid, fringePerInk);
    if (twins) {
        // Sixteen keys of lettering, a few hundred inked pixels each at 200 %.
        QVERIFY(count.dark > 2000);
        QVERIFY2(fringePerInk <= 2.0, qPrintable(QString::number(fringePerInk)));
    } else {
        QVERIFY(count.mid > 2000);
        QVERIFY2(fringePerInk > 2.0, qPrintable(QString::number(fringePerInk)));
    }
}

void TestEndToEndHighDensity::panelHasNoSeam_data()
{
    QTest::addColumn<QString>("scale");
    for (const char *scale : {"1.25", "1.5", "2"})
        QTest::newRow(scale) << scale;
}

// The DISPLAY panel's picture is black down its left edge between the keys, as is the page
// beside it; drawn scaled, its first column must not pick up the colours of its last one
// (a faint line at the panel's edge, as a background tiled by the style sheet gives).
void TestEndToEndHighDensity::panelHasNoSeam()
{
    QFETCH(QString, scale);
    x->setClockEnvironment("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING", "");
    QVERIFY(start(scale, "LCARS", "BIG"));
    const double s = scale.toDouble();
    const QPoint origin = x->windowGeometry().topLeft();
    const QPoint key = origin + (QPointF(kLcarsDisplayKey) * s).toPoint();
    x->click(key);
    QTest::qWait(500);
    const QImage shot = screenshot();
    const int edge = int(std::floor(kLcarsPanelOrigin.x() * s));
    // Rows halfway between the key rows, where the panel's right edge is tan or blue.
    for (const double between : {22.5, 47.5, 72.5, 97.5}) {
        const int row = int(std::floor((kLcarsPanelOrigin.y() + between) * s));
        for (int column = edge - 2; column <= edge + 2; ++column) {
            const QRgb c = shot.pixel(origin.x() + column, origin.y() + row);
            QVERIFY2(qMax(qRed(c), qMax(qGreen(c), qBlue(c))) <= 4,
                     qPrintable(
                         QStringLiteral("%1 at %2,%3").arg(QColor(c).name()).arg(column).arg(row)));
        }
    }
}

void TestEndToEndHighDensity::shapeFollowsThePicture_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("mask"); // the picture that cuts the shape; none: a rectangle
    QTest::addColumn<QSize>("extent");
    for (const char *scale : {"1.25", "1.5", "2"}) {
        const QByteArray s(scale);
        QTest::newRow("LCARS Big " + s) << scale << "LCARS"
                                        << "BIG"
                                        << "LCARS/LCARSMask-Big" << QSize(600, 425);
        QTest::newRow("LCARS Mini " + s) << scale << "LCARS"
                                         << "MINI"
                                         << "LCARS/LCARSMask-Mini" << QSize(250, 50);
        QTest::newRow("TOS Small " + s) << scale << "TOS"
                                        << "SMALL" << QString() << QSize(600, 225);
    }
}

// The window shape at a fractional or double scale is the mask picture's (the 2x one on
// these screens) to within the one device pixel its edge falls in, with no stray row or
// column of pixels; and along its bottom and right edges it shows the page, not whatever
// lies under the page's picture.
void TestEndToEndHighDensity::shapeFollowsThePicture()
{
    QFETCH(QString, scale);
    QFETCH(QString, theme);
    QFETCH(QString, size);
    QFETCH(QString, mask);
    QFETCH(QSize, extent);

    x->setClockEnvironment("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING", "");
    QVERIFY(start(scale, theme, size));
    const double s = scale.toDouble();
    const QPoint origin = x->windowGeometry().topLeft();
    const QImage shot = screenshot();
    QImage picture;
    if (!mask.isEmpty()) {
        picture = QImage(QStringLiteral(TOVIMAR_SOURCE_DIR "/resources/") + mask + "@2x.png");
        QVERIFY(!picture.isNull());
    }
    const auto expected = [&](int px, int py) {
        if (picture.isNull())
            return px >= 0 && py >= 0 && px + 0.5 < extent.width() * s &&
                   py + 0.5 < extent.height() * s;
        return insideShape(picture, 2, s, px, py);
    };
    const auto onExpectedEdge = [&](int px, int py) {
        const bool here = expected(px, py);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (expected(px + dx, py + dy) != here)
                    return true;
        return false;
    };

    // Every pixel of the window's surroundings and of a band along its edges, as deep as
    // the rounded corners.
    const int w = int(std::ceil(extent.width() * s)), h = int(std::ceil(extent.height() * s));
    const int band = int(std::ceil(20 * s));
    int farOff = 0;
    QPoint firstFarOff;
    for (int py = -4; py < h + 4; ++py) {
        for (int px = -4; px < w + 4; ++px) {
            if (px >= band && px < w - band && py >= band && py < h - band)
                continue;
            const bool shown = !isWhite(shot.pixel(origin.x() + px, origin.y() + py));
            if (shown != expected(px, py) && !onExpectedEdge(px, py)) {
                if (farOff++ == 0)
                    firstFarOff = QPoint(px, py);
            }
        }
    }
    QVERIFY2(farOff == 0, qPrintable(QStringLiteral("%1 pixels off the shape, the first at %2,%3")
                                         .arg(farOff)
                                         .arg(firstFarOff.x())
                                         .arg(firstFarOff.y())));

    // The last row and column the window shows are the page's: between the rounded corners
    // these pages are black along their edges.
    int lastRow = h - 1, lastColumn = w - 1;
    while (lastRow > 0 && isWhite(shot.pixel(origin.x() + w / 2, origin.y() + lastRow)))
        --lastRow;
    while (lastColumn > 0 && isWhite(shot.pixel(origin.x() + lastColumn, origin.y() + h / 2)))
        --lastColumn;
    const int corner = int(std::ceil(17 * s));
    for (int px = corner; px < w - corner; ++px) {
        const QRgb c = shot.pixel(origin.x() + px, origin.y() + lastRow);
        QVERIFY2(qMax(qRed(c), qMax(qGreen(c), qBlue(c))) <= 16,
                 qPrintable(QStringLiteral("bottom row %1 at %2: %3")
                                .arg(lastRow)
                                .arg(px)
                                .arg(QColor(c).name())));
    }
    for (int py = corner; py < h - corner; ++py) {
        const QRgb c = shot.pixel(origin.x() + lastColumn, origin.y() + py);
        QVERIFY2(qMax(qRed(c), qMax(qGreen(c), qBlue(c))) <= 16,
                 qPrintable(QStringLiteral("right column %1 at %2: %3")
                                .arg(lastColumn)
                                .arg(py)
                                .arg(QColor(c).name())));
    }
}

void TestEndToEndHighDensity::windowIconComesInEverySize_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("100 %") << "1" << QList<int>{16, 24, 32, 48, 64, 128};
    // Qt asks for each size at twice the pixels; 96 is the 128-pixel drawing scaled down.
    QTest::newRow("200 %") << "2" << QList<int>{32, 48, 64, 96, 128, 256};
}

// The X server gets the icon in each size the program offers, for the window manager to
// pick, in the screen's pixels.
void TestEndToEndHighDensity::windowIconComesInEverySize()
{
    QFETCH(QString, scale);
    QFETCH(QList<int>, sizes);
    x->setClockEnvironment("QT_HIGHDPI_DISABLE_2X_IMAGE_LOADING", "");
    QVERIFY(start(scale, "LCARS", "SMALL"));
    const QString out = x->run("xprop", {"-len", "4000000", "-id", window, "_NET_WM_ICON"}).second;
    QList<int> found;
    const QRegularExpression icon("Icon \\((\\d+) x (\\d+)\\)");
    for (auto it = icon.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        QCOMPARE(m.captured(1), m.captured(2));
        found << m.captured(1).toInt();
    }
    std::sort(found.begin(), found.end());
    QCOMPARE(found, sizes);
}

QTEST_GUILESS_MAIN(TestEndToEndHighDensity)
#include "tst_e2e_hidpi.moc"

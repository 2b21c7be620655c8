// The LCARS look: flat tan, orange, gold, pale-yellow, light-blue and blue-violet shapes on
// black. Half-pill caps, elbows with inner curves, bars and pill keys with fully rounded
// ends, black lettering in the LCARS face. Every painted key, field, cap, elbow and bar
// lies exactly under the widget that the main window form, the dialogs and the full-screen
// window place over it; where a label writes text over a painted area it is left clear.
#include "artgen.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artgen {

namespace {

// Palette.
const QColor kTan(0xB1, 0x95, 0x7A);
const QColor kOrange(0xFF, 0x99, 0x00);
const QColor kGold(0xFF, 0xCC, 0x00);
const QColor kPaleYellow(0xFF, 0xFF, 0x99);
const QColor kLightBlue(0x99, 0xCC, 0xFF);
const QColor kBlueViolet(0x53, 0x55, 0xDE);
const QColor kInk(0x00, 0x00, 0x00);

// ---------------------------------------------------------------------------------------
// Painting basics.

// A bar, block or key with a half-pill end on either side (radius half the height).
QPainterPath capsule(const QRectF &r, bool roundLeft, bool roundRight)
{
    const qreal rad = r.height() / 2;
    QPainterPath path;
    path.moveTo(roundLeft ? r.left() + rad : r.left(), r.top());
    path.lineTo(roundRight ? r.right() - rad : r.right(), r.top());
    if (roundRight)
        path.arcTo(QRectF(r.right() - 2 * rad, r.top(), 2 * rad, 2 * rad), 90, -180);
    else
        path.lineTo(r.right(), r.bottom());
    path.lineTo(roundLeft ? r.left() + rad : r.left(), r.bottom());
    if (roundLeft)
        path.arcTo(QRectF(r.left(), r.top(), 2 * rad, 2 * rad), 270, -180);
    else
        path.lineTo(r.left(), r.top());
    path.closeSubpath();
    return path;
}

void fillCapsule(QPainter &p, const QRect &r, const QColor &c, bool roundLeft, bool roundRight)
{
    p.fillPath(capsule(QRectF(r), roundLeft, roundRight), c);
}

void fillPill(QPainter &p, const QRect &r, const QColor &c)
{
    fillCapsule(p, r, c, true, true);
}

// An elbow in `box` whose corner is at the top left: a vertical arm `armWidth` wide down the
// left side and a horizontal arm `armHeight` high along the top, joined by an outer curve of
// radius `outer` and an inner curve of radius `inner`. With flipDown the elbow is mirrored
// inside its box so the corner sits at the bottom left.
QPainterPath elbow(const QRectF &box, qreal armWidth, qreal armHeight, qreal outer, qreal inner,
                   bool flipDown)
{
    const qreal x = box.left(), y = box.top(), w = box.width(), h = box.height();
    QPainterPath path;
    path.moveTo(x + w, y);
    path.lineTo(x + outer, y);
    path.arcTo(QRectF(x, y, 2 * outer, 2 * outer), 90, 90);
    path.lineTo(x, y + h);
    path.lineTo(x + armWidth, y + h);
    path.lineTo(x + armWidth, y + armHeight + inner);
    path.arcTo(QRectF(x + armWidth, y + armHeight, 2 * inner, 2 * inner), 180, -90);
    path.lineTo(x + w, y + armHeight);
    path.closeSubpath();
    if (!flipDown)
        return path;
    QTransform mirror;
    mirror.translate(0, 2 * y + h);
    mirror.scale(1, -1);
    return mirror.map(path);
}

// Lettering. Capitals are placed by their cap height so they sit optically centred or on a
// fixed baseline whatever the font's ascent and descent; horizontal placement uses the ink.
enum class Place
{
    Centre,
    LowerRight
};

void letter(QPainter &p, const QRectF &box, const QString &text, int pixelSize, Place place,
            const QColor &colour = kInk, qreal padRight = 5, qreal padBottom = 3)
{
    const QFont font = letteringFont(QStringLiteral("LCARS"), pixelSize);
    const QFontMetricsF fm(font);
    QPainterPath glyphs;
    glyphs.addText(0, 0, font, text);
    const QRectF ink = glyphs.boundingRect();
    const qreal cap = fm.capHeight();
    qreal x, baseline;
    if (place == Place::Centre) {
        x = box.center().x() - ink.center().x();
        baseline = box.center().y() + cap / 2;
    } else {
        x = box.right() - padRight - ink.right();
        baseline = box.bottom() - padBottom;
    }
    p.fillPath(glyphs.translated(x, baseline), colour);
}

// Lettering in several lines, the last one on the lower-right baseline.
void letterLines(QPainter &p, const QRectF &box, const QStringList &lines, int pixelSize,
                 const QColor &colour = kInk, qreal padRight = 5, qreal padBottom = 3)
{
    const QFontMetricsF fm(letteringFont(QStringLiteral("LCARS"), pixelSize));
    const qreal lineStep = fm.capHeight() + qMax<qreal>(3, pixelSize * 0.25);
    for (int i = 0; i < lines.size(); ++i) {
        const qreal lift = (lines.size() - 1 - i) * lineStep;
        letter(p, box.adjusted(0, 0, 0, -lift), lines.at(i), pixelSize, Place::LowerRight, colour,
               padRight, padBottom);
    }
}

// A key: a coloured shape with black lettering, at its lower right or centred.
void key(QPainter &p, const QRect &r, const QColor &c, const QString &text, int pixelSize,
         bool roundLeft, bool roundRight, Place place)
{
    fillCapsule(p, r, c, roundLeft, roundRight);
    const qreal pad = roundRight ? r.height() / 2.0 + 1 : 5;
    letter(p, QRectF(r), text, pixelSize, place, kInk, pad, 3);
}

// ---------------------------------------------------------------------------------------
// Window masks: black, opaque but for the four rounded corners.

// Alpha of the 16 x 16 top-left corner. The cut follows an arc of radius 19.3 about
// (19.45, 19.45), eased inwards by up to a quarter pixel around 61 degrees above the
// horizontal so that the stair-steps of the one-bit window shape (alpha 128 and more inside)
// are exactly those of our corner: per row, from the edge inwards, 16, 12, 11, 9, 7, 6, 5,
// 4, 4, 3, 2, 2, 1, 1, 1, 1 pixels outside. Coverage is measured on a fixed 16 x 16 grid of
// samples per pixel. At a larger paint scale the same arc is sampled on finer pixels, so the
// corner of a high-resolution shape is the smooth curve rather than the 1x stair-steps.
constexpr int kCorner = 16;

struct CornerAlpha
{
    int size = 0;
    std::vector<int> a; // row by row
    int at(int x, int y) const { return a[std::size_t(y * size + x)]; }
};

CornerAlpha cornerAlpha(int scale)
{
    constexpr double centre = 19.45, radius = 19.30;
    constexpr double easeDepth = 0.25, easeAt = 61.0, easeHalfWidth = 5.0;
    constexpr int grid = 16;
    CornerAlpha corner;
    corner.size = kCorner * scale;
    corner.a.resize(std::size_t(corner.size * corner.size));
    for (int y = 0; y < corner.size; ++y) {
        for (int x = 0; x < corner.size; ++x) {
            int inside = 0;
            for (int j = 0; j < grid; ++j) {
                for (int i = 0; i < grid; ++i) {
                    const double px = (x + (i + 0.5) / grid) / scale;
                    const double py = (y + (j + 0.5) / grid) / scale;
                    const double dx = centre - px, dy = centre - py;
                    const double angle = std::atan2(dy, dx) * 180.0 / M_PI;
                    const double ease =
                        easeDepth * std::max(0.0, 1.0 - std::fabs(angle - easeAt) / easeHalfWidth);
                    const double r = radius - ease;
                    if (dx * dx + dy * dy <= r * r)
                        ++inside;
                }
            }
            corner.a[std::size_t(y * corner.size + x)] =
                int(std::lround(inside * 255.0 / (grid * grid)));
        }
    }
    if (scale != 1)
        return corner;
    // The window shape is tested pixel for pixel: refuse to write a corner that is off.
    static const int expected[kCorner] = {16, 12, 11, 9, 7, 6, 5, 4, 4, 3, 2, 2, 1, 1, 1, 1};
    int total = 0;
    for (int y = 0; y < kCorner; ++y) {
        int outside = 0;
        for (int x = 0; x < kCorner; ++x) {
            if (corner.at(x, y) < 128)
                ++outside;
        }
        if (outside != expected[y])
            qFatal("artgen: LCARS mask corner row %d has %d pixels outside, expected %d", y,
                   outside, expected[y]);
        total += outside;
    }
    if (total != 85)
        qFatal("artgen: LCARS mask corner has %d pixels outside, expected 85", total);
    return corner;
}

QImage roundedMask(int w, int h)
{
    const int scale = paintScale();
    const CornerAlpha corner = cornerAlpha(scale);
    QImage image = newImage(w, h, true);
    image.fill(QColor(0, 0, 0, 255));
    const int pw = image.width(), ph = image.height();
    for (int y = 0; y < corner.size; ++y) {
        for (int x = 0; x < corner.size; ++x) {
            const QRgb px = qRgba(0, 0, 0, corner.at(x, y)); // black, so premultiplied as is
            image.setPixel(x, y, px);
            image.setPixel(pw - 1 - x, y, px);
            image.setPixel(x, ph - 1 - y, px);
            image.setPixel(pw - 1 - x, ph - 1 - y, px);
        }
    }
    return image;
}

// ---------------------------------------------------------------------------------------
// Main window pages.

// The tan caps and bar shared by the tops and bottoms of the Small and Big pages: half-pill
// caps 20 x 20 at x 20 and 560, and (bottom only) a bar from x 45 to 555 between them.
void topCaps(QPainter &p, int y)
{
    fillCapsule(p, QRect(20, y, 20, 20), kTan, true, false);
    fillCapsule(p, QRect(560, y, 20, 20), kTan, false, true);
}

void bottomTrim(QPainter &p, int y)
{
    topCaps(p, y);
    p.fillRect(QRect(45, y, 510, 20), kTan); // under the expand / collapse click area
}

QImage pageSmall()
{
    QImage image = newImage(600, 225, false);
    QPainter p(&image);
    beginPainting(p);
    topCaps(p, 20);
    bottomTrim(p, 185);
    return image;
}

QImage pageBig()
{
    QImage image = newImage(600, 425, false);
    QPainter p(&image);
    beginPainting(p);
    topCaps(p, 20);

    // Upper elbow (40, 185, 100 x 35): the key column's arm 60 wide, the bar's arm 10 high.
    p.fillPath(elbow(QRectF(40, 185, 100, 35), 60, 10, 30, 12, false), kTan);
    p.fillRect(QRect(145, 185, 335, 10), kTan);
    // Between the precision arrows (485..515 and 530..560) a short block.
    p.fillRect(QRect(520, 185, 5, 10), kTan);

    // Lower elbow (40, 330, 100 x 35) running into the lower bar.
    p.fillPath(elbow(QRectF(40, 330, 100, 35), 60, 10, 30, 12, true), kTan);
    p.fillRect(QRect(145, 355, 415, 10), kTan);

    bottomTrim(p, 385);
    return image;
}

QImage pageMini()
{
    QImage image = newImage(250, 50, false);
    QPainter p(&image);
    beginPainting(p);
    const QRect button(175, 10, 65, 30);
    fillPill(p, button, kOrange);
    letter(p, QRectF(button), QStringLiteral("LCARS"), 17, Place::Centre);
    return image;
}

// The keys of the Big page's column, 60 x 30, lettered at the lower right.
QImage columnKey(const QColor &colour, const QString &text)
{
    QImage image = newImage(60, 30, false);
    QPainter p(&image);
    beginPainting(p);
    p.fillRect(drawingRect(image), colour);
    letter(p, QRectF(0, 0, 60, 30), text, 15, Place::LowerRight);
    return image;
}

// ---------------------------------------------------------------------------------------
// Option panels, 415 x 120, in the coordinates of the option stack.

QImage panelConvert()
{
    QImage image = newImage(415, 120, false);
    QPainter p(&image);
    beginPainting(p);
    const int capPx = 14;

    // Stardate row: captions, gold fields under le_LCARS_Stardate and le_LCARS_Epoch.
    key(p, QRect(0, 0, 70, 25), kTan, QStringLiteral("STARDATE"), capPx, true, false,
        Place::LowerRight);
    p.fillRect(QRect(75, 0, 85, 25), kGold);
    // The epoch field sits between a narrow separator and its caption, which is too long for
    // the 20 pixels in front of it.
    p.fillRect(QRect(165, 0, 20, 25), kTan);
    p.fillRect(QRect(190, 0, 45, 25), kGold);
    key(p, QRect(240, 0, 60, 25), kTan, QStringLiteral("EPOCH"), capPx, false, false,
        Place::LowerRight);
    fillPill(p, QRect(305, 0, 110, 25), kLightBlue);
    letter(p, QRectF(305, 0, 110, 25), QStringLiteral("CONVERT"), 15, Place::Centre);

    // Divider between the stardate and the Earth rows.
    fillCapsule(p, QRect(0, 40, 415, 10), kTan, true, true);

    // Earth rows: captions and fields under the six line edits.
    struct Cell
    {
        QRect caption;
        QString text;
        QRect field;
    };
    const Cell cells[] = {
        {QRect(0, 65, 45, 25), QStringLiteral("YEAR"), QRect(50, 65, 40, 25)},
        {QRect(95, 65, 55, 25), QStringLiteral("MONTH"), QRect(155, 65, 25, 25)},
        {QRect(185, 65, 60, 25), QStringLiteral("DAY"), QRect(250, 65, 25, 25)},
        {QRect(0, 95, 45, 25), QStringLiteral("HOUR"), QRect(50, 95, 40, 25)},
        {QRect(95, 95, 55, 25), QStringLiteral("MINUTE"), QRect(155, 95, 25, 25)},
        {QRect(185, 95, 60, 25), QStringLiteral("SECONDS"), QRect(250, 95, 25, 25)},
    };
    for (const Cell &cell : cells) {
        const bool rowStart = cell.caption.left() == 0;
        key(p, cell.caption, kTan, cell.text, capPx, rowStart, false, Place::LowerRight);
        p.fillRect(cell.field, kGold);
    }
    // A bracket gathers both Earth rows to their CONVERT key.
    fillCapsule(p, QRect(280, 65, 15, 25), kTan, false, false);
    fillCapsule(p, QRect(280, 95, 15, 25), kTan, false, false);
    fillPill(p, QRect(305, 80, 110, 25), kLightBlue);
    letter(p, QRectF(305, 80, 110, 25), QStringLiteral("CONVERT"), 15, Place::Centre);
    return image;
}

QImage panelDisplay()
{
    QImage image = newImage(415, 120, false);
    QPainter p(&image);
    beginPainting(p);
    const int px = 14;

    // Theme column.
    key(p, QRect(0, 0, 80, 20), kTan, QStringLiteral("THEME"), px, true, false, Place::LowerRight);
    key(p, QRect(0, 25, 80, 20), kOrange, QStringLiteral("LCARS"), px, true, true,
        Place::LowerRight);
    key(p, QRect(0, 50, 80, 20), kOrange, QStringLiteral("TOS"), px, true, true, Place::LowerRight);
    key(p, QRect(0, 75, 80, 20), kOrange, QStringLiteral("ENT"), px, true, true, Place::LowerRight);

    // Size column.
    key(p, QRect(100, 0, 100, 20), kLightBlue, QStringLiteral("MINI"), px, true, true,
        Place::LowerRight);
    key(p, QRect(100, 25, 100, 20), kLightBlue, QStringLiteral("SMALL"), px, true, true,
        Place::LowerRight);
    key(p, QRect(100, 50, 100, 20), kLightBlue, QStringLiteral("BIG"), px, true, true,
        Place::LowerRight);
    key(p, QRect(100, 75, 100, 20), kGold, QStringLiteral("FULLSCREEN"), px, true, true,
        Place::LowerRight);

    // Time column.
    key(p, QRect(220, 0, 60, 35), kTan, QStringLiteral("TIME"), px, false, false,
        Place::LowerRight);
    key(p, QRect(220, 40, 60, 25), kPaleYellow, QStringLiteral("STARDATE"), px, false, false,
        Place::LowerRight);
    key(p, QRect(220, 70, 60, 25), kPaleYellow, QStringLiteral("EARTH"), px, false, false,
        Place::LowerRight);

    // Information block.
    key(p, QRect(300, 0, 115, 35), kTan, QStringLiteral("INFORMATION"), px, false, false,
        Place::LowerRight);
    fillCapsule(p, QRect(300, 40, 115, 45), kLightBlue, false, false);
    letterLines(p, QRectF(300, 40, 115, 45),
                {QStringLiteral("STARDATE"), QStringLiteral("SPECIFICATION")}, px);
    // Foot of the settings columns.
    key(p, QRect(0, 100, 280, 20), kTan, QStringLiteral("DISPLAY CONTROL"), px, true, false,
        Place::LowerRight);
    key(p, QRect(300, 100, 55, 20), kOrange, QStringLiteral("ABOUT"), px, true, true,
        Place::Centre);
    key(p, QRect(360, 100, 55, 20), kOrange, QStringLiteral("CREDIT"), px, true, true,
        Place::Centre);
    return image;
}

// The size keys of the MODE panel, 60 x 20: gold when chosen, pale yellow otherwise.
void paintSizeKey(QPainter &p, const QRect &r, const QString &text, bool selected)
{
    key(p, r, selected ? kGold : kPaleYellow, text, 14, true, true, Place::Centre);
}

QImage sizeKey(const QString &text, bool selected)
{
    QImage image = newImage(60, 20, false);
    QPainter p(&image);
    beginPainting(p);
    paintSizeKey(p, drawingRect(image), text, selected);
    return image;
}

// SAVE ON EXIT, 85 x 15: pale yellow when on, blue-violet when off.
void paintSaveOnExit(QPainter &p, const QRect &r, bool on)
{
    key(p, r, on ? kPaleYellow : kBlueViolet, QStringLiteral("SAVE ON EXIT"), 11, true, true,
        Place::Centre);
}

QImage saveOnExitKey(bool on)
{
    QImage image = newImage(85, 15, false);
    QPainter p(&image);
    beginPainting(p);
    paintSaveOnExit(p, drawingRect(image), on);
    return image;
}

QImage panelMode()
{
    QImage image = newImage(415, 120, false);
    QPainter p(&image);
    beginPainting(p);
    const int px = 14;

    // Header across the saved settings.
    key(p, QRect(0, 0, 280, 20), kTan, QStringLiteral("SAVE CONFIGURATION"), px, true, false,
        Place::LowerRight);

    // SAVE and SAVE ON EXIT.
    key(p, QRect(0, 25, 85, 50), kGold, QStringLiteral("SAVE"), 18, true, false, Place::LowerRight);
    paintSaveOnExit(p, QRect(0, 80, 85, 15), true);

    // Theme keys with their markers.
    const char *themes[] = {"LCARS", "TOS", "ENT"};
    for (int i = 0; i < 3; ++i) {
        const int y = 25 + 25 * i;
        p.fillRect(QRect(105, y, 10, 20), kPaleYellow);
        key(p, QRect(120, y, 80, 20), kOrange, QString::fromLatin1(themes[i]), px, false, true,
            Place::LowerRight);
    }

    // Size keys as the panel shows them before a choice is marked.
    paintSizeKey(p, QRect(220, 25, 60, 20), QStringLiteral("MINI"), false);
    paintSizeKey(p, QRect(220, 50, 60, 20), QStringLiteral("SMALL"), false);
    paintSizeKey(p, QRect(220, 75, 60, 20), QStringLiteral("BIG"), false);

    // Time type and precision. The saved values are written by labels at (318, 22) and
    // (318, 72), 30 x 30, straight onto the black.
    key(p, QRect(355, 25, 60, 20), kLightBlue, QStringLiteral("TIME"), px, false, true,
        Place::LowerRight);
    p.fillRect(QRect(305, 50, 10, 20), kPaleYellow);
    key(p, QRect(320, 50, 95, 20), kLightBlue, QStringLiteral("INCREASE"), px, false, true,
        Place::LowerRight);
    key(p, QRect(355, 75, 60, 20), kTan, QStringLiteral("PRECISION"), px, false, true,
        Place::LowerRight);
    p.fillRect(QRect(305, 100, 10, 20), kPaleYellow);
    key(p, QRect(320, 100, 95, 20), kLightBlue, QStringLiteral("DECREASE"), px, false, true,
        Place::LowerRight);
    return image;
}

// ---------------------------------------------------------------------------------------
// Secondary windows.

// The frame of the About, Credits and Specification windows: a tan border with rounded
// corners, 30 high along the top and bottom and 10 wide down the sides, built of two halves
// that leave the bottom open between x 220 and 280 for the CLOSE key. The top edge is tan
// only as far as the shortest title bar of those windows reaches (x 200); from there to
// x 450 the titles are written on black.
QImage genericWindow()
{
    QImage image = newImage(500, 400, false);
    QPainter p(&image);
    beginPainting(p);
    QPainterPath frame;
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRoundedRect(QRectF(10, 10, 480, 380), 32, 32);
    frame.addRoundedRect(QRectF(20, 40, 460, 320), 12, 12);
    p.fillPath(frame, kTan);
    p.fillRect(QRect(200, 10, 250, 30), Qt::black);
    p.fillRect(QRect(220, 360, 60, 30), Qt::black);
    return image;
}

// A transparent image with a gold or pale-yellow pill, for the specification window keys.
QImage pillImage(int w, int h, const QColor &colour)
{
    QImage image = newImage(w, h, true);
    QPainter p(&image);
    beginPainting(p);
    fillPill(p, drawingRect(image), colour);
    return image;
}

// The caps at both ends of the full-screen window's top and bottom bars.
QImage fullscreenCap(bool left)
{
    QImage image = newImage(20, 30, true);
    QPainter p(&image);
    beginPainting(p);
    fillCapsule(p, drawingRect(image), kTan, left, !left);
    return image;
}

// ---------------------------------------------------------------------------------------
// The emblem of the full-screen window: a star-field disc in a silver rim between two
// silver laurel branches.

struct Lcg
{
    std::uint32_t state;
    double next() // in [0, 1)
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

QPainterPath starShape(const QPointF &c, qreal outer, qreal inner, int points, qreal turn)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        const qreal r = (i % 2 == 0) ? outer : inner;
        const qreal a = qDegreesToRadians(turn - 90 + i * 180.0 / points);
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QLinearGradient silver(const QPointF &from, const QPointF &to)
{
    QLinearGradient g(from, to);
    g.setColorAt(0.0, QColor(0xF4, 0xF6, 0xFA));
    g.setColorAt(0.45, QColor(0xB8, 0xBE, 0xC8));
    g.setColorAt(0.55, QColor(0xD8, 0xDC, 0xE4));
    g.setColorAt(1.0, QColor(0x7C, 0x82, 0x8E));
    return g;
}

// One laurel branch on the left of the disc, from the bottom round to the top; the right
// branch is its mirror image.
void laurelBranch(QPainter &p, const QPointF &centre, qreal radius)
{
    const qreal startDeg = 30, endDeg = 170; // tip and base, measured from the top
    auto at = [&](qreal deg, qreal r) {
        const qreal a = qDegreesToRadians(deg);
        return QPointF(centre.x() - r * std::sin(a), centre.y() - r * std::cos(a));
    };
    // Stem.
    QPainterPath stem;
    const int steps = 60;
    for (int i = 0; i <= steps; ++i) {
        const qreal deg = endDeg - (endDeg - startDeg) * i / steps;
        if (i == 0)
            stem.moveTo(at(deg, radius));
        else
            stem.lineTo(at(deg, radius));
    }
    QPen stemPen(QColor(0xA8, 0xAE, 0xB8), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.strokePath(stem, stemPen);

    // Leaves in pairs, growing smaller towards the tip at the top.
    const int pairs = 12;
    for (int i = 0; i < pairs; ++i) {
        const qreal t = qreal(i) / (pairs - 1);
        const qreal deg = endDeg - 6 - (endDeg - startDeg - 10) * t;
        const qreal len = 28 - 11 * t, wid = 10.5 - 4 * t;
        const QPointF base = at(deg, radius);
        // Direction of growth: along the stem towards the tip.
        const QPointF ahead = at(deg - 4, radius);
        const qreal along =
            qRadiansToDegrees(std::atan2(ahead.y() - base.y(), ahead.x() - base.x()));
        for (int side = -1; side <= 1; side += 2) {
            p.save();
            p.translate(base);
            p.rotate(along + side * 38);
            QPainterPath leaf;
            leaf.moveTo(0, 0);
            leaf.cubicTo(len * 0.30, -wid * 0.62, len * 0.75, -wid * 0.55, len, 0);
            leaf.cubicTo(len * 0.75, wid * 0.55, len * 0.30, wid * 0.62, 0, 0);
            leaf.closeSubpath();
            p.fillPath(leaf, silver(QPointF(0, -wid / 2), QPointF(len * 0.3, wid / 2)));
            // Midrib.
            QPen rib(QColor(0x6E, 0x74, 0x80), 0.9, Qt::SolidLine, Qt::RoundCap);
            QPainterPath ribPath;
            ribPath.moveTo(len * 0.08, 0);
            ribPath.lineTo(len * 0.85, 0);
            p.strokePath(ribPath, rib);
            p.restore();
        }
    }
    // A berry-like bud at the tip.
    const QPointF tip = at(startDeg - 3, radius);
    QPainterPath bud;
    bud.addEllipse(tip, 4.5, 4.5);
    p.fillPath(bud, silver(tip - QPointF(4, 4), tip + QPointF(4, 4)));
}

QImage ufpLogo()
{
    QImage image = newImage(416, 320, true);
    QPainter p(&image);
    beginPainting(p);
    const QPointF c(208, 158);

    // Laurels first, the disc overlaps their stems.
    laurelBranch(p, c, 136);
    p.save();
    p.translate(2 * c.x(), 0);
    p.scale(-1, 1);
    laurelBranch(p, c, 136);
    p.restore();

    // Tie of the branches below the disc.
    QPainterPath tie;
    tie.addRoundedRect(QRectF(c.x() - 15, c.y() + 129, 30, 12), 6, 6);
    p.fillPath(tie, silver(QPointF(0, c.y() + 129), QPointF(0, c.y() + 141)));

    // Silver rim.
    const qreal rimOuter = 108, rimInner = 99;
    QPainterPath rim;
    rim.setFillRule(Qt::OddEvenFill);
    rim.addEllipse(c, rimOuter, rimOuter);
    rim.addEllipse(c, rimInner, rimInner);
    p.fillPath(rim, silver(c - QPointF(rimOuter, rimOuter), c + QPointF(rimOuter, rimOuter)));
    QPen edge(QColor(0x5A, 0x60, 0x6C), 1.2);
    QPainterPath edges;
    edges.addEllipse(c, rimOuter - 0.6, rimOuter - 0.6);
    edges.addEllipse(c, rimInner + 0.6, rimInner + 0.6);
    p.strokePath(edges, edge);

    // Star field.
    QRadialGradient sky(c, rimInner);
    sky.setColorAt(0.0, QColor(0x1C, 0x2E, 0x7A));
    sky.setColorAt(1.0, QColor(0x08, 0x10, 0x3A));
    QPainterPath disc;
    disc.addEllipse(c, rimInner, rimInner);
    p.fillPath(disc, sky);
    p.save();
    p.setClipPath(disc);
    Lcg rng{20110125u};
    for (int i = 0; i < 150; ++i) {
        const qreal a = rng.next() * 2 * M_PI, r = std::sqrt(rng.next()) * (rimInner - 4);
        const qreal size = 0.35 + rng.next() * rng.next() * 1.1;
        const int shade = 150 + int(rng.next() * 105);
        QPainterPath dot;
        dot.addEllipse(QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a)), size, size);
        p.fillPath(dot, QColor(shade, shade, qMin(255, shade + 30)));
    }
    // Larger stars in a loose spiral, the way the member worlds are usually shown.
    const struct
    {
        qreal dx, dy, size;
    } bright[] = {{0, -62, 9},  {44, -40, 7},  {60, 6, 8},    {38, 50, 7},  {-6, 66, 8},
                  {-48, 42, 7}, {-62, -6, 8},  {-40, -50, 7}, {16, -18, 6}, {-20, 14, 6},
                  {24, 22, 5},  {-14, -30, 5}, {70, -30, 4},  {-70, 30, 4}, {4, 2, 10}};
    for (const auto &s : bright) {
        const QPointF at(c.x() + 0.92 * s.dx, c.y() + 0.92 * s.dy);
        QRadialGradient glow(at, s.size * 1.6);
        glow.setColorAt(0.0, QColor(255, 255, 255, 120));
        glow.setColorAt(1.0, QColor(255, 255, 255, 0));
        QPainterPath halo;
        halo.addEllipse(at, s.size * 1.6, s.size * 1.6);
        p.fillPath(halo, glow);
        p.fillPath(starShape(at, s.size, s.size * 0.42, 5, 0), QColor(0xF6, 0xF8, 0xFF));
    }
    p.restore();
    return image;
}

} // namespace

void generateLcars(Output &out)
{
    out.save(pageSmall(), QStringLiteral("LCARS/LCARS-Small.png"));
    out.save(pageBig(), QStringLiteral("LCARS/LCARS-Big.png"));
    out.save(pageMini(), QStringLiteral("LCARS/LCARS-Mini.png"));
    out.save(roundedMask(600, 425), QStringLiteral("LCARS/LCARSMask-Big.png"));
    out.save(roundedMask(600, 225), QStringLiteral("LCARS/LCARSMask-Small.png"));
    out.save(roundedMask(250, 50), QStringLiteral("LCARS/LCARSMask-Mini.png"));
    out.save(columnKey(kGold, QStringLiteral("CONVERT")), QStringLiteral("LCARS/CONVERT.png"));
    out.save(columnKey(kGold, QStringLiteral("DISPLAY")), QStringLiteral("LCARS/DISPLAY.png"));
    out.save(columnKey(kLightBlue, QStringLiteral("MODE")), QStringLiteral("LCARS/MODE.png"));
    out.save(panelConvert(), QStringLiteral("LCARS/LCARSBig-Convert.png"));
    out.save(panelDisplay(), QStringLiteral("LCARS/LCARSBig-Display.png"));
    out.save(panelMode(), QStringLiteral("LCARS/LCARSBig-Mode.png"));
    const struct
    {
        const char *name;
        const char *text;
    } sizes[] = {{"Mini", "MINI"}, {"Small", "SMALL"}, {"Big", "BIG"}};
    for (const auto &s : sizes) {
        const QString base = QStringLiteral("LCARS/LCARSBig-Mode-") + QLatin1String(s.name);
        out.save(sizeKey(QLatin1String(s.text), true), base + QStringLiteral("_Selected.png"));
        out.save(sizeKey(QLatin1String(s.text), false), base + QStringLiteral("_unSelected.png"));
    }
    out.save(saveOnExitKey(true), QStringLiteral("LCARS/LCARSBig-Mode-SaveOnExit_ON.png"));
    out.save(saveOnExitKey(false), QStringLiteral("LCARS/LCARSBig-Mode-SaveOnExit_OFF.png"));
    out.save(genericWindow(), QStringLiteral("LCARS/LCARS-Generic-Window-500x400.png"));
    out.save(roundedMask(500, 400), QStringLiteral("LCARS/LCARSMask-Generic-Window-500x400.png"));
    out.save(pillImage(60, 30, kGold), QStringLiteral("LCARS/LCARS-FFCC00-60x30.png"));
    out.save(pillImage(55, 30, kGold), QStringLiteral("LCARS/LCARS-FFCC00-55x30.png"));
    out.save(pillImage(60, 30, kPaleYellow), QStringLiteral("LCARS/LCARS-FFFF99-60x30.png"));
    out.save(fullscreenCap(true), QStringLiteral("LCARS/LCARSFull-LeftFrame.png"));
    out.save(fullscreenCap(false), QStringLiteral("LCARS/LCARSFull-RightFrame.png"));
    out.save(ufpLogo(), QStringLiteral("LCARS/LCARSUFP-Logo.png"));
}

} // namespace artgen

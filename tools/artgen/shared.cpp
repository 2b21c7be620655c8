// The two images every look shares: the window icon, a silver arrowhead, and the seal of
// the About windows, the arrowhead over a star field ringed by the service's name above and
// the Federation's below.
#include "artgen.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>
#include <cstdint>

namespace artgen {

namespace {

const QColor kSilverLight(0xF4, 0xF6, 0xFA);
const QColor kSilverMid(0xBC, 0xC2, 0xCC);
const QColor kSilverDark(0x72, 0x78, 0x84);
const QColor kEdge(0x3E, 0x44, 0x50);
const QColor kNavy(0x0E, 0x1C, 0x5C);
const QColor kDeepNavy(0x06, 0x0C, 0x30);

QLinearGradient silver(const QPointF &from, const QPointF &to)
{
    QLinearGradient g(from, to);
    g.setColorAt(0.0, kSilverLight);
    g.setColorAt(0.45, kSilverMid);
    g.setColorAt(0.55, QColor(0xDA, 0xDE, 0xE6));
    g.setColorAt(1.0, kSilverDark);
    return g;
}

// The arrowhead in a unit box (0..1 across, 0..1 down): a point at the top, outward-bowed
// flanks and a deep notch in the base.
QPainterPath arrowhead(const QRectF &box)
{
    auto at = [&](qreal u, qreal v) {
        return QPointF(box.left() + u * box.width(), box.top() + v * box.height());
    };
    QPainterPath path;
    path.moveTo(at(0.5, 0.0));
    path.cubicTo(at(0.66, 0.26), at(0.86, 0.62), at(0.98, 1.0));
    path.cubicTo(at(0.80, 0.87), at(0.62, 0.79), at(0.5, 0.76));
    path.cubicTo(at(0.38, 0.79), at(0.20, 0.87), at(0.02, 1.0));
    path.cubicTo(at(0.14, 0.62), at(0.34, 0.26), at(0.5, 0.0));
    path.closeSubpath();
    return path;
}

// A silver arrowhead with a bevel: the outer shape lit from the upper left, a smaller inner
// shape lit the other way, and a dark edge.
void paintArrowhead(QPainter &p, const QRectF &box, qreal edgeWidth)
{
    const QPainterPath outer = arrowhead(box);
    p.fillPath(outer, silver(box.topLeft(), box.bottomRight()));
    const qreal inset = box.width() * 0.12;
    const QRectF innerBox(box.left() + inset, box.top() + inset * 1.9, box.width() - 2 * inset,
                          box.height() - inset * 2.6);
    p.fillPath(arrowhead(innerBox), silver(innerBox.bottomRight(), innerBox.topLeft()));
    p.strokePath(outer, QPen(kEdge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

struct Lcg
{
    std::uint32_t state;
    double next() // in [0, 1)
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    }
};

// The arrowhead is drawn on a 64-pixel grid; other sizes scale the same drawing.
QImage icon(int size = 64)
{
    const qreal scale = size / 64.0;
    QImage image = newImage(size, size, true);
    QPainter p(&image);
    beginPainting(p);
    paintArrowhead(p, QRectF(8 * scale, 3 * scale, 48 * scale, 58 * scale), 1.4 * scale);
    return image;
}

// Writes `text` along a circle about `centre`, centred on the top or the bottom, always
// reading from left to right with the circle as baseline: on the upper arc the letters stand
// on it pointing outwards, on the lower arc they stand on it pointing at the centre.
void textOnCircle(QPainter &p, const QPointF &centre, qreal radius, const QString &text,
                  const QFont &font, bool upper, const QColor &colour)
{
    const QFontMetricsF fm(font);
    const qreal total = fm.horizontalAdvance(text);
    qreal run = 0;
    for (const QChar ch : text) {
        const qreal w = fm.horizontalAdvance(ch);
        const qreal along = run + w / 2 - total / 2; // arc length from the middle of the run
        run += w;
        if (ch.isSpace())
            continue;
        // Angle clockwise from straight up.
        const qreal deg =
            upper ? qRadiansToDegrees(along / radius) : 180.0 - qRadiansToDegrees(along / radius);
        const qreal a = qDegreesToRadians(deg);
        QPainterPath glyph;
        glyph.addText(-w / 2, 0, font, QString(ch));
        p.save();
        p.translate(centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a));
        p.rotate(upper ? deg : deg - 180.0);
        p.fillPath(glyph, colour);
        p.restore();
    }
}

// The largest size, at most `maxPixels`, at which `text` fits in `arc` pixels.
int fittingSize(const QString &text, qreal arc, int maxPixels)
{
    int size = maxPixels;
    while (size > 6 && QFontMetricsF(letteringFont(QStringLiteral("Corporate Condensed"), size))
                               .horizontalAdvance(text) > arc)
        --size;
    return size;
}

QImage seal()
{
    QImage image = newImage(120, 120, true);
    QPainter p(&image);
    beginPainting(p);
    const QPointF c(60, 60);

    // Silver outer ring, navy lettering band, silver inner ring, star field.
    QPainterPath disc;
    disc.addEllipse(c, 59.5, 59.5);
    p.fillPath(disc, silver(QPointF(0, 0), QPointF(120, 120)));
    QPainterPath band;
    band.addEllipse(c, 56.5, 56.5);
    QRadialGradient bandShade(c, 56.5);
    bandShade.setColorAt(0.6, kNavy);
    bandShade.setColorAt(1.0, kDeepNavy);
    p.fillPath(band, bandShade);
    QPainterPath innerRing;
    innerRing.addEllipse(c, 39.5, 39.5);
    p.fillPath(innerRing, silver(QPointF(20, 20), QPointF(100, 100)));
    QPainterPath field;
    field.addEllipse(c, 37.5, 37.5);
    QRadialGradient sky(c, 37.5);
    sky.setColorAt(0.0, QColor(0x22, 0x36, 0x8A));
    sky.setColorAt(1.0, kDeepNavy);
    p.fillPath(field, sky);

    p.save();
    p.setClipPath(field);
    Lcg rng{19640908u};
    for (int i = 0; i < 70; ++i) {
        const qreal a = rng.next() * 2 * M_PI, r = std::sqrt(rng.next()) * 36;
        const qreal size = 0.3 + rng.next() * rng.next() * 0.9;
        const int shade = 160 + int(rng.next() * 95);
        QPainterPath dot;
        dot.addEllipse(QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a)), size, size);
        p.fillPath(dot, QColor(shade, shade, qMin(255, shade + 25)));
    }
    p.restore();

    paintArrowhead(p, QRectF(c.x() - 19, c.y() - 26, 38, 50), 0.9);

    // Lettering on the band, between radius 40 and 56.
    const QString top = QStringLiteral("VEXMOOR TIME SERVICE");
    const QString bottom = QStringLiteral("UNITED FEDERATION OF PLANETS");
    const qreal textRadiusTop = 44.0, textRadiusBottom = 52.5;
    const int topSize = fittingSize(top, textRadiusTop * qDegreesToRadians(125.0), 11);
    const int bottomSize = fittingSize(bottom, textRadiusBottom * qDegreesToRadians(170.0), 10);
    const QColor letters(0xEE, 0xF0, 0xF6);
    textOnCircle(p, c, textRadiusTop, top,
                 letteringFont(QStringLiteral("Corporate Condensed"), topSize), true, letters);
    textOnCircle(p, c, textRadiusBottom, bottom,
                 letteringFont(QStringLiteral("Corporate Condensed"), bottomSize), false, letters);

    // Small stars between the two names, at the ends of the horizontal diameter.
    for (int side = -1; side <= 1; side += 2) {
        const QPointF at(c.x() + side * 48.0, c.y() - 1.5);
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const qreal r = (i % 2 == 0) ? 3.2 : 1.3;
            const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
            const QPointF pt(at.x() + r * std::cos(a), at.y() + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.fillPath(star, letters);
    }
    return image;
}

} // namespace

void generateShared(Output &out)
{
    out.save(icon(), QStringLiteral("images/icon.png"));
    out.save(seal(), QStringLiteral("images/icon-logo.png"));
    // The window icon in the pixel sizes window managers and task bars pick from; 64 is
    // images/icon.png. These are sizes in pixels, so they have no high-resolution twins.
    if (paintScale() == 1) {
        for (int size : {16, 24, 32, 48, 128, 256})
            out.save(icon(size), QStringLiteral("images/icon-%1.png").arg(size));
    }
}

void generateDesktopIcons(Output &out)
{
    for (int size : {48, 128, 256})
        out.save(icon(size), QStringLiteral("%1x%1/tovimar.png").arg(size));
}

} // namespace artgen

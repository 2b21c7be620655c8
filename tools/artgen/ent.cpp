// The ENT look: black ground, thin white frame lines, grey side bars with vertical
// lettering, small round lamps and flat coloured keys lettered in "Corporate Condensed".
//
// Every key, lamp and frame line is placed on whole pixels where the widgets of the
// pages expect it: the transparent click areas lie exactly over the painted keys.
#include "artgen.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace artgen {

namespace {

const QColor White(0xFF, 0xFF, 0xFF);
const QColor BarGrey(0xC1, 0xC6, 0xCC);
const QColor KeyBlue(0x00, 0x99, 0xFF);
const QColor KeyCyan(0x33, 0xFF, 0xFF);
const QColor KeyYellow(0xFF, 0xFF, 0x33);
const QColor KeyGrey(0x66, 0x66, 0x66);
const QColor CaptionGrey(0xCC, 0xCC, 0xCC);
const QColor MarkGrey(0xDD, 0xDD, 0xDD);
const QColor LampGreen(0x33, 0xEE, 0x55);
const QColor LampRed(0xFF, 0x33, 0x33);
const QColor LampBlue(0x33, 0x99, 0xFF);
const QColor LampYellow(0xFF, 0xDD, 0x22);

// Frame lines are two pixels wide everywhere in this look.
constexpr int Line = 2;
// Corner radius of the outer edge of a frame line.
constexpr qreal FrameRadius = 8;

// Lettering as an outline, centred on a point: horizontally on its inked extent,
// vertically on the cap height (all lettering here is capitals and digits).
QPainterPath letters(const QString &text, int pixelSize, const QPointF &centre)
{
    const QFont font = letteringFont(QStringLiteral("Corporate Condensed"), pixelSize);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF ink = path.boundingRect();
    const qreal capHeight = QFontMetricsF(font).capHeight();
    return path.translated(centre.x() - ink.center().x(), centre.y() + capHeight / 2);
}

void drawLetters(QPainter &p, const QRectF &box, const QString &text, int pixelSize,
                 const QColor &colour)
{
    p.fillPath(letters(text, pixelSize, box.center()), colour);
}

// Lettering that reads from bottom to top, centred in a (tall) box.
void drawVerticalLetters(QPainter &p, const QRectF &box, const QString &text, int pixelSize,
                         const QColor &colour)
{
    p.save();
    p.translate(box.center());
    p.rotate(-90);
    p.fillPath(letters(text, pixelSize, QPointF(0, 0)), colour);
    p.restore();
}

// A flat key with black lettering.
void drawKey(QPainter &p, const QRect &key, const QColor &fill, const QString &text,
             int pixelSize = 16)
{
    p.fillRect(key, fill);
    if (!text.isEmpty())
        drawLetters(p, QRectF(key), text, pixelSize, Qt::black);
}

// The corner mark of the option keys: a 15×15 block whose top-left pixel is (x, y):
// a one-pixel black left edge, then a light-grey square holding a small circle.
void drawCornerMark(QPainter &p, int x, int y, bool blackCircle)
{
    p.fillRect(QRect(x, y, 1, 15), Qt::black);
    p.fillRect(QRect(x + 1, y, 14, 15), MarkGrey);
    const QPointF centre(x + 8.0, y + 7.5);
    if (blackCircle) {
        p.setBrush(Qt::black);
        p.drawEllipse(centre, 4.0, 4.0);
    } else {
        // A faint rim keeps the white circle visible on the light grey.
        p.setBrush(QColor(0x9A, 0x9E, 0xA4));
        p.drawEllipse(centre, 4.5, 4.5);
        p.setBrush(White);
        p.drawEllipse(centre, 3.6, 3.6);
    }
    p.setBrush(Qt::NoBrush);
}

// A small round indicator lamp with a dark rim and a lit centre.
void drawLamp(QPainter &p, const QPointF &centre, const QColor &colour, qreal radius = 6)
{
    p.setBrush(QColor(0x3A, 0x3D, 0x42));
    p.drawEllipse(centre, radius + 2, radius + 2);
    QRadialGradient glow(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.3);
    glow.setColorAt(0.0, colour.lighter(160));
    glow.setColorAt(0.45, colour);
    glow.setColorAt(1.0, colour.darker(170));
    p.setBrush(glow);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
}

// A rounded frame line, two pixels wide, covering the pixels of the inclusive
// rectangle (left, top)-(right, bottom).
void drawFrameLine(QPainter &p, int left, int top, int right, int bottom)
{
    const QRectF outer(left, top, right - left + 1, bottom - top + 1);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(outer, FrameRadius, FrameRadius);
    ring.addRoundedRect(outer.adjusted(Line, Line, -Line, -Line), FrameRadius - Line,
                        FrameRadius - Line);
    p.fillPath(ring, White);
}

// The space inside a frame line, one black pixel in from it: the side bar is
// clipped to this so that its ends follow the rounded corners.
QPainterPath frameInside(int left, int top, int right, int bottom)
{
    const QRectF outer(left, top, right - left + 1, bottom - top + 1);
    const qreal inset = Line + 1;
    QPainterPath inside;
    inside.addRoundedRect(outer.adjusted(inset, inset, -inset, -inset), FrameRadius - inset,
                          FrameRadius - inset);
    return inside;
}

// One segment of a side bar (rows top..bottom inclusive), clipped to the frame.
void drawBarSegment(QPainter &p, const QPainterPath &inside, int x, int width, int top, int bottom)
{
    if (bottom < top)
        return;
    p.save();
    p.setClipPath(inside);
    p.fillRect(QRect(x, top, width, bottom - top + 1), BarGrey);
    p.restore();
}

// Gap between a key and the bar pieces above and below it.
constexpr int KeyGap = 3;
// Lettering size of the vertical captions on a 35-pixel side bar.
constexpr int BarLetters = 22;

// --- main window pages ----------------------------------------------------------------

// The upper frame of the Small and Big pages: frame (12, 12)-(571, 205), side bar in
// columns 15..49 with a lamp at the top, TOVIMAR on the bar and the SWT key below it.
void drawUpperFrame(QPainter &p, const QColor &lampColour)
{
    const int left = 12, top = 12, right = 571, bottom = 205;
    const QRect swt(15, 167, 35, 30);
    drawFrameLine(p, left, top, right, bottom);
    const QPainterPath inside = frameInside(left, top, right, bottom);

    drawLamp(p, QPointF(swt.center().x() + 0.5, 29.5), lampColour);
    const int barTop = 45;
    const int barBottom = swt.top() - KeyGap - 1;
    drawBarSegment(p, inside, swt.left(), swt.width(), barTop, barBottom);
    drawVerticalLetters(p, QRectF(swt.left(), barTop, swt.width(), barBottom - barTop + 1),
                        QStringLiteral("TOVIMAR"), BarLetters, Qt::black);
    drawKey(p, swt, KeyBlue, QStringLiteral("SWT"));
}

QImage entSmall()
{
    QImage image = newImage(600, 225, false);
    QPainter p(&image);
    beginPainting(p);
    drawUpperFrame(p, LampGreen);
    return image;
}

QImage entBig()
{
    QImage image = newImage(600, 425, false);
    QPainter p(&image);
    beginPainting(p);
    drawUpperFrame(p, LampRed);

    // The narrow lower frame beside the option area, (12, 217)-(130, 406).
    const int left = 12, top = 217, right = 130, bottom = 406;
    drawFrameLine(p, left, top, right, bottom);
    const QPainterPath inside = frameInside(left, top, right, bottom);
    const QRect cnv(15, 278, 35, 30), dsp(15, 323, 35, 30), set(15, 368, 35, 30);

    drawLamp(p, QPointF(cnv.center().x() + 0.5, 234.5), LampGreen);
    drawBarSegment(p, inside, 15, 35, 250, cnv.top() - KeyGap - 1);
    drawBarSegment(p, inside, 15, 35, cnv.bottom() + KeyGap + 1, dsp.top() - KeyGap - 1);
    drawBarSegment(p, inside, 15, 35, dsp.bottom() + KeyGap + 1, set.top() - KeyGap - 1);
    drawKey(p, cnv, KeyCyan, QStringLiteral("CNV"));
    drawKey(p, dsp, KeyYellow, QStringLiteral("DSP"));
    drawKey(p, set, KeyGrey, QStringLiteral("SET"));
    return image;
}

QImage entMini()
{
    QImage image = newImage(250, 50, false);
    QPainter p(&image);
    beginPainting(p);
    const QRect key(180, 10, 60, 21);
    p.fillRect(key, KeyYellow);
    const int markX = key.right() - 14;
    drawCornerMark(p, markX, key.top(), false);
    // The code sits in the part of the key left of the corner mark.
    drawLetters(p, QRectF(key.left(), key.top(), markX - key.left(), key.height()),
                QStringLiteral("05-840"), 14, Qt::black);
    p.fillRect(QRect(180, 33, 60, 7), CaptionGrey);
    return image;
}

QImage cornerMark(bool blackCircle)
{
    QImage image = newImage(100, 35, true);
    QPainter p(&image);
    beginPainting(p);
    drawCornerMark(p, 85, 0, blackCircle);
    return image;
}

QImage autoKey(const QColor &fill)
{
    QImage image = newImage(35, 30, false);
    QPainter p(&image);
    beginPainting(p);
    drawKey(p, QRect(0, 0, 35, 30), fill, QStringLiteral("AUTO"), 12);
    return image;
}

// --- the 500×400 information windows ------------------------------------------------------

struct DialogLook
{
    QColor lamp;
    QString caption;
    QString keyText;
    QRect key;         // the close key, under the window's invisible close button
    QRect notch;       // a cut in the side bar for a key widget laid over it; may be null
    int captionPixels; // size of the vertical caption
};

QImage dialog(const DialogLook &look)
{
    QImage image = newImage(500, 400, false);
    QPainter p(&image);
    beginPainting(p);

    // The frame line keeps a one-pixel black gap to the side bar, whose columns are
    // those of the close key.
    const int barX = look.key.left();
    const int barW = look.key.width();
    const int left = barX - Line - 1, top = 12, right = 487, bottom = 387;
    drawFrameLine(p, left, top, right, bottom);
    const QPainterPath inside = frameInside(left, top, right, bottom);

    drawLamp(p, QPointF(barX + barW / 2.0, 29.5), look.lamp);

    const int barTop = 45;
    const int barEnd = look.key.top() - KeyGap - 1;
    int captionBottom = barEnd;
    if (look.notch.isNull()) {
        drawBarSegment(p, inside, barX, barW, barTop, barEnd);
    } else {
        const int cutTop = look.notch.top() - KeyGap;
        const int cutBottom = look.notch.bottom() + KeyGap;
        drawBarSegment(p, inside, barX, barW, barTop, cutTop - 1);
        drawBarSegment(p, inside, barX, barW, cutBottom + 1, barEnd);
        captionBottom = cutTop - 1;
    }
    drawVerticalLetters(p, QRectF(barX, barTop, barW, captionBottom - barTop + 1), look.caption,
                        look.captionPixels, Qt::black);

    drawKey(p, look.key, KeyBlue, look.keyText);
    // A short foot of the bar below the key, rounded into the frame's corner.
    drawBarSegment(p, inside, barX, barW, look.key.bottom() + KeyGap + 1, bottom);
    return image;
}

// --- full-screen frame pieces ---------------------------------------------------------------
//
// The pieces frame an 800×600 design area: the top line runs on rows 29-30, the bottom
// line on rows 49-50 of its pieces, the right line on columns 49-50; on the left a line on
// columns 29-30 runs beside a grey bar on columns 32-59. The edge pieces are stretched by
// tiling, so they carry nothing but the lines and the bar.

constexpr qreal PieceRadius = 16;
constexpr qreal Far = 4000; // beyond any piece: the other sides of a corner ring

// A two-pixel ring of a huge rounded rectangle, cut by the piece: draws one corner.
void drawCornerRing(QPainter &p, const QRectF &outer)
{
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRoundedRect(outer, PieceRadius, PieceRadius);
    ring.addRoundedRect(outer.adjusted(Line, Line, -Line, -Line), PieceRadius - Line,
                        PieceRadius - Line);
    p.fillPath(ring, White);
}

QImage fullTopLeft()
{
    QImage image = newImage(80, 250, false);
    QPainter p(&image);
    beginPainting(p);
    drawCornerRing(p, QRectF(29, 29, Far, Far));
    drawLamp(p, QPointF(46, 47), LampGreen, 7);
    const int barTop = 64;
    p.fillRect(QRect(32, barTop, 28, 250 - barTop), BarGrey);
    drawVerticalLetters(p, QRectF(32, barTop, 28, 250 - barTop),
                        QStringLiteral("FULLSCREEN TOVIMAR"), 17, Qt::black);
    return image;
}

QImage fullTop()
{
    QImage image = newImage(640, 80, false);
    QPainter p(&image);
    p.fillRect(QRect(0, 29, 640, Line), White);
    return image;
}

QImage fullTopRight()
{
    QImage image = newImage(80, 80, false);
    QPainter p(&image);
    beginPainting(p);
    drawCornerRing(p, QRectF(51 - Far, 29, Far, Far));
    return image;
}

QImage fullRight()
{
    QImage image = newImage(80, 440, false);
    QPainter p(&image);
    p.fillRect(QRect(49, 0, Line, 440), White);
    return image;
}

QImage fullLeft()
{
    QImage image = newImage(80, 270, false);
    QPainter p(&image);
    p.fillRect(QRect(29, 0, Line, 270), White);
    p.fillRect(QRect(32, 0, 28, 270), BarGrey);
    return image;
}

QImage fullBottomLeft()
{
    QImage image = newImage(80, 80, false);
    QPainter p(&image);
    beginPainting(p);
    // The EXIT key, under the window's exit button at (15, 13)-(49, 42) of this piece,
    // closes the bar: the bar ends level with the key, and the frame line passes behind
    // the key into the rounded corner of the bottom line.
    const QRect exitKey(15, 13, 35, 30);
    drawCornerRing(p, QRectF(29, 51 - Far, Far, Far));
    p.fillRect(QRect(32, 0, 28, exitKey.bottom() + 1), BarGrey);
    p.fillRect(exitKey.adjusted(-KeyGap, -KeyGap, KeyGap, KeyGap), Qt::black);
    drawKey(p, exitKey, KeyBlue, QStringLiteral("EXIT"));
    return image;
}

QImage fullBottom()
{
    QImage image = newImage(640, 80, false);
    QPainter p(&image);
    p.fillRect(QRect(0, 49, 640, Line), White);
    return image;
}

QImage fullBottomRight()
{
    QImage image = newImage(80, 80, false);
    QPainter p(&image);
    beginPainting(p);
    drawCornerRing(p, QRectF(51 - Far, 51 - Far, Far, Far));
    return image;
}

} // namespace

void generateEnt(Output &out)
{
    out.save(entSmall(), QStringLiteral("ENT/ENT-Small.png"));
    out.save(entBig(), QStringLiteral("ENT/ENT-Big.png"));
    out.save(entMini(), QStringLiteral("ENT/ENT-Mini.png"));
    out.save(cornerMark(false), QStringLiteral("ENT/Button-Corner-Gray-White.png"));
    out.save(cornerMark(true), QStringLiteral("ENT/Button-Corner-Gray-Black.png"));

    // The close buttons of the three windows do not sit on quite the same pixel; each
    // picture puts its key (and with it the side bar) exactly under its own button.
    out.save(dialog({LampBlue, QStringLiteral("ABOUT TOVIMAR"), QStringLiteral("EXIT"),
                     QRect(14, 333, 35, 30), QRect(), BarLetters}),
             QStringLiteral("ENT/ENT-About.png"));
    out.save(dialog({LampBlue, QStringLiteral("CREDITS TOVIMAR"), QStringLiteral("EXIT"),
                     QRect(15, 333, 35, 30), QRect(), BarLetters}),
             QStringLiteral("ENT/ENT-Credits.png"));
    // The stardate window lays its AUTO key widget (15, 288, 35, 30) into a notch of the bar.
    out.save(dialog({LampYellow, QStringLiteral("STARDATE SPECIFICATION"), QStringLiteral("OK"),
                     QRect(15, 332, 35, 30), QRect(15, 288, 35, 30), 20}),
             QStringLiteral("ENT/ENT-StardateSpec.png"));

    out.save(autoKey(KeyYellow), QStringLiteral("ENT/ENT-Button-Auto-On.png"));
    out.save(autoKey(KeyGrey), QStringLiteral("ENT/ENT-Button-Auto-Off.png"));

    out.save(fullTopLeft(), QStringLiteral("ENT/Quellion-ENT-Fullscreen_01.png"));
    out.save(fullTop(), QStringLiteral("ENT/Quellion-ENT-Fullscreen_02.png"));
    out.save(fullTopRight(), QStringLiteral("ENT/Quellion-ENT-Fullscreen_03.png"));
    out.save(fullRight(), QStringLiteral("ENT/Quellion-ENT-Fullscreen_05.png"));
    out.save(fullLeft(), QStringLiteral("ENT/Quellion-ENT-Fullscreen_06.png"));
    out.save(fullBottomLeft(), QStringLiteral("ENT/Quellion-ENT-Fullscreen_07.png"));
    out.save(fullBottom(), QStringLiteral("ENT/Quellion-ENT-Fullscreen_08.png"));
    out.save(fullBottomRight(), QStringLiteral("ENT/Quellion-ENT-Fullscreen_09.png"));
}

} // namespace artgen

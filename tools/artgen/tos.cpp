// The TOS look: a black instrument console with light-grey display faces in lavender
// bezels, red indicator lamps with small white captions, toggle switches and glossy
// marble push buttons. Every painted key, face and lamp sits exactly under the widget
// that the main window form, the dialogs and the full-screen window lay over it.
#include "artgen.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace artgen {

namespace {

// Palette of the console.
const QColor kFace(0xDE, 0xE0, 0xE8);    // display faces
const QColor kBezel(0xB7, 0xB8, 0xD9);   // lavender bezels
const QColor kCaption(0xFF, 0xFF, 0xFF); // lettering on the console
const QColor kLampRed(0xFF, 0x22, 0x18);
const QColor kMonitorBlue(0x33, 0x99, 0xFF);
const QColor kScreen(0xED, 0xEB, 0xDC);
const QColor kTriangle(0xFF, 0xD8, 0x1A);

const QString kCondensed = QStringLiteral("Corporate Condensed");

void drawText(QPainter &p, const QRectF &box, const QString &text, int pixelSize,
              Qt::Alignment align = Qt::AlignCenter, const QColor &colour = kCaption)
{
    p.save();
    p.setFont(letteringFont(kCondensed, pixelSize));
    p.setPen(colour);
    p.drawText(box, int(align), text);
    p.restore();
}

qreal textWidth(const QString &text, int pixelSize)
{
    return QFontMetricsF(letteringFont(kCondensed, pixelSize)).horizontalAdvance(text);
}

// ---------------------------------------------------------------------------------------
// Small parts shared by several images.

// A recessed display window: a lavender bezel of the given width around the face, the face
// itself a plain light-grey rectangle exactly at `face` so the digits laid over it read well.
void drawDisplayWindow(QPainter &p, const QRect &face, int border)
{
    const QRectF outer = QRectF(face).adjusted(-border, -border, border, border);
    const qreal radius = qMin<qreal>(border + 2, 8);
    QPainterPath bezel;
    bezel.addRoundedRect(outer, radius, radius);

    p.save();
    p.setPen(Qt::NoPen);
    // Bevel: light along the top, darker towards the bottom.
    QLinearGradient g(outer.topLeft(), outer.bottomLeft());
    g.setColorAt(0.0, kBezel.lighter(118));
    g.setColorAt(0.12, kBezel);
    g.setColorAt(0.88, kBezel);
    g.setColorAt(1.0, kBezel.darker(135));
    p.setBrush(g);
    p.drawPath(bezel);
    // A thin dark seam where the face sinks into the bezel.
    p.fillRect(face.adjusted(-1, -1, 1, 1), kBezel.darker(170));
    p.fillRect(face, kFace);
    p.restore();
}

// Round red indicator lamp with a dark metal rim.
void drawRedLamp(QPainter &p, const QPointF &c, qreal r, bool lit)
{
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient rim(c.x(), c.y() - r, c.x(), c.y() + r);
    rim.setColorAt(0.0, QColor(0xB8, 0xB9, 0xC4));
    rim.setColorAt(1.0, QColor(0x3A, 0x3B, 0x44));
    p.setBrush(rim);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(0x14, 0x08, 0x08));
    p.drawEllipse(c, r * 0.78, r * 0.78);

    const qreal lens = r * 0.70;
    QRadialGradient body(c.x(), c.y(), lens, c.x() - lens * 0.3, c.y() - lens * 0.35);
    if (lit) {
        body.setColorAt(0.0, QColor(0xFF, 0xD8, 0xC8));
        body.setColorAt(0.35, kLampRed);
        body.setColorAt(1.0, QColor(0x9A, 0x04, 0x02));
    } else {
        body.setColorAt(0.0, QColor(0x7A, 0x1C, 0x18));
        body.setColorAt(0.5, QColor(0x4A, 0x08, 0x06));
        body.setColorAt(1.0, QColor(0x22, 0x02, 0x02));
    }
    p.setBrush(body);
    p.drawEllipse(c, lens, lens);

    // Specular glint.
    const QPointF glint(c.x() - lens * 0.32, c.y() - lens * 0.38);
    QRadialGradient shine(glint, lens * 0.45);
    shine.setColorAt(0.0, QColor(255, 255, 255, lit ? 220 : 110));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(glint, lens * 0.45, lens * 0.35);
    p.restore();
}

// Console toggle switch seen from the front: a chrome plate with a hex nut and a bat
// handle pointing up. `area` is the click area the switch has to fill.
void drawConsoleToggle(QPainter &p, const QRectF &area)
{
    p.save();
    p.setPen(Qt::NoPen);
    const QPointF nut(area.center().x(), area.bottom() - area.width() * 0.42);
    const qreal w = area.width();

    // Mounting plate.
    const QRectF plate(area.left(), nut.y() - w * 0.42, w, w * 0.84);
    QLinearGradient pg(plate.topLeft(), plate.bottomLeft());
    pg.setColorAt(0.0, QColor(0x9A, 0x9B, 0xA6));
    pg.setColorAt(1.0, QColor(0x3C, 0x3D, 0x46));
    p.setBrush(pg);
    p.drawRoundedRect(plate, 3, 3);

    // Hex nut.
    QPainterPath hex;
    const qreal nr = w * 0.30;
    for (int i = 0; i < 6; ++i) {
        const qreal a = qDegreesToRadians(30.0 + 60.0 * i);
        const QPointF pt(nut.x() + nr * qCos(a), nut.y() + nr * qSin(a));
        if (i == 0)
            hex.moveTo(pt);
        else
            hex.lineTo(pt);
    }
    hex.closeSubpath();
    QLinearGradient ng(nut.x() - nr, nut.y() - nr, nut.x() + nr, nut.y() + nr);
    ng.setColorAt(0.0, QColor(0xF2, 0xF2, 0xF6));
    ng.setColorAt(1.0, QColor(0x6A, 0x6B, 0x76));
    p.setBrush(ng);
    p.drawPath(hex);

    // Bat handle, tapering up from the nut to a rounded tip.
    const qreal tipY = area.top() + w * 0.22;
    QPainterPath lever;
    lever.moveTo(nut.x() - w * 0.11, nut.y());
    lever.lineTo(nut.x() - w * 0.17, tipY);
    lever.lineTo(nut.x() + w * 0.17, tipY);
    lever.lineTo(nut.x() + w * 0.11, nut.y());
    lever.closeSubpath();
    lever.addEllipse(QPointF(nut.x(), tipY), w * 0.19, w * 0.19);
    lever.setFillRule(Qt::WindingFill);
    QLinearGradient lg(nut.x() - w * 0.2, 0, nut.x() + w * 0.2, 0);
    lg.setColorAt(0.0, QColor(0x8A, 0x8B, 0x96));
    lg.setColorAt(0.4, QColor(0xFF, 0xFF, 0xFF));
    lg.setColorAt(1.0, QColor(0x5A, 0x5B, 0x66));
    p.setBrush(lg);
    p.drawPath(lever);
    p.restore();
}

// Toggle switch seen from above: round chrome base, dark collar and a lever whose stem
// points up (on) or down (off), foreshortened, ending in a ball.
void drawRoundSwitch(QPainter &p, const QPointF &c, qreal r, bool up)
{
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient base(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
    base.setColorAt(0.0, QColor(0xEC, 0xEC, 0xF2));
    base.setColorAt(0.5, QColor(0xA4, 0xA5, 0xB0));
    base.setColorAt(1.0, QColor(0x4A, 0x4B, 0x55));
    p.setBrush(base);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(0x2A, 0x2B, 0x33));
    p.drawEllipse(c, r * 0.86, r * 0.86);
    QLinearGradient face(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
    face.setColorAt(0.0, QColor(0x8E, 0x8F, 0x9A));
    face.setColorAt(1.0, QColor(0x30, 0x31, 0x3A));
    p.setBrush(face);
    p.drawEllipse(c, r * 0.80, r * 0.80);

    // Collar the lever pivots in.
    QRadialGradient collar(c, r * 0.38, QPointF(c.x() - r * 0.12, c.y() - r * 0.12));
    collar.setColorAt(0.0, QColor(0xD0, 0xD0, 0xD8));
    collar.setColorAt(1.0, QColor(0x3A, 0x3B, 0x44));
    p.setBrush(collar);
    p.drawEllipse(c, r * 0.38, r * 0.38);

    const qreal dir = up ? -1.0 : 1.0;
    const QPointF tip(c.x(), c.y() + dir * r * 0.60);
    // Shadow of the lever on the plate.
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(QPointF(tip.x() + r * 0.10, tip.y() + r * 0.12), r * 0.27, r * 0.27);
    // Stem.
    QPainterPath stem;
    stem.moveTo(c.x() - r * 0.14, c.y());
    stem.lineTo(tip.x() - r * 0.10, tip.y());
    stem.lineTo(tip.x() + r * 0.10, tip.y());
    stem.lineTo(c.x() + r * 0.14, c.y());
    stem.closeSubpath();
    QLinearGradient sg(c.x() - r * 0.15, 0, c.x() + r * 0.15, 0);
    sg.setColorAt(0.0, QColor(0x7A, 0x7B, 0x86));
    sg.setColorAt(0.45, QColor(0xFA, 0xFA, 0xFF));
    sg.setColorAt(1.0, QColor(0x55, 0x56, 0x60));
    p.setBrush(sg);
    p.drawPath(stem);
    // Ball tip.
    QRadialGradient ball(tip, r * 0.27, QPointF(tip.x() - r * 0.09, tip.y() - r * 0.09));
    ball.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    ball.setColorAt(0.6, QColor(0xB0, 0xB1, 0xBC));
    ball.setColorAt(1.0, QColor(0x50, 0x51, 0x5A));
    p.setBrush(ball);
    p.drawEllipse(tip, r * 0.25, r * 0.25);
    p.restore();
}

// Metal socket ring a marble button sits in; the button image itself is a widget.
void drawMarbleSocket(QPainter &p, const QRect &button)
{
    const QPointF c = QRectF(button).center();
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient g(c.x(), c.y() - 18, c.x(), c.y() + 18);
    g.setColorAt(0.0, QColor(0x70, 0x71, 0x7E));
    g.setColorAt(1.0, QColor(0x22, 0x22, 0x2A));
    p.setBrush(g);
    p.drawEllipse(c, 18, 18);
    p.setBrush(QColor(0x0C, 0x0C, 0x10));
    p.drawEllipse(c, 16, 16);
    p.restore();
}

// Yellow triangle key (precision up or down) filling most of its click area.
void drawTriangleKey(QPainter &p, const QRect &area, bool up)
{
    const QRectF a = QRectF(area).adjusted(1.5, 3.5, -1.5, -3.5);
    QPainterPath tri;
    if (up) {
        tri.moveTo(a.center().x(), a.top());
        tri.lineTo(a.right(), a.bottom());
        tri.lineTo(a.left(), a.bottom());
    } else {
        tri.moveTo(a.left(), a.top());
        tri.lineTo(a.right(), a.top());
        tri.lineTo(a.center().x(), a.bottom());
    }
    tri.closeSubpath();
    p.save();
    QLinearGradient g(a.topLeft(), a.bottomLeft());
    g.setColorAt(0.0, kTriangle.lighter(125));
    g.setColorAt(1.0, kTriangle.darker(115));
    p.setBrush(g);
    p.setPen(QPen(kTriangle.darker(170), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tri);
    p.restore();
}

// Small square read-out for the precision digit; `label` is the digit's label.
void drawPrecisionBezel(QPainter &p, const QRect &label)
{
    drawDisplayWindow(p, label.adjusted(-3, -3, 3, 3), 5);
}

// Row of little coloured jewel lamps, the console's decoration.
void drawJewelRow(QPainter &p, int x, int y, int count, int step)
{
    static const QColor colours[] = {QColor(0xFF, 0x30, 0x20), QColor(0xFF, 0xB0, 0x10),
                                     QColor(0x30, 0xD0, 0x40), QColor(0x30, 0x90, 0xFF),
                                     QColor(0xF0, 0xF0, 0xF0), QColor(0xFF, 0xE0, 0x20)};
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QColor c = colours[(i * 5 + 2) % 6];
        const bool lit = (i % 3) != 1;
        const QRectF r(x + i * step, y, step - 4, 8);
        p.setBrush(QColor(0x30, 0x31, 0x3A));
        p.drawRoundedRect(r.adjusted(-1, -1, 1, 1), 2.5, 2.5);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        const QColor body = lit ? c : c.darker(330);
        g.setColorAt(0.0, body.lighter(lit ? 150 : 120));
        g.setColorAt(1.0, body);
        p.setBrush(g);
        p.drawRoundedRect(r, 2, 2);
    }
    p.restore();
}

// ---------------------------------------------------------------------------------------
// The main window consoles.

struct LampGroup
{
    QString before; // caption left of the lamp (may be empty)
    QString after;  // caption right of the lamp
};

// Lamps and captions on one row below the windows: each group is centred under its window.
void drawLampRow(QPainter &p, const QList<QRect> &faces, const QList<LampGroup> &groups,
                 int centreY, qreal lampR, int textPx, int gap)
{
    for (int i = 0; i < faces.size(); ++i) {
        const LampGroup &g = groups.at(i);
        const qreal wBefore = g.before.isEmpty() ? 0 : textWidth(g.before, textPx) + gap;
        const qreal wAfter = g.after.isEmpty() ? 0 : textWidth(g.after, textPx) + gap;
        const qreal total = wBefore + 2 * lampR + wAfter;
        // With words on both sides the lamp itself sits at the window's centre.
        qreal lampX;
        if (!g.before.isEmpty() && !g.after.isEmpty())
            lampX = faces.at(i).center().x() + 0.5;
        else
            lampX = faces.at(i).center().x() + 0.5 - total / 2 + wBefore + lampR;
        drawRedLamp(p, QPointF(lampX, centreY), lampR, true);
        const QRectF row(0, centreY - textPx, 0, textPx * 2);
        if (!g.before.isEmpty())
            drawText(p, QRectF(lampX - lampR - gap - 200, row.top(), 200, row.height()), g.before,
                     textPx, Qt::AlignRight | Qt::AlignVCenter);
        if (!g.after.isEmpty())
            drawText(p, QRectF(lampX + lampR + gap, row.top(), 200, row.height()), g.after, textPx,
                     Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// The console's display faces, where the main window's labels write the time, with their
// captioned lamps below: three faces for Earth time, two for the stardate. `offset` moves
// them from their place on the main window's console.
void drawConsoleFaces(QPainter &p, bool earth, QPoint offset, int border, int lampRowY, qreal lampR,
                      int textPx, int gap)
{
    QList<QRect> faces;
    QList<LampGroup> lamps;
    if (earth) {
        faces = {QRect(42, 77, 136, 66), QRect(232, 77, 66, 66), QRect(362, 77, 196, 66)};
        lamps = {{QStringLiteral("HRS"), QStringLiteral("MIN")},
                 {QString(), QStringLiteral("SEC")},
                 {QString(), QStringLiteral("DATE")}};
    } else {
        faces = {QRect(42, 77, 336, 66), QRect(432, 77, 126, 66)};
        lamps = {{QString(), QStringLiteral("STRDTE")}, {QString(), QStringLiteral("EPH")}};
    }
    for (QRect &f : faces) {
        f.translate(offset);
        drawDisplayWindow(p, f, border);
    }
    drawLampRow(p, faces, lamps, lampRowY, lampR, textPx, gap);
}

// The upper console shared by the Small and Big pages (600×225): jewel rows beside the
// program name, the expand switch at the top right, the display windows and their lamps.
// Nothing is painted below y 208 between x 100 and 580, where the Big page's option
// panels lie.
void drawUpperConsole(QPainter &p, bool earth)
{
    // Title rules and jewels beside the program name (label at 200, 19, 200, 25).
    drawJewelRow(p, 42, 27, 8, 18);
    drawJewelRow(p, 408, 27, 6, 18);
    p.fillRect(QRect(34, 52, 532, 2), kBezel.darker(160));

    // Expand/collapse toggle (click area 535, 20, 20, 25).
    drawConsoleToggle(p, QRectF(535, 20, 20, 25));

    drawConsoleFaces(p, earth, QPoint(0, 0), 8, 172, 7, 14, 6);
}

QImage tosSmall(bool earth)
{
    QImage img = newImage(600, 425, true);
    QPainter p(&img);
    beginPainting(p);
    p.fillRect(QRect(0, 0, 600, 225), Qt::black);
    drawUpperConsole(p, earth);
    return img;
}

// White lamp key of the Big page's left column, centred in its 34×34 click area.
void drawWhiteLampKey(QPainter &p, const QRect &area, const QString &caption)
{
    const QPointF c = QRectF(area).center();
    p.save();
    p.setPen(Qt::NoPen);
    QLinearGradient rim(c.x(), c.y() - 17, c.x(), c.y() + 17);
    rim.setColorAt(0.0, QColor(0xD8, 0xD9, 0xE2));
    rim.setColorAt(1.0, QColor(0x40, 0x41, 0x4A));
    p.setBrush(rim);
    p.drawEllipse(c, 16.5, 16.5);
    p.setBrush(QColor(0x18, 0x18, 0x1E));
    p.drawEllipse(c, 13.5, 13.5);
    QRadialGradient lens(c, 12.5, QPointF(c.x() - 4, c.y() - 4));
    lens.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    lens.setColorAt(0.6, QColor(0xEE, 0xEE, 0xF2));
    lens.setColorAt(1.0, QColor(0xA6, 0xA8, 0xB6));
    p.setBrush(lens);
    p.drawEllipse(c, 12.5, 12.5);
    QRadialGradient shine(QPointF(c.x() - 4, c.y() - 5), 6);
    shine.setColorAt(0.0, QColor(255, 255, 255, 230));
    shine.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawEllipse(QPointF(c.x() - 4, c.y() - 5), 6, 4.5);
    p.restore();
    drawText(p, QRectF(area.center().x() + 0.5 - 45, area.bottom() + 3, 90, 14), caption, 13);
}

QImage tosBig(bool earth)
{
    QImage img = newImage(600, 425, false);
    QPainter p(&img);
    beginPainting(p);
    drawUpperConsole(p, earth);
    drawWhiteLampKey(p, QRect(33, 222, 34, 34), QStringLiteral("CONVERT"));
    drawWhiteLampKey(p, QRect(33, 287, 34, 34), QStringLiteral("DISPLAY"));
    drawWhiteLampKey(p, QRect(33, 352, 34, 34), QStringLiteral("SAVE CONFIG"));
    // A lavender rule marks off the option area (100, 210, 480, 195).
    p.fillRect(QRect(93, 222, 2, 176), kBezel.darker(160));
    return img;
}

QImage tosMini(bool earth)
{
    QImage img = newImage(250, 50, false);
    QPainter p(&img);
    beginPainting(p);
    if (earth) {
        drawDisplayWindow(p, QRect(24, 14, 77, 22), 4);
        drawDisplayWindow(p, QRect(139, 14, 47, 22), 4);
        drawRedLamp(p, QPointF(120, 25), 5, true);
    } else {
        drawDisplayWindow(p, QRect(24, 14, 162, 22), 4);
    }
    drawRedLamp(p, QPointF(202.5, 25), 5, true);
    drawConsoleToggle(p, QRectF(215, 10, 20, 25));
    return img;
}

// ---------------------------------------------------------------------------------------
// Option panels of the Big page (480×195, relative to the option stack).

void drawFieldSocket(QPainter &p, const QRect &field)
{
    // The line edit paints its own fill; the socket frames it.
    drawDisplayWindow(p, field, 3);
    p.fillRect(field, QColor(0xDA, 0xDC, 0xE5));
}

void captionAbove(QPainter &p, const QRect &field, const QString &text)
{
    drawText(p, QRectF(field.left(), field.top() - 18, 120, 14), text, 13,
             Qt::AlignLeft | Qt::AlignVCenter);
}

void captionBelow(QPainter &p, const QRect &button, const QString &text)
{
    drawText(p, QRectF(button.center().x() + 0.5 - 40, button.bottom() + 4, 80, 14), text, 13);
}

QImage tosBigConvert()
{
    QImage img = newImage(480, 195, false);
    QPainter p(&img);
    beginPainting(p);
    drawText(p, QRectF(0, 1, 480, 14), QStringLiteral("USE AUX NUMPAD TO ENTER DATA"), 13);

    struct Field
    {
        QRect rect;
        const char *caption;
        QRect marble;
    };
    const Field fields[] = {
        {QRect(30, 35, 125, 30), "STRDTE", QRect(165, 35, 30, 30)},
        {QRect(85, 85, 70, 30), "EPOCH", QRect(165, 85, 30, 30)},
        {QRect(235, 35, 55, 30), "YEAR", QRect(300, 35, 30, 30)},
        {QRect(235, 90, 55, 30), "MONTH", QRect(300, 90, 30, 30)},
        {QRect(235, 145, 55, 30), "DAY", QRect(300, 145, 30, 30)},
        {QRect(360, 35, 50, 30), "HOUR", QRect(420, 35, 30, 30)},
        {QRect(360, 90, 50, 30), "MIN", QRect(420, 90, 30, 30)},
        {QRect(360, 145, 50, 30), "SEC", QRect(420, 145, 30, 30)},
    };
    for (const Field &f : fields) {
        drawFieldSocket(p, f.rect);
        drawMarbleSocket(p, f.marble);
        if (f.rect == QRect(85, 85, 70, 30))
            drawText(p, QRectF(20, 85, 58, 30), QString::fromLatin1(f.caption), 13,
                     Qt::AlignRight | Qt::AlignVCenter);
        else
            captionAbove(p, f.rect, QString::fromLatin1(f.caption));
    }
    // Convert keys (30, 145, 40, 20) and (30, 175, 40, 20) with their captions beside.
    drawText(p, QRectF(78, 145, 150, 20), QStringLiteral("CNVRT TO EARTH TIME"), 13,
             Qt::AlignLeft | Qt::AlignVCenter);
    drawText(p, QRectF(78, 175, 150, 20), QStringLiteral("CNVRT TO STRDTE TIME"), 13,
             Qt::AlignLeft | Qt::AlignVCenter);
    return img;
}

// The time-type block (caption, lamp, switch) and the precision read-out with its keys,
// shared by the DISPLAY and MODE panels, placed by the widgets laid over them.
void drawTimeAndPrecision(QPainter &p, int lampX, int switchX, int precisionX, int triangleX)
{
    drawText(p, QRectF(lampX - 32, 25, 28, 30), QStringLiteral("ST"), 14,
             Qt::AlignRight | Qt::AlignVCenter);
    drawText(p, QRectF(lampX - 32, 70, 28, 30), QStringLiteral("ET"), 14,
             Qt::AlignRight | Qt::AlignVCenter);
    // A bracket joining the two lamps to the switch between them.
    p.fillRect(QRect(lampX + 30, 39, switchX - lampX - 30 + 15, 2), kBezel.darker(160));
    p.fillRect(QRect(lampX + 30, 84, switchX - lampX - 30 + 15, 2), kBezel.darker(160));
    p.fillRect(QRect(switchX + 14, 39, 2, 47), kBezel.darker(160));
    drawPrecisionBezel(p, QRect(precisionX, 150, 20, 20));
    drawTriangleKey(p, QRect(triangleX, 125, 20, 25), true);
    drawTriangleKey(p, QRect(triangleX, 170, 20, 25), false);
}

// A marble key's socket on a panel, captioned underneath.
struct CaptionedKey
{
    QRect rect;
    const char *caption;
};

template <std::size_t N> void drawCaptionedSockets(QPainter &p, const CaptionedKey (&keys)[N])
{
    for (const CaptionedKey &k : keys) {
        drawMarbleSocket(p, k.rect);
        captionBelow(p, k.rect, QString::fromLatin1(k.caption));
    }
}

QImage tosBigDisplay()
{
    QImage img = newImage(480, 195, false);
    QPainter p(&img);
    beginPainting(p);
    const CaptionedKey keys[] = {
        {QRect(30, 15, 30, 30), "LCARS"},     {QRect(30, 80, 30, 30), "TOS"},
        {QRect(30, 145, 30, 30), "ENT"},      {QRect(100, 15, 30, 30), "MINI"},
        {QRect(100, 80, 30, 30), "SMALL"},    {QRect(100, 145, 30, 30), "BIG"},
        {QRect(175, 145, 30, 30), "FLLSCRN"},
    };
    drawCaptionedSockets(p, keys);
    drawTimeAndPrecision(p, 255, 300, 260, 305);
    return img;
}

// Bevelled rectangular key (SAVE and SAVE ON EXIT), 60×35, on black.
QImage bevelKey(const QColor &base)
{
    QImage img = newImage(60, 35, false);
    QPainter p(&img);
    beginPainting(p);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const int w = 60, h = 35, b = 4;
    auto quad = [&](QPoint a, QPoint c, QPoint d, QPoint e, const QColor &col) {
        p.setBrush(col);
        const QPoint pts[4] = {a, c, d, e};
        p.drawPolygon(pts, 4);
    };
    quad({0, 0}, {w, 0}, {w - b, b}, {b, b}, base.lighter(150));
    quad({0, 0}, {b, b}, {b, h - b}, {0, h}, base.lighter(125));
    quad({0, h}, {b, h - b}, {w - b, h - b}, {w, h}, base.darker(190));
    quad({w, 0}, {w, h}, {w - b, h - b}, {w - b, b}, base.darker(150));
    QLinearGradient g(0, b, 0, h - b);
    g.setColorAt(0.0, base.lighter(118));
    g.setColorAt(1.0, base.darker(108));
    p.fillRect(QRect(b, b, w - 2 * b, h - 2 * b), g);
    // A soft sheen across the upper half of the face.
    QLinearGradient s(0, b, 0, h / 2);
    s.setColorAt(0.0, QColor(255, 255, 255, 70));
    s.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRect(b, b, w - 2 * b, h / 2 - b), s);
    return img;
}

QImage tosBigMode()
{
    QImage img = newImage(480, 195, false);
    QPainter p(&img);
    beginPainting(p);
    const CaptionedKey keys[] = {
        {QRect(155, 15, 30, 30), "LCARS"}, {QRect(155, 80, 30, 30), "TOS"},
        {QRect(155, 145, 30, 30), "ENT"},  {QRect(250, 15, 30, 30), "MINI"},
        {QRect(250, 80, 30, 30), "SMALL"}, {QRect(250, 145, 30, 30), "BIG"},
    };
    drawCaptionedSockets(p, keys);
    // SAVE (30, 45, 60, 35) and SAVE ON EXIT (30, 110, 60, 35): dark wells around the keys.
    for (const QRect &k : {QRect(30, 45, 60, 35), QRect(30, 110, 60, 35)})
        p.fillRect(k.adjusted(-2, -2, 2, 2), QColor(0x3A, 0x3B, 0x46));
    drawText(p, QRectF(20, 83, 80, 14), QStringLiteral("SAVE"), 13);
    drawText(p, QRectF(10, 148, 100, 14), QStringLiteral("SAVE ON EXIT"), 13);
    drawTimeAndPrecision(p, 375, 420, 380, 425);
    return img;
}

// ---------------------------------------------------------------------------------------
// Keys and lamps used as widget images.

QColor marbleColour(const QString &name)
{
    if (name == QLatin1String("Blue"))
        return QColor(0x1E, 0x6C, 0xFF);
    if (name == QLatin1String("Green"))
        return QColor(0x10, 0xB8, 0x2C);
    if (name == QLatin1String("Orange"))
        return QColor(0xFF, 0x80, 0x10);
    if (name == QLatin1String("Purple"))
        return QColor(0x9A, 0x38, 0xE0);
    if (name == QLatin1String("Red"))
        return QColor(0xEE, 0x1C, 0x1C);
    if (name == QLatin1String("Salad"))
        return QColor(0x9C, 0xE8, 0x3C);
    return QColor(0xFF, 0xD8, 0x10); // Yellow
}

// Glossy marble button centred at c: bright when on, dark when off.
void drawMarble(QPainter &p, const QPointF &c, qreal r, const QColor &colour, bool on)
{
    QColor base = colour;
    if (!on)
        base = QColor::fromHsvF(colour.hsvHueF(), qMin(1.0, colour.hsvSaturationF() * 0.9),
                                colour.valueF() * 0.34);
    p.save();
    p.setPen(Qt::NoPen);
    // Dark rim.
    p.setBrush(base.darker(on ? 260 : 200));
    p.drawEllipse(c, r, r);
    // Body, lit from the upper left.
    const qreal br = r - 1.0;
    QRadialGradient body(QPointF(c.x() - br * 0.15, c.y() - br * 0.2), br * 1.25,
                         QPointF(c.x() - br * 0.35, c.y() - br * 0.45));
    body.setColorAt(0.0, base.lighter(on ? 165 : 150));
    body.setColorAt(0.45, base);
    body.setColorAt(1.0, base.darker(on ? 210 : 170));
    p.setBrush(body);
    p.drawEllipse(c, br, br);
    // Light scattered back up from the lower edge.
    QRadialGradient glow(QPointF(c.x(), c.y() + br * 0.75), br * 0.75);
    QColor g = base.lighter(on ? 150 : 130);
    g.setAlpha(on ? 150 : 90);
    glow.setColorAt(0.0, g);
    g.setAlpha(0);
    glow.setColorAt(1.0, g);
    p.setBrush(glow);
    p.drawEllipse(c, br, br);
    // Specular highlight.
    p.translate(c.x() - br * 0.33, c.y() - br * 0.42);
    p.rotate(-35);
    QRadialGradient hl(QPointF(0, 0), br * 0.5);
    hl.setColorAt(0.0, QColor(255, 255, 255, on ? 240 : 120));
    hl.setColorAt(0.5, QColor(255, 255, 255, on ? 140 : 60));
    hl.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(hl);
    p.drawEllipse(QPointF(0, 0), br * 0.48, br * 0.32);
    p.restore();
}

QImage marbleButton(const QColor &colour, bool on)
{
    QImage img = newImage(30, 30, true);
    QPainter p(&img);
    beginPainting(p);
    drawMarble(p, QPointF(15, 15), 14.6, colour, on);
    return img;
}

QImage shadowMarbleButton(const QColor &colour, bool on)
{
    QImage img = newImage(30, 35, true);
    QPainter p(&img);
    beginPainting(p);
    p.setPen(Qt::NoPen);
    QRadialGradient shadow(QPointF(0, 0), 15);
    shadow.setColorAt(0.0, QColor(0, 0, 0, 230));
    shadow.setColorAt(0.6, QColor(0, 0, 0, 140));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setBrush(shadow);
    p.save();
    p.translate(15, 30);
    p.scale(1.0, 0.33);
    p.drawEllipse(QPointF(0, 0), 15, 15);
    p.restore();
    drawMarble(p, QPointF(15, 14.6), 14.4, colour, on);
    return img;
}

QImage redLight(bool lit)
{
    QImage img = newImage(30, 30, true);
    QPainter p(&img);
    beginPainting(p);
    if (lit) {
        // A halo around the lit lamp.
        QRadialGradient halo(QPointF(15, 15), 15);
        halo.setColorAt(0.6, QColor(255, 40, 20, 90));
        halo.setColorAt(1.0, QColor(255, 40, 20, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QPointF(15, 15), 15, 15);
    }
    drawRedLamp(p, QPointF(15, 15), 12.5, lit);
    return img;
}

QImage switchImage(bool on)
{
    QImage img = newImage(30, 30, true);
    QPainter p(&img);
    beginPainting(p);
    drawRoundSwitch(p, QPointF(15, 15), 14.6, on);
    return img;
}

QImage capsuleKey(const QColor &base)
{
    QImage img = newImage(40, 20, true);
    QPainter p(&img);
    beginPainting(p);
    p.setPen(Qt::NoPen);
    const QRectF outer(0.5, 0.5, 39, 19);
    p.setBrush(base.darker(230));
    p.drawRoundedRect(outer, 9.5, 9.5);
    const QRectF body = outer.adjusted(1, 1, -1, -1);
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0.0, base.lighter(150));
    g.setColorAt(0.5, base);
    g.setColorAt(1.0, base.darker(150));
    p.setBrush(g);
    p.drawRoundedRect(body, 8.5, 8.5);
    QLinearGradient s(0, 2, 0, 9);
    s.setColorAt(0.0, QColor(255, 255, 255, 170));
    s.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(s);
    p.drawRoundedRect(QRectF(6, 2.5, 28, 6.5), 3.25, 3.25);
    return img;
}

// White key in a dark bezel, lettered in black (92×52).
QImage whiteKey(const QString &text)
{
    QImage img = newImage(92, 52, true);
    QPainter p(&img);
    beginPainting(p);
    p.setPen(Qt::NoPen);
    const QRectF bezel(0.5, 0.5, 91, 51);
    QLinearGradient bg(bezel.topLeft(), bezel.bottomLeft());
    bg.setColorAt(0.0, QColor(0x5C, 0x5D, 0x6A));
    bg.setColorAt(1.0, QColor(0x1A, 0x1A, 0x20));
    p.setBrush(bg);
    p.drawRoundedRect(bezel, 6, 6);
    p.setBrush(QColor(0x10, 0x10, 0x14));
    p.drawRoundedRect(bezel.adjusted(3, 3, -3, -3), 4, 4);

    const QRectF key(7, 7, 78, 38);
    p.setBrush(QColor(0x70, 0x71, 0x7C));
    p.drawRoundedRect(key, 3, 3);
    QLinearGradient kg(key.topLeft(), key.bottomLeft());
    kg.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    kg.setColorAt(0.6, QColor(0xF2, 0xF2, 0xF5));
    kg.setColorAt(1.0, QColor(0xC8, 0xC9, 0xD2));
    p.setBrush(kg);
    p.drawRoundedRect(key.adjusted(1, 1, -1, -1), 2.5, 2.5);

    const int px = 16;
    if (textWidth(text, px) <= key.width() - 8) {
        drawText(p, key, text, px, Qt::AlignCenter, Qt::black);
    } else {
        const qsizetype cut = text.indexOf(QLatin1Char(' '));
        drawText(p, QRectF(key.left(), key.top() + 2, key.width(), key.height() / 2 - 2),
                 text.left(cut), px, Qt::AlignHCenter | Qt::AlignBottom, Qt::black);
        drawText(p, QRectF(key.left(), key.center().y(), key.width(), key.height() / 2 - 2),
                 text.mid(cut + 1), px, Qt::AlignHCenter | Qt::AlignTop, Qt::black);
    }
    return img;
}

// ---------------------------------------------------------------------------------------
// The monitor that frames the three information windows.

// Horizontal extent of the monitor outline on row y (inclusive); empty when the row has none.
bool monitorSpan(int y, int &left, int &right)
{
    if (y >= 0 && y <= 339) {
        left = 40;
        right = 459;
        return true;
    }
    if (y >= 340 && y <= 399) {
        // The stand widens by a pixel on each side every second row: rows 341 and 342
        // are one wider than row 340, rows 343 and 344 two wider, and so on.
        const int widen = (y - 339) / 2;
        left = 140 - widen;
        right = 359 + widen;
        return true;
    }
    return false;
}

QImage monitorMask()
{
    QImage img = newImage(500, 400, true);
    QPainter p(&img);
    for (int y = 0; y < 400; ++y) {
        int l, r;
        if (monitorSpan(y, l, r))
            p.fillRect(QRect(l, y, r - l + 1, 1), Qt::black);
    }
    return img;
}

QImage monitorWindow()
{
    QImage img = newImage(500, 400, true);
    QPainter p(&img);
    beginPainting(p);

    // Cabinet: a crisp grey rectangle with bevelled edges.
    const QRect body(40, 0, 420, 340);
    QLinearGradient bg(0, 0, 0, 340);
    bg.setColorAt(0.0, QColor(0xB4, 0xB5, 0xBE));
    bg.setColorAt(1.0, QColor(0x8C, 0x8D, 0x97));
    p.fillRect(body, bg);
    p.fillRect(QRect(40, 0, 420, 2), QColor(0xD6, 0xD7, 0xDE));
    p.fillRect(QRect(40, 0, 2, 340), QColor(0xC6, 0xC7, 0xCF));
    p.fillRect(QRect(458, 0, 2, 340), QColor(0x6A, 0x6B, 0x75));
    p.fillRect(QRect(40, 338, 420, 2), QColor(0x5E, 0x5F, 0x69));

    // Recess, blue frame and cream screen (the text area 95, 50, 310, 240 lies inside).
    const QRectF screen(85, 40, 330, 260);
    const QRectF frame = screen.adjusted(-8, -8, 8, 8);
    p.setPen(Qt::NoPen);
    QLinearGradient rg(frame.topLeft(), frame.bottomLeft());
    rg.setColorAt(0.0, QColor(0x6C, 0x6D, 0x78));
    rg.setColorAt(1.0, QColor(0xD0, 0xD1, 0xD8));
    p.setBrush(rg);
    p.drawRoundedRect(frame.adjusted(-3, -3, 3, 3), 17, 17);
    p.setBrush(kMonitorBlue);
    p.drawRoundedRect(frame, 14, 14);
    p.setBrush(kMonitorBlue.darker(150));
    p.drawRoundedRect(screen.adjusted(-1.5, -1.5, 1.5, 1.5), 8, 8);
    p.setBrush(kScreen);
    p.drawRoundedRect(screen, 7, 7);

    // Power lamp at the lower left and speaker slots at the lower right of the cabinet.
    drawRedLamp(p, QPointF(70, 322), 6, true);
    for (int i = 0; i < 7; ++i) {
        const QRectF slot(372 + i * 10, 314, 5, 16);
        p.setBrush(QColor(0x3A, 0x3B, 0x44));
        p.drawRoundedRect(slot, 2.5, 2.5);
    }

    // Stand: painted row by row on exactly the mask's spans.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int y = 340; y < 400; ++y) {
        int l, r;
        monitorSpan(y, l, r);
        const qreal t = (y - 340) / 59.0;
        QColor c = QColor::fromRgbF(0.78 - 0.12 * t, 0.785 - 0.12 * t, 0.81 - 0.12 * t);
        if (y < 344)
            c = c.darker(100 + (344 - y) * 12); // shadow under the cabinet
        p.fillRect(QRect(l, y, r - l + 1, 1), c);
        p.fillRect(QRect(l, y, 1, 1), c.darker(135));
        p.fillRect(QRect(r, y, 1, 1), c.darker(150));
    }
    p.fillRect(QRect(110, 399, 280, 1), QColor(0x6A, 0x6B, 0x75));
    p.setRenderHint(QPainter::Antialiasing, true);

    // Close switch on the stand (hot spot 150, 355, 30, 30).
    drawRoundSwitch(p, QPointF(165, 370), 14.6, true);
    return img;
}

// ---------------------------------------------------------------------------------------
// Full-screen pieces.

QPainterPath starPath(const QPointF &c, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal a = qDegreesToRadians(-90.0 + 36.0 * i);
        const qreal r = (i % 2) ? inner : outer;
        const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QImage ufpLogo()
{
    QImage img = newImage(178, 320, true);
    QPainter p(&img);
    beginPainting(p);

    // Pennant with a forked (swallow) tail.
    QPainterPath flag;
    flag.moveTo(8, 6);
    flag.lineTo(170, 6);
    flag.lineTo(170, 314);
    flag.lineTo(89, 252);
    flag.lineTo(8, 314);
    flag.closeSubpath();
    QLinearGradient fg(8, 0, 170, 0);
    fg.setColorAt(0.0, QColor(0x8E, 0x08, 0x0A));
    fg.setColorAt(0.3, QColor(0xD4, 0x16, 0x18));
    fg.setColorAt(0.55, QColor(0xE8, 0x24, 0x22));
    fg.setColorAt(1.0, QColor(0x88, 0x06, 0x08));
    p.setPen(QPen(QColor(0xD8, 0xAE, 0x3A), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fg);
    p.drawPath(flag);

    // Silver stars: a row across the top and a column down each side.
    auto star = [&](qreal x, qreal y) {
        QPainterPath s = starPath(QPointF(x, y), 7.5, 3.0);
        p.setPen(QPen(QColor(0x50, 0x50, 0x5C), 0.8));
        QLinearGradient g(x, y - 7.5, x, y + 7.5);
        g.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
        g.setColorAt(1.0, QColor(0xA0, 0xA2, 0xB2));
        p.setBrush(g);
        p.drawPath(s);
    };
    for (int i = 0; i < 7; ++i)
        star(29 + i * 20, 26);
    for (int i = 1; i <= 8; ++i) {
        star(29, 26 + i * 28);
        star(149, 26 + i * 28);
    }

    // Gold initials stacked down the middle, given weight by a gold stroke inside a dark
    // outline.
    const QFont font = letteringFont(kCondensed, 72);
    const char *letters[] = {"U", "F", "P"};
    for (int i = 0; i < 3; ++i) {
        QPainterPath glyph;
        glyph.addText(0, 0, font, QString::fromLatin1(letters[i]));
        const QRectF b = glyph.boundingRect();
        const QPointF centre(89, 84 + i * 68);
        glyph.translate(centre - b.center());
        QLinearGradient gg(0, centre.y() - b.height() / 2, 0, centre.y() + b.height() / 2);
        gg.setColorAt(0.0, QColor(0xFF, 0xEC, 0x8A));
        gg.setColorAt(0.5, QColor(0xF0, 0xC0, 0x38));
        gg.setColorAt(1.0, QColor(0xB0, 0x7C, 0x14));
        p.setPen(QPen(QColor(0x4A, 0x22, 0x02), 6.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(glyph);
        p.setPen(QPen(QBrush(gg), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(gg);
        p.drawPath(glyph);
    }
    return img;
}

QImage fullscreenStrip(bool earth)
{
    QImage img = newImage(580, 170, false);
    QPainter p(&img);
    beginPainting(p);
    // Thin console outline around the strip.
    p.setPen(QPen(kBezel.darker(190), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2, 2, 576, 166), 10, 10);

    // Faces sit 3 pixels outside the digit labels (label offsets 35, 30 on the strip).
    drawConsoleFaces(p, earth, QPoint(-10, -50), 9, 128, 9, 18, 8);
    return img;
}

} // namespace

void generateTos(Output &out)
{
    out.save(tosSmall(true), QStringLiteral("TOS/TOS-Small-Earth.png"));
    out.save(tosSmall(false), QStringLiteral("TOS/TOS-Small-Stardate.png"));
    out.save(tosBig(true), QStringLiteral("TOS/TOS-Big-Earth.png"));
    out.save(tosBig(false), QStringLiteral("TOS/TOS-Big-Stardate.png"));
    out.save(tosMini(true), QStringLiteral("TOS/TOS-Mini-Earth.png"));
    out.save(tosMini(false), QStringLiteral("TOS/TOS-Mini-Stardate.png"));
    out.save(tosBigConvert(), QStringLiteral("TOS/TOSBig-Convert.png"));
    out.save(tosBigDisplay(), QStringLiteral("TOS/TOSBig-Display.png"));
    out.save(tosBigMode(), QStringLiteral("TOS/TOSBig-Mode.png"));

    const QStringList colours = {QStringLiteral("Blue"),   QStringLiteral("Green"),
                                 QStringLiteral("Orange"), QStringLiteral("Purple"),
                                 QStringLiteral("Red"),    QStringLiteral("Salad"),
                                 QStringLiteral("Yellow")};
    for (const QString &c : colours) {
        out.save(marbleButton(marbleColour(c), true),
                 QStringLiteral("TOS/Marble_Button-%1-ON.png").arg(c));
        out.save(marbleButton(marbleColour(c), false),
                 QStringLiteral("TOS/Marble_Button-%1-OFF.png").arg(c));
    }
    for (const QString &c :
         {QStringLiteral("Green"), QStringLiteral("Red"), QStringLiteral("Yellow")}) {
        out.save(shadowMarbleButton(marbleColour(c), true),
                 QStringLiteral("TOS/Marble_Button-Shadow_%1-ON.png").arg(c));
        out.save(shadowMarbleButton(marbleColour(c), false),
                 QStringLiteral("TOS/Marble_Button-Shadow_%1-OFF.png").arg(c));
    }
    out.save(redLight(true), QStringLiteral("TOS/Red_Light-ON.png"));
    out.save(redLight(false), QStringLiteral("TOS/Red_Light-OFF.png"));
    out.save(switchImage(true), QStringLiteral("TOS/Switch-ON.png"));
    out.save(switchImage(false), QStringLiteral("TOS/Switch-OFF.png"));
    out.save(bevelKey(QColor(0x00, 0xCC, 0x00)), QStringLiteral("TOS/Save_Button-ON.png"));
    out.save(bevelKey(QColor(0xFF, 0x00, 0x00)), QStringLiteral("TOS/SaveOnExit_Button-ON.png"));
    out.save(bevelKey(QColor(0x7F, 0x00, 0x00)), QStringLiteral("TOS/SaveOnExit_Button-OFF.png"));
    out.save(capsuleKey(QColor(0x9A, 0x38, 0xE0)), QStringLiteral("TOS/cnvrt_button_purple.png"));
    out.save(capsuleKey(QColor(0xE8, 0x1C, 0x1C)), QStringLiteral("TOS/cnvrt_button_red.png"));
    out.save(whiteKey(QStringLiteral("STRDTE SPECS")),
             QStringLiteral("TOS/wbutton_stardtespecs.png"));
    out.save(whiteKey(QStringLiteral("ABOUT")), QStringLiteral("TOS/wbutton_about.png"));
    out.save(whiteKey(QStringLiteral("CREDITS")), QStringLiteral("TOS/wbutton_credits.png"));
    out.save(monitorWindow(), QStringLiteral("TOS/TOS-Window-Monitor.png"));
    out.save(monitorMask(), QStringLiteral("TOS/TOSMask-Window-Monitor.png"));
    out.save(ufpLogo(), QStringLiteral("TOS/TOSUFP-Logo.png"));
    out.save(fullscreenStrip(true), QStringLiteral("TOS/Quellion-TOS-Fullscreen-Earth.png"));
    out.save(fullscreenStrip(false), QStringLiteral("TOS/Quellion-TOS-Fullscreen-Stardate.png"));
}

} // namespace artgen

// The contact sheet: every image the generator wrote, at actual size and in the order
// it was written, each captioned with its resource path, on one dark sheet for review.
#include "artgen.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QVector>
#include <cstdio>

namespace artgen {

namespace {

constexpr int SheetWidth = 1800;
constexpr int Margin = 24;
constexpr int Gap = 24;       // between cells, across and down
constexpr int CaptionGap = 6; // between an image and its caption
constexpr int Checker = 8;    // size of a checkerboard square

const QColor SheetColour(0x20, 0x20, 0x20);
const QColor CheckerLight(0x5A, 0x5A, 0x5A);
const QColor CheckerDark(0x3C, 0x3C, 0x3C);
const QColor CaptionColour(0xE8, 0xE8, 0xE8);

QFont captionFont()
{
    QFont font(QStringLiteral("Corporate Condensed"));
    font.setPixelSize(15);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

struct Cell
{
    QImage image;
    QString caption;
    QPoint at; // top-left corner of the image on the sheet
    int width = 0;
};

void drawChecker(QPainter &p, const QRect &area)
{
    p.save();
    p.setClipRect(area);
    for (int y = area.top(); y <= area.bottom(); y += Checker) {
        for (int x = area.left(); x <= area.right(); x += Checker) {
            const bool light = ((x - area.left()) / Checker + (y - area.top()) / Checker) % 2 == 0;
            p.fillRect(QRect(x, y, Checker, Checker), light ? CheckerLight : CheckerDark);
        }
    }
    p.restore();
}

} // namespace

void generateContactSheet(const Output &out, const QString &sheetPath)
{
    // The sheet is laid out in the units of the 1x set and painted at the paint scale, so each
    // image lands on it pixel for pixel.
    const int scale = paintScale();
    const QFont font = captionFont();
    const QFontMetrics metrics(font);
    const int captionHeight = metrics.height();

    // Lay the cells out left to right, starting a new row when the next one does not fit.
    QVector<Cell> cells;
    int x = Margin, y = Margin, rowHeight = 0;
    for (const QString &path : out.written()) {
        Cell cell;
        cell.image = QImage(out.resourceRoot() + QLatin1Char('/') + path);
        if (cell.image.isNull())
            continue;
        cell.image.setDevicePixelRatio(scale);
        cell.caption = QStringLiteral(":/") + path;
        const QSize size = cell.image.deviceIndependentSize().toSize();
        cell.width = qMax(size.width(), metrics.horizontalAdvance(cell.caption));
        const int height = size.height() + CaptionGap + captionHeight;
        if (x > Margin && x + cell.width > SheetWidth - Margin) {
            x = Margin;
            y += rowHeight + Gap;
            rowHeight = 0;
        }
        cell.at = QPoint(x, y);
        x += cell.width + Gap;
        rowHeight = qMax(rowHeight, height);
        cells.append(cell);
    }
    const int sheetHeight = y + rowHeight + Margin;

    QImage sheet(SheetWidth * scale, sheetHeight * scale, QImage::Format_RGB32);
    sheet.setDevicePixelRatio(scale);
    sheet.fill(SheetColour);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setFont(font);
    for (const Cell &cell : cells) {
        const QRect area(cell.at, cell.image.deviceIndependentSize().toSize());
        if (cell.image.hasAlphaChannel())
            drawChecker(p, area);
        p.drawImage(cell.at, cell.image);
        p.setPen(CaptionColour);
        p.drawText(QRect(cell.at.x(), area.bottom() + 1 + CaptionGap, cell.width, captionHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, cell.caption);
    }
    p.end();

    QDir().mkpath(QFileInfo(sheetPath).absolutePath());
    if (!sheet.save(sheetPath, "PNG"))
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(sheetPath));
}

} // namespace artgen

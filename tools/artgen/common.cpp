/*
 * Keeps one paint scale for the whole generator and applies it at both ends of an image's life:
 * newImage() enlarges the canvas by it and Output::save() puts it in the file name. Each reads the
 * scale when called, so it must not change between making an image and saving it. In between,
 * drawing stays in 1x units through the image's device pixel ratio.
 */
#include "artgen.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <cstdio>

namespace artgen {

namespace {
int currentScale = 1;
} // namespace

void setPaintScale(int scale)
{
    currentScale = scale;
}

int paintScale()
{
    return currentScale;
}

QString scaledName(const QString &relativePath, int scale)
{
    if (scale == 1)
        return relativePath;
    QString name = relativePath;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Goes before the last dot, or at the end if there is none.
    name.insert(dot < 0 ? name.size() : dot, QStringLiteral("@%1x").arg(scale));
    return name;
}

void Output::save(const QImage &image, const QString &relativePath)
{
    const QString name = scaledName(relativePath, currentScale);
    const QString path = root + QLatin1Char('/') + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QImage stored = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                        : QImage::Format_RGB32);
    if (!stored.save(path, "PNG"))
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
    // A failed write is listed too; the contact sheet skips images it cannot load.
    files.append(name);
}

QImage newImage(int width, int height, bool withAlpha)
{
    QImage image(width * currentScale, height * currentScale,
                 withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.setDevicePixelRatio(currentScale);
    image.fill(withAlpha ? Qt::transparent : Qt::black);
    return image;
}

QRect drawingRect(const QImage &image)
{
    // At scale 2 a canvas of 1200x450 pixels gives 600x225.
    return QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
}

void beginPainting(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setPen(Qt::NoPen);
}

QFont letteringFont(const QString &family, int pixelSize)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace artgen

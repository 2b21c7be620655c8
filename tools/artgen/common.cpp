#include "artgen.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <cstdio>

namespace artgen {

void Output::save(const QImage &image, const QString &relativePath)
{
    const QString path = root + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QImage stored = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                        : QImage::Format_RGB32);
    if (!stored.save(path, "PNG"))
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
    files.append(relativePath);
}

QImage newImage(int width, int height, bool withAlpha)
{
    QImage image(width, height,
                 withAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    image.fill(withAlpha ? Qt::transparent : Qt::black);
    return image;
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

#include "windowicon.h"

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <iterator>

namespace {

struct SizedFile
{
    int size;
    const char *path;
};

// Pixel sizes, not logical ones: a window system asks for the size it shows, so these
// files have no high-resolution twins.
const SizedFile kIconFiles[] = {
    {16, ":/images/icon-16.png"},   {24, ":/images/icon-24.png"}, {32, ":/images/icon-32.png"},
    {48, ":/images/icon-48.png"},   {64, ":/images/icon.png"},    {128, ":/images/icon-128.png"},
    {256, ":/images/icon-256.png"},
};

constexpr int kLargestOffered = 128;

// Reads the file drawn for a size only when that size is asked for, and keeps nothing: the
// window system copies the pictures it takes when the icon is set, so the sizes need not
// stay decoded for the life of the program (the larger ones would be most of its memory).
class SizedFileIconEngine : public QIconEngine
{
public:
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int wanted = qMax(size.width(), size.height());
        const SizedFile *chosen = &kIconFiles[std::size(kIconFiles) - 1];
        for (const SizedFile &file : kIconFiles) {
            if (file.size >= wanted) {
                chosen = &file;
                break;
            }
        }
        // Through QImage: QPixmap's file loading would keep a copy in the pixmap cache.
        QPixmap pixmap = QPixmap::fromImage(QImage(QString::fromLatin1(chosen->path)));
        if (chosen->size != wanted && !pixmap.isNull())
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return pixmap;
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap picture = pixmap(rect.size() * ratio, mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), picture);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }
    // Sizes in the program's units: on a screen scaled by 200 % Qt asks for each at twice
    // the pixels, so the 256-pixel file serves 128 there, and at 100 % it is never read.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const SizedFile &file : kIconFiles) {
            if (file.size <= kLargestOffered)
                sizes << QSize(file.size, file.size);
        }
        return sizes;
    }
    QIconEngine *clone() const override { return new SizedFileIconEngine; }
    QString key() const override { return QStringLiteral("tovimar-sized-files"); }
};

} // namespace

QIcon windowIcon()
{
    return QIcon(new SizedFileIconEngine);
}

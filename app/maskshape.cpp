/*
 * Turns a PNG picture's alpha into a region and keeps it by path. A prefetch decodes on another
 * thread; maskShape() collects that result, or decodes the picture itself when none is pending.
 * The two maps have no lock, so both public functions must be called from the same thread.
 */
#include "maskshape.h"

#include <QBitmap>
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QString>
#include <future>
#include <unordered_map>

namespace {

// The pixels a shape keeps: a one-bit picture of the mask's alpha. Only QImage work, so
// it may run on any thread.
QImage alphaOf(const QString &path)
{
    return QImage(path, "PNG").createAlphaMask();
}

QHash<QString, QRegion> &madeShapes()
{
    static QHash<QString, QRegion> shapes;
    return shapes;
}

std::unordered_map<QString, std::future<QImage>> &shapesBeingDecoded()
{
    static std::unordered_map<QString, std::future<QImage>> decoding;
    return decoding;
}

} // namespace

QRegion maskShape(const QString &path)
{
    QHash<QString, QRegion> &shapes = madeShapes();
    auto found = shapes.constFind(path);
    if (found != shapes.constEnd())
        return *found;
    auto &decoding = shapesBeingDecoded();
    const auto pending = decoding.find(path);
    QImage alpha;
    if (pending != decoding.end()) {
        alpha = pending->second.get();
        decoding.erase(pending);
    } else {
        alpha = alphaOf(path);
    }
    // QBitmap is a QPixmap, which belongs to the GUI thread, so this step stays out of the worker.
    const QRegion shape(QBitmap::fromImage(alpha));
    shapes.insert(path, shape);
    return shape;
}

void prefetchMaskShape(const QString &path)
{
    auto &decoding = shapesBeingDecoded();
    if (madeShapes().contains(path) || decoding.count(path))
        return;
    // The future must be stored: one from std::async waits in its destructor, which would make
    // this call block.
    decoding.emplace(path, std::async(std::launch::async, alphaOf, path));
}

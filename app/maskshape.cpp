#include "maskshape.h"

#include <QBitmap>
#include <QHash>
#include <QImage>
#include <QRegion>
#include <QString>

QRegion maskShape(const QString &path)
{
    static QHash<QString, QRegion> shapes;
    auto found = shapes.constFind(path);
    if (found != shapes.constEnd())
        return *found;
    const QImage picture(path, "PNG");
    const QRegion shape(QBitmap::fromImage(picture.createAlphaMask()));
    shapes.insert(path, shape);
    return shape;
}

#include "windowicon.h"

#include <QIcon>
#include <QPixmap>

QIcon windowIcon()
{
    // Pixel sizes, not logical ones: a window system asks for the size it shows, so these
    // files have no high-resolution twins. Loaded as pixmaps, never through QIcon::addFile,
    // which would look for one.
    QIcon icon;
    for (const char *path : {":/images/icon-16.png", ":/images/icon-24.png", ":/images/icon-32.png",
                             ":/images/icon-48.png", ":/images/icon.png", ":/images/icon-128.png",
                             ":/images/icon-256.png"})
        icon.addPixmap(QPixmap(QString::fromLatin1(path)));
    return icon;
}

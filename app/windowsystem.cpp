#include "windowsystem.h"

#include <QGuiApplication>
#include <QWidget>

WindowSystem WindowSystem::forPlatform(const QString &platformName)
{
    // Qt's Wayland plugins are all named wayland or wayland-<buffer integration>.
    if (platformName == QLatin1String("wayland") ||
        platformName.startsWith(QLatin1String("wayland-")))
        return {true, true, false};
    return {};
}

WindowSystem WindowSystem::current()
{
    return forPlatform(QGuiApplication::platformName());
}

void clipChildrenToMask(QWidget *window)
{
    const QRegion shape = window->mask();
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setMask(shape.translated(-child->pos()));
}

void repaintWholeWindow(QWidget *window)
{
    if (!window->isVisible())
        return;
    const QRegion shape = window->mask();
    window->clearMask();
    window->repaint();
    window->setMask(shape);
}

/*
 * Tells from the Qt platform plugin's name, and on X11 from who owns a selection, how top-level
 * windows are shaped and drawn, and keeps child widgets and old pixels in line with a window's
 * mask. The two widget functions read the mask back from the window, so it has to be set before
 * they are called.
 */
#include "windowsystem.h"
#include "x11connection.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <xcb/xcb.h>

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

bool compositorDrawsWindows()
{
    if (WindowSystem::current().shapesByAlpha)
        return true;
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    // A compositing manager owns the selection named after the screen it composites.
    int screen = 0;
    char *host = nullptr;
    int display = 0;
    // A null name makes xcb read DISPLAY: ":1.2" gives screen 2 and the selection _NET_WM_CM_S2.
    // The host string is allocated only when parsing succeeds.
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screen);
    const xcb_atom_t selection = x11Atom(connection, name.constData(), true);
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return owned;
}

void clipChildrenToMask(QWidget *window)
{
    const QRegion shape = window->mask();
    // A child's mask is in its own coordinates: for a child at (10, 20) the shape moves by (-10,
    // -20).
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

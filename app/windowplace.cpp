#include "windowplace.h"
#include "x11connection.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

namespace {

// Where the X server has the point of the window, in root coordinates; nothing when not on
// X11 or the server does not answer.
std::optional<QPoint> serverPosition(const QWidget *window, QPoint point)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const auto id = xcb_window_t(window->winId());
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
    if (!tree)
        return std::nullopt;
    const xcb_window_t root = tree->root;
    std::free(tree);
    xcb_translate_coordinates_reply_t *place = xcb_translate_coordinates_reply(
        connection,
        xcb_translate_coordinates(connection, id, root, qint16(point.x()), qint16(point.y())),
        nullptr);
    if (!place)
        return std::nullopt;
    const QPoint onRoot(place->dst_x, place->dst_y);
    std::free(place);
    return onRoot;
}

} // namespace

QPoint screenPosition(const QWidget *widget)
{
    const QWidget *window = widget->window();
    // The server counts in device pixels.
    const qreal scale = window->devicePixelRatioF();
    if (window->isVisible() && window->testAttribute(Qt::WA_WState_Created)) {
        const QPointF inWindow = QPointF(widget->mapTo(window, QPoint(0, 0))) * scale;
        if (const auto onRoot = serverPosition(window, inWindow.toPoint()))
            return (QPointF(*onRoot) / scale).toPoint();
    }
    return widget->mapToGlobal(QPoint(0, 0));
}

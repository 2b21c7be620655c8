// The shapes of a window as the X server keeps them: the bounding shape (what shows) and the
// input shape (what takes the mouse), read through the shape extension.
#pragma once

#include <QRegion>
#include <QString>
#include <xcb/shape.h>
#include <xcb/xcb.h>

class XShapes
{
public:
    explicit XShapes(const QString &display)
        : connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
    }
    ~XShapes() { xcb_disconnect(connection); }
    XShapes(const XShapes &) = delete;
    XShapes &operator=(const XShapes &) = delete;

    QRegion bounding(const QString &window) { return shape(window, XCB_SHAPE_SK_BOUNDING); }
    QRegion input(const QString &window) { return shape(window, XCB_SHAPE_SK_INPUT); }

private:
    // The rectangles of one kind of shape, relative to the window; an unshaped window
    // answers with its whole rectangle.
    QRegion shape(const QString &window, xcb_shape_kind_t kind)
    {
        if (xcb_connection_has_error(connection))
            return {};
        const auto cookie = xcb_shape_get_rectangles(connection, window.toUInt(), kind);
        xcb_shape_get_rectangles_reply_t *reply =
            xcb_shape_get_rectangles_reply(connection, cookie, nullptr);
        if (!reply)
            return {};
        QRegion region;
        const xcb_rectangle_t *r = xcb_shape_get_rectangles_rectangles(reply);
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
            region += QRect(r[i].x, r[i].y, r[i].width, r[i].height);
        std::free(reply);
        return region;
    }

    xcb_connection_t *connection;
};

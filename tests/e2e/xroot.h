// The root window of a display as a launcher and a window manager see it: the server's time
// of the moment, and the startup notification messages programs send to it.
#pragma once

#include "x11connection.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <xcb/xcb.h>

class XRoot
{
public:
    explicit XRoot(const QString &display)
        : connection(xcb_connect(display.toLocal8Bit().constData(), nullptr))
    {
        if (xcb_connection_has_error(connection))
            return;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
        stamp = atom("_TOVIMAR_TEST_TIME");
        begin = atom("_NET_STARTUP_INFO_BEGIN");
        more = atom("_NET_STARTUP_INFO");
        xcb_flush(connection);
    }
    ~XRoot() { xcb_disconnect(connection); }
    XRoot(const XRoot &) = delete;
    XRoot &operator=(const XRoot &) = delete;

    // The server's time now, as a launcher takes it from the click that starts a program:
    // read from the notice of a property changed on the root window. 0 on failure.
    quint32 serverTime()
    {
        if (!root)
            return 0;
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, stamp, XCB_ATOM_STRING, 8, 0,
                            nullptr);
        xcb_flush(connection);
        while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
            const bool notice = take(event) == stamp;
            const quint32 time =
                notice ? reinterpret_cast<xcb_property_notify_event_t *>(event)->time : 0;
            std::free(event);
            if (notice)
                return time;
        }
        return 0;
    }

    // The startup notification messages sent to the root window so far, one a line.
    QByteArray startupMessages()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            take(event);
            std::free(event);
        }
        return messages;
    }

private:
    xcb_atom_t atom(const char *name) { return x11Atom(connection, name); }

    // Keeps the pieces of startup messages; returns the atom of a property notice.
    xcb_atom_t take(xcb_generic_event_t *event)
    {
        const int type = event->response_type & 0x7f;
        if (type == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<xcb_property_notify_event_t *>(event)->atom;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
            if (message->type == begin)
                piece.clear();
            if (message->type == begin || message->type == more) {
                const char *data = reinterpret_cast<const char *>(message->data.data8);
                const QByteArray part(data, qsizetype(strnlen(data, 20)));
                piece += part;
                if (part.size() < 20) {
                    messages += piece + '\n';
                    piece.clear();
                }
            }
        }
        return XCB_ATOM_NONE;
    }

    xcb_connection_t *connection;
    xcb_window_t root = 0;
    xcb_atom_t stamp = XCB_ATOM_NONE, begin = XCB_ATOM_NONE, more = XCB_ATOM_NONE;
    QByteArray piece, messages;
};

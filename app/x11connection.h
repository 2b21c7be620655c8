// The program's own X connection, for what Qt leaves out of its window handling: input
// shapes, startup notification, where the server has a window, whether a compositor runs.
#pragma once

#include <xcb/xcb.h>

// Qt's connection when the program runs on X11, otherwise null.
xcb_connection_t *x11Connection();

// The atom of that name; XCB_ATOM_NONE when the server fails to answer, or when `onlyIfExists`
// and no client has named it yet.
xcb_atom_t x11Atom(xcb_connection_t *connection, const char *name, bool onlyIfExists = false);

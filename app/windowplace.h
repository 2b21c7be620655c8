// Where a widget is on the screen, as the X server has it.
//
// Qt knows where a top-level window is only from the configure events it gets. Under a
// reparenting window manager (openbox) a newly shown window can be left with a stale place,
// the screen's origin, while the X server shows it where it asked to be: the manager frames
// it, and the window, not having moved inside its frame, hears nothing Qt takes for a move.
// Until the window is moved again, mapToGlobal() through it is off by as much.
#pragma once

#include <QPoint>

class QWidget;

// The screen position of the widget's top-left corner: asked of the X server on X11, from
// Qt's own record elsewhere.
QPoint screenPosition(const QWidget *widget);

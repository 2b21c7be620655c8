// What the window system lets the program do with its own top-level windows. X11 lets a
// client place, shape and raise its windows; a Wayland compositor keeps all three to itself.
#pragma once

#include <QString>

class QWidget;

struct WindowSystem
{
    // The compositor decides where windows go: a position the program sets is ignored, and
    // the one it reads back is not where the window is.
    bool placesWindows = false;
    // Windows are shaped by their pixels' alpha; a mask only confines where they take the
    // mouse.
    bool shapesByAlpha = false;
    // A window may ask to be kept above the others.
    bool keepsWindowsOnTop = true;

    // For a Qt platform plugin's name ("xcb", "wayland", "wayland-egl", "offscreen" ...).
    static WindowSystem forPlatform(const QString &platformName);
    // For the platform the running application uses.
    static WindowSystem current();
};

// Whether a compositor draws the program's windows from their buffers: always where it shapes
// them by their alpha (Wayland), and under X11 while a compositing manager holds the screen
// (KWin, mutter, and any Wayland session that runs X11 programs through Xwayland). Such a
// compositor takes a window without alpha for opaque across its whole rectangle, mask or not:
// it may leave the screen beneath the cut-away parts unpainted, and what was shown there
// before stays on it. A shaped window is given alpha there; without a compositor, where alpha
// changes nothing that shows, it is not.
bool compositorDrawsWindows();

// Where the compositor shapes a window by its alpha, the window's mask only confines the
// mouse: what its children paint is not cut by it. Gives each of the window's children the
// window's mask as well, so that nothing is painted outside it and the rest stays
// transparent. Call it again whenever the window's mask changes.
void clipChildrenToMask(QWidget *window);

// Where the compositor shapes a window by its alpha, the window's buffer keeps whatever was
// painted outside a shape that has shrunk: Qt repaints only inside the window's mask, and
// the old page would go on showing below the new one. Repaints the whole window once with
// no mask, clearing every pixel, then sets the mask again. Call it after the mask of a
// shown window has changed.
void repaintWholeWindow(QWidget *window);

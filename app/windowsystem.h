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

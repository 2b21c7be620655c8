// A top-level window's shape, for the eye and for the mouse alike.
#pragma once

class QRegion;
class QWidget;

// Cuts `window` to `shape`: what shows of it and what takes the mouse. Qt's mask sets only
// the part that shows on X11 (the bounding shape); a bare X server clips the mouse by it as
// well, but a compositing window manager (mutter under Xwayland, among others) hands the
// window every click inside its input shape, which stays the whole rectangle unless it is
// set too. The input shape is set here with the mask, and again whenever the window is
// shown or re-created (a change of its flags makes a new native window). Where the
// compositor shapes windows by their alpha, the window's children are cut to the shape as
// well (clipChildrenToMask()): call it once they are all there.
void setWindowShape(QWidget *window, const QRegion &shape);

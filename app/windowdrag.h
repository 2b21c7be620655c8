// Dragging a frameless window by any part of it that does not take the mouse itself. The
// window system moves the window where it offers that (a Wayland client cannot move its
// window at all, and an X11 window manager then knows the window is being moved); the
// window follows the mouse by itself where it does not.
#pragma once

#include <QPoint>
#include <functional>

class QMouseEvent;
class QWidget;
class QWindow;

class WindowDrag
{
public:
    // Hands the move of a window to the window system; false where it does not take it.
    using SystemMove = std::function<bool(QWindow *)>;

    explicit WindowDrag(QWidget *window);

    // The left button went down on the window: the drag begins. Other buttons are ignored.
    void press(QMouseEvent *event);
    // The mouse moved with the left button held: the window follows, unless the window
    // system moves it.
    void follow(QMouseEvent *event);
    // Replaces QWindow::startSystemMove (tests).
    void setSystemMove(SystemMove move) { systemMove = std::move(move); }

private:
    QWidget *window;
    SystemMove systemMove;
    QPoint grabOffset;
    bool movedBySystem = false;
};

/*
 * Offers each drag to the window system on press, and moves the window from mouse events only when
 * that is refused.
 */
#include "windowdrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

WindowDrag::WindowDrag(QWidget *window)
    : window(window), systemMove([](QWindow *handle) { return handle->startSystemMove(); })
{
}

void WindowDrag::press(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    QWindow *handle = window->windowHandle();
    movedBySystem = handle && systemMove(handle);
    // Grabbed at (130, 120) with the frame at (100, 100), the offset is (30, 20); a mouse at (200,
    // 150) then puts the frame at (170, 130).
    grabOffset = event->globalPosition().toPoint() - window->frameGeometry().topLeft();
}

void WindowDrag::follow(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || movedBySystem)
        return;
    window->move(event->globalPosition().toPoint() - grabOffset);
    event->accept();
}

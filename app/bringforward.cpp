#include "bringforward.h"

#include <QApplication>
#include <QWidget>

namespace {

void bringOneForward(QWidget *window)
{
    // Only the minimised bit goes: a full-screen window stays full-screen.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void bringForward(QWidget *window)
{
    bringOneForward(window);
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != window)
        bringOneForward(modal);
}

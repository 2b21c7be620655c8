#include "bringforward.h"
#include "startupnotice.h"
#include "waylandcompositor.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

void bringOneForward(QWidget *window)
{
    // Only the minimised bit goes: a full-screen window stays full-screen.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

void bringForward(QWidget *window, const QByteArray &startupId, const QByteArray &activationToken)
{
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *front = modal && modal != window ? modal : window;
    if (front != window)
        bringOneForward(window);
    // Qt's Wayland plugin activates a window with the token it finds in the environment, and
    // takes it away once used. A start with no launcher behind it (from a terminal) brings
    // none, and Qt asks for one only while a window of the program has the focus: the clock
    // asks the compositor itself, which then brings it forward or marks it as asking for
    // attention, as it sees fit.
    QByteArray token = activationToken;
    if (token.isEmpty() && startupId.isEmpty() && onWayland())
        token = WaylandCompositor::activationToken(QGuiApplication::desktopFileName().toUtf8());
    const bool withToken = !token.isEmpty() && onWayland();
    if (withToken)
        qputenv("XDG_ACTIVATION_TOKEN", token);
    bringOneForward(front);
    if (!startupId.isEmpty())
        activateForStartup(front->windowHandle(), startupId);
    else if (!withToken)
        QApplication::alert(front);
}

#include "displayconnection.h"
#include "waylandcompositor.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

QtMessageHandler qtHandler = nullptr;

void replaceNoDisplayMessage(QtMsgType type, const QMessageLogContext &context,
                             const QString &message)
{
    if (type != QtFatalMsg) {
        qtHandler(type, context, message);
        return;
    }
    // The only fatal message while the application is made: no platform could start.
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    std::fprintf(stderr,
                 "tovimar: no display to show the clock on: could not open the X11 display "
                 "\"%s\" (DISPLAY) nor the Wayland display \"%s\" (WAYLAND_DISPLAY) with Qt's "
                 "platforms \"%s\".\n"
                 "Start it from a desktop session, or set DISPLAY or WAYLAND_DISPLAY to a "
                 "running one. Wayland needs Qt's wayland platform (Debian: qt6-wayland).\n",
                 x11.constData(), wayland.constData(),
                 platforms.isEmpty() ? "xcb or wayland" : platforms.constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

QByteArray
DisplayConnection::preferredPlatforms(const QByteArray &chosen, bool platformArgument,
                                      const QByteArray &x11Display, const QByteArray &desktop,
                                      const std::function<QList<QByteArray>()> &compositorGlobals)
{
    if (!chosen.isEmpty() || platformArgument || x11Display.isEmpty())
        return {};
    // GNOME's and KDE's window managers shape, place and raise the X11 windows of their
    // Wayland sessions as under X11. Other compositors need not: weston shows an X11
    // window's whole rectangle, mask or not, so there the clock is better off on Wayland.
    const QList<QByteArray> desktops = desktop.toLower().split(':');
    if (desktops.contains("gnome") || desktops.contains("kde"))
        return QByteArrayLiteral("xcb;wayland");
    // A session that does not name its desktop (one started by hand, a display manager
    // that sets no XDG_CURRENT_DESKTOP) is known by what its compositor offers: mutter and
    // the window managers built on it offer GNOME's gtk_shell1, KWin its Plasma shell.
    const QList<QByteArray> offered = compositorGlobals ? compositorGlobals() : QList<QByteArray>();
    if (offered.contains("gtk_shell1") || offered.contains("org_kde_plasma_shell"))
        return QByteArrayLiteral("xcb;wayland");
    return {};
}

DisplayConnection::DisplayConnection(int argc, char **argv)
{
    bool platformArgument = false;
    for (int i = 1; i < argc; ++i)
        platformArgument |=
            std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0;
    const QByteArray platforms =
        preferredPlatforms(qgetenv("QT_QPA_PLATFORM"), platformArgument, qgetenv("DISPLAY"),
                           qgetenv("XDG_CURRENT_DESKTOP"), WaylandCompositor::globals);
    if (!platforms.isEmpty())
        platformSet = qputenv("QT_QPA_PLATFORM", platforms);
    qtHandler = qInstallMessageHandler(replaceNoDisplayMessage);
    previousHandler = qtHandler;
}

DisplayConnection::~DisplayConnection()
{
    qInstallMessageHandler(previousHandler);
    if (platformSet)
        qunsetenv("QT_QPA_PLATFORM");
}

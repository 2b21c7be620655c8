// Choosing the window system the clock opens on, and saying so in the program's own words
// when there is none to open.
#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>
#include <functional>

class DisplayConnection
{
public:
    // Before the application is made: where a GNOME or KDE session (or their compositor,
    // mutter or KWin) offers both X11 (through XWayland) and Wayland and the user chose neither
    // (QT_QPA_PLATFORM, -platform), X11 comes first, since there the window also keeps its place
    // and can stay on top. While this object lives, Qt's fatal "no Qt platform plugin could be
    // initialized" (whose advice to reinstall does not help) is replaced by a message naming
    // the displays that were tried.
    DisplayConnection(int argc, char **argv);
    // Once the application is made: the choice is not passed on to programs it starts.
    ~DisplayConnection();

    DisplayConnection(const DisplayConnection &) = delete;
    DisplayConnection &operator=(const DisplayConnection &) = delete;

    // The platforms to try, in order, for these settings; empty leaves the choice to Qt.
    // desktop: XDG_CURRENT_DESKTOP, a list separated by colons; compositorGlobals: asked
    // only when the rest leaves the choice open, the interfaces the Wayland compositor
    // offers.
    static QByteArray
    preferredPlatforms(const QByteArray &chosen, bool platformArgument,
                       const QByteArray &x11Display, const QByteArray &desktop,
                       const std::function<QList<QByteArray>()> &compositorGlobals = {});

private:
    bool platformSet = false;
    QtMessageHandler previousHandler = nullptr;
};

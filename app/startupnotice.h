// What an X11 launcher tells a program it starts: the startup notification id, which ends
// the launcher's busy feedback once the program says it has started, and carries the time
// of the click that started it ("..._TIME<timestamp>"), which lets the window manager tell a
// window the person asked for from one stealing the focus.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class QWindow;

// The X server time in a startup notification id, or 0 when it names none.
quint32 startupTimestamp(const QByteArray &startupId);

// On X11: asks the window manager to activate `window` as of the launch's time, and ends the
// launch's feedback. Does nothing elsewhere.
void activateForStartup(QWindow *window, const QByteArray &startupId);

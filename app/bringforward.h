// What the clock does when it is started again while it runs: it comes forward.
#pragma once

#include <QByteArray>

class QWidget;

// Shows `window` on top of the others, no longer minimised, and gives it the keyboard; when a
// window of the program holds all input (the full-screen clock, an information window), that
// one comes forward too, above it. The later start's startup notification id (X11) or
// activation token (Wayland) lets the window manager grant the focus; with neither, the
// window asks for attention instead, in the way the platform offers.
void bringForward(QWidget *window, const QByteArray &startupId = {},
                  const QByteArray &activationToken = {});

// Asking the Wayland compositor of the session a question of its own, on a short connection
// beside Qt's: before Qt has chosen its platform, and for what Qt's Wayland plugin does
// not ask.
#pragma once

#include <QByteArray>
#include <QList>

namespace WaylandCompositor {

// The interfaces the compositor that WAYLAND_DISPLAY names offers; empty when none answers.
QList<QByteArray> globals();

// A fresh activation token of the compositor's for the program `appId`, asked for without
// the user's input behind it; empty when there is no compositor or it offers no activation.
// A window activated with it is brought forward or, the usual answer to a request no
// click stands behind, marked as asking for attention: the compositor's policy decides.
QByteArray activationToken(const QByteArray &appId);

} // namespace WaylandCompositor

#include "waylandcompositor.h"

#include "xdg-activation-v1-client-protocol.h"

#include <QtGlobal>
#include <cstring>
#include <wayland-client.h>

namespace {

struct Registry
{
    QList<QByteArray> names;
    xdg_activation_v1 *activation = nullptr;
    bool wantActivation = false;
};

void announce(void *data, wl_registry *registry, uint32_t name, const char *interface,
              uint32_t /*version*/)
{
    auto *found = static_cast<Registry *>(data);
    found->names.append(QByteArray(interface));
    if (found->wantActivation && !found->activation &&
        std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        found->activation = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void withdraw(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {announce, withdraw};

// A connection of our own to the compositor, closed with this object.
class Connection
{
public:
    Connection()
    {
        // A socket handed down in WAYLAND_SOCKET is Qt's to take (connecting would use it
        // up); and without WAYLAND_DISPLAY the client library would guess "wayland-0".
        if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
            !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
            return;
        display = wl_display_connect(nullptr);
    }
    ~Connection()
    {
        if (display)
            wl_display_disconnect(display);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // What the compositor offers; binds its activation interface too when asked to.
    Registry registry(bool wantActivation)
    {
        Registry found;
        found.wantActivation = wantActivation;
        if (!display)
            return found;
        wl_registry *registry = wl_display_get_registry(display);
        wl_registry_add_listener(registry, &registryListener, &found);
        wl_display_roundtrip(display);
        wl_registry_destroy(registry);
        return found;
    }

    wl_display *display = nullptr;
};

void tokenDone(void *data, xdg_activation_token_v1 *, const char *token)
{
    *static_cast<QByteArray *>(data) = QByteArray(token);
}

const xdg_activation_token_v1_listener tokenListener = {tokenDone};

} // namespace

QList<QByteArray> WaylandCompositor::globals()
{
    Connection connection;
    return connection.registry(false).names;
}

QByteArray WaylandCompositor::activationToken(const QByteArray &appId)
{
    Connection connection;
    Registry found = connection.registry(true);
    if (!found.activation)
        return {};
    QByteArray token;
    xdg_activation_token_v1 *request = xdg_activation_v1_get_activation_token(found.activation);
    xdg_activation_token_v1_add_listener(request, &tokenListener, &token);
    if (!appId.isEmpty())
        xdg_activation_token_v1_set_app_id(request, appId.constData());
    xdg_activation_token_v1_commit(request);
    // Compositors answer the commit at once; one that does not is taken to give no token,
    // rather than holding up the clock.
    wl_display_roundtrip(connection.display);
    xdg_activation_token_v1_destroy(request);
    xdg_activation_v1_destroy(found.activation);
    return token;
}

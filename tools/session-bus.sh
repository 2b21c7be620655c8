#!/usr/bin/env bash
# Runs a command inside a private session bus with the accessibility bus on it, the way a
# desktop session starts its programs: tools/session-bus.sh COMMAND [ARGUMENT...]
set -euo pipefail
if [ -z "${TOVIMAR_IN_SESSION_BUS:-}" ]; then
    export TOVIMAR_IN_SESSION_BUS=1
    exec dbus-run-session -- "$0" "$@"
fi
# The desktop's accessibility bus, started with the session as a desktop starts it (the
# session bus would also start it on the first request).
launcher=/usr/libexec/at-spi-bus-launcher
if [ -x "$launcher" ]; then
    "$launcher" --launch-immediately &
    trap 'kill $! 2>/dev/null || true' EXIT
fi
"$@"

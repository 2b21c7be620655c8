#!/usr/bin/env bash
# headless-run.sh PROGRAM SCREENSHOT — runs the clock on a virtual X server of its own for a
# few seconds, saves a screenshot of the screen, then ends the clock before its X server.
# The start command uses it on a machine without a display.
set -euo pipefail
program="$1"
screenshot="$2"

# Xvfb picks a free display itself and writes its number to the file it is given, so this
# never lands on a display another X server already holds.
displayfile="$(mktemp)"
clock=""
xvfb=""
finish() {
    # The clock first, and wait until it has gone: an X server that ends under a running
    # client makes it report a broken connection.
    if [ -n "$clock" ]; then
        kill "$clock" 2>/dev/null || true
        wait "$clock" 2>/dev/null || true
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -f "$displayfile"
}
trap finish EXIT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
[ -s "$displayfile" ] || { echo "Xvfb named no display within 10 s" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"
"$program" &
clock=$!
timeout 30 xdotool search --sync --name TOVIMAR >/dev/null ||
    { echo "no TOVIMAR window within 30 s" >&2; exit 1; }
sleep 2
import -window root "$screenshot"

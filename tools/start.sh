#!/usr/bin/env bash
# Sets up, builds and starts the clock. Without a display it runs the clock on a virtual
# X server for a few seconds and saves a screenshot to build/tovimar-screenshot.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/setup.sh"
tovimar_install_packages "${TOVIMAR_PACKAGES[@]}"
[ -n "${DISPLAY:-}" ] || tovimar_install_packages "${TOVIMAR_HEADLESS_PACKAGES[@]}"
# Only the clock, its converter, its audio plugin and its cues: no test or benchmark.
tovimar_build "$root/build" -DBUILD_TESTING=OFF

cd "$root/build/bin"
if [ -n "${DISPLAY:-}" ]; then
    exec ./tovimar
fi

# Xvfb picks a free display itself and writes its number to the file it is given, so this
# never lands on a display another X server already holds.
displayfile="$(mktemp)"
clock=""
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $clock $xvfb 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
[ -s "$displayfile" ] || { echo "Xvfb named no display within 10 s" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$displayfile")"
./tovimar &
clock=$!
timeout 30 xdotool search --sync --name TOVIMAR >/dev/null ||
    { echo "no TOVIMAR window within 30 s" >&2; exit 1; }
sleep 2
import -window root "$root/build/tovimar-screenshot.png"
echo "No display: the clock ran on a virtual X server; screenshot saved to build/tovimar-screenshot.png"

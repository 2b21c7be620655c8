#!/usr/bin/env bash
# Sets up, builds and starts the clock. Without a display it runs the clock on a virtual
# X server for a few seconds and saves a screenshot to build/tovimar-screenshot.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/setup.sh"
tovimar_install_packages
tovimar_build "$root/build"

cd "$root/build/bin"
if [ -n "${DISPLAY:-}" ]; then
    exec ./tovimar
fi

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $clock $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
./tovimar &
clock=$!
xdotool search --sync --name TOVIMAR >/dev/null
sleep 2
import -window root "$root/build/tovimar-screenshot.png"
echo "No display: the clock ran on a virtual X server; screenshot saved to build/tovimar-screenshot.png"

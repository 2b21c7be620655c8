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

bash "$root/tools/headless-run.sh" ./tovimar "$root/build/tovimar-screenshot.png"
echo "No display: the clock ran on a virtual X server; screenshot saved to build/tovimar-screenshot.png"

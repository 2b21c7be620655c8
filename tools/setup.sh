#!/usr/bin/env bash
# Installs what building and testing Tovimar needs on Debian 12 (only what is missing),
# then configures and builds into the given folder. Sourced by start.sh and test.sh.
set -euo pipefail

TOVIMAR_PACKAGES=(
    cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev qt6-tools-dev qt6-tools-dev-tools
    libgl-dev libfontconfig-dev xvfb xdotool x11-utils imagemagick desktop-file-utils appstream
    clang-14 libclang-rt-14-dev faketime
)
# Wayland: Qt's platform plugin for native Wayland sessions, and the compositor (weston)
# the Wayland end-to-end test runs the clock on.
TOVIMAR_WAYLAND_PACKAGES=(qt6-wayland weston)

tovimar_install_packages() {
    local missing=()
    for pkg in "${TOVIMAR_PACKAGES[@]}" "${TOVIMAR_WAYLAND_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
        "${missing[@]}" >/dev/null
}

# tovimar_build BUILD_DIR [extra cmake arguments...]
tovimar_build() {
    local dir="$1"
    shift
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

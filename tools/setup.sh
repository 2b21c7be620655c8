#!/usr/bin/env bash
# Installs what Tovimar needs on Debian 12 (only what is missing), then configures and
# builds into the given folder. Sourced by start.sh, test.sh and the benchmark.
set -euo pipefail

# What building and running the clock, its converter and its audio plugin needs.
TOVIMAR_PACKAGES=(
    cmake ninja-build g++ qt6-base-dev qt6-multimedia-dev libgl-dev libfontconfig-dev
    # XCB's client library and its shape extension: the windows' input shape, and where the
    # X server shows a window.
    libxcb1-dev libxcb-shape0-dev
    # Wayland's client library and the activation protocol: the program asks the compositor
    # what it is and for activation tokens on a connection of its own.
    libwayland-dev wayland-protocols
    # Qt's platform plugin for native Wayland sessions.
    qt6-wayland
)
# What the start command needs to show the clock on a machine without a display.
TOVIMAR_HEADLESS_PACKAGES=(xvfb xdotool imagemagick)
# What the tests need besides: a virtual X server and tools to drive and read it, the
# metadata validators, the fuzzer's compiler and a fake clock.
TOVIMAR_TEST_PACKAGES=(
    xvfb xdotool x11-utils imagemagick desktop-file-utils appstream
    clang-14 libclang-rt-14-dev faketime
    # The accessibility bus and a screen reader's view of it (AT-SPI).
    at-spi2-core dbus-daemon python3-pyatspi
    # A session bus found or started for each X display, as on a desktop.
    dbus-x11
)
# The compositor the Wayland end-to-end test runs the clock on.
TOVIMAR_TEST_PACKAGES+=(weston)
# Qt's platform headers: the settings tests unplug a screen of the offscreen platform.
TOVIMAR_TEST_PACKAGES+=(qt6-base-private-dev)
# A private sound server whose speaker is a FIFO, for the tests that listen to the cues.
TOVIMAR_TEST_PACKAGES+=(pulseaudio pulseaudio-utils)
# The manual pages rendered with warnings on, and the converter's completion loaded as bash
# loads it.
TOVIMAR_TEST_PACKAGES+=(man-db groff-base bash-completion)
# Window managers the X11 end-to-end tests run the clock under; GNOME's (mutter) also as a
# Wayland compositor with Xwayland.
TOVIMAR_TEST_PACKAGES+=(openbox xfwm4 mutter xwayland)
# KDE's window manager and compositor: its X11 session, and its Wayland session with the
# clock as an X11 client. Without their recommends (which bring much of the Plasma desktop):
# about 135 packages, ~30 s.
TOVIMAR_TEST_PACKAGES_WITHOUT_RECOMMENDS=(kwin-x11 kwin-wayland)

# Packaging: tools/package.sh builds the .deb (dpkg-dev for dpkg-shlibdeps, file for CPack
# to find the binaries) and checks it with lintian; tst_package packs a build and unpacks it
# with dpkg-deb, so the tests need them too.
TOVIMAR_PACKAGING_PACKAGES=(lintian dpkg-dev file)
TOVIMAR_TEST_PACKAGES+=("${TOVIMAR_PACKAGING_PACKAGES[@]}")

# tovimar_install_packages PACKAGE...
tovimar_install_packages() {
    local missing=()
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
        ${TOVIMAR_APT_OPTIONS:-} "${missing[@]}" >/dev/null
}

# tovimar_install_packages_without_recommends PACKAGE... — for packages whose recommends
# would bring a whole desktop.
tovimar_install_packages_without_recommends() {
    TOVIMAR_APT_OPTIONS=--no-install-recommends tovimar_install_packages "$@"
}

# tovimar_build BUILD_DIR [extra cmake arguments...] — builds everything the
# configuration turns on (the tests and benchmarks unless -DBUILD_TESTING=OFF).
tovimar_build() {
    local dir="$1"
    shift
    local root
    root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}

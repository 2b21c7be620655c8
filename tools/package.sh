#!/usr/bin/env bash
# Builds the Debian package build-package/tovimar_<version>_<architecture>.deb and checks it
# with lintian. The build is configured for /usr with Debian's hardening flags; extra
# arguments go to cmake, e.g. -DTOVIMAR_WEBSITE_URL=https://… -DTOVIMAR_FEEDBACK_URL=mailto:…
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/setup.sh"
# The clock's own needs, and the packaging tools.
tovimar_install_packages "${TOVIMAR_PACKAGES[@]}" "${TOVIMAR_PACKAGING_PACKAGES[@]}"

dir="$root/build-package"
# Debian's compiler and linker flags for packages, with every hardening feature.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# The source folder is written into the debugging information as ".", so that two builds of
# one source in two folders make the same binaries (their build ids included).
CFLAGS="$(dpkg-buildflags --get CFLAGS) -ffile-prefix-map=$root=."
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -ffile-prefix-map=$root=."
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CFLAGS CXXFLAGS LDFLAGS
# The flags apply when a build folder is first configured; start afresh so they always do.
rm -rf "$dir"
# Only what the package holds is built: installing need not build the tests first.
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DBUILD_TESTING=OFF \
    "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)" --target tovimar tovimar-stardate tovimar-audio tovimar_manual_pages \
    tovimar_changelog
(cd "$dir" && cpack -G DEB >/dev/null)

deb="$(ls "$dir"/tovimar_*.deb)"
echo "Built $deb"
dpkg-deb --field "$deb"
# Errors and warnings fail the script; notes are shown.
lintian --fail-on error,warning --display-info "$deb"
echo "lintian: no errors, no warnings"

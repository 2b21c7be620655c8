#!/usr/bin/env bash
# Sets up, builds and runs every test: the suite on a normal build, then again on a
# build with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/setup.sh"
tovimar_install_packages "${TOVIMAR_PACKAGES[@]}" "${TOVIMAR_TEST_PACKAGES[@]}"
tovimar_install_packages_without_recommends "${TOVIMAR_TEST_PACKAGES_WITHOUT_RECOMMENDS[@]}"

tovimar_build "$root/build" -DBUILD_TESTING=ON
# Inside a session bus with the accessibility bus on it, as a desktop session runs its
# programs (tools/session-bus.sh); the sanitized run below has no bus given, so the clock
# finds one as it does started from a bare X session (dbus-x11 autolaunches one per display).
(cd "$root/build" && bash "$root/tools/session-bus.sh" ctest --output-on-failure --timeout 300)

tovimar_build "$root/build-sanitize" -DBUILD_TESTING=ON -DTOVIMAR_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$root/build-sanitize" && ctest --output-on-failure --timeout 300)

# A minute of fuzzing the conversions and the converter's command line (tools/fuzz.sh).
bash "$root/tools/fuzz.sh" 60

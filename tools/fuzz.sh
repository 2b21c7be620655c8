#!/usr/bin/env bash
# Builds the conversion fuzz target (clang, libFuzzer, ASan, UBSan) into build-fuzz and
# runs it from the seed corpus in fuzz/corpus. New inputs go to a scratch folder, so the
# repository's corpus stays as committed; a failing input is saved as build-fuzz/crash-*.
#
#   bash tools/fuzz.sh                  a 60-second run (what tools/test.sh does)
#   bash tools/fuzz.sh 3600             a long run of an hour
#   bash tools/fuzz.sh 0 -runs=2000000  two million executions, however long they take
#
# Any further arguments are passed to libFuzzer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/tools/setup.sh"
tovimar_install_packages "${TOVIMAR_PACKAGES[@]}" "${TOVIMAR_TEST_PACKAGES[@]}"

seconds="${1:-60}"
shift || true
build="$root/build-fuzz"
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/fuzz_conversion" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/" "$@" "$scratch" "$root/fuzz/corpus"

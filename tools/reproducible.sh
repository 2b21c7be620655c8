#!/usr/bin/env bash
# Builds the Debian package of the committed source (HEAD) twice, in two folders of
# different names and depths, and compares what the two packages hold: every file's bytes,
# modes and the control fields. Extra arguments go to tools/package.sh (and so to cmake),
# e.g. -DCMAKE_CXX_COMPILER_LAUNCHER=ccache. Prints "identical" or the differences.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# One snapshot of the source for both builds.
git -C "$root" archive -o "$scratch/source.tar" HEAD
for place in one/tovimar two/deeper/tovimar-copy; do
    mkdir -p "$scratch/$place"
    tar -x -C "$scratch/$place" -f "$scratch/source.tar"
    bash "$scratch/$place/tools/package.sh" "$@" >"$scratch/$(dirname "$place" | tr / -).log"
    deb="$(ls "$scratch/$place"/build-package/tovimar_*.deb)"
    mkdir -p "$scratch/unpacked/${place%%/*}"
    dpkg-deb -x "$deb" "$scratch/unpacked/${place%%/*}/root"
    dpkg-deb -I "$deb" control >"$scratch/unpacked/${place%%/*}/control"
    (cd "$scratch/unpacked/${place%%/*}/root" && find . -printf '%M %p\n' | sort) \
        >"$scratch/unpacked/${place%%/*}/modes"
done
if diff -r "$scratch/unpacked/one" "$scratch/unpacked/two"; then
    echo identical
else
    exit 1
fi

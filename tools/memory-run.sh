#!/usr/bin/env bash
# Records the resident memory of the real clock running on a virtual X server at
# precision 5 (the fastest refresh), once a minute, for an hour by default:
#
#   bash tools/memory-run.sh [SECONDS] [SAMPLE_SECONDS]
#
# Writes build/memory-run.csv (seconds,rss_kib) and prints the first, last and largest
# samples. Uses the build in build/ (tools/start.sh or tools/test.sh makes it) and a
# settings folder of its own, never the user's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
duration="${1:-3600}"
step="${2:-60}"
program="$root/build/bin/tovimar"
[ -x "$program" ] || { echo "no $program: build first (bash tools/start.sh)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb=""
clock=""
cleanup() {
    [ -n "$clock" ] && kill "$clock" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb chooses a free display and writes its number to the file we give it.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

mkdir -p "$work/config/Vexmoor Time Service"
printf '[General]\nprecision=5\ntime=ST\nplay_sounds=false\n' \
    >"$work/config/Vexmoor Time Service/Tovimar.conf"
(cd "$root/build/bin" && XDG_CONFIG_HOME="$work/config" exec "$program") &
clock=$!
xdotool search --sync --onlyvisible --name '^TOVIMAR$' >/dev/null

csv="$root/build/memory-run.csv"
echo "seconds,rss_kib" >"$csv"
start=$(date +%s)
while :; do
    elapsed=$(($(date +%s) - start))
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$clock/status" 2>/dev/null) ||
        { echo "the clock ended after $elapsed s" >&2; exit 1; }
    echo "$elapsed,$rss" >>"$csv"
    [ "$elapsed" -ge "$duration" ] && break
    sleep "$step"
done
awk -F, 'NR == 2 {first = $2} NR > 1 {last = $2; if ($2 > max) max = $2}
    END {printf "resident memory: first %d KiB, last %d KiB, largest %d KiB (%d samples)\n",
         first, last, max, NR - 1}' "$csv"

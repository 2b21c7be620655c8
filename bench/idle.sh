#!/usr/bin/env bash
# Idle CPU of the clock against xclock, side by side: LCARS Small at precision 5 in stardate
# and in Earth time, and `xclock -digital -update 1`, each on a fresh Xvfb of its own, in a
# rotating order over several rounds. A measurement is the on-CPU time (schedstat) of all
# the program's threads and of its X server over 20 s after 3 s of settling; Qt draws on
# the client and xclock on the server, so the two are added. The figures are medians.
# Prints a table, writes it into docs/PERFORMANCE.md between
# the "idle" markers, and exits with 1 when a clock takes more than xclock's + 5 ms.
#
# Usage: bash bench/idle.sh
# Environment: TOVIMAR_IDLE_ROUNDS (default 5), TOVIMAR_IDLE_SECONDS (default 20),
# TOVIMAR_IDLE_SETTLE_SECONDS (default 3), TOVIMAR_IDLE_NO_DOC=1 (leave the document alone).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# shellcheck source=../tools/setup.sh
source tools/setup.sh
# shellcheck source=writedoc.sh
source bench/writedoc.sh
# xclock is the baseline; the probe reads X events through Xlib.
tovimar_install_packages "${TOVIMAR_PACKAGES[@]}" "${TOVIMAR_TEST_PACKAGES[@]}" x11-apps libx11-dev
cmake -S "$root" -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build --parallel "$(nproc)" --target tovimar tovimar-bench-firstmap >/dev/null
set +e +o pipefail # medians of whatever ran; one failed launch is reported, not fatal

rounds="${TOVIMAR_IDLE_ROUNDS:-5}"
seconds="${TOVIMAR_IDLE_SECONDS:-20}"
settle="${TOVIMAR_IDLE_SETTLE_SECONDS:-3}"
# shellcheck source=xvfb.sh
source "$root/bench/xvfb.sh"

clock_config() { # time type
    local dir="$work/config-$1"
    mkdir -p "$dir/Vexmoor Time Service"
    printf '[General]\ntheme=LCARS\nsize=SMALL\ntime=%s\nprecision=5\nplay_sounds=false\n' "$1" \
        >"$dir/Vexmoor Time Service/Tovimar.conf"
    echo "$dir"
}
st_config="$(clock_config ST)"
et_config="$(clock_config ET)"

# measure LABEL CONFIG ENV... -- PROGRAM [ARGS...]
measure() {
    local label="$1" config="$2"
    shift 2
    local environment=()
    while [ "$1" != -- ]; do
        environment+=("$1")
        shift
    done
    shift
    start_xvfb
    local line
    line="$(cd "$work" && env XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb "${environment[@]}" \
        "$bin/tovimar-bench-firstmap" $((settle * 1000)) $((seconds * 1000)) "$xvfb" -- "$@")"
    stop_xvfb
    if [ -z "$line" ]; then
        echo "  $label: no window" >&2
        return
    fi
    # Per measured period rather than per minute.
    local client server
    client="$(sed -n 's/.*cpu_ms_per_min=\([0-9.]*\).*/\1/p' <<<"$line")"
    server="$(sed -n 's/.*xserver_ms_per_min=\([0-9.]*\).*/\1/p' <<<"$line")"
    awk -v l="$label" -v c="$client" -v s="$server" -v t="$seconds" 'BEGIN {
        c = c * t / 60; s = s * t / 60
        printf "%s client=%.2f server=%.2f total=%.2f\n", l, c, s, c + s }' | tee -a "$results" |
        sed 's/^/  /'
}

labels=(xclock clock-st clock-et)
echo "Idle CPU: $rounds rounds of $seconds s after $settle s, in a rotating order"
for round in $(seq "$rounds"); do
    for i in "${!labels[@]}"; do
        label="${labels[$(((i + round) % ${#labels[@]}))]}"
        case "$label" in
        xclock) measure xclock "$st_config" -- xclock -digital -update 1 ;;
        clock-st) measure clock-st "$st_config" -- "$bin/tovimar" ;;
        clock-et) measure clock-et "$et_config" -- "$bin/tovimar" ;;
        esac
    done
done

median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
value() { grep "^$1 " "$results" | tr ' ' '\n' | sed -n "s/^$2=//p" | median; }
all_values() { grep "^$1 " "$results" | tr ' ' '\n' | sed -n "s/^$2=//p" | paste -sd' '; }

table="$work/table.md"
x_total="$(value xclock total)"
verdict=0
{
    echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(lscpu | sed -n 's/^Model name: *//p' | head -1)," \
        "$(nproc) cores, $(. /etc/os-release && echo "$PRETTY_NAME"), on Xvfb; a shared machine, so" \
        "compare within the table. Medians of $rounds rounds of $seconds s after $settle s of" \
        "settling; CPU time in ms per $seconds s."
    echo
    echo "| Program | client | its X server | together | against xclock | Goal |"
    echo "|---|---:|---:|---:|---:|---:|"
    for label in "${labels[@]}"; do
        c="$(value "$label" client)" s="$(value "$label" server)" t="$(value "$label" total)"
        goal=""
        case "$label" in
        clock-st | clock-et)
            if awk -v t="$t" -v x="$x_total" 'BEGIN { exit !(t <= x + 5) }'; then
                goal="≤ xclock + 5 ms: met"
            else
                goal="≤ xclock + 5 ms: NOT met"
                verdict=1
            fi
            ;;
        esac
        case "$label" in
        xclock) name='`xclock -digital -update 1`' ;;
        clock-st) name="the clock, LCARS Small, stardate at precision 5" ;;
        clock-et) name="the clock, LCARS Small, Earth time" ;;
        esac
        printf '| %s | %.1f | %.1f | %.1f | %+.1f ms | %s |\n' "$name" "$c" "$s" "$t" \
            "$(awk -v t="$t" -v x="$x_total" 'BEGIN { print t - x }')" "$goal"
    done
    echo
    echo "Each round's totals (ms per $seconds s):"
    echo
    for label in "${labels[@]}"; do
        echo "- $label: $(all_values "$label" total)"
    done
} >"$table"

echo
cat "$table"
if [ "${TOVIMAR_IDLE_NO_DOC:-0}" != 1 ]; then
    write_table "$root/docs/PERFORMANCE.md" idle "Idle against xclock: latest run of bench/idle.sh" \
        "$table"
fi
exit "$verdict"

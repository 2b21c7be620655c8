#!/usr/bin/env bash
# Tovimar's benchmark: start-up, peak memory and idle CPU of the clock measured side by side
# with a bare Qt window and with xclock, alternating, several rounds, medians; then the cost
# of one refresh tick and one page switch. Prints a table of ratios and writes it into
# docs/PERFORMANCE.md between the "bench" markers.
#
# Usage: bash bench/run.sh
# Environment: TOVIMAR_BENCH_ROUNDS (start-up rounds, default 9), TOVIMAR_BENCH_IDLE_ROUNDS
# (default 3), TOVIMAR_BENCH_IDLE_SECONDS (length of one idle measurement, default 20).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# shellcheck source=../tools/setup.sh
source tools/setup.sh
# shellcheck source=writedoc.sh
source bench/writedoc.sh
# xclock is the idle baseline; the first-map probe reads X events through Xlib.
tovimar_install_packages "${TOVIMAR_PACKAGES[@]}" "${TOVIMAR_TEST_PACKAGES[@]}" x11-apps libx11-dev
# Only what the benchmark runs is built; the test programs are not needed here.
cmake -S "$root" -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON >/dev/null
cmake --build build --parallel "$(nproc)" --target tovimar tovimar_sounds tovimar-bench-firstmap \
    tovimar-bench-bare tovimar-bench-tick >/dev/null
set +e +o pipefail # medians of whatever ran; one failed launch is reported, not fatal

rounds="${TOVIMAR_BENCH_ROUNDS:-9}"
idle_rounds="${TOVIMAR_BENCH_IDLE_ROUNDS:-3}"
idle_seconds="${TOVIMAR_BENCH_IDLE_SECONDS:-20}"
# shellcheck source=xvfb.sh
source "$root/bench/xvfb.sh"

# A settings store of the clock's own: theme size time precision (none: a new user's).
clock_config() {
    local dir="$work/config-$1-$2-$3-$4"
    mkdir -p "$dir/Vexmoor Time Service"
    if [ "$1" != NEW ]; then
        printf '[General]\ntheme=%s\nsize=%s\ntime=%s\nprecision=%s\n' "$1" "$2" "$3" "$4" \
            >"$dir/Vexmoor Time Service/Tovimar.conf"
    fi
    echo "$dir"
}

# measure LABEL SETTLE_MS IDLE_MS CONFIG_DIR PROGRAM [ARGS...]
measure() {
    local label="$1" settle="$2" idle="$3" config="$4"
    shift 4
    start_xvfb
    local line
    line="$(cd "$work" && XDG_CONFIG_HOME="$config" QT_QPA_PLATFORM=xcb \
        "$bin/tovimar-bench-firstmap" "$settle" "$idle" "$xvfb" -- "$@")"
    stop_xvfb
    if [ -n "$line" ]; then
        echo "$label $line" >>"$results"
        printf '  %-22s %s\n' "$label" "$line"
    else
        echo "  $label: no window" >&2
    fi
}

median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# value LABEL KEY: the median of KEY over every run of LABEL
value() {
    grep "^$1 " "$results" | tr ' ' '\n' | sed -n "s/^$2=//p" | median
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf (b > 0) ? "%.2f×" : "–", a / b }'; }
fmt() { awk -v v="$1" -v d="${2:-1}" 'BEGIN { printf "%.*f", d, v }'; }

new_user="$(clock_config NEW - - -)"
# A user who turned the cues off: the window opens without the audio stack at work.
quiet_user="$work/config-quiet"
mkdir -p "$quiet_user/Vexmoor Time Service"
printf '[General]\nplay_sounds=false\n' >"$quiet_user/Vexmoor Time Service/Tovimar.conf"
echo "Start-up and peak memory: $rounds rounds, bare window and clock alternating"
for round in $(seq "$rounds"); do
    if [ $((round % 2)) -eq 1 ]; then
        measure bare 1500 0 "$new_user" "$bin/tovimar-bench-bare"
        measure clock 1500 0 "$new_user" "$bin/tovimar"
        measure clock-quiet 1500 0 "$quiet_user" "$bin/tovimar"
    else
        measure clock-quiet 1500 0 "$quiet_user" "$bin/tovimar"
        measure clock 1500 0 "$new_user" "$bin/tovimar"
        measure bare 1500 0 "$new_user" "$bin/tovimar-bench-bare"
    fi
done

idle_labels=(xclock qt-wake qt-label lcars-small-st lcars-small-et tos-big-st ent-big-st)
declare -A idle_config=(
    [lcars-small-st]="$(clock_config LCARS SMALL ST 5)"
    [lcars-small-et]="$(clock_config LCARS SMALL ET 5)"
    [tos-big-st]="$(clock_config TOS BIG ST 5)"
    [ent-big-st]="$(clock_config ENT BIG ST 5)"
)
echo "Idle CPU: $idle_rounds rounds of ${idle_seconds} s each, xclock, two bare Qt windows and" \
    "four clock pages in turn"
for round in $(seq "$idle_rounds"); do
    # Rotate the order each round, so no one program always runs first.
    for i in "${!idle_labels[@]}"; do
        label="${idle_labels[$(((i + round) % ${#idle_labels[@]}))]}"
        if [ "$label" = xclock ]; then
            measure xclock 2000 $((idle_seconds * 1000)) "$new_user" xclock -digital -update 1
        elif [ "$label" = qt-wake ] || [ "$label" = qt-label ]; then
            measure "$label" 2000 $((idle_seconds * 1000)) "$new_user" \
                "$bin/tovimar-bench-bare" "--${label#qt-}"
        else
            measure "$label" 2000 $((idle_seconds * 1000)) "${idle_config[$label]}" "$bin/tovimar"
        fi
    done
done

echo "Tick and page switch (QBENCHMARK)"
start_xvfb
(cd "$work" && QT_QPA_PLATFORM=xcb "$bin/tovimar-bench-tick" >"$work/tick.txt" 2>&1)
stop_xvfb
grep -E '^RESULT|^     [0-9]|ALLOCATIONS|FAIL' "$work/tick.txt" | sed 's/^/  /'

# ---- the table ----
table="$work/table.md"
{
    echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(lscpu | sed -n 's/^Model name: *//p' | head -1)," \
        "$(nproc) cores, $(awk '/MemTotal/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)," \
        "$(. /etc/os-release && echo "$PRETTY_NAME"), Linux $(uname -r)," \
        "Qt $(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null | cut -d- -f1), on Xvfb;" \
        "a shared machine where other builds ran at the same time, so the ratios matter," \
        "not the absolute figures. Medians of $rounds start-up rounds and $idle_rounds idle" \
        "rounds of ${idle_seconds} s."
    echo
    echo "| Measure | Tovimar | Baseline | Ratio | Goal |"
    echo "|---|---:|---:|---:|---:|"
    s_clock="$(value clock startup_ms)" s_bare="$(value bare startup_ms)"
    echo "| Start-up to first mapped window, ms (baseline: bare 600 × 425 Qt window) |" \
        "$(fmt "$s_clock") | $(fmt "$s_bare") | $(ratio "$s_clock" "$s_bare") | ≤ 1.5× |"
    c_clock="$(value clock startup_cpu_ms)" c_bare="$(value bare startup_cpu_ms)"
    echo "| … CPU used until then, ms |" \
        "$(fmt "$c_clock") | $(fmt "$c_bare") | $(ratio "$c_clock" "$c_bare") | |"
    m_clock="$(value clock peak_kib)" m_bare="$(value bare peak_kib)"
    echo "| Peak resident memory, MiB (baseline: bare window) |" \
        "$(fmt "$(awk -v k="$m_clock" 'BEGIN { print k / 1024 }')") |" \
        "$(fmt "$(awk -v k="$m_bare" 'BEGIN { print k / 1024 }')") |" \
        "$(ratio "$m_clock" "$m_bare") | ≤ 1.4× |"
    q_clock="$(value clock-quiet peak_kib)"
    echo "| … with the cues turned off |" \
        "$(fmt "$(awk -v k="$q_clock" 'BEGIN { print k / 1024 }')") |" \
        "$(fmt "$(awk -v k="$m_bare" 'BEGIN { print k / 1024 }')") |" \
        "$(ratio "$q_clock" "$m_bare") | |"
    x_cpu="$(value xclock cpu_ms_per_min)"
    x_all="$(awk -v a="$x_cpu" -v b="$(value xclock xserver_ms_per_min)" 'BEGIN { print a + b }')"
    w_cpu="$(value qt-wake cpu_ms_per_min)" l_cpu="$(value qt-label cpu_ms_per_min)"
    echo "| Idle CPU, bare Qt window waking once a second, ms per minute (baseline: xclock) |" \
        "$(fmt "$w_cpu") | $(fmt "$x_cpu") | $(ratio "$w_cpu" "$x_cpu") | |"
    echo "| Idle CPU, bare Qt window setting a label once a second (baseline: xclock) |" \
        "$(fmt "$l_cpu") | $(fmt "$x_cpu") | $(ratio "$l_cpu" "$x_cpu") | |"
    for label in lcars-small-st lcars-small-et tos-big-st ent-big-st; do
        c="$(value "$label" cpu_ms_per_min)"
        all="$(awk -v a="$c" -v b="$(value "$label" xserver_ms_per_min)" 'BEGIN { print a + b }')"
        echo "| Idle CPU, $label, ms per minute (baseline: xclock -digital -update 1) |" \
            "$(fmt "$c") | $(fmt "$x_cpu") | $(ratio "$c" "$x_cpu") | ≤ 1× |"
        echo "| … with its X server's CPU | $(fmt "$all") | $(fmt "$x_all") |" \
            "$(ratio "$all" "$x_all") | |"
        echo "| … against the bare Qt window setting a label once a second | $(fmt "$c") |" \
            "$(fmt "$l_cpu") | $(ratio "$c" "$l_cpu") | |"
    done
    echo
    echo "| QBENCHMARK | Time per iteration |"
    echo "|---|---:|"
    awk '/^RESULT/ { split($0, p, "\""); f = p[1]; sub(/^RESULT : BenchTick::/, "", f)
                     sub(/\(\):$/, "", f); name = f ", " p[2] }
         /msecs per iteration/ && name != "" { print "| " name " | " $1 " ms |"; name = "" }' \
        "$work/tick.txt"
    echo
    echo "| Allocations per tick | In the tick handler | With its repaint |"
    echo "|---|---:|---:|"
    sed -n 's/.*ALLOCATIONS \(.*\)|\(.*\)|\(.*\)|\(.*\)|\(.*\)/| \1 | \2 (\3 bytes) | \4 (\5 bytes) |/p' \
        "$work/tick.txt"
} >"$table"

echo
cat "$table"

write_table "$root/docs/PERFORMANCE.md" bench "Latest run of bench/run.sh" "$table"

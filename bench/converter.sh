#!/usr/bin/env bash
# The converter's throughput: tovimar-stardate converts 1,000,000 lines each way, side by
# side in the same run with `date -u -f FILE +%s` (GNU date reading the same date-times)
# and with mawk doing the same arithmetic (bench/converter/*.awk). Rounds alternate the
# order; the figures are medians, in lines per second, with each program's peak memory.
# Writes the table into docs/PERFORMANCE.md between the "converter" markers.
#
# Usage: bash bench/converter.sh
# Environment: TOVIMAR_BENCH_LINES (default 1000000), TOVIMAR_BENCH_ROUNDS (default 5).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# shellcheck source=../tools/setup.sh
source tools/setup.sh
# shellcheck source=writedoc.sh
source bench/writedoc.sh
# mawk is the baseline; GNU time reports peak memory.
tovimar_install_packages "${TOVIMAR_PACKAGES[@]}" mawk time
cmake -S "$root" -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target tovimar-stardate >/dev/null

lines="${TOVIMAR_BENCH_LINES:-1000000}"
rounds="${TOVIMAR_BENCH_ROUNDS:-5}"
converter="$root/build/bin/tovimar-stardate"
awk_dir="$root/bench/converter"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
results="$work/results"
: >"$results"

# Instants from 1500 to 2800, the same every run: Unix times, then the converter's own
# stardates of them and its date-times of those stardates.
mawk -v n="$lines" 'BEGIN { srand(20261215); for (i = 0; i < n; i++)
    printf "@%d\n", -14831769600 + int(rand() * 41010000000) }' >"$work/unix.txt"
"$converter" from-earth - <"$work/unix.txt" >"$work/stardates.txt"
"$converter" to-earth - <"$work/stardates.txt" >"$work/earth.txt"
head -n 10000 "$work/earth.txt" >"$work/earth-small.txt"

# measure LABEL INPUT COMMAND...: wall seconds and peak KiB of one run, output to a file.
measure() {
    local label="$1" input="$2"
    shift 2
    local start end
    start="$(date +%s%N)"
    /usr/bin/time -f '%M' -o "$work/rss" "$@" <"$input" >"$work/out"
    end="$(date +%s%N)"
    local out_lines
    out_lines="$(wc -l <"$work/out")"
    echo "$label seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { print (b - a) / 1e9 }')" \
        "kib=$(cat "$work/rss")" "lines=$out_lines" >>"$results"
}

echo "Converter: $rounds rounds of $lines lines each way"
for round in $(seq "$rounds"); do
    order=(stardate-from date mawk-from stardate-to mawk-to)
    [ $((round % 2)) -eq 0 ] && order=(mawk-to stardate-to mawk-from date stardate-from)
    for label in "${order[@]}"; do
        case "$label" in
        stardate-from) measure "$label" "$work/earth.txt" "$converter" from-earth - ;;
        stardate-to) measure "$label" "$work/stardates.txt" "$converter" to-earth - ;;
        mawk-from) measure "$label" "$work/earth.txt" mawk -f "$awk_dir/from-earth.awk" ;;
        mawk-to) measure "$label" "$work/stardates.txt" mawk -f "$awk_dir/to-earth.awk" ;;
        date) measure "$label" /dev/null date -u -f "$work/earth.txt" +%s ;;
        esac
    done
    echo "  round $round done"
done
measure stardate-small "$work/earth-small.txt" "$converter" from-earth -

median() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan"; exit }
        print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
value() { grep "^$1 " "$results" | tr ' ' '\n' | sed -n "s/^$2=//p" | median; }
rate() { awk -v n="$lines" -v s="$(value "$1" seconds)" 'BEGIN { printf "%.0f", n / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f×", a / b }'; }
mib() { awk -v k="$(value "$1" kib)" 'BEGIN { printf "%.1f", k / 1024 }'; }

# Every run answered every line.
if grep -v "lines=$lines\$" "$results" | grep -v '^stardate-small ' | grep -q .; then
    echo "A run did not answer every line:" >&2
    grep -v "lines=$lines\$" "$results" >&2
fi

from="$(rate stardate-from)" to="$(rate stardate-to)"
mawk_from="$(rate mawk-from)" mawk_to="$(rate mawk-to)" date_rate="$(rate date)"
table="$work/table.md"
{
    echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(lscpu | sed -n 's/^Model name: *//p' | head -1)," \
        "$(nproc) cores, $(. /etc/os-release && echo "$PRETTY_NAME"), mawk" \
        "$(dpkg-query -W -f='${Version}' mawk), coreutils $(dpkg-query -W -f='${Version}' coreutils);" \
        "a shared machine, so the ratios matter. Medians of $rounds rounds of $lines lines," \
        "output to a file."
    echo
    echo "| Direction | tovimar-stardate, lines/s | mawk, lines/s | date -u -f, lines/s | against mawk | against date |"
    echo "|---|---:|---:|---:|---:|---:|"
    echo "| from-earth (date-time to stardate) | $from | $mawk_from | $date_rate |" \
        "$(ratio "$from" "$mawk_from") | $(ratio "$from" "$date_rate") |"
    echo "| to-earth (stardate to date-time) | $to | $mawk_to | | $(ratio "$to" "$mawk_to") | |"
    echo
    echo "| Peak memory, MiB | tovimar-stardate | mawk | date |"
    echo "|---|---:|---:|---:|"
    echo "| from-earth, $lines lines | $(mib stardate-from) | $(mib mawk-from) | $(mib date) |"
    echo "| to-earth, $lines lines | $(mib stardate-to) | $(mib mawk-to) | |"
    echo "| from-earth, 10000 lines | $(mib stardate-small) | | |"
} >"$table"
echo
cat "$table"

write_table "$root/docs/PERFORMANCE.md" converter "The converter: latest run of bench/converter.sh" "$table"

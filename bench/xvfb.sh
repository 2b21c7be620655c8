# A fresh virtual X server for each launch, so that its CPU can be counted with the
# program's: start_xvfb sets DISPLAY and $xvfb (its process), stop_xvfb ends it. Sourced by
# the benchmarks once the build is done; it also gives them $bin (the build's programs),
# $work (a folder of the run's own, removed at exit, with any server still running) and
# $results (an empty file in it).

bin="$root/build/bin"
work="$(mktemp -d)"
results="$work/results"
: >"$results"
xvfb=""
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

start_xvfb() {
    local fifo="$work/displayfd"
    rm -f "$fifo" && mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    local number
    read -r number <"$fifo"
    export DISPLAY=":$number"
}

stop_xvfb() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=""
}

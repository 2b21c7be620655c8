# A fresh virtual X server for each launch, so that its CPU can be counted with the
# program's: start_xvfb sets DISPLAY and $xvfb (its process), stop_xvfb ends it. Sourced by
# the benchmarks, which give $work, a folder of their own.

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

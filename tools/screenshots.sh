#!/usr/bin/env bash
# Takes a screenshot of every page of the main window, and of each option panel of the
# Big pages, from the real program on a virtual X server: docs/screenshots/*.png.
# Usage: tools/screenshots.sh [build/bin]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "${1:-$root/build/bin}" && pwd)"
out="$root/docs/screenshots"
mkdir -p "$out"

config="$(mktemp -d)"
display=":$((300 + RANDOM % 100))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
clock=""
trap 'kill $clock $xvfb 2>/dev/null || true; rm -rf "$config"' EXIT
export DISPLAY="$display" XDG_CONFIG_HOME="$config" TZ=UTC
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The window opens at (100, 100); keys are clicked at page coordinates.
x0=100 y0=100
start() { # theme size time
    mkdir -p "$config/Vexmoor Time Service"
    printf '[General]\ntheme=%s\nsize=%s\ntime=%s\nplay_sounds=false\nwindow_position=@Point(%d %d)\n' \
        "$1" "$2" "$3" "$x0" "$y0" >"$config/Vexmoor Time Service/Tovimar.conf"
    (cd "$bin" && ./tovimar) &
    clock=$!
    xdotool search --sync --onlyvisible --name '^TOVIMAR$' >/dev/null
    sleep 1
}
stop() { kill "$clock" 2>/dev/null || true; wait "$clock" 2>/dev/null || true; clock=""; }
click() { xdotool mousemove --sync $((x0 + $1)) $((y0 + $2)) click 1; sleep 0.4; }
shot() { # name width height
    import -window root -crop "$2x$3+$x0+$y0" +repage "$out/$1.png"
}
extent() { case "$1" in SMALL) echo "600 225" ;; BIG) echo "600 425" ;; MINI) echo "250 50" ;; esac; }

for theme in LCARS TOS ENT; do
    for size in SMALL BIG MINI; do
        for time in ST ET; do
            [ "$theme" != TOS ] && [ "$time" = ET ] && [ "$size" != SMALL ] && continue
            start "$theme" "$size" "$time"
            shot "$(echo "$theme-$size-$time" | tr 'A-Z' 'a-z')" $(extent "$size")
            stop
        done
    done
done

# The option panels of each Big page, opened by clicking their keys.
panel_keys() {
    case "$1" in
    LCARS) echo "convert 70 240 display 70 275 mode 70 310" ;;
    TOS) echo "convert 50 239 display 50 304 mode 50 369" ;;
    ENT) echo "convert 32 293 display 32 338 mode 32 383" ;;
    esac
}
for theme in LCARS TOS ENT; do
    set -- $(panel_keys "$theme")
    while [ $# -gt 0 ]; do
        start "$theme" BIG ST
        click "$2" "$3"
        shot "$(echo "$theme" | tr 'A-Z' 'a-z')-big-$1" 600 425
        stop
        shift 3
    done
done
# The information windows (about, credits, stardate specification) of each look, opened
# by the DISPLAY panel's keys; the scrolling texts are wheeled down to their first rows.
info_keys() { # the DISPLAY key, then the ABOUT, CREDIT and STARDATE SPECIFICATION keys
    case "$1" in
    LCARS) echo "70 275 472 325 532 325 502 277" ;;
    TOS) echo "50 304 515 315 516 379 515 251" ;;
    ENT) echo "32 338 522 372 522 338 522 252" ;;
    esac
}
for theme in LCARS TOS ENT; do
    set -- $(info_keys "$theme")
    display_x=$1 display_y=$2
    shift 2
    for window in about credits specification; do
        start "$theme" BIG ST
        click "$display_x" "$display_y"
        click "$1" "$2"
        shift 2
        id="$(xdotool search --sync --onlyvisible --name '^About Quellion$' | head -1)"
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [ "$window" = about ] || xdotool mousemove --sync $((X + 250)) $((Y + 150)) click --repeat 5 5
        # Only the part of the window its shape leaves on the screen.
        read -r extent sx sy < <(xwininfo -id "$id" -shape |
            sed -n 's/.*Window shape extents: *\([0-9]*x[0-9]*\)+\([0-9]*\)+\([0-9]*\).*/\1 \2 \3/p')
        sleep 1
        import -window root -crop "$extent+$((X + sx))+$((Y + sy))" +repage \
            "$out/$window-$(echo "$theme" | tr 'A-Z' 'a-z').png"
        stop
    done
done
echo "Screenshots written to $out"

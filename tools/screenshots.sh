#!/usr/bin/env bash
# Takes a screenshot of every page of the main window, and of each option panel of the
# Big pages in use, from the real program on a virtual X server: docs/screenshots/*.png.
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

# The option panels of each Big page after real use: a date converted, a precision
# stepped, settings marked. Keys and fields are clicked at page coordinates.
type_into() { # x y text
    click "$1" "$2"
    xdotool key ctrl+a BackSpace type --delay 20 "$3"
}
convert_earth() { # theme: type 2024-07-04 12:30:00 and convert it to a stardate
    case "$1" in
    LCARS) set -- 215 292 312 292 407 292 215 322 312 322 407 322 505 307 ;;
    TOS) set -- 362 260 362 315 362 370 485 260 485 315 485 370 150 395 ;;
    ENT) set -- 192 252 302 252 412 252 192 312 302 312 412 312 522 282 ;;
    esac
    for text in 2024 7 4 12 30 00; do
        type_into "$1" "$2" "$text"
        shift 2
    done
    click "$1" "$2"
}
use_display() { # theme: one step down in precision
    case "$1" in
    LCARS) click 545 190 ;;
    TOS) click 415 392 ;;
    ENT) click 412 372 ;;
    esac
}
use_mode() { # theme: another look and size chosen, save on exit on
    case "$1" in
    LCARS) for key in "305 275" "395 300" "187 302"; do click $key; done ;;
    TOS) for key in "270 370" "365 370" "160 337" "535 273"; do click $key; done ;;
    ENT) for key in "192 312" "302 372" "522 372" "412 372"; do click $key; done ;;
    esac
}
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
        case "$1" in
        convert) convert_earth "$theme" ;;
        display) use_display "$theme" ;;
        mode) use_mode "$theme" ;;
        esac
        sleep 0.3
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
# The full-screen clock of each look, opened with Ctrl+F, on a screen of each of two sizes:
# docs/screenshots/full-<look>-<width>x<height>.png. Each size gets an X server of its own,
# which picks a free display itself.
for screen in 1920x1080 1024x768; do
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    rm -f "$config/display"
    Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$config/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 50); do [ -s "$config/display" ] && break; sleep 0.1; done
    export DISPLAY=":$(cat "$config/display")"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    for theme in LCARS TOS ENT; do
        start "$theme" SMALL ST
        xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^TOVIMAR$' | head -1)"
        xdotool key ctrl+f
        xdotool search --sync --onlyvisible --name '^Quellion Fullscreen$' >/dev/null
        sleep 1.5 # the ENT columns have moved a few times by now
        import -window root "$out/full-$(echo "$theme" | tr 'A-Z' 'a-z')-$screen.png"
        stop
    done
done
echo "Screenshots written to $out"

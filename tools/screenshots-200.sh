#!/usr/bin/env bash
# Screenshots of the real program scaled to 200 % on a 3840 x 2160 virtual X server, as a
# desktop at 200 % shows it: each look's Big page with its DISPLAY panel open, the LCARS
# About window and the LCARS full-screen clock, into docs/screenshots/*-200.png. Compare
# them with the 100 % pictures of the same names (tools/screenshots.sh) zoomed to 200 %.
# Usage: tools/screenshots-200.sh [build/bin]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "${1:-$root/build/bin}" && pwd)"
out="$root/docs/screenshots"
mkdir -p "$out"

config="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$config/display" 2>/dev/null &
xvfb=$!
clock=""
trap 'kill $clock $xvfb 2>/dev/null || true; rm -rf "$config"' EXIT
for _ in $(seq 50); do [ -s "$config/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$config/display")" XDG_CONFIG_HOME="$config" TZ=UTC QT_SCALE_FACTOR=2
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The window opens at (100, 100) in the program's units; on the screen everything is doubled.
scale=2 x0=100 y0=100
start() { # theme size
    mkdir -p "$config/Vexmoor Time Service"
    printf '[General]\ntheme=%s\nsize=%s\ntime=ST\nplay_sounds=false\nwindow_position=@Point(%d %d)\n' \
        "$1" "$2" "$x0" "$y0" >"$config/Vexmoor Time Service/Tovimar.conf"
    (cd "$bin" && ./tovimar) &
    clock=$!
    xdotool search --sync --onlyvisible --name '^TOVIMAR$' >/dev/null
    sleep 1
}
stop() { kill "$clock" 2>/dev/null || true; wait "$clock" 2>/dev/null || true; clock=""; }
click() { xdotool mousemove --sync $(((x0 + $1) * scale)) $(((y0 + $2) * scale)) click 1; sleep 0.5; }
shot() { # name, width and height in the program's units
    import -window root -crop "$(($2 * scale))x$(($3 * scale))+$((x0 * scale))+$((y0 * scale))" \
        +repage "$out/$1-200.png"
}

display_key() {
    case "$1" in
    LCARS) echo "70 275" ;;
    TOS) echo "50 304" ;;
    ENT) echo "32 338" ;;
    esac
}
for theme in LCARS TOS ENT; do
    start "$theme" BIG
    click $(display_key "$theme")
    xdotool mousemove 0 0
    sleep 0.3
    shot "$(echo "$theme" | tr 'A-Z' 'a-z')-big-display" 600 425
    stop
done

# The LCARS About window, opened by the DISPLAY panel's ABOUT key; only the part of it
# its shape leaves on the screen.
start LCARS BIG
click 70 275
click 472 325
id="$(xdotool search --sync --onlyvisible --name '^About Quellion$' | head -1)"
eval "$(xdotool getwindowgeometry --shell "$id")"
read -r extent sx sy < <(xwininfo -id "$id" -shape |
    sed -n 's/.*Window shape extents: *\([0-9]*x[0-9]*\)+\([0-9]*\)+\([0-9]*\).*/\1 \2 \3/p')
xdotool mousemove 0 0
sleep 1
import -window root -crop "$extent+$((X + sx))+$((Y + sy))" +repage "$out/about-lcars-200.png"
stop

# The LCARS full-screen clock, opened with Ctrl+F.
start LCARS SMALL
xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^TOVIMAR$' | head -1)"
xdotool key ctrl+f
xdotool search --sync --onlyvisible --name '^Quellion Fullscreen$' >/dev/null
sleep 1.5
import -window root "$out/full-lcars-200.png"
stop
echo "Screenshots written to $out"

#!/bin/bash
# Opens the installer on a headless weston with its panel and checks that the window covers
# exactly the area the panel leaves free (maximized by the compositor, bottom rows on screen)
# and keeps the size the compositor gives.
# Leaves a screenshot in <build-dir>/wayland-window.png for a person to look at.
# Usage: test_wayland_window.sh <orvek-setup> <build-dir>
set -uo pipefail
program=$1
build=$2
for tool in weston weston-debug weston-screenshooter; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 0
    fi
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=orvek-test
unset DISPLAY

timeout 120 weston --backend=headless-backend.so --use-pixman --debug --socket=orvek-test \
    >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$runtime/orvek-test" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$runtime/orvek-test" ]; then
    echo "SKIP: weston did not start:"
    tail -5 "$runtime/weston.log"
    exit 0
fi

# The view lines of weston's scene graph: "<what> <x1> <y1> <x2> <y2>" for the output, the
# panel and our window.
scene() {
    timeout 10 weston-debug scene-graph 2>/dev/null | awk '
        /^Output 0/ { what = "output" }
        /panel for output/ { what = "panel" }
        /top-level window .*of orvek-setup/ { what = "window" }
        /position: \(/ && what != "" {
            gsub(/[(),>-]/, " ")
            print what, $2, $3, $4, $5
            what = ""
        }'
}

mkdir -p "$runtime/home"
(cd "$runtime/home" && exec env HOME="$runtime/home" XDG_CONFIG_HOME="$runtime/home/config" \
    QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 timeout 60 "$program") >"$runtime/app.log" 2>&1 &
app_pid=$!

# Wait until the compositor has given the window the size of its work area.
window=
for _ in $(seq 100); do
    graph=$(scene)
    window=$(grep '^window' <<<"$graph")
    panel=$(grep '^panel' <<<"$graph")
    output=$(grep '^output' <<<"$graph")
    if [ -n "$window" ] && [ -n "$panel" ]; then
        read -r _ _ panel_y1 _ panel_bottom <<<"$panel"
        read -r _ out_x1 out_y1 out_x2 out_y2 <<<"$output"
        [ "$window" = "window $out_x1 $panel_bottom $out_x2 $out_y2" ] && break
    fi
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "FAIL: the installer ended under weston:"
    cat "$runtime/app.log"
    exit 1
fi
echo "output: ${output:-none}; panel: ${panel:-none}; window: ${window:-none}"

(cd "$runtime" && timeout 10 weston-screenshooter >/dev/null 2>&1) &&
    mv "$runtime"/wayland-screenshot-*.png "$build/wayland-window.png" 2>/dev/null &&
    echo "screenshot: $build/wayland-window.png"

read -r _ out_x1 out_y1 out_x2 out_y2 <<<"$output"
read -r _ _ _ _ panel_bottom <<<"$panel"
expected="window $out_x1 $panel_bottom $out_x2 $out_y2"
if [ "$window" != "$expected" ]; then
    echo "FAIL: the window is not the area below the panel: got '$window', expected '$expected'"
    exit 1
fi
echo "ok   the window covers the work area and no more"

# The window keeps the size the compositor gave last (the panel may come up after the window,
# and the compositor then shrinks it), and asks for no size limits that would fight it.
given=$(grep -o 'xdg_toplevel@[0-9]*.configure([0-9]*, [0-9]*' "$runtime/app.log" | tail -1 |
    sed 's/.*(//; s/ //')
kept=$(grep -o 'set_window_geometry(0, 0, [0-9]*, [0-9]*)' "$runtime/app.log" | tail -1 |
    sed 's/.*(0, 0, //; s/[) ]//g')
if [ -z "$given" ] || [ "$given" != "$kept" ]; then
    echo "FAIL: the compositor gave $given, the window keeps $kept"
    exit 1
fi
if grep -q 'set_max_size([1-9]' "$runtime/app.log"; then
    echo "FAIL: the window limits its size:"
    grep 'set_max_size' "$runtime/app.log"
    exit 1
fi
echo "ok   the window keeps the size the compositor gave ($given)"

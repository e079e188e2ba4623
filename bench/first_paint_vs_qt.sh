#!/bin/bash
# How soon the installer's window is painted, against a bare Qt Widgets window showing one label
# (first_paint_peer): each timed from its process's start to the end of its window's first paint,
# which it tells on standard output as it ends (the installer through
# ORVEK_SETUP_EXIT_AFTER_FIRST_PAINT), on an Xvfb display (the offscreen platform when Xvfb is
# not installed). The installer starts as a user
# starts it, from the demo medium with a home of its own; both are stripped as the package ships
# the installer. Each round times the two in turn cold (page cache dropped before each run, when
# this user may) and then warm (each run once, untimed, first).
# Usage: first_paint_vs_qt.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath "${1:-build}")
rounds=${2:-5}
source "$root/bench/bench_common.sh"

paint="$work/first-paint"
rm -rf "$paint"
mkdir -p "$paint/home"
# The program takes the window's module from beside it when a CMakeCache.txt marks its folder as
# a build tree (Window_Module_Path).
ours=$(shipped "$build/orvek-setup" "$paint/bin")
shipped "$build/orvek-setup-window.so" "$paint/bin" >/dev/null
touch "$paint/bin/CMakeCache.txt"
peer=$(shipped "$build/bench/first_paint_peer" "$paint/bin")

xvfb=
cleanup() { [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true; }
trap cleanup EXIT
if command -v Xvfb >/dev/null; then
    for number in $(seq 90 130); do
        [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
    done
    # -noreset: a server that resets as its last client leaves would refuse the next start for
    # a moment.
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >"$paint/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$number" ] && break
        sleep 0.1
    done
    export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
else
    echo "Xvfb is not installed: both paint on the offscreen platform" >&2
    export QT_QPA_PLATFORM=offscreen
fi
export HOME="$paint/home" XDG_CONFIG_HOME="$paint/home/.config"
export XDG_DATA_HOME="$paint/home/.local/share" XDG_STATE_HOME="$paint/home/.local/state"
export XDG_CACHE_HOME="$paint/home/.cache" WINEPREFIX="$paint/home/.wine"
export ORVEK_SETUP_EXIT_AFTER_FIRST_PAINT=1
cd "$medium"

# painted NAME cold|warm PROGRAM [ARGUMENT...]: sets NAME to the seconds from PROGRAM's start to
# the end of its window's first paint, as the program tells it.
painted() {
    local name=$1 mode=$2
    shift 2
    [ "$mode" = cold ] && drop_caches
    local seconds
    seconds=$(python3 -c '
import subprocess, sys, time
start = time.monotonic()
run = subprocess.run(sys.argv[1:], stdout=subprocess.PIPE, text=True)
told = [float(line.split()[1]) for line in run.stdout.splitlines() if line.startswith("painted ")]
if run.returncode != 0 or not told:
    sys.exit(f"{sys.argv[1]} ended with status {run.returncode}, having told no paint")
print(f"{told[0] - start:.6f}")' "$@") || exit 1
    printf -v "$name" '%s' "$seconds"
}
ours_cold() { painted ours_cold_s cold "$ours"; }
peer_cold() { painted peer_cold_s cold "$peer"; }
ours_warm() { painted ours_warm_s warm "$ours"; }
peer_warm() { painted peer_warm_s warm "$peer"; }
# The same bare window made as large as the screen's available area, as the installer's is:
# what filling a window of that size costs any Qt program. Shown beside, not a target.
screen_peer_warm() { painted screen_peer_warm_s warm "$peer" --full-screen; }

cold_ratios=()
warm_ratios=()
screen_ratios=()
for round in $(seq "$rounds"); do
    line="round $round (load $(load)):"
    if [ "$cold" = yes ]; then
        in_turn "$round" ours_cold peer_cold
        cold_ratios+=("$(calc "$ours_cold_s / $peer_cold_s")")
        line+=" cold $ours_cold_s s / $peer_cold_s s = ${cold_ratios[-1]};"
    fi
    # The cold run just before may have had the other program's files dropped after it: one
    # untimed run of each first, so that warm means warm for both.
    "$ours" >/dev/null
    "$peer" >/dev/null
    in_turn "$round" ours_warm peer_warm
    warm_ratios+=("$(calc "$ours_warm_s / $peer_warm_s")")
    screen_peer_warm
    screen_ratios+=("$(calc "$ours_warm_s / $screen_peer_warm_s")")
    line+=" warm $ours_warm_s s / $peer_warm_s s = ${warm_ratios[-1]};"
    echo "$line screen-sized peer, warm $screen_peer_warm_s s: ${screen_ratios[-1]}"
done
[ "$cold" = yes ] && echo "median ratio cold: $(median "${cold_ratios[@]}") (target <= 1.20)"
echo "median ratio warm: $(median "${warm_ratios[@]}") (target <= 1.20)"
echo "median ratio warm against the screen-sized peer: $(median "${screen_ratios[@]}") (no target)"

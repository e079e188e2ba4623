#!/bin/bash
# The longest time the installer's window goes without answering the window manager's
# _NET_WM_PING during a real install: the full medium copied, then the record written by the
# real Wine into a prefix whose server is not running (its slowest call). The window is pinged
# back to back on an Xvfb display by tests/scripts/x11_desktop.py; a desktop offers to kill a
# window that does not answer for about 5 s.
# Usage: window_ping.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
app=$(realpath "${1:-build}/orvek-setup")
rounds=${2:-3}
python=/usr/bin/python3 # Debian's, which has python3-xlib
for tool in Xvfb wine wineboot wineserver; do
    command -v $tool >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
"$python" -c 'import Xlib' || { echo "python3-xlib is not installed" >&2; exit 1; }
source "$root/bench/bench_common.sh"

ping="$work/ping"
rm -rf "$ping"
mkdir -p "$ping/bin" "$ping/base"
xvfb=
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    WINEPREFIX="$ping/prefix" wineserver -k 2>/dev/null || true
}
trap cleanup EXIT

echo "making a Wine prefix (some 15 s)" >&2
WINEPREFIX="$ping/base" WINEDLLOVERRIDES='mscoree,mshtml=' WINEDEBUG=-all wineboot -i \
    >/dev/null 2>&1
WINEPREFIX="$ping/base" wineserver -w
# The real Wine, marking the end of the record's import for the pinger.
cat >"$ping/bin/wine" <<SCRIPT
#!/bin/sh
"$(command -v wine)" "\$@"
status=\$?
if [ "\$1 \$2" = "reg import" ]; then touch "$ping/done"; fi
exit \$status
SCRIPT
chmod +x "$ping/bin/wine"

for number in $(seq 90 130); do
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || break
done
Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp >"$ping/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb WINEPREFIX="$ping/prefix"
for _ in $(seq 100); do
    [ -e "/tmp/.X11-unix/X$number" ] && break
    sleep 0.1
done

gaps=()
for round in $(seq "$rounds"); do
    rm -rf "$ping/prefix" "$ping/home" "$ping/done"
    cp -a "$ping/base" "$ping/prefix"
    mkdir -p "$ping/home"
    drop_caches
    (
        cd "$medium"
        HOME="$ping/home" XDG_CONFIG_HOME="$ping/home/.config" \
            XDG_DATA_HOME="$ping/home/.local/share" XDG_STATE_HOME="$ping/home/.local/state" \
            PATH="$ping/bin:$PATH" exec "$app"
    ) >"$ping/installer.log" 2>&1 &
    installer=$!
    gap=$("$python" "$root/tests/scripts/x11_desktop.py" measure "$ping/done") || {
        cat "$ping/installer.log" >&2
        exit 1
    }
    "$python" "$root/tests/scripts/x11_desktop.py" close
    wait $installer || true
    WINEPREFIX="$ping/prefix" wineserver -w
    echo "round $round: longest time without an answer $gap s"
    gaps+=("$gap")
done
echo "median $(median "${gaps[@]}") s, longest $(printf '%s\n' "${gaps[@]}" | sort -g | tail -1) s"

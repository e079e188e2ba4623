#!/bin/bash
# The installer on a real X display (Xvfb), driven by tests/scripts/x11_desktop.py:
# - during a slow copy and during the slow Wine call that writes the record, it answers the
#   window manager's _NET_WM_PING, while a click on the confirm button's spot and a close
#   request given meanwhile are dropped (no key file saved by the keyboard screen's "存  檔",
#   the window stays open); the longest time between answers is printed;
# - a second installer shows one error box, opens no window of its own and ends when the box
#   is closed, while the first goes on.
# The copy is slowed by strace, which delays the one call the copy makes per file; a fake
# `wine` holds its call until the X helper lets it go, then takes a few seconds more.
# Usage: test_window_during_copy.sh <orvek-setup> <build-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/traced.sh"
app=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for tool in Xvfb strace; do
    if ! command -v $tool >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 0
    fi
done
# Debian's interpreter, which has Debian's python3-xlib, whatever else is first on PATH.
python=/usr/bin/python3
if ! "$python" -c 'import Xlib' 2>/dev/null; then
    echo "SKIP: python3-xlib is not installed"
    exit 0
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own.
source "$here/xvfb_display.sh"
if ! start_xvfb "$work/xvfb.log"; then
    echo "FAIL: Xvfb did not start:" && cat "$work/xvfb.log"
    exit 1
fi
pids+=("$xvfb_pid")

"$python" "$here/../../scripts/make-medium.py" --size typical "$work/medium" >/dev/null
mkdir -p "$work/home" "$work/run" "$work/prefix/drive_c"
chmod 700 "$work/run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" WINEPREFIX="$work/prefix"
export QT_QPA_PLATFORM=xcb
target="$work/prefix/drive_c/Nimbrell" # the form's "C:\Nimbrell"
fail=0

# A prefix with a registry file, so the record goes through `wine reg import`.
printf 'WINE REGISTRY Version 2\n\n#arch=win64\n\n' >"$work/prefix/system.reg"
mkdir -p "$work/bin" "$work/wine"
cat >"$work/bin/wine" <<EOF
#!/bin/sh
touch "$work/wine/running"
for _ in \$(seq 600); do [ -e "$work/wine/release" ] && break; sleep 0.1; done
sleep 2
rm -f "$work/wine/running"
# The import file is named by its host path: \\\\?\\unix\\tmp\\...\\orvek-record.reg
if [ "\$1 \$2" = "reg import" ]; then
    cp "\$(printf '%s' "\$3" | sed -e 's|^\\\\\\\\?\\\\unix||' -e 's|\\\\|/|g')" "$work/wine/imported.reg"
fi
exit 0
EOF
chmod +x "$work/bin/wine"
export PATH="$work/bin:$PATH"

# Waits up to 60 s for a process to end (then ends it) and sets status to its exit status.
end_of() {
    local pid=$1
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    status=0
    wait "$pid" || status=$?
}

cd "$work/medium"
traced -f -o /dev/null -e trace=fadvise64 -e inject=fadvise64:delay_exit=100000 \
    "$app" >"$work/first.log" 2>&1 &
first=$!
pids+=($first)
"$python" "$here/x11_desktop.py" install "$target" "$work/wine" || fail=1
if [ -e "$target/Vok.ini" ]; then
    echo "FAIL: a click given during the copy or the Wine call saved the key file"
    fail=1
else
    echo "ok   no key file: the clicks given during the copy and the Wine call were dropped"
fi
if kill -0 $first 2>/dev/null; then
    echo "ok   the installer still runs after the close requests given during the copy and the Wine call"
else
    echo "FAIL: the installer ended"
    fail=1
fi

"$app" >"$work/second.log" 2>&1 &
second=$!
pids+=($second)
"$python" "$here/x11_desktop.py" second || fail=1
end_of $second
if [ "$status" = 1 ]; then
    echo "ok   the second installer ended when its box was closed"
else
    echo "FAIL: the second installer ended with $status"
    fail=1
fi

"$python" "$here/x11_desktop.py" close || fail=1
end_of $first
[ "$status" = 0 ] || { echo "FAIL: the first installer ended with $status"; fail=1; }
if [ $fail != 0 ]; then
    echo "--- first installer:" && cat "$work/first.log"
    echo "--- second installer:" && cat "$work/second.log"
fi
exit $fail

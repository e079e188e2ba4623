#!/bin/bash
# The installer beside a mount whose server is gone: tests/scripts/silent_fuse.py, a FUSE file
# system that never answers, at /mnt/nas, in a mount namespace of the test's own, with no
# medium anywhere; on a real X display (Xvfb), played by tests/scripts/x11_desktop.py:
# - the window appears and answers the window manager's ping;
# - "開始安裝" answers the ping during its search and then shows the box telling where it
#   looked, and the folder chooser after it;
# - closing the window ends the installer's main thread although its looks into the mount are
#   still blocked, and the installer ends with status 0 once the file system lets them go;
# - `--install` with no display says at once that no medium was found, naming the mount as not
#   answering, and ends with status 1.
# Usage: test_dead_mount.sh <orvek-setup> <build-dir>
set -euo pipefail
app=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ "$(id -u)" != 0 ]; then
    echo "SKIP: mounting a file system needs root"
    exit 0
fi
if [ ! -c /dev/fuse ]; then
    echo "SKIP: no /dev/fuse"
    exit 0
fi
for tool in Xvfb unshare; do
    if ! command -v $tool >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 0
    fi
done
# Debian's interpreter, which has Debian's python3-xlib and python3-fusepy.
python=/usr/bin/python3
for module in Xlib fusepy; do
    if ! "$python" -c "import $module" 2>/dev/null; then
        echo "SKIP: the Python module $module is not installed"
        exit 0
    fi
done
# Anything on the machine that looked into the dead mount would hang, so it lives in a mount
# namespace of its own, gone with the test's last process.
if [ -z "${ORVEK_DEAD_MOUNT_NAMESPACE:-}" ]; then
    ORVEK_DEAD_MOUNT_NAMESPACE=1 exec unshare --mount --propagation private bash "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
    # The file system first: SIGKILL is the only way it ends, and it lets the looks go.
    for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    umount /mnt/nas 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# /mnt of this namespace only, so the machine's own mounts there are out of the way.
mount -t tmpfs -o size=1m tmpfs /mnt
mkdir /mnt/nas
"$python" "$here/silent_fuse.py" /mnt/nas >"$work/fuse.log" 2>&1 &
fuse=$!
pids+=($fuse)
for _ in $(seq 100); do
    grep -q ' /mnt/nas .* - fuse' /proc/self/mountinfo && break
    sleep 0.1
done
if ! grep -q ' /mnt/nas .* - fuse' /proc/self/mountinfo; then
    echo "SKIP: the FUSE file system could not be mounted:"
    cat "$work/fuse.log"
    exit 0
fi

# A display of our own.
source "$here/xvfb_display.sh"
if ! start_xvfb "$work/xvfb.log"; then
    echo "FAIL: Xvfb did not start:" && cat "$work/xvfb.log"
    exit 1
fi
pids+=("$xvfb_pid")

mkdir -p "$work/home" "$work/run" "$work/prefix"
chmod 700 "$work/run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/.config"
export XDG_DATA_HOME="$work/home/.local/share" WINEPREFIX="$work/prefix" USER=tester
export QT_QPA_PLATFORM=xcb
# LeakSanitizer's check at exit stops every thread first, and a thread blocked in the dead mount
# cannot be stopped until the file system goes: in the sanitizer tree the installer would not
# end. Its leaks are checked by every other test.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
fail=0

cd "$work/home"
"$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids=("$app_pid" "${pids[@]}")
"$python" "$here/x11_desktop.py" no_medium || fail=1
"$python" "$here/x11_desktop.py" close || fail=1

# The main thread ends; a thread blocked in the mount keeps the process from being reaped until
# the file system goes, which the installer cannot change.
state=
for _ in $(seq 600); do
    state=$(awk '{print $3}' "/proc/$app_pid/stat" 2>/dev/null || echo gone)
    [ "$state" = Z ] || [ "$state" = gone ] && break
    sleep 0.1
done
if [ "$state" = Z ] || [ "$state" = gone ]; then
    echo "ok   the installer's main thread ended with its looks into the mount still out"
else
    echo "FAIL: the installer did not end after its window closed (state $state)"
    fail=1
fi
# The install without a window, in Chinese as the window: its one line names the mount, its main thread ends; like the
# window's, the process is reaped only once the file system goes.
env -u DISPLAY -u LC_ALL -u LC_MESSAGES LANG=zh_TW.UTF-8 "$app" --install >"$work/install.out" 2>"$work/install.err" &
install_pid=$!
pids=("$install_pid" "${pids[@]}")
for _ in $(seq 150); do
    grep -q '/mnt/nas（沒有回應）' "$work/install.err" && break
    sleep 0.1
done
if grep -q '/mnt/nas（沒有回應）' "$work/install.err"; then
    echo "ok   --install named the mount as not answering"
else
    echo "FAIL: --install did not name the mount: $(cat "$work/install.err")"
    fail=1
fi

kill -9 "$fuse"
{ wait "$fuse"; } 2>/dev/null || true
install_status=0
wait "$install_pid" || install_status=$?
if [ "$install_status" = 1 ]; then
    echo "ok   --install ended with status 1"
else
    echo "FAIL: --install ended with status $install_status"
    fail=1
fi
status=0
for _ in $(seq 600); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -9 "$app_pid" 2>/dev/null || true
wait "$app_pid" || status=$?
if [ "$status" = 0 ]; then
    echo "ok   the installer ended with status 0"
else
    echo "FAIL: the installer ended with status $status"
    fail=1
fi
if [ $fail != 0 ]; then
    echo "--- installer:" && cat "$work/app.log"
fi
exit $fail

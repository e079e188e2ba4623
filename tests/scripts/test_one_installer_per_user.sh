#!/bin/bash
# One installer per user, whatever the environment: while an `--install` runs (slowed by strace,
# each write waiting 20 ms), a second `--install` of the same user with another runtime folder,
# as cron, su or sudo -u would give it, is refused and copies nothing.
# Usage: test_one_installer_per_user.sh <orvek-setup> <build-dir>
set -uo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if ! command -v strace >/dev/null; then
    echo "SKIP: strace is not installed"
    exit 0
fi
scratch=$(mktemp -d)
tracer=
# The first installer is ended by its own id, then the tracer that started it.
cleanup() {
    if [ -n "$tracer" ]; then
        local installer
        installer=$(pgrep -x -P "$tracer" orvek-setup)
        [ -n "$installer" ] && kill -TERM "$installer" 2>/dev/null
        wait "$tracer" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT

medium="$scratch/medium"
python3 "$here/../../scripts/make-medium.py" --size full "$medium" >/dev/null || exit 1
home="$scratch/home"
mkdir -p "$home/run1" "$home/run2"

# as_user RUNTIME-FOLDER COMMAND...: the user's environment with no display, this runtime folder.
as_user() {
    local runtime=$1
    shift
    cd "$home" || exit 1
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LC_ALL LC_MESSAGES LANGUAGE
    export LANG=C.UTF-8 HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$runtime" WINEPREFIX="$home/wine" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    exec "$@"
}

(as_user "$home/run1" strace -f -qq -o /dev/null -e trace=write -e inject=write:delay_exit=20000 \
    "$program" --install "--folder=$home/first" "$medium" >"$home/out1" 2>"$home/err1") &
tracer=$!
for _ in $(seq 300); do
    [ -n "$(ls -A "$home/first" 2>/dev/null)" ] && break
    sleep 0.1
done
if [ -z "$(ls -A "$home/first" 2>/dev/null)" ]; then
    echo "FAIL the first installer did not start copying"
    sed 's/^/  err| /' "$home/err1"
    exit 1
fi

fail=0
(as_user "$home/run2" timeout 60 "$program" --install "--folder=$home/second" "$medium" \
    >"$home/out2" 2>"$home/err2")
status=$?
if [ "$status" = 1 ] && grep -q 'The installer is running already!' "$home/err2"; then
    echo "ok   a second installer with another runtime folder is refused"
else
    echo "FAIL a second installer with another runtime folder: exit $status"
    sed 's/^/  err| /' "$home/err2"
    fail=1
fi
[ ! -e "$home/second" ] || {
    echo "FAIL the second installer copied into $home/second"
    fail=1
}
exit $fail

#!/bin/bash
# `orvek-setup --install` and `--repair` as real processes with no display, in a home of their
# own: a full install equal to the medium with its record, menu entry and key file; a second
# install refused; no medium; a disk too small; bad options; SIGTERM during a slowed copy
# leaving no temporary file, no record and no log; the progress on a terminal and in a pipe;
# a repair after a core and a music file were deleted.
# Usage: test_unattended_install.sh <orvek-setup> <build-dir>
set -uo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/traced.sh"
scratch=$(mktemp -d)
mounted=
cleanup() {
    [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    fail=1
}

medium="$scratch/medium"
python3 "$here/../../scripts/make-medium.py" --size full "$medium" >/dev/null || exit 1

# A fresh home for each case: HOME, the XDG folders and a Wine prefix that does not exist (the
# record then goes to the INI store).
home=
new_home() {
    home="$scratch/home$1"
    mkdir -p "$home"
}
# in_home COMMAND...: runs a command (a program or a function) with no display in the current
# home, from an empty folder.
in_home() {
    (
        cd "$home" || exit 1
        unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
        export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
            XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home" WINEPREFIX="$home/wine"
        "$@"
    )
}
# setup ARGS...: the installer in the current home; status in $status, output in $home/out and
# $home/err.
setup() {
    in_home timeout 120 "$program" "$@" >"$home/out" 2>"$home/err"
    status=$?
}
expect_status() {
    if [ "$status" = "$2" ]; then ok "$1: exit $status"; else
        bad "$1: exit $status, expected $2"
        sed 's/^/  out| /' "$home/out" | tail -5
        sed 's/^/  err| /' "$home/err"
    fi
}
expect_err() {
    grep -q -- "$2" "$home/err" || {
        bad "$1: stderr lacks '$2':"
        sed 's/^/  | /' "$home/err"
    }
}
record() { cat "$home/config/orvek-setup/HKEY_LOCAL_MACHINE.ini" 2>/dev/null; }
log_file() { echo "$home/state/orvek-setup/install-log.json"; }
# Every file of the install folder, but the key file and the folder's mark, is the medium's file
# of that name.
differing() {
    local folder=$1 file
    (cd "$folder" && find . -type f ! -name Vok.ini ! -name .orvek-setup-folder) | while read -r file; do
        cmp -s "$folder/$file" "$medium/$file" || echo "$file"
    done
}

# --- A full install, keys and all, with no display.
new_home full
game="$home/games/Nimbrell"
setup --install --size full "--folder=$game" --keys=8,2,4,6 -- "$medium"
expect_status "full install" 0
[ "$(find "$game" -type f | wc -l)" -gt 100 ] || bad "full install: only $(find "$game" -type f | wc -l) files"
[ -z "$(differing "$game")" ] || bad "full install: files differ from the medium: $(differing "$game")"
[ -e "$game/1.AVI" ] || bad "full install: the videos were not copied"
[ "$(od -An -tx1 "$game/Vok.ini" | tr -d ' \n')" = 48504b4d ] ||
    bad "full install: key file holds $(od -An -tx1 "$game/Vok.ini")"
record | grep -q "RootDir=$game" || bad "full install: no record of $game: $(record)"
ls "$home/data/applications/"*.desktop >/dev/null 2>&1 || bad "full install: no menu entry"
grep -q '%' "$home/out" || bad "full install: no progress line"
tail -1 "$home/out" | grep -q 'files, .* MiB copied in' || bad "full install: no total line"
in_home "$program" --verify >/dev/null 2>&1 || bad "full install: --verify does not pass"

setup --install "--folder=$home/elsewhere" -- "$medium"
expect_status "a second install" 1
expect_err "a second install" "已經安裝在 $game"
[ ! -e "$home/elsewhere" ] || bad "a second install: it copied into $home/elsewhere"

# --- A repair after a core file and a music file were deleted and another was changed.
rm "$game/ABC.MKF" "$game/Musics/001.MID"
echo changed >>"$game/VOK.EXE"
setup --repair "$medium"
expect_status "repair" 0
[ -z "$(differing "$game")" ] || bad "repair: files differ from the medium: $(differing "$game")"
in_home "$program" --verify >/dev/null 2>&1 || bad "repair: --verify does not pass afterwards"
rm "$home/data/applications/"*.desktop
setup --repair "$medium"
expect_status "repair of a menu entry" 1
expect_err "repair of a menu entry" '不是從遊戲光碟複製的'

# --- Refusals that copy nothing.
new_home nomedium
setup --install
expect_status "no medium" 1
expect_err "no medium" '找不到遊戲光碟'
expect_err "no medium" '請在命令列指定'
[ -z "$(record)" ] || bad "no medium: a record was written"

new_home badoptions
for case in "--size=huge" "--keys=1,2,3" "--keys=1,2,3,%" "--size" "--folder=" "--size=full" \
    "--install --repair" "--verify=yes"; do
    # shellcheck disable=SC2086 # each case is a list of arguments
    setup $case
    expect_status "bad usage $case" 2
done

if [ "$(id -u)" = 0 ]; then
    new_home small
    mkdir -p "$home/disk"
    if mount -t tmpfs -o size=30m tmpfs "$home/disk"; then
        mounted="$home/disk"
        setup --install "--folder=$home/disk/game" "$medium"
        expect_status "a disk too small" 1
        expect_err "a disk too small" '你的硬碟空間不夠，請移除一些程式或安裝至其它硬碟'
        [ -z "$(ls -A "$home/disk")" ] || bad "a disk too small: something was copied"
        umount "$home/disk" && mounted=
    fi
else
    echo "skip a disk too small: mounting a tmpfs needs root"
fi

# --- SIGTERM during a copy slowed by strace (each write waits 20 ms).
new_home interrupted
game="$home/game"
in_home traced -f -qq -o /dev/null -e trace=write -e inject=write:delay_exit=20000 \
    "$program" --install "--folder=$game" "$medium" >"$home/out" 2>"$home/err" &
tracer=$!
for _ in $(seq 300); do
    [ -n "$(ls -A "$game" 2>/dev/null)" ] && break
    sleep 0.1
done
installer=$(pgrep -x -n orvek-setup)
if [ -z "$installer" ]; then
    bad "SIGTERM: the installer did not start copying"
else
    sent=$EPOCHREALTIME
    kill -TERM "$installer"
    wait "$tracer"
    status=$?
    echo "     the installer ended $(awk "BEGIN { print $EPOCHREALTIME - $sent }") s after SIGTERM"
    expect_status "SIGTERM during the copy" 143
    expect_err "SIGTERM during the copy" '中斷'
    leftovers=$(find "$game" -name '*.orvek-tmp*')
    [ -z "$leftovers" ] || bad "SIGTERM: temporary files left: $leftovers"
    [ -z "$(record)" ] || bad "SIGTERM: a record was written: $(record)"
    [ ! -e "$(log_file)" ] || bad "SIGTERM: an install log was written"
    [ -z "$(differing "$game")" ] || bad "SIGTERM: files differ from the medium: $(differing "$game")"
    setup --install "--folder=$game" "$medium"
    expect_status "an install after the interrupted one" 0
fi

# --- Progress: redrawn in place on a terminal, plain lines in a pipe.
new_home terminal
in_home python3 - "$program" "$home/game" "$medium" >"$home/pty" <<'EOF'
import os, pty, sys
program, folder, medium = sys.argv[1:]
pid, fd = pty.fork()
if pid == 0:
    os.execv(program, [program, "--install", "--folder=" + folder, medium])
out = b""
while True:
    try:
        chunk = os.read(fd, 65536)
    except OSError:
        break
    if not chunk:
        break
    out += chunk
_, code = os.waitpid(pid, 0)
sys.stdout.write(repr(out) + "\n" + str(os.waitstatus_to_exitcode(code)) + "\n")
EOF
[ "$(tail -1 "$home/pty")" = 0 ] || bad "terminal: exit $(tail -1 "$home/pty")"
grep -q '\\r' "$home/pty" && grep -q '\\x1b\[K' "$home/pty" && ok "terminal: the line is redrawn" ||
    bad "terminal: no redrawn line: $(head -c 300 "$home/pty")"
grep -q 'files, .* MiB copied in' "$home/pty" || bad "terminal: no total line"

new_home pipe
start=$(date +%s)
setup --install "--folder=$home/game" "$medium"
seconds=$(($(date +%s) - start + 1))
expect_status "progress into a pipe" 0
if grep -q $'\r\|\e' "$home/out"; then bad "pipe: carriage returns or escape codes"; else
    ok "pipe: plain lines"
fi
lines=$(wc -l <"$home/out")
[ "$lines" -le $((seconds + 1)) ] || bad "pipe: $lines lines in $seconds s"

exit $fail

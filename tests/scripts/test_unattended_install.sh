#!/bin/bash
# `orvek-setup --install` and `--repair` as real processes with no display, in a home of their
# own: a full install equal to the medium with its record, menu entry and key file; a second
# install refused; no medium; a disk too small; bad options; SIGTERM during a slowed copy
# leaving no temporary file, no record and no log; SIGTERM after the copy, honoured once the
# install is whole; a record that cannot be written refused before the copy, or taken back
# with the copy; truthful last lines, a moved game folder, an unreadable log and a full
# standard output; the progress on a terminal and in a pipe; a repair after a core and a
# music file were deleted, and one with nothing to repair; the closing words of an install (the
# folder, how to start the game, the 32-bit Wine it still needs); a file given as the medium
# that is no disc image.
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
# home, from an empty folder, in an English locale (the command line's words are English then,
# the window's sentences it passes on included).
in_home() {
    (
        cd "$home" || exit 1
        unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LC_ALL LC_MESSAGES LANGUAGE
        export LANG=C.UTF-8 HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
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
grep -q '^[0-9]* files, .* MiB copied in' "$home/out" || bad "full install: no total line"
# The last words: where the game is and how to start it.
tail -2 "$home/out" | head -1 | grep -qxF "The game is installed in $game." ||
    bad "full install: the folder is not named: $(tail -2 "$home/out")"
tail -1 "$home/out" | grep -q 'applications menu, or with: orvek-setup --play$' ||
    bad "full install: no word on starting the game: $(tail -1 "$home/out")"
in_home "$program" --verify >/dev/null 2>&1 || bad "full install: --verify does not pass"

setup --install "--folder=$home/elsewhere" -- "$medium"
expect_status "a second install" 1
expect_err "a second install" "installed already in $game;"
[ ! -e "$home/elsewhere" ] || bad "a second install: it copied into $home/elsewhere"

# --- A repair after a core file and a music file were deleted and another was changed.
rm "$game/ABC.MKF" "$game/Musics/001.MID"
echo changed >>"$game/VOK.EXE"
setup --repair "$medium"
expect_status "repair" 0
[ -z "$(differing "$game")" ] || bad "repair: files differ from the medium: $(differing "$game")"
in_home "$program" --verify >/dev/null 2>&1 || bad "repair: --verify does not pass afterwards"
# Its percentage counts the bytes to copy again, whose total the line shows.
grep -q '%  .* of [0-9.]* MiB' "$home/out" || bad "repair: no total in the progress: $(cat "$home/out")"
tail -1 "$home/out" | grep -q '^3 files, .* MiB copied in' ||
    bad "repair: last line $(tail -1 "$home/out")"
setup --repair "$medium"
expect_status "a repair with nothing to repair" 0
grep -qx 'Nothing to repair: every installed file is as it was installed.' "$home/out" ||
    bad "a repair with nothing to repair: $(cat "$home/out")"
rm "$home/data/applications/"*.desktop
setup --repair "$medium"
expect_status "repair of a menu entry" 1
expect_err "repair of a menu entry" "did not come from the game's disc"

# --- Refusals that copy nothing.
new_home nomedium
setup --install
expect_status "no medium" 1
expect_err "no medium" "The game's disc was not found"
expect_err "no medium" 'on the command line'
[ -z "$(record)" ] || bad "no medium: a record was written"
# A file that is no disc image is said to be one, as the window's chooser says it, rather than
# asked for again.
echo "notes" >"$home/notes.txt"
setup --install "$home/notes.txt"
expect_status "a file as the medium" 1
expect_err "a file as the medium" "This file is no readable disc image holding VOK.EXE.*$home/notes.txt"
if grep -q 'on the command line' "$home/err"; then bad "a file as the medium: asked for a medium"; fi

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
        expect_err "a disk too small" 'Your disk has not enough free space; remove some programs or install to another disk'
        [ -z "$(ls -A "$home/disk")" ] || bad "a disk too small: something was copied"
        umount "$home/disk" && mounted=
    fi
else
    echo "skip a disk too small: mounting a tmpfs needs root"
fi

# installer_below PID: the installer started below PID (the tracer of this case), never one of
# another run of the tests at the same time on the machine.
installer_below() {
    local pid parent
    for pid in $(pgrep -x orvek-setup); do
        parent=$pid
        while [ -n "$parent" ] && [ "$parent" -gt 1 ]; do
            parent=$(awk '{ print $4 }' "/proc/$parent/stat" 2>/dev/null)
            if [ "$parent" = "$1" ]; then
                echo "$pid"
                return
            fi
        done
    done
}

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
installer=$(installer_below "$tracer")
if [ -z "$installer" ]; then
    bad "SIGTERM: the installer did not start copying"
else
    sent=$EPOCHREALTIME
    kill -TERM "$installer"
    wait "$tracer"
    status=$?
    echo "     the installer ended $(awk "BEGIN { print $EPOCHREALTIME - $sent }") s after SIGTERM"
    expect_status "SIGTERM during the copy" 143
    expect_err "SIGTERM during the copy" 'Interrupted by signal 15'
    leftovers=$(find "$game" -name '*.orvek-tmp*')
    [ -z "$leftovers" ] || bad "SIGTERM: temporary files left: $leftovers"
    [ -z "$(record)" ] || bad "SIGTERM: a record was written: $(record)"
    [ ! -e "$(log_file)" ] || bad "SIGTERM: an install log was written"
    [ -z "$(differing "$game")" ] || bad "SIGTERM: files differ from the medium: $(differing "$game")"
    setup --install "--folder=$game" "$medium"
    expect_status "an install after the interrupted one" 0
fi

# --- SIGTERM once every file is copied: the steps after the copy (the flush, the log, the
# record, the menu, the key file) run to their end first, slowed here by strace, and every
# command then sees the same install.
# sigterm_after_copy NAME WAIT STRACE-ARGUMENTS...: SIGTERM is sent once the trace names WAIT
# (a path or a system call), or, for "log", once the install log exists.
sigterm_after_copy() {
    local name=$1 wait=$2
    shift 2
    new_home "after$name"
    game="$home/game"
    in_home traced -f -qq -o "$home/trace" "$@" \
        "$program" --install "--folder=$game" --keys=8,2,4,6 "$medium" >"$home/out" 2>"$home/err" &
    local tracer=$! installer=
    for _ in $(seq 600); do
        if [ "$wait" = log ]; then [ -e "$(log_file)" ] && break
        else grep -qF -- "$wait" "$home/trace" 2>/dev/null && break; fi
        sleep 0.1
    done
    installer=$(installer_below "$tracer")
    if [ -z "$installer" ]; then
        bad "SIGTERM $name: the installer had ended"
        wait "$tracer"
        return
    fi
    kill -TERM "$installer"
    wait "$tracer"
    status=$?
    expect_status "SIGTERM $name" 143
    expect_err "SIGTERM $name" 'the game is installed'
    record | grep -q "RootDir=$game" || bad "SIGTERM $name: no record: $(record)"
    [ -e "$(log_file)" ] || bad "SIGTERM $name: no install log"
    ls "$home/data/applications/"*.desktop >/dev/null 2>&1 || bad "SIGTERM $name: no menu entry"
    [ "$(od -An -tx1 "$game/Vok.ini" | tr -d ' \n')" = 48504b4d ] || bad "SIGTERM $name: no key file"
    in_home "$program" --verify >/dev/null 2>&1 || bad "SIGTERM $name: --verify does not pass"
    setup --uninstall --yes
    expect_status "SIGTERM $name, then --uninstall" 0
    [ ! -e "$game" ] || bad "SIGTERM $name: --uninstall left $(find "$game" | head -3)"
}
sigterm_after_copy "during the final flush" 'syncfs(' -e trace=syncfs \
    -e inject=syncfs:delay_enter=2000000
ini=$scratch/homeafterrecord/config/orvek-setup/HKEY_LOCAL_MACHINE.ini
sigterm_after_copy record log -P "$ini" -P "$(dirname "$ini")" -e trace=%file \
    -e inject=%file:delay_enter=300000
menu=$scratch/homeaftermenu/data/applications
sigterm_after_copy menu "$menu" -P "$menu" -e trace=%file -e inject=%file:delay_enter=2000000
# The key file is written from its folder's descriptor, by names relative to it, so the wait is
# for its temporary's creation; its batch's flush, the fourth syncfs (after the copy's two and
# the menu's), is slowed.
sigterm_after_copy key .Vok.ini. -e trace=openat,syncfs \
    -e inject=syncfs:delay_enter=1000000:when=4

# --- A record that cannot be written.
# fake_prefix: a Wine prefix with a registry and a `wine` on PATH whose calls fail, as a
# prefix's broken `reg import` does.
fake_prefix() {
    mkdir -p "$home/wine/dosdevices" "$home/wine/drive_c" "$home/bin"
    printf 'WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n' \
        >"$home/wine/system.reg"
    ln -s ../drive_c "$home/wine/dosdevices/c:"
    printf '#!/bin/sh\necho "wine: reg import failed" >&2\nexit 1\n' >"$home/bin/wine"
    chmod +x "$home/bin/wine"
}
# No drive letter leads to the folder typed (the prefix has no z:): refused before the copy.
new_home nodrive
fake_prefix
PATH="$home/bin:$PATH" setup --install "--folder=$home/game" "$medium"
expect_status "a prefix without z:" 1
expect_err "a prefix without z:" "has no drive leading to \"$home/game\""
expect_err "a prefix without z:" 'no file was copied'
[ ! -e "$home/game" ] || bad "a prefix without z:: files were copied"
[ ! -e "$(log_file)" ] || bad "a prefix without z:: an install log was written"
# The same in the INI store: its folder cannot be made.
new_home noini
touch "$home/config"
setup --install "--folder=$home/game" "$medium"
expect_status "an INI store that cannot be made" 1
expect_err "an INI store that cannot be made" 'no file was copied'
[ ! -e "$home/game" ] || bad "an INI store that cannot be made: files were copied"
# A record step that fails after the copy takes the copy back: no log tells of an install.
new_home failedrecord
fake_prefix
ln -s / "$home/wine/dosdevices/z:"
PATH="$home/bin:$PATH" setup --install "--folder=$home/game" "$medium"
expect_status "a failed record step" 1
expect_err "a failed record step" 'The [0-9]* files* this install copied w[a-z]* removed; the game is not installed'
[ ! -e "$(log_file)" ] || bad "a failed record step: the install log stays"
[ ! -e "$home/game" ] || bad "a failed record step: the copy stays: $(find "$home/game" | head -3)"
PATH="$home/bin:$PATH" in_home "$program" --verify >/dev/null 2>&1 &&
    bad "a failed record step: --verify passes"

# --- What the lines say is what happened.
# A file the medium refuses (its ABC.MKF leads out of it) is skipped: the last line counts it as
# missing, not as copied.
new_home refusedfile
cp -al "$medium" "$home/medium"
rm "$home/medium/ABC.MKF"
ln -s /etc/hostname "$home/medium/ABC.MKF"
setup --install "--folder=$home/game" "$home/medium"
expect_status "a file that cannot be installed" 23
grep -q '^106 files, .*, 1 file missing$' "$home/out" ||
    bad "a file that cannot be installed: last line $(tail -1 "$home/out")"
# A failed run's last line claims no file as copied: a file where the music folder goes.
new_home unmadefolder
mkdir -p "$home/game"
echo "not a folder" >"$home/game/Musics"
setup --install "--folder=$home/game" "$medium"
expect_status "a music folder that cannot be made" 1
tail -1 "$home/out" | grep -q '^install not complete: [0-9]* files tried, ' ||
    bad "a music folder that cannot be made: last line $(tail -1 "$home/out")"
[ -z "$(record)" ] || bad "a music folder that cannot be made: a record was written"
# Standard output that takes nothing changes no status: the install and the removal both end
# as what they did.
new_home devfull
in_home "$program" --install "--folder=$home/game" "$medium" >/dev/full 2>"$home/err"
status=$?
expect_status "--install to a full disk" 0
in_home "$program" --uninstall --yes >/dev/full 2>"$home/err"
status=$?
expect_status "--uninstall to a full disk" 0
expect_err "--uninstall to a full disk" "cannot write the removal's report"
expect_err "--uninstall to a full disk" 'Removed the install record.'
# A game folder moved away: nothing is removed, the record and log stay, and the line says
# where the log expected the folder.
new_home moved
setup --install "--folder=$home/game" "$medium"
mv "$home/game" "$home/moved"
setup --uninstall --yes
expect_status "a moved game folder" 1
grep -q "\"$home/game\" that the install log names is no longer there" "$home/out" || bad "a moved game folder: $(cat "$home/out")"
record | grep -q "RootDir=$home/game" || bad "a moved game folder: the record went"
[ -e "$(log_file)" ] || bad "a moved game folder: the install log went"
# An unreadable log: the lines name it and the way out, and following it works.
echo '{' >"$(log_file)"
mv "$home/moved" "$home/game"
setup --install "--folder=$home/game" "$medium"
expect_status "an unreadable log, --install" 1
expect_err "an unreadable log, --install" "The install log $(log_file) cannot be read.*move it away"
setup --uninstall --yes
expect_status "an unreadable log, --uninstall" 1
grep -q "$(log_file) cannot be read" "$home/out" && grep -q 'move it away and remove again' "$home/out" ||
    bad "an unreadable log, --uninstall: $(cat "$home/out")"
mv "$(log_file)" "$home/aside.json"
setup --uninstall --yes
expect_status "an unreadable log moved aside, --uninstall" 0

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

# The 32-bit Wine that starting a 32-bit game needs is said once the install is done, as --play
# would refuse without it (a game program with a 32-bit PE header, on a Wine without wine32).
if command -v wine >/dev/null && [ ! -e /usr/lib/wine/wine ]; then
    new_home wine32
    cp -al "$medium" "$home/medium"
    rm "$home/medium/VOK.EXE"
    python3 -c 'import sys; h = bytearray(1136); h[0:2] = b"MZ"; h[0x3c] = 0x40
h[0x40:0x46] = b"PE\0\0\x4c\x01"; open(sys.argv[1], "wb").write(h)' "$home/medium/VOK.EXE"
    setup --install "--folder=$home/game" "$home/medium"
    expect_status "an install without 32-bit Wine" 0
    expect_err "an install without 32-bit Wine" 'wine32:i386'
else
    echo "skip an install without 32-bit Wine: this machine has it, or no Wine"
fi

new_home pipe
start=$(date +%s)
setup --install "--folder=$home/game" "$medium"
seconds=$(($(date +%s) - start + 1))
expect_status "progress into a pipe" 0
if grep -q $'\r\|\e' "$home/out"; then bad "pipe: carriage returns or escape codes"; else
    ok "pipe: plain lines"
fi
lines=$(wc -l <"$home/out")
# A line a second, then the total and the two closing lines.
[ "$lines" -le $((seconds + 3)) ] || bad "pipe: $lines lines in $seconds s"

exit $fail

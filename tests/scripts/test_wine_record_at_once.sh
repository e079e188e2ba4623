#!/bin/bash
# `orvek-setup --install` and `--uninstall --yes` run one right after the other, as a script
# does, with Debian's real Wine and a prefix: each command finds the record the one before it
# left, whether the prefix's wineserver ends after each command or a program of the user's
# keeps it up (its system.reg then lags up to 30 s), and no command waits for that program.
# Usage: test_wine_record_at_once.sh <orvek-setup> <build-dir>
set -uo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
for tool in wine wineboot wineserver; do
    command -v "$tool" >/dev/null || {
        echo "skip: $tool is not installed (scripts/packages.txt)"
        exit 0
    }
done
scratch=$(mktemp -d)
home="$scratch/home"
prefix="$scratch/wine"
users_program=
cleanup() {
    exec 3>&- 2>/dev/null
    [ -n "$users_program" ] && wait "$users_program"
    [ -d "$prefix" ] && WINEPREFIX="$prefix" timeout 30 wineserver -k 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    fail=1
}

mkdir -p "$home"
# in_home COMMAND...: with no display, Wine and the XDG folders in the throw-away home.
in_home() {
    (
        cd "$home" || exit 1
        unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
        export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
            XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home" WINEPREFIX="$prefix" \
            WINEDEBUG=-all
        "$@"
    )
}
medium="$scratch/medium"
python3 "$here/../../scripts/make-medium.py" --size typical "$medium" >/dev/null || exit 1
in_home env WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d' timeout 240 wineboot -i ||
    exit 1
in_home timeout 60 wineserver -w # system.reg is written as the server ends
[ -f "$prefix/system.reg" ] || {
    echo "FAIL wineboot made no system.reg"
    exit 1
}

game="$home/games/Nimbrell"
# setup LABEL ARGS...: the installer, expected to exit 0.
setup() {
    local label=$1
    shift
    in_home timeout 300 "$program" "$@" >"$scratch/out" 2>"$scratch/err"
    local status=$?
    if [ "$status" = 0 ]; then ok "$label"; else
        bad "$label: exit $status"
        sed 's/^/  out| /' "$scratch/out" | tail -5
        sed 's/^/  err| /' "$scratch/err"
    fi
}
# rounds CASE: install, remove, install, remove, each at once after the one before.
rounds() {
    setup "$1: install" --install "--folder=$game" -- "$medium"
    setup "$1: then at once uninstall" --uninstall --yes
    [ ! -e "$game" ] || bad "$1: the uninstall left $game"
    setup "$1: then at once install" --install "--folder=$game" -- "$medium"
    [ -e "$game/VOK.EXE" ] || bad "$1: the second install copied nothing"
    setup "$1: then at once uninstall" --uninstall --yes
    [ ! -e "$game" ] || bad "$1: the last uninstall left $game"
}

rounds "server ends after each command"

# Wine's cmd, waiting on its input, stands for the user's game.
mkfifo "$scratch/input"
in_home wine cmd <"$scratch/input" >"$scratch/cmd-out" 2>/dev/null &
users_program=$!
exec 3>"$scratch/input"
echo "echo ready" >&3
for _ in $(seq 300); do
    grep -q ready "$scratch/cmd-out" && break
    sleep 0.2
done
grep -q ready "$scratch/cmd-out" || bad "the user's program did not start"
rounds "a program of the user's keeps the server up"
kill -0 "$users_program" 2>/dev/null || bad "the user's program ended"
exec 3>&-
wait "$users_program"
users_program=

exit $fail

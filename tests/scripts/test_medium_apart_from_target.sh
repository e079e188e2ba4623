#!/bin/bash
# The medium and the install folder kept apart, as real processes: --install into the medium,
# into a folder inside it, and around it is refused with nothing made; --repair run from inside
# the install folder (the working folder taken for the medium) is refused with nothing logged;
# an install folder swapped for a link while --repair opens the medium gets the copy, never the
# folder the link leads to; a --repair killed mid-copy leaves nothing a later --repair and
# --uninstall --yes leave behind.
# Usage: test_medium_apart_from_target.sh <orvek-setup> <build-dir>
set -uo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/traced.sh"
if ! command -v strace >/dev/null; then
    echo "SKIP: strace is not installed"
    exit 0
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    fail=1
}

medium="$scratch/medium"
python3 "$here/../../scripts/make-medium.py" --size typical "$medium" >/dev/null || exit 1

home=
new_home() {
    home="$scratch/home$1"
    mkdir -p "$home"
}
# in_home FOLDER COMMAND...: runs a command with no display in the current home, from FOLDER.
in_home() {
    (
        cd "$1" || exit 1
        shift
        unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LC_ALL LC_MESSAGES LANGUAGE
        export LANG=C.UTF-8 HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
            XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home" WINEPREFIX="$home/wine"
        "$@"
    )
}
# setup ARGS...: the installer in the current home, from the home; status in $status.
setup() { setup_from "$home" "$@"; }
setup_from() {
    local folder=$1
    shift
    in_home "$folder" timeout 120 "$program" "$@" >"$home/out" 2>"$home/err"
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
log_file() { echo "$home/state/orvek-setup/install-log.json"; }
tree() { (cd "$1" && find . -printf '%p %s %T@\n' | sort); }
overlap='and the install folder, ".*", are the same folder or one is inside the other'

# --- Installs overlapping the medium: nothing is made, copied or recorded.
new_home install
before=$(tree "$medium")
for folder in "$medium" "$medium/Games/Nimbrell"; do
    setup --install "--folder=$folder" "$medium"
    expect_status "install into $folder" 1
    expect_err "install into $folder" "$overlap"
done
[ "$(tree "$medium")" = "$before" ] || bad "install into the medium: the medium changed"
cp -r "$medium" "$home/disc"
setup --install "--folder=$home" "$home/disc"
expect_status "install around the medium" 1
expect_err "install around the medium" "$overlap"
[ ! -e "$home/VOK.EXE" ] || bad "install around the medium: files were copied"
[ ! -e "$(log_file)" ] || bad "install overlapping the medium: a log was written"

# --- A repair from inside the install folder, with no medium named.
new_home cwd
game="$home/game"
setup --install "--folder=$game" "$medium"
expect_status "install" 0
echo changed >>"$game/VOK.EXE"
changed=$(cat "$game/VOK.EXE" | md5sum)
log_before=$(cat "$(log_file)")
setup_from "$game" --repair
expect_status "repair from the install folder" 1
expect_err "repair from the install folder" "$overlap"
[ "$(cat "$game/VOK.EXE" | md5sum)" = "$changed" ] || bad "repair from the install folder: VOK.EXE was copied"
[ "$(cat "$(log_file)")" = "$log_before" ] || bad "repair from the install folder: the log changed"
in_home "$home" "$program" --verify >/dev/null 2>&1 && bad "repair from the install folder: --verify passes"

# --- The install folder swapped for a link while the repair opens the medium's VOK.EXE.
new_home race
game="$home/game"
setup --install "--folder=$game" "$medium"
expect_status "install before the race" 0
echo changed >>"$game/VOK.EXE"
mkdir "$home/other"
echo "the user's own program" >"$home/other/VOK.EXE"
in_home "$home" traced -f -qq -o "$home/trace" -P "$medium/VOK.EXE" -e trace=openat \
    -e inject=openat:delay_enter=4000000 "$program" --repair "$medium" >"$home/out" 2>"$home/err" &
tracer=$!
for _ in $(seq 600); do
    grep -q VOK.EXE "$home/trace" 2>/dev/null && break
    sleep 0.05
done
if ! grep -q VOK.EXE "$home/trace" 2>/dev/null; then
    bad "race: the repair never opened the medium's VOK.EXE"
    kill "$tracer"
else
    mv "$game" "$home/game.moved" && ln -s "$home/other" "$game"
    wait "$tracer"
    [ "$(cat "$home/other/VOK.EXE")" = "the user's own program" ] &&
        ok "race: the folder the link leads to is untouched" ||
        bad "race: the user's VOK.EXE was overwritten"
    cmp -s "$home/game.moved/VOK.EXE" "$medium/VOK.EXE" ||
        bad "race: the install folder itself was not repaired"
    [ -z "$(find "$home/other" "$home/game.moved" -name '*.orvek-tmp*')" ] ||
        bad "race: temporary files left"
fi

# --- A repair killed mid-copy, then a repair and a removal.
new_home killed
game="$home/game"
setup --install "--folder=$game" "$medium"
expect_status "install before the killed repair" 0
biggest=$(cd "$game" && ls -S | head -1)
echo changed >>"$game/$biggest"
in_home "$home" traced -f -qq -o /dev/null -e trace=write -e inject=write:delay_exit=20000 \
    "$program" --repair "$medium" >"$home/out" 2>"$home/err" &
tracer=$!
temporary=
for _ in $(seq 600); do
    temporary=$(find "$game" -name '*.orvek-tmp' | head -1)
    [ -n "$temporary" ] && break
    sleep 0.05
done
if [ -z "$temporary" ]; then
    bad "killed repair: no copy was begun"
    kill "$tracer"
else
    # The temporary file names the process that writes it.
    repairer=$(basename "$temporary" | sed -E 's/.*\.([0-9]+)-[0-9a-f]{8}\.orvek-tmp$/\1/')
    kill -KILL "$repairer"
    wait "$tracer"
    [ -e "$temporary" ] || bad "killed repair: the copy in progress was not left behind"
    setup --repair "$medium"
    expect_status "repair after the killed one" 0
    leftovers=$(find "$game" -name '*.orvek-tmp*')
    [ -z "$leftovers" ] || bad "repair after the killed one: temporary files left: $leftovers"
    setup --uninstall --yes
    expect_status "uninstall after the repairs" 0
    [ ! -e "$game" ] && ok "uninstall after the repairs: no folder left" ||
        bad "uninstall after the repairs: $game is left: $(ls -A "$game")"
fi

exit $fail

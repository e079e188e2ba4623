#!/bin/bash
# `orvek-setup --install` killed while its small files reach the disk: at the flush of the
# menu's batch (its files and icons staged, nothing renamed yet), at the first folder flush after
# that batch's renames, and at the flush of the key file's batch. Every file the install writes
# is then whole or absent: each one in the menu and icon folders, the record and the key file as
# an install that is not killed writes it, or missing; the log whole; never a temporary under a
# final name. The two flushes before them are the copy's (the install folder and its music
# folder), so the menu's batch flushes with the third syncfs and the key file's with the fourth.
# Usage: test_install_killed_in_small_flush.sh <orvek-setup> <build-dir>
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

medium="$scratch/medium"
python3 "$here/../../scripts/make-medium.py" "$medium" >/dev/null || exit 1
home="$scratch/home"

# install [STRACE-ARGUMENTS...]: a typical install with keys, in a fresh home (always the same
# path, so that the files holding it compare equal), under strace when arguments are given.
install() {
    rm -rf "$home"
    mkdir -p "$home"
    (
        cd "$home" || exit 1
        unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
        export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
            XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home" WINEPREFIX="$home/wine"
        if [ $# -gt 0 ]; then
            traced -f -qq -o /dev/null "$@" -- "$program" --install "--folder=$home/game" \
                --keys=8,2,4,6 -- "$medium"
        else
            "$program" --install "--folder=$home/game" --keys=8,2,4,6 -- "$medium"
        fi
    ) >/dev/null 2>&1
}

# The small files: the menu's, the record, and the key file.
small_files() {
    (cd "$home" && find data config game/Vok.ini -type f 2>/dev/null | sort)
}

install || {
    echo "FAIL: the install that is not killed failed"
    exit 1
}
reference="$scratch/reference"
mkdir -p "$reference"
small_files >"$scratch/reference-list"
while read -r file; do
    mkdir -p "$reference/$(dirname "$file")"
    cp "$home/$file" "$reference/$file"
done <"$scratch/reference-list"
grep -q '\.desktop$' "$scratch/reference-list" || {
    echo "FAIL: the install that is not killed made no menu entry"
    exit 1
}

killed_at() {
    local what=$1 bad=0 file
    shift
    if install "$@"; then
        echo "FAIL killed at $what: the install ran to its end"
        fail=1
        return
    fi
    while read -r file; do
        if [ ! -e "$reference/$file" ] || ! cmp -s "$home/$file" "$reference/$file"; then
            echo "     $file is not as written by a whole install"
            bad=1
        fi
    done < <(small_files | grep -v '\.orvek-tmp$')
    local log="$home/state/orvek-setup/install-log.json"
    if [ -e "$log" ] && ! python3 -c 'import json, sys; json.load(open(sys.argv[1]))' "$log"; then
        echo "     the log is not whole"
        bad=1
    fi
    if [ "$bad" -eq 0 ]; then
        echo "ok   killed at $what: $(small_files | grep -vc '\.orvek-tmp$') files, each whole"
    else
        echo "FAIL killed at $what"
        fail=1
    fi
}

killed_at "the menu's flush" -e trace=syncfs -e inject=syncfs:signal=KILL:when=3
killed_at "the menu's first folder flush" -e trace=syncfs,fsync \
    -e inject=fsync:signal=KILL:when=3
killed_at "the key file's flush" -e trace=syncfs -e inject=syncfs:signal=KILL:when=4
exit $fail

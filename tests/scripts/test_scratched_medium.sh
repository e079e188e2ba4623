#!/bin/bash
# A medium that cannot give every file, as a scratched disc or an image ripped from one: each
# such file gets its line and is skipped, `--install` records the game, makes its menu entry and
# key file and ends with status 23, the log names what is missing, `--verify` names it apart
# from what changed since, `--repair` from a good copy installs it and `--uninstall` removes
# the whole install. The faults are real: a read that fails with EIO once (read again) or on
# every try (libfiu), a file removed from a copy of the medium, a file the user running the
# installer cannot read (nobody, through setpriv). A full disk still stops the install with
# nothing recorded.
# Usage: test_scratched_medium.sh <orvek-setup> <build-dir>
set -uo pipefail
program=$(realpath "$1")
build=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/fiu_run.sh"
scratch=$(mktemp -d)
mounted=
cleanup() {
    [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
# Readable to nobody, who runs one case.
chmod 755 "$scratch"

fail=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    fail=1
}

# --- A read error of one file, once and on every try, at the level of the install run.
if command -v fiu-run >/dev/null; then
    out=$(fiu_run "$build/tests/test_install_run" injectedReadErrorSkipsTheFile 2>&1)
    if [ $? = 0 ] && ! grep -qE '^(FAIL!|SKIP) +:' <<<"$out" &&
        [ "$(grep -cE '^PASS +: TestInstallRun::injectedReadErrorSkipsTheFile\(' <<<"$out")" = 2 ]; then
        ok "a read error once is read again; on every try it skips the file"
    else
        echo "$out"
        bad "a read error on every try: the run under fiu-run did not pass"
    fi
else
    echo "skip a read error on every try: fiu-run (package fiu-utils) is not installed"
fi

medium="$scratch/medium"
python3 "$here/../../scripts/make-medium.py" --size typical "$medium" >/dev/null || exit 1
chmod -R a+rX "$medium"
# A copy of the medium without a core file and a music file, as a disc whose sectors there
# cannot be read.
scratched="$scratch/scratched"
cp -r "$medium" "$scratched"
rm "$scratched/WORD.DAT" "$scratched/Musics/050.MID"

home=
new_home() {
    home="$scratch/home$1"
    mkdir -p "$home"
}
# in_home COMMAND...: runs a command with no display in the current home, from an empty folder.
in_home() {
    (
        cd "$home" || exit 1
        unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM LC_ALL LC_MESSAGES LANGUAGE
        # The window's Chinese sentences are checked as the command line passes them on, so its
        # own words are Chinese too.
        export LANG=zh_TW.UTF-8 HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
            XDG_STATE_HOME="$home/state" XDG_RUNTIME_DIR="$home" WINEPREFIX="$home/wine"
        "$@"
    )
}
# setup ARGS...: the installer in the current home; status in $status, output in $home/out and
# $home/err. $as_user, when set, is the setpriv prefix that runs it as another user.
as_user=
setup() {
    # shellcheck disable=SC2086 # the prefix is a list of arguments
    in_home timeout 120 $as_user "$program" "$@" >"$home/out" 2>"$home/err"
    status=$?
}
expect_status() {
    if [ "$status" = "$2" ]; then ok "$1: exit $status"; else
        bad "$1: exit $status, expected $2"
        sed 's/^/  out| /' "$home/out" | tail -5
        sed 's/^/  err| /' "$home/err"
    fi
}
expect_in() {
    grep -qF -- "$3" "$home/$2" || {
        bad "$1: std$2 lacks '$3':"
        sed 's/^/  | /' "$home/$2"
    }
}
record() { cat "$home/config/orvek-setup/HKEY_LOCAL_MACHINE.ini" 2>/dev/null; }
log_file() { echo "$home/state/orvek-setup/install-log.json"; }
# The listed files of the install folder that are not the medium's file of that name.
differing() {
    local folder=$1 file
    (cd "$medium" && find . -type f \( -name '*.MKF' -o -name '*.MID' -o -name '*.DLL' -o \
        -name '*.EXE' -o -name '*.DAT' -o -name '*.MSG' -o -name '*.ICO' \) ! -path './Directx/*' \
        ! -name Uninstall.EXE) | while read -r file; do
        cmp -s "$folder/$file" "$medium/$file" || echo "$file"
    done
}

# expect_skipped NAME GAME FILE...: after an install that went on without FILE...: status 23,
# a line for each and the closing count, the record, the menu entry and the key file, the log
# naming each as missing; --verify names them and fails; --repair from the good medium
# installs them and --verify then passes; --uninstall removes it all.
expect_skipped() {
    local name=$1 game=$2 file
    shift 2
    expect_status "$name" 23
    for file in "$@"; do
        expect_in "$name" err "orvek-setup: unable to install file${file##*/}"
        grep -qF "\"path\": \"$file\"" "$(log_file)" || bad "$name: the log does not name $file as missing"
        [ ! -e "$game/$file" ] || bad "$name: $file was installed"
    done
    expect_in "$name" err "有 $# 個檔案無法從光碟讀取，沒有安裝，遊戲可能缺少這些檔案。"
    grep -q "，缺少 $# 個檔案$" "$home/out" || bad "$name: the total line does not count them: $(cat "$home/out")"
    record | grep -q "RootDir=$game" || bad "$name: no record of $game: $(record)"
    ls "$home/data/applications/"*.desktop >/dev/null 2>&1 || bad "$name: no menu entry"
    [ "$(od -An -tx1 "$game/Vok.ini" | tr -d ' \n')" = 48504b4d ] || bad "$name: no key file"
    [ -z "$(find "$game" -name '*.orvek-tmp*')" ] || bad "$name: temporary files left"
    [ "$(differing "$game" | sort)" = "$(printf '%s\n' "$@" | sed 's|^|./|' | sort)" ] ||
        bad "$name: other files differ: $(differing "$game")"

    rm "$game/ABC.MKF" # lost since, told apart
    setup --verify
    expect_status "$name: --verify" 1
    for file in "$@"; do
        expect_in "$name: --verify" out "$game/$file（安裝時無法從光碟讀取，沒有安裝：unable to install file${file##*/}）"
    done
    expect_in "$name: --verify" out "$game/ABC.MKF（已不存在）"
    expect_in "$name: --verify" out "orvek-setup --repair"

    setup --repair "$medium"
    expect_status "$name: --repair from a good medium" 0
    [ -z "$(differing "$game")" ] || bad "$name: after the repair files differ: $(differing "$game")"
    grep -q '"missing"' "$(log_file)" && bad "$name: the log still names missing files"
    setup --verify
    expect_status "$name: --verify after the repair" 0

    setup --uninstall --yes
    expect_status "$name: --uninstall" 0
    [ ! -e "$game" ] || bad "$name: the install folder stays: $(find "$game")"
    [ -z "$(record)" ] || bad "$name: the record stays"
}

# --- Files missing on the medium.
new_home missing
game="$home/games/Nimbrell"
setup --install "--folder=$game" --keys=8,2,4,6 -- "$scratched"
expect_skipped "files missing on the medium" "$game" WORD.DAT Musics/050.MID

# --- A file the user cannot read.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    unreadable="$scratch/unreadable"
    cp -r "$medium" "$unreadable"
    chmod 000 "$unreadable/Musics/087.MID"
    new_home nobody
    chown nobody "$home"
    as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
    game="$home/games/Nimbrell"
    setup --install "--folder=$game" --keys=8,2,4,6 -- "$unreadable"
    expect_skipped "a file unreadable to nobody" "$game" Musics/087.MID
    as_user=
else
    echo "skip a file the user cannot read: needs root and setpriv"
fi

# --- A full disk still stops the install, with nothing recorded, also from a scratched medium.
if [ "$(id -u)" = 0 ]; then
    new_home full
    mkdir -p "$home/disk"
    # Room for the space check (40 MiB), not for the files (about 50 MiB).
    if mount -t tmpfs -o size=45m tmpfs "$home/disk"; then
        mounted="$home/disk"
        setup --install "--folder=$home/disk/game" -- "$scratched"
        expect_status "a full disk" 1
        expect_in "a full disk" err "磁碟空間不夠，還有"
        [ -z "$(record)" ] || bad "a full disk: a record was written: $(record)"
        [ ! -e "$(log_file)" ] || bad "a full disk: an install log was written"
        umount "$home/disk" && mounted=
    fi
else
    echo "skip a full disk: mounting a tmpfs needs root"
fi

exit $fail

#!/bin/bash
# Runs the installer as a real process with no display at all: --help, -h and --version answer
# and exit 0, every line of the help fits 80 columns, bad arguments print the usage on stderr and
# exit 2, the command line speaks the locale's language (English, or Chinese for any Chinese
# locale), --uninstall --yes and --verify work, with progress only on a terminal, and without a
# display, or with one that cannot be reached, the installer says so in one
# line instead of Qt's long message and its abort.
# Usage: test_command_line.sh <orvek-setup> <build-dir>
set -uo pipefail
program=$1
build=$2
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
scratch=$(mktemp -d)
game_pid=
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail=0
# run NAME EXPECTED-STATUS [VAR=VALUE...] -- ARGS...: runs the installer with no display and
# keeps its status, standard output and standard error for the checks that follow. Standard
# output goes to $stdout_to instead when that is set (stdout_to=/dev/full run ...). The locale is
# C.UTF-8 (English) unless the settings name another.
run() {
    local name=$1 expected=$2
    shift 2
    local settings=()
    while [ "$1" != "--" ]; do
        settings+=("$1")
        shift
    done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE \
        LANG=C.UTF-8 HOME="$scratch" \
        XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
        XDG_STATE_HOME="$scratch/state" "${settings[@]}" \
        timeout 20 "$program" "$@" >"${stdout_to:-$scratch/out}" 2>"$scratch/err"
    status=$?
    current=$name
    if [ "$status" = "$expected" ]; then
        echo "ok   $name: exit $status"
    else
        echo "FAIL $name: exit $status, expected $expected"
        echo "  stdout: $(cat "$scratch/out")"
        echo "  stderr: $(cat "$scratch/err")"
        fail=1
    fi
}
# expect STREAM grep-pattern: the last run's stream (out or err) has a line matching it.
expect() {
    if ! grep -q -- "$2" "$scratch/$1"; then
        echo "FAIL $current: std$1 lacks '$2':"
        sed 's/^/  | /' "$scratch/$1"
        fail=1
    fi
}
# expect_lines STREAM N: the last run's stream has exactly N lines.
expect_lines() {
    local lines
    lines=$(wc -l <"$scratch/$1")
    if [ "$lines" != "$2" ]; then
        echo "FAIL $current: std$1 has $lines lines, expected $2:"
        sed 's/^/  | /' "$scratch/$1"
        fail=1
    fi
}

# expect_columns STREAM N: every line of the last run's stream fits N terminal columns, a wide
# (Chinese) character taking two.
expect_columns() {
    local widest
    widest=$(python3 -c '
import sys, unicodedata
print(max((sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line.rstrip("\n"))
           for line in open(sys.argv[1], encoding="utf-8")), default=0))' "$scratch/$1")
    if [ "$widest" -gt "$2" ]; then
        echo "FAIL $current: a line of std$1 takes $widest columns, more than $2:"
        sed 's/^/  | /' "$scratch/$1"
        fail=1
    fi
}

for help in --help -h; do
    run "$help" 0 -- "$help"
    expect out '^Usage: orvek-setup \[MEDIUM\]$'
    expect out '^  -h, --help    show this help and exit$'
    expect_lines err 0
done
expect out '^       orvek-setup --uninstall \[--yes\]$'
expect out '^       orvek-setup --verify$'
expect out '^       orvek-setup -h | --help | --version$'
expect out 'a BIN/CUE pair'
expect out 'copies'
expect out '^  --version     show the version and exit$'
expect out '^  --uninstall   remove the installed game'
expect out '^  --yes         with --uninstall'
expect out '^  --verify      check the installed files against the install log'
expect out 'install-log.json'
expect out '^  dpkg --add-architecture i386 && apt update && apt install wine32:i386$'
expect_lines err 0

# What cannot be written is no success.
for option in --help --version; do
    stdout_to=/dev/full run "$option to a full disk" 1 -- "$option"
    expect err '^orvek-setup: cannot write to standard output: No space left on device$'
done

# As GNU programs: the name and version first, then the copyright and the licence.
run "--version" 0 -- --version
if [ "$(head -1 "$scratch/out")" != "orvek-setup $version" ] || [ -z "$version" ]; then
    echo "FAIL --version: printed '$(head -1 "$scratch/out")', expected 'orvek-setup $version'"
    fail=1
fi
expect out '^Copyright (C) 2026 orvek-setup maintainers$'
expect out '^License: all rights reserved'
expect_lines err 0

# The command line's words follow the locale of messages: Chinese (Traditional, the window's)
# for every Chinese locale, English for any other. Each row: the settings, then the usage's first
# words, a refusal and a result in that language.
log="$scratch/state/orvek-setup/install-log.json"
while IFS='|' read -r settings usage refusal result; do
    read -ra vars <<<"$settings"
    run "--bogus under $settings" 2 "${vars[@]}" -- --bogus
    expect err "^orvek-setup: $refusal$"
    expect err "^${usage}orvek-setup \[MEDIUM\]$"
    run "--verify, nothing installed, under $settings" 1 "${vars[@]}" -- --verify
    expect out "^$result$log"
    expect_lines err 0
    for help in --help --version; do
        run "$help under $settings" 0 "${vars[@]}" -- "$help"
        expect_columns out 80
    done
done <<EOF
LANG=C|Usage: |unknown option '--bogus'|No install log at 
LANG=en_US.UTF-8|Usage: |unknown option '--bogus'|No install log at 
LANG=zh_TW.UTF-8|用法：|不明的選項「--bogus」|沒有找到安裝紀錄檔 
LANG=zh_CN.UTF-8|用法：|不明的選項「--bogus」|沒有找到安裝紀錄檔 
LANG=zh_HK.UTF-8|用法：|不明的選項「--bogus」|沒有找到安裝紀錄檔 
LANG=C LC_ALL=zh_TW.UTF-8|用法：|不明的選項「--bogus」|沒有找到安裝紀錄檔 
LANG=zh_TW.UTF-8 LC_MESSAGES=C|Usage: |unknown option '--bogus'|No install log at 
EOF

# The sentences the command line passes on from the install, --play and the floors below them
# (Chinese in the window) follow the locale too. Each row: a kind of sentence, the arguments and
# settings of a run that ends in one, then its words in English (LANG=C) and in Chinese (zh_TW).
words="$scratch/words"
mkdir -p "$words/state/orvek-setup"
python3 "$(dirname "$0")/../../scripts/make-medium.py" "$words/medium" --size typical >/dev/null
printf 'VOK.EXE\n' >"$words/bad.cue"
echo '{' >"$words/state/orvek-setup/install-log.json"
touch "$words/not-a-folder"
while IFS='|' read -r kind settings arguments english chinese; do
    read -ra vars <<<"$settings"
    read -ra args <<<"$arguments"
    for lang in C zh_TW.UTF-8; do
        run "$kind, LANG=$lang" 1 "${vars[@]}" LANG=$lang -- "${args[@]}"
        if [ $lang = C ]; then expect err "$english"; else expect err "$chinese"; fi
    done
done <<EOF
install run (/proc has no free space)||--install --folder=/proc/orvek $words/medium|Your disk has not enough free space|你的硬碟空間不夠
install into the medium||--install --folder=$words/medium/game $words/medium|are the same folder or one is inside the other|是同一個目錄，或一個在另一個裡面
disc image refused||--install --folder=$words/game $words/bad.cue|Line 1 of the CUE sheet, "VOK.EXE", cannot be understood.|CUE 檔第 1 行「VOK.EXE」無法解讀。
--play, nothing installed||--play|The game is not installed; run orvek-setup to install it first|遊戲尚未安裝，請先執行 orvek-setup 安裝遊戲
install log unreadable|XDG_STATE_HOME=$words/state|--verify|The install log $words/state/orvek-setup/install-log.json cannot be read: |安裝紀錄檔 $words/state/orvek-setup/install-log.json 無法讀取：
record store refused|XDG_CONFIG_HOME=$words/not-a-folder|--install --folder=$words/game $words/medium|The install did not start; no file was copied.|安裝沒有開始，沒有複製任何檔案。
EOF

run "--help after a medium" 0 -- /media/cdrom --help
expect out '^Usage: orvek-setup \[MEDIUM\]$'

# --help and --version end the command line: what follows them is refused, not ignored.
run "an argument after --version" 2 -- --version extra
expect err "^orvek-setup: --version takes no argument, but 'extra' follows it$"
expect err '^Usage: orvek-setup \[MEDIUM\]$'
expect_lines out 0

run "an option after --help" 2 -- --help --version
expect err "^orvek-setup: --help takes no argument, but '--version' follows it$"
expect_lines out 0

run "a folder after --version and --" 2 -- --version -- /media/cdrom
expect err "but '/media/cdrom' follows it$"

run "--bogus" 2 -- --bogus
expect err "^orvek-setup: unknown option '--bogus'$"
expect err '^Usage: orvek-setup \[MEDIUM\]$'
expect_lines out 0

run "--bogus beside --help" 2 -- --help --bogus
expect err "unknown option '--bogus'"

run "a second argument" 2 -- /media/cdrom /media/cdrom1
expect err "'/media/cdrom1' is one too many"
expect err '^Usage: orvek-setup \[MEDIUM\]$'
expect_lines out 0

run "an empty argument" 2 -- ""
expect err 'the medium folder is empty'

run "--yes without --uninstall" 2 -- --yes
expect err "^orvek-setup: --yes is only for --uninstall$"
expect_lines out 0

run "--uninstall with a medium" 2 -- --uninstall /media/cdrom
expect err "^orvek-setup: --uninstall takes no medium folder$"

run "--verify with --uninstall" 2 -- --verify --uninstall --yes
expect err "^orvek-setup: --install, --repair, --verify, --uninstall and --play cannot be combined$"
expect_lines out 0

run "--verify with a medium" 2 -- --verify /media/cdrom
expect err "^orvek-setup: --verify takes no medium folder$"

run "--verify --yes" 2 -- --verify --yes
expect err "^orvek-setup: --yes is only for --uninstall$"

# Unattended removal needs no display; with no record it removes nothing and says so.
run "--uninstall --yes, nothing installed" 1 -- --uninstall --yes
expect out '^No install record was found: the game is not installed, and nothing was removed.$'
expect_lines err 0
run "--uninstall --yes, nothing installed, in Chinese" 1 LANG=zh_HK.UTF-8 -- --uninstall --yes
expect out '^沒有找到安裝記錄：遊戲沒有安裝，沒有移除任何東西。$'

# A recorded install is removed without a display: the listed files go, a saved game stays, and
# a second removal finds nothing.
game="$scratch/games/Nimbrell"
mkdir -p "$game/Musics" "$scratch/config/orvek-setup"
for name in VOK.EXE ABC.MKF Vok.ini Musics/001.MID SAVE1.SAV; do echo data >"$game/$name"; done
printf '[Software]\nNimbrell/Vok/RootDir=%s\n' "$game" >"$scratch/config/orvek-setup/HKEY_LOCAL_MACHINE.ini"
run "--uninstall --yes removes the install" 0 WINEPREFIX="$scratch/wine" -- --uninstall --yes
expect out '^Removed the install record.$'
expect out "^Removed [0-9]* game files from \"$game\".$"
left=$(cd "$game" && find . -type f | sort | tr '\n' ' ')
if [ "$left" != "./SAVE1.SAV " ]; then
    echo "FAIL --uninstall --yes removes the install: left '$left', expected only the saved game"
    fail=1
fi
run "a second --uninstall --yes" 1 WINEPREFIX="$scratch/wine" -- --uninstall --yes
expect out '^No install record was found'

# --verify needs no display. With no install log nothing is installed: status 1 and its line.
run "--verify, nothing installed" 1 -- --verify
expect out "^No install log at $log: the game is not installed, or was installed before it kept one; there are no files to check.$"
expect_lines out 1
expect_lines err 0
run "--verify, nothing installed, in Chinese" 1 LANG=zh_TW.UTF-8 -- --verify
expect out "^沒有找到安裝紀錄檔 $log：遊戲沒有安裝，或是在有安裝紀錄檔之前安裝的，沒有可以檢查的檔案。$"

# A real typical install with its log (the install run of the benchmark, on the offscreen
# platform), then checks of what it wrote.
root=$(cd "$(dirname "$0")/../.." && pwd)
verified="$scratch/verified/Nimbrell"
python3 "$root/scripts/make-medium.py" "$scratch/medium" --size typical >/dev/null
installed=$(HOME="$scratch" XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=offscreen \
    "$build/bench/install_bench" "$scratch/medium/" "$verified" --typical --log "$log")
files=$(sed -n 's/.*files=\([0-9]*\).*/\1/p' <<<"$installed")
if [ -z "$files" ] || [ ! -f "$log" ]; then
    echo "FAIL a real install for --verify: '$installed', log $(ls "$log" 2>&1)"
    fail=1
fi

run "--verify after an install" 0 -- --verify
expect out "^All $files files the install log lists are as they were installed.$"
expect_lines out 1
# Not a terminal (cron's mail, a log): no progress at all.
expect_lines err 0

# On a terminal the progress line is redrawn (at most ten times a second, so a quick check may
# show only its first count) and cleared before the report.
for lang in C.UTF-8 zh_TW.UTF-8; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES -u LANGUAGE \
        LANG=$lang XDG_STATE_HOME="$scratch/state" \
        script -qec "$(printf '%q' "$program") --verify" /dev/null >"$scratch/tty"
    current="--verify on a terminal, LANG=$lang"
    if [ $lang = C.UTF-8 ]; then
        expect tty "Checking 0/$files…"
        expect tty "$(printf '\r\033\\[K')All $files files the install log lists are as they were installed."
    else
        expect tty "檢查中 0/$files …"
        expect tty "$(printf '\r\033\\[K')安裝紀錄檔列出的 $files 個檔案都和安裝時相同。"
    fi
done

# The same size with one byte changed, and a file gone.
printf 'X' | dd of="$verified/VOK.EXE" bs=1 seek=100 conv=notrunc status=none
rm "$verified/ABC.MKF"
# What --repair mends ends the report with the command, a line to paste.
run "--verify after a change" 1 -- --verify
expect out "^$verified/VOK.EXE (changed since the install)$"
expect out "^$verified/ABC.MKF (missing)$"
expect out "^The install log lists $files files: $((files - 2)) as installed, 1 changed since the install, 1 missing.$"
expect_lines out 5
if [ "$(tail -1 "$scratch/out")" != "  orvek-setup --repair" ]; then
    echo "FAIL $current: the report ends with '$(tail -1 "$scratch/out")', not the repair command"
    fail=1
fi
expect_lines err 0
run "--verify after a change, in Chinese" 1 LANG=zh_TW.UTF-8 -- --verify
expect out "^$verified/VOK.EXE（安裝之後已被更改）$"
expect out "^$verified/ABC.MKF（已不存在）$"
expect out "^安裝紀錄檔列出 $files 個檔案：$((files - 2)) 個和安裝時相同，1 個安裝之後已被更改，1 個已不存在。$"
expect out '^  orvek-setup --repair$'

stdout_to=/dev/full run "--verify to a full disk" 1 -- --verify
expect err "^orvek-setup: cannot write the check's report: No space left on device$"

mv "$log" "$log.good"
echo '{ "files": ' >"$log"
run "--verify, a damaged log" 1 -- --verify
expect err "^The install log $log cannot be read: "
expect_lines out 0
mv "$log.good" "$log"

# The removal goes by the same log: the changed file stays, the rest goes, and so does the log.
# The folder's mark stays with the folder the changed file keeps, so a later removal can still
# prove the folder is the one installed.
mkdir -p "$scratch/config/orvek-setup"
printf '[Software]\nNimbrell/Vok/RootDir=%s\n' "$verified" >"$scratch/config/orvek-setup/HKEY_LOCAL_MACHINE.ini"
run "--uninstall --yes after a change" 0 WINEPREFIX="$scratch/wine" -- --uninstall --yes
expect out "^  $verified/VOK.EXE ("
expect_lines err 0
left=$(cd "$verified" && find . | sort | tr '\n' ' ')
if [ "$left" != ". ./.orvek-setup-folder ./VOK.EXE " ]; then
    echo "FAIL --uninstall --yes after a change: left '$left', expected only the changed file and the mark"
    fail=1
fi
run "--verify after the removal" 1 -- --verify
expect out "^No install log at $log: "

run "--uninstall without --yes needs a display" 1 -- --uninstall
expect err 'needs a graphical session.*; --uninstall --yes needs none$'
expect_lines err 1

run "no display" 1 -- /media/cdrom
expect err 'needs a graphical session'
expect_lines err 1
expect_lines out 0

run "no display, xcb asked for" 1 QT_QPA_PLATFORM=xcb --
expect err 'needs a graphical session'
expect_lines err 1

run "no X display, only Wayland's" 1 QT_QPA_PLATFORM=xcb WAYLAND_DISPLAY=wayland-0 --
expect err 'needs a graphical session'

# A display that is set but cannot be reached, and a platform Qt does not have: one line and
# status 1 before Qt starts, not Qt's message and its abort.
x=55
while [ -e "/tmp/.X11-unix/X$x" ] || xdpyinfo -display ":$x" >/dev/null 2>&1; do x=$((x + 1)); done
run "an X display with no server" 1 DISPLAY=":$x" -- /media/cdrom
expect err "^orvek-setup: needs a graphical session, but the X display ':$x' cannot be opened$"
expect_lines err 1
expect_lines out 0

run "a Wayland display with no compositor" 1 QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$scratch" \
    WAYLAND_DISPLAY=bogus --
expect err "^orvek-setup: needs a graphical session, but the Wayland display '$scratch/bogus' cannot be reached$"
expect_lines err 1

run "a Wayland session where neither display answers" 1 XDG_SESSION_TYPE=wayland \
    XDG_RUNTIME_DIR="$scratch" WAYLAND_DISPLAY=bogus DISPLAY=":$x" --
expect err "the Wayland display '$scratch/bogus' cannot be reached; the X display ':$x' cannot be opened$"
expect_lines err 1

run "a platform Qt does not have" 1 QT_QPA_PLATFORM=bogus --
expect err "^orvek-setup: needs a graphical session, but Qt has no platform plugin 'bogus'$"
expect_lines err 1

run "a folder after --" 1 -- -- --help
expect err 'needs a graphical session'

# An explicit platform that needs no display is honoured: the window opens, and since the game
# runs (a process named VOK.EXE) the installer ends by itself.
bash -c 'exec -a VOK.EXE sleep 60' &
game_pid=$!
for _ in $(seq 100); do
    tr '\0' '\n' <"/proc/$game_pid/cmdline" 2>/dev/null | head -1 | grep -qx VOK.EXE && break
    sleep 0.1
done
run "offscreen asked for" 0 QT_QPA_PLATFORM=offscreen -- "$scratch"
if grep -q 'graphical session' "$scratch/err"; then
    echo "FAIL offscreen asked for: refused for want of a display"
    fail=1
fi

exit $fail

#!/bin/bash
# The modes without boxes run on Qt Core alone: the program is linked with no graphical Qt
# library, and --help, --version, --install, --verify, --repair and --uninstall --yes, each
# caught at its exit (strace holds its exit_group), have mapped neither Qt Gui nor Qt Widgets
# nor the window's module. The window mode maps the module and Qt Widgets, and a copy of the
# program outside its build tree does not load a module placed beside it.
# Usage: test_modes_without_gui.sh <orvek-setup> <build-dir>
set -uo pipefail
program=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/traced.sh"
scratch=$(mktemp -d)
tracer=
cleanup() {
    [ -n "$tracer" ] && kill "$tracer" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

fail=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    fail=1
}

home="$scratch/home"
mkdir -p "$home"
medium="$scratch/medium"
python3 "$here/../../scripts/make-medium.py" --size typical "$medium" >/dev/null || exit 1

# mapped_at_exit [VAR=VALUE...] PROGRAM ARGS...: runs the program with no display in a home of
# its own, holds it as it calls exit_group, when everything it loaded is still mapped, and
# writes the files it has mapped to $scratch/maps, its standard error to $scratch/err. Fails
# when it never gets there. LeakSanitizer cannot run in a traced process.
mapped_at_exit() {
    : >"$scratch/maps"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" \
        XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" \
        XDG_RUNTIME_DIR="$home" WINEPREFIX="$home/wine" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
        strace -qq -o /dev/null -e trace=exit_group -e inject=exit_group:delay_enter=60000000 \
        env "$@" >/dev/null 2>"$scratch/err" &
    tracer=$!
    local pid= i
    for ((i = 0; i < 1200; i++)); do
        pid=$(pgrep -P "$tracer" | head -1)
        # 231: exit_group on x86-64, the system call the program is held in.
        if [ -n "$pid" ] && [ "$(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null)" = 231 ]; then
            awk 'NF >= 6 { print $6 }' "/proc/$pid/maps" | sort -u >"$scratch/maps"
            break
        fi
        sleep 0.05
    done
    # The program first, then strace, which would otherwise wait out the delay.
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
    kill -KILL "$tracer" 2>/dev/null
    wait "$tracer" 2>/dev/null
    tracer=
    [ -s "$scratch/maps" ]
}

# maps_have NAME-PATTERN: the last run mapped a file whose name matches.
maps_have() { grep -q -- "$1" "$scratch/maps"; }

if ldd "$program" | grep -E 'libQt6(Gui|Widgets)'; then
    bad "ldd: the program is linked with a graphical Qt library"
else
    ok "ldd: the program is linked with no graphical Qt library"
fi

# Each mode that shows no box, in an order that leaves an install for the next one.
modes=(
    "--help"
    "--version"
    "--install --size=typical --folder=$home/game $medium"
    "--verify"
    "--repair"
    "--uninstall --yes"
)
for mode in "${modes[@]}"; do
    read -ra arguments <<<"$mode"
    if ! mapped_at_exit "$program" "${arguments[@]}"; then
        bad "${arguments[0]}: never reached its exit: $(cat "$scratch/err")"
    elif ! maps_have 'libQt6Core\.so'; then
        bad "${arguments[0]}: the maps lack Qt Core itself: $(cat "$scratch/maps")"
    elif maps_have 'libQt6Gui\.so\|libQt6Widgets\.so\|orvek-setup-window'; then
        bad "${arguments[0]}: maps $(grep 'libQt6Gui\|libQt6Widgets\|orvek-setup-window' \
            "$scratch/maps" | tr '\n' ' ')"
    else
        ok "${arguments[0]}: neither Qt Gui nor Qt Widgets nor the window's module"
    fi
done
[ -e "$home/game" ] && bad "the install was not removed again" || ok "installed and removed"

# The window without a display: the module is loaded, says there is none, and the program ends.
if ! mapped_at_exit QT_QPA_PLATFORM=xcb "$program"; then
    bad "the window: never reached its exit: $(cat "$scratch/err")"
elif maps_have "$(dirname "$program")/orvek-setup-window\.so" && maps_have 'libQt6Widgets\.so' &&
    grep -q '^orvek-setup: needs a graphical session' "$scratch/err"; then
    ok "the window: its module and Qt Widgets loaded, the missing display told"
else
    bad "the window: maps $(grep 'orvek\|libQt6' "$scratch/maps" | tr '\n' ' '); stderr:" \
        "$(cat "$scratch/err")"
fi

# A copy elsewhere looks for the module where it is installed, never beside itself.
copy="$scratch/copy"
mkdir -p "$copy"
cp "$program" "$(dirname "$program")/orvek-setup-window.so" "$copy/"
if ! mapped_at_exit QT_QPA_PLATFORM=xcb "$copy/orvek-setup"; then
    bad "a copy outside the build tree: never reached its exit: $(cat "$scratch/err")"
elif maps_have "$copy/orvek-setup-window"; then
    bad "a copy outside the build tree loads the module beside it"
elif grep -q '^orvek-setup: the window cannot be loaded: .*orvek-setup-window\.so' \
    "$scratch/err"; then
    ok "a copy outside the build tree: the module beside it is not loaded, and it says so"
else
    ok "a copy outside the build tree: an installed module answered, not the one beside it"
fi

exit $fail

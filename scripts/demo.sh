#!/usr/bin/env bash
# The project's demo: builds the program alone (not the tests), writes a demo medium into
# demo/medium and runs the installer from it, the way a user starts it from a mounted CD.
# Everything it writes (install record, menu entries, installed game, Wine prefix) lands in
# demo/sandbox, never in the real home. Without a display, or with --screen, it starts its own
# Xvfb and stops it again on exit.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: scripts/demo.sh [--screen WxH] [--size typical|full] [--lower-case] [--fresh]
  --screen WxH   run on a private Xvfb screen of this size, even when $DISPLAY is set
                 (without $DISPLAY a private one of 1024x768 is used anyway)
  --size S       "full" (default): full-size videos, about 230 MiB; "typical": about 50 MiB
  --lower-case   write the medium's names in lower case, like a CD image mounted on Linux
  --fresh        empty the sandbox first, so the installer finds no earlier installation
EOF
}

screen=1024x768
private_screen=0
medium_options=()
fresh=0
while (($#)); do
  case "$1" in
  --screen)
    [[ $# -ge 2 && "$2" =~ ^[0-9]+x[0-9]+$ ]] || { usage >&2; exit 2; }
    screen="$2"
    private_screen=1
    shift 2
    ;;
  --size)
    [[ $# -ge 2 && ("$2" == typical || "$2" == full) ]] || { usage >&2; exit 2; }
    medium_options+=(--size "$2")
    shift 2
    ;;
  --lower-case) medium_options+=(--lower-case); shift ;;
  --fresh) fresh=1; shift ;;
  -h | --help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
  esac
done

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

# The program alone: the test suite takes many times longer to build and the demo runs none of it.
scripts/install-packages.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j2 --target orvek-setup
binary="$root/build/orvek-setup"
[[ -x "$binary" ]] || { echo "demo: $binary was not built" >&2; exit 1; }

medium="$root/demo/medium"
scripts/make-medium.py "$medium" "${medium_options[@]}"

sandbox="$root/demo/sandbox"
if ((fresh)); then rm -rf "$sandbox"; fi
export HOME="$sandbox"
export XDG_CONFIG_HOME="$sandbox/.config"
export XDG_DATA_HOME="$sandbox/.local/share"
export XDG_CACHE_HOME="$sandbox/.cache"
export XDG_STATE_HOME="$sandbox/.local/state"
export WINEPREFIX="$sandbox/.wine"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR="$sandbox/runtime"
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
fi

# A prefix as Wine makes it, with all its drives (C: for the game, Z: for every Linux path), so
# that the record lands in its registry and the game can be started from it. Made once, without
# a display, so no Wine window comes up; nothing at all without Wine.
if [[ ! -f "$WINEPREFIX/system.reg" ]] && command -v wineboot >/dev/null; then
  echo "demo: making the Wine prefix $WINEPREFIX (once; about a minute)"
  if ! env -u DISPLAY -u WAYLAND_DISPLAY WINEDEBUG=-all \
    WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d' wineboot -i >"$sandbox/wineboot.log" 2>&1 ||
    ! wineserver -w; then
    echo "demo: wineboot failed; see $sandbox/wineboot.log" >&2
    exit 1
  fi
fi

xvfb_pid=""
app_pid=""
cleanup() {
  if [[ -n "$app_pid" ]] && kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

start_xvfb() {
  local number=99
  while [[ -e "/tmp/.X$number-lock" || -e "/tmp/.X11-unix/X$number" ]]; do
    ((number++ < 130)) || { echo "demo: no free X display number found" >&2; exit 1; }
  done
  Xvfb ":$number" -screen 0 "${screen}x24" -nolisten tcp >"$root/demo/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    if xdpyinfo -display ":$number" >/dev/null 2>&1; then
      export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
      echo "demo: installer runs on a private Xvfb screen $DISPLAY ($screen)."
      echo "demo: take a screenshot from another shell with:"
      echo "        DISPLAY=$DISPLAY import -window root shot.png"
      echo "demo: press Ctrl-C here to stop it."
      return
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.2
  done
  echo "demo: Xvfb did not start; see $root/demo/xvfb.log" >&2
  exit 1
}

if ((private_screen)) || [[ -z "${DISPLAY:-}" ]]; then
  start_xvfb
fi

echo "demo: starting orvek-setup in $medium"
(cd "$medium" && exec "$binary") &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=""

echo "demo: orvek-setup ended with status $status. What it left in the sandbox:"
record="$XDG_CONFIG_HOME/orvek-setup/HKEY_LOCAL_MACHINE.ini"
if [[ -f "$record" ]]; then
  echo "  install record: $record"
# Wine's server writes its registry file once its last program has ended.
elif [[ -f "$WINEPREFIX/system.reg" ]] && { timeout 10 wineserver -w || true; } &&
  grep -qF 'Nimbrell\\Vok]' "$WINEPREFIX/system.reg"; then
  echo "  install record: in the Wine prefix's registry, $WINEPREFIX/system.reg"
else
  echo "  install record: none"
fi
log="$XDG_STATE_HOME/orvek-setup/install-log.json"
if [[ -f "$log" ]]; then
  echo "  install log: $log; check the installed files with:"
  # The program finds the log, the record and the prefix through these, as it did above.
  printf '        env'
  for name in HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_STATE_HOME WINEPREFIX; do
    printf ' %s=%q' "$name" "${!name}"
  done
  printf ' %q --verify\n' "$binary"
else
  echo "  install log: none"
fi
find "$XDG_DATA_HOME/applications" "$XDG_DATA_HOME/desktop-directories" \
  "$XDG_CONFIG_HOME/menus" -type f -printf '  menu: %p\n' 2>/dev/null || true
# What Wine itself keeps on drive C: is left out.
find "$WINEPREFIX/drive_c" -mindepth 1 -maxdepth 1 ! -name windows ! -name users \
  ! -name ProgramData ! -name 'Program Files*' -printf '  installed: %p\n' 2>/dev/null || true
exit "$status"

#!/usr/bin/env bash
# The project's demo: builds orvek-setup, writes a demo medium into demo/medium and runs the
# installer from it, the way a user starts it from a mounted CD. Everything it writes (install
# record, menu entries, installed game, Wine drive C:) lands in demo/sandbox, never in the real
# home. Without a display it starts its own Xvfb and stops it again on exit.
set -euo pipefail

usage() {
  cat <<'EOF'
usage: scripts/demo.sh [--screen WxH] [--size typical|full] [--lower-case] [--fresh]
  --screen WxH   screen size of the private Xvfb, when there is no $DISPLAY (default 1024x768)
  --size S       "full" (default): full-size videos, about 230 MiB; "typical": about 50 MiB
  --lower-case   write the medium's names in lower case, like a CD image mounted on Linux
  --fresh        empty the sandbox first, so the installer finds no earlier installation
EOF
}

screen=1024x768
medium_options=()
fresh=0
while (($#)); do
  case "$1" in
  --screen)
    [[ $# -ge 2 && "$2" =~ ^[0-9]+x[0-9]+$ ]] || { usage >&2; exit 2; }
    screen="$2"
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

scripts/build.sh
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
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$WINEPREFIX/drive_c" \
  "$WINEPREFIX/dosdevices"
# the link a new Wine prefix has, so that C:\ folders land in the sandbox's drive_c
[[ -L "$WINEPREFIX/dosdevices/c:" ]] || ln -s ../drive_c "$WINEPREFIX/dosdevices/c:"
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  export XDG_RUNTIME_DIR="$sandbox/runtime"
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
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

[[ -n "${DISPLAY:-}" ]] || start_xvfb

echo "demo: starting orvek-setup in $medium"
(cd "$medium" && exec "$binary") &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=""

echo "demo: orvek-setup ended with status $status. What it left in the sandbox:"
record="$XDG_CONFIG_HOME/orvek-setup/HKEY_LOCAL_MACHINE.ini"
[[ -f "$record" ]] && echo "  install record: $record" || echo "  install record: none"
log="$XDG_STATE_HOME/orvek-setup/install-log.json"
[[ -f "$log" ]] && echo "  install log: $log (check it with: orvek-setup --verify)" ||
  echo "  install log: none"
find "$XDG_DATA_HOME/applications" "$XDG_DATA_HOME/desktop-directories" \
  "$XDG_CONFIG_HOME/menus" -type f -printf '  menu: %p\n' 2>/dev/null || true
find "$WINEPREFIX/drive_c" -mindepth 1 -maxdepth 1 -printf '  installed: %p\n' 2>/dev/null || true
exit "$status"

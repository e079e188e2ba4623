#!/usr/bin/env bash
# Checks that every source file includes only its own floor of the house or lower ones:
#   app (the window and the command line) -> keys -> system -> install -> platform
# so platform/ knows nothing of the installer, install/ no key file, record or screen, and
# system/ and keys/ no screen. A floor is divided into rooms (folders); the rooms of one floor
# may include each other. Prints each include that runs back up, and each source file in a room
# this script does not name (a new room is given its floor here), and exits 1 then.
# Usage: check-floors.sh [SOURCE_ROOT] (default: the checkout holding this script)
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

# The floor of a room, from the bottom; -1 for a folder that is no room of the house.
floor() {
    case "$1" in
    platform | platform/linux | platform/linux/fuse | platform/linux/menu | platform/linux/wine) echo 0 ;;
    install | install/medium | install/log) echo 1 ;;
    system) echo 2 ;;
    keys) echo 3 ;;
    app | app/window | app/cli) echo 4 ;;
    *) echo -1 ;;
    esac
}

found=0
while IFS= read -r file; do
    room=$(dirname "$file")
    own=$(floor "$room")
    if ((own < 0)); then
        echo "$file: lies in $room/, a room on no floor (name it in check-floors.sh)" >&2
        found=1
        continue
    fi
    while IFS=: read -r line target; do
        # A folder that is no room is judged by the floor it lies on.
        to=$(floor "$(dirname "$target")")
        ((to >= 0)) || to=$(floor "${target%%/*}")
        if ((to > own)); then
            echo "$file:$line: includes \"$target\", a floor above $room/" >&2
            found=1
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
        sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(find app keys system install platform -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if ((found)); then
    echo "check-floors: a file includes a floor above its own, or lies in no known room" \
        "(app -> keys -> system -> install -> platform)" >&2
    exit 1
fi
echo "check-floors: every include stays on its floor or goes down"

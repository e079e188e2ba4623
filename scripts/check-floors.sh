#!/usr/bin/env bash
# Checks that every source file includes only its own floor of the house or lower ones:
#   app (screens) -> keys -> system -> install -> platform
# so platform/ knows nothing of the installer, install/ no key file, record or screen, and
# system/ and keys/ no screen. Prints each include that runs back up and exits 1 then.
# Usage: check-floors.sh [SOURCE_ROOT] (default: the checkout holding this script)
set -euo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

floor() {
    case "$1" in
    platform) echo 0 ;;
    install) echo 1 ;;
    system) echo 2 ;;
    keys) echo 3 ;;
    app) echo 4 ;;
    *) echo -1 ;;
    esac
}

found=0
while IFS= read -r file; do
    own=$(floor "${file%%/*}")
    while IFS=: read -r line target; do
        if (($(floor "${target%%/*}") > own)); then
            echo "$file:$line: includes \"$target\", a floor above ${file%%/*}/" >&2
            found=1
        fi
    done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
        sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/' || true)
done < <(find app keys system install platform -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if ((found)); then
    echo "check-floors: a file includes a floor above its own (app -> keys -> system -> install -> platform)" >&2
    exit 1
fi
echo "check-floors: every include stays on its floor or goes down"

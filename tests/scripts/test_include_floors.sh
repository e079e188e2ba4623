#!/bin/bash
# The house keeps its floors: no source file includes a floor above its own. The checker runs on
# this checkout, and on a small tree with one include running back up, which it must name. The
# floors have rooms: a room may include another of its floor or a lower one, not one above, and a
# source file in a folder that is no room is named too.
# Usage: test_include_floors.sh <orvek-setup> <build-dir>
set -euo pipefail
source_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$source_root/scripts/check-floors.sh"
fixture=$(mktemp -d)
trap 'rm -rf "$fixture"' EXIT
fail=0

if ! "$check" "$source_root"; then
    echo "FAIL: an include in this checkout runs back up a floor (see above)"
    fail=1
fi

mkdir -p "$fixture"/{app/window,app/cli,keys,system,install/medium,install/log,platform/linux}
printf '#include "platform/volume.h"\n#include "system/uninstall.h"\n' >"$fixture/app/tform1.cpp"
printf '#include "install/remove_install.h"\n' >"$fixture/system/uninstall.cpp"
printf '#include "platform/volume.h"\n' >"$fixture/install/remove_install.cpp"
printf '#include <QString>\n\n  #  include "keys/key_file.h" // up\n' >"$fixture/platform/linux/ini_registry.cpp"
printf '#include "app/application.h"\n#include "install/medium/medium_finder.h"\n' \
    >"$fixture/app/cli/install_command.cpp"
printf '#include "install/medium/medium.h"\n#include "platform/posix_io.h"\n' \
    >"$fixture/install/log/install_log.cpp"
printf '#include "install/copy_file.h"\n#include "app/window/gauge.h" // up\n' \
    >"$fixture/install/medium/medium.cpp"
if output=$("$check" "$fixture" 2>&1); then
    echo "FAIL: platform/ including keys/ was not refused"
    fail=1
elif [[ "$output" != *'platform/linux/ini_registry.cpp:3: includes "keys/key_file.h"'* ]] ||
    [[ "$output" == *tform1* || "$output" == *uninstall* || "$output" == *remove_install* ]]; then
    echo "FAIL: the checker named the wrong includes:"
    echo "$output"
    fail=1
fi

# The same tree: one room of install/ includes a room of app/, the others stay on their floor.
output=$("$check" "$fixture" 2>&1 || true)
if [[ "$output" != *'install/medium/medium.cpp:2: includes "app/window/gauge.h"'* ]] ||
    [[ "$output" == *install_command* || "$output" == *install_log* ||
        "$output" == *copy_file* ]]; then
    echo "FAIL: the checker did not name just the room that includes a floor above:"
    echo "$output"
    fail=1
fi

mkdir "$fixture/install/stray"
printf '#include "platform/volume.h"\n' >"$fixture/install/stray/leftover.cpp"
if output=$("$check" "$fixture" 2>&1) ||
    [[ "$output" != *'install/stray/leftover.cpp: lies in install/stray/, a room on no'* ]]; then
    echo "FAIL: a source file in a folder that is no room was not named:"
    echo "$output"
    fail=1
fi

exit $fail

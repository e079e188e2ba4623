#!/bin/bash
# The house keeps its floors: no source file includes a floor above its own. The checker runs on
# this checkout, and on a small tree with one include running back up, which it must name.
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

mkdir -p "$fixture"/{app,keys,system,install,platform/linux}
printf '#include "platform/volume.h"\n#include "system/uninstall.h"\n' >"$fixture/app/tform1.cpp"
printf '#include "install/remove_install.h"\n' >"$fixture/system/uninstall.cpp"
printf '#include "platform/volume.h"\n' >"$fixture/install/remove_install.cpp"
printf '#include <QString>\n\n  #  include "keys/key_file.h" // up\n' >"$fixture/platform/linux/ini_registry.cpp"
if output=$("$check" "$fixture" 2>&1); then
    echo "FAIL: platform/ including keys/ was not refused"
    fail=1
elif [[ "$output" != *'platform/linux/ini_registry.cpp:3: includes "keys/key_file.h"'* ]] ||
    [[ "$output" == *tform1* || "$output" == *uninstall* || "$output" == *remove_install* ]]; then
    echo "FAIL: the checker named the wrong includes:"
    echo "$output"
    fail=1
fi

exit $fail

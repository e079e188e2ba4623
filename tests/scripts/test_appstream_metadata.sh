#!/bin/bash
# Validates the AppStream metadata in the package scripts/package.sh makes (the reproducibility
# test leaves it in <build-dir>/shipped-package/), as software centres read it: appstreamcli
# without the network, and the desktop entry it names as its launchable is the one the package
# installs beside it.
# Usage: test_appstream_metadata.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
if ! command -v appstreamcli >/dev/null; then
    echo "SKIP: appstreamcli is not installed (Debian appstream)"
    exit 0
fi
shopt -s nullglob
packages=("$build"/shipped-package/orvek-setup_*.deb)
if ((${#packages[@]} != 1)); then
    echo "FAIL expected one package in $build/shipped-package (test_package_reproducible makes it)"
    exit 1
fi
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "${packages[0]}" "$root"

fail=0
files=("$root"/usr/share/metainfo/*.metainfo.xml)
if ((${#files[@]} != 1)); then
    echo "FAIL expected one metainfo file in /usr/share/metainfo, found ${#files[@]}"
    exit 1
fi
metainfo=${files[0]}
if appstreamcli validate --no-net --explain "$metainfo"; then
    echo "ok   appstreamcli validate --no-net passes $(basename "$metainfo")"
else
    echo "FAIL appstreamcli validate --no-net"
    fail=1
fi

id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
if [ "$(basename "$metainfo")" = "$id.metainfo.xml" ]; then
    echo "ok   the file is named after its id $id"
else
    echo "FAIL $(basename "$metainfo") is not named after its id '$id'"
    fail=1
fi
launchable=$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")
if [ -n "$launchable" ] && [ -f "$root/usr/share/applications/$launchable" ]; then
    echo "ok   it launches $launchable, which the package installs"
else
    echo "FAIL its launchable '$launchable' is not in /usr/share/applications"
    fail=1
fi
exit $fail

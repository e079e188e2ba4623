#!/bin/bash
# Builds the packages twice from the last commit, with scripts/package.sh in two clones at paths
# of different lengths, with different umasks, time zones and locales, and checks that the two
# source packages and the two sets of binary packages are the same bytes, with every time stamp
# the last changelog entry's. What the first build made is left in <build-dir>/shipped-package/
# for the lintian, contents and AppStream tests.
# Usage: test_package_reproducible.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
for tool in git dpkg-buildpackage dh; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (git, dpkg-dev and debhelper make the package)"
        exit 0
    fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# package NAME-OF-CLONE [ENV...]: clones the last commit and makes its packages; prints the
# folder they are in.
package() {
    local clone="$scratch/$1"
    shift
    git clone --quiet "$root" "$clone"
    if ! env -u SOURCE_DATE_EPOCH "$@" "$clone/scripts/package.sh" >"$clone.log" 2>&1; then
        cat "$clone.log" >&2
        echo "FAIL scripts/package.sh failed in $clone" >&2
        return 1
    fi
    echo "$clone/build/package"
}

first=$(package a)
second=$(umask 077 && package second-clone-elsewhere TZ=Pacific/Auckland LC_ALL=C.UTF-8)

fail=0
shopt -s nullglob
made=$(cd "$first" && echo *.dsc *.tar.* *.deb)
echo "ok   made: $made"
for file in $made; do
    if cmp -s "$first/$file" "$second/$file"; then
        echo "ok   $file: the same bytes from both clones ($(du -k "$first/$file" | cut -f1) KiB)"
    else
        fail=1
        echo "FAIL $file differs between the two clones"
        if [[ $file == *.deb ]]; then
            diff <(dpkg-deb -I "$first/$file" && dpkg-deb -c "$first/$file") \
                <(dpkg-deb -I "$second/$file" && dpkg-deb -c "$second/$file") || true
        fi
    fi
done
if [[ " $made " != *" orvek-setup_"*".dsc "* || " $made " != *" orvek-setup_"*".deb "* ]]; then
    echo "FAIL no source package or no orvek-setup .deb among them"
    fail=1
fi

# Every time stamp in the program's package is the last changelog entry's, not the clone's or
# the build's.
entry_time=$(dpkg-parsechangelog -l "$scratch/a/debian/changelog" -S Timestamp)
stamps=$(dpkg-deb --fsys-tarfile "$first"/orvek-setup_*.deb | TZ=UTC tar -tv --full-time |
    awk '{ print $4 " " $5 }' | sort -u)
if [ "$stamps" = "$(date -u -d "@$entry_time" '+%Y-%m-%d %H:%M:%S')" ]; then
    echo "ok   every file's time is the last changelog entry's: $stamps"
else
    echo "FAIL the files' times are not all the last changelog entry's ($entry_time): $stamps"
    fail=1
fi

rm -rf "$build/shipped-package"
mkdir -p "$build/shipped-package"
cp "$first"/*.dsc "$first"/*.tar.* "$first"/*.deb "$first"/*.buildinfo "$first"/*.changes \
    "$build/shipped-package/"
exit $fail

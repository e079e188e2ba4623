#!/bin/bash
# Builds the Debian package twice from the last commit, with scripts/package.sh in two clones
# at paths of different lengths, with different umasks, time zones and locales, and checks that
# the two .deb files are the same bytes. The first one is left in <build-dir>/shipped-package/
# for the lintian test.
# Usage: test_package_reproducible.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
for tool in git dpkg-deb dpkg-shlibdeps dpkg-buildflags; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (git and dpkg-dev make the package)"
        exit 0
    fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# package NAME-OF-CLONE [ENV...]: clones the last commit and makes its package; prints its path.
package() {
    local clone="$scratch/$1"
    shift
    git clone --quiet "$root" "$clone"
    if ! env -u SOURCE_DATE_EPOCH "$@" "$clone/scripts/package.sh" >"$clone.log" 2>&1; then
        cat "$clone.log" >&2
        echo "FAIL scripts/package.sh failed in $clone" >&2
        return 1
    fi
    ls "$clone"/build/package/orvek-setup_*.deb
}

first=$(package a)
second=$(umask 077 && package second-clone-elsewhere TZ=Pacific/Auckland LC_ALL=C.UTF-8)
echo "ok   two packages: $(basename "$first"), $(du -k "$first" | cut -f1) KiB"

fail=0
if cmp "$first" "$second"; then
    echo "ok   the two packages are the same bytes"
else
    fail=1
    echo "FAIL the two packages differ; their control data and file lists:"
    diff <(dpkg-deb -I "$first" && dpkg-deb -c "$first") \
        <(dpkg-deb -I "$second" && dpkg-deb -c "$second") || true
fi

# Every time stamp is the commit's, not the clone's or the build's.
commit_time=$(git -C "$scratch/a" log -1 --format=%ct)
stamps=$(dpkg-deb --fsys-tarfile "$first" | TZ=UTC tar -tv --full-time | awk '{ print $4 " " $5 }' | sort -u)
if [ "$stamps" = "$(date -u -d "@$commit_time" '+%Y-%m-%d %H:%M:%S')" ]; then
    echo "ok   every file's time is the last commit's: $stamps"
else
    echo "FAIL the files' times are not all the last commit's ($commit_time): $stamps"
    fail=1
fi

rm -rf "$build/shipped-package"
mkdir -p "$build/shipped-package"
cp "$first" "$build/shipped-package/"
exit $fail

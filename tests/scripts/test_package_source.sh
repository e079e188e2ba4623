#!/bin/bash
# Builds the source package with `dpkg-source -b .` in a clone of the last commit that holds
# what a developer's tree does beside the sources (build trees, the demo's medium and sandbox),
# and checks that it holds exactly the files git tracks, less git's own, and nothing else.
# Usage: test_package_source.sh <orvek-setup> <build-dir>
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
for tool in git dpkg-source; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (git and dpkg-dev)"
        exit 0
    fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
clone="$scratch/orvek-setup"
git clone --quiet "$root" "$clone"
for planted in build/CMakeCache.txt build-sanitize/orvek-setup demo/medium/VOK.EXE \
    sandbox/home/.bashrc; do
    mkdir -p "$clone/$(dirname "$planted")"
    echo planted >"$clone/$planted"
done

fail=0
if ! report=$(cd "$clone" && dpkg-source -b . 2>&1); then
    echo "$report"
    echo "FAIL dpkg-source -b . failed"
    exit 1
fi
echo "$report" | sed 's/^/  | /'
if grep -q 'warning' <<<"$report"; then
    echo "FAIL dpkg-source warns"
    fail=1
else
    echo "ok   dpkg-source -b . builds the source package without a warning"
fi

version=$(dpkg-parsechangelog -l "$clone/debian/changelog" -S Version)
dsc="$scratch/orvek-setup_$version.dsc"
if grep -qx 'Format: 3.0 (native)' "$dsc"; then
    echo "ok   $(basename "$dsc") is 3.0 (native)"
else
    echo "FAIL $(basename "$dsc") is not 3.0 (native): $(grep '^Format' "$dsc" || true)"
    fail=1
fi
packed=$(tar -tf "$scratch/orvek-setup_$version".tar.* | grep -v '/$' | cut -d/ -f2- |
    LC_ALL=C sort)
tracked=$(git -C "$clone" ls-files | grep -vE '(^|/)\.git[a-z]*$' | LC_ALL=C sort)
if [ "$packed" = "$tracked" ]; then
    echo "ok   the source package holds the $(wc -l <<<"$tracked") files git tracks," \
        "and nothing else"
else
    echo "FAIL the source package's files differ from git's (< git, > package):"
    diff <(echo "$tracked") <(echo "$packed") || true
    fail=1
fi
exit $fail

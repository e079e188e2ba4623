#!/bin/bash
# Runs lintian --pedantic on what scripts/package.sh makes (the reproducibility test leaves it in
# <build-dir>/shipped-package/): the source package (.dsc) and the build's .changes, which names
# the binary packages and the .buildinfo. No error and no warning, and none of the tags that
# hardening, stripping and debhelper's own steps clear. Other info and pedantic tags are shown.
# Usage: test_package_lintian.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
if ! command -v lintian >/dev/null; then
    echo "SKIP: lintian is not installed"
    exit 0
fi
shopt -s nullglob
sources=("$build"/shipped-package/orvek-setup_*.dsc)
changes=("$build"/shipped-package/orvek-setup_*.changes)
if ((${#sources[@]} != 1 || ${#changes[@]} != 1)); then
    echo "FAIL expected one .dsc and one .changes in $build/shipped-package" \
        "(test_package_reproducible makes them)"
    exit 1
fi

fail=0
for file in "${sources[0]}" "${changes[0]}"; do
    echo "lintian --pedantic $(basename "$file"):"
    report=$(lintian --pedantic --display-info --no-cfg "$file" 2>&1) || true
    echo "$report" | sed 's/^/  | /'
    if grep -qE '^[EW]: ' <<<"$report"; then
        echo "FAIL lintian reports errors or warnings on $(basename "$file")"
        fail=1
    else
        echo "ok   no error and no warning on $(basename "$file")"
    fi
    for tag in hardening-no-bindnow hardening-no-fortify-functions hardening-no-relro \
        binary-has-unneeded-section no-copyright-file no-changelog \
        package-section-games-but-contains-no-game silent-on-rules-requiring-root \
        debian-rules-missing-recommended-target; do
        if grep -q " $tag" <<<"$report"; then
            echo "FAIL $tag"
            fail=1
        fi
    done
done
exit $fail

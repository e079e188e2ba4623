#!/bin/bash
# Runs lintian --pedantic on the package scripts/package.sh makes (the one the reproducibility
# test leaves in <build-dir>/shipped-package/): no error and no warning, and none of the tags
# that hardening and stripping by Debian's rules clear. Other info and pedantic tags are shown.
# Usage: test_package_lintian.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
if ! command -v lintian >/dev/null; then
    echo "SKIP: lintian is not installed"
    exit 0
fi
shopt -s nullglob
packages=("$build"/shipped-package/orvek-setup_*.deb)
if ((${#packages[@]} != 1)); then
    echo "FAIL expected one package in $build/shipped-package (test_package_reproducible makes it)"
    exit 1
fi

report=$(lintian --pedantic --display-info --no-cfg "${packages[0]}" 2>&1) || true
echo "$report" | sed 's/^/  | /'
fail=0
if grep -qE '^[EW]: ' <<<"$report"; then
    echo "FAIL lintian reports errors or warnings"
    fail=1
else
    echo "ok   no error and no warning"
fi
for tag in hardening-no-bindnow hardening-no-fortify-functions hardening-no-relro \
    binary-has-unneeded-section no-copyright-file no-changelog \
    package-section-games-but-contains-no-game; do
    if grep -q " $tag" <<<"$report"; then
        echo "FAIL $tag"
        fail=1
    fi
done
exit $fail

#!/bin/bash
# Checks what apt would see in the package scripts/package.sh makes (the reproducibility test
# leaves it in <build-dir>/shipped-package/): the file name, the control fields (dependencies
# from dh_shlibdeps plus the fonts and Qt's translation, Wine, Wayland and FUSE recommended,
# wine32 explained) and the file list with its owners and modes.
# Usage: test_debian_package.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
for tool in dpkg-deb dpkg-parsechangelog; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (dpkg-dev)"
        exit 0
    fi
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

fail=0
ok() { echo "ok   $*"; }
bad() {
    echo "FAIL $*"
    fail=1
}

version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb="$build/shipped-package/orvek-setup_${version}_${arch}.deb"
if [ ! -f "$deb" ]; then
    bad "no $(basename "$deb") in $build/shipped-package (test_package_reproducible makes it):" \
        "$(cd "$build/shipped-package" 2>/dev/null && echo *.deb)"
    exit 1
fi
ok "package file $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
    local actual
    actual=$(field "$1")
    if [ "$actual" = "$2" ]; then ok "$1: $actual"; else bad "$1 is '$actual', expected '$2'"; fi
}
expect_field Package orvek-setup
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section misc
if field Maintainer | grep -qE '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$'; then
    ok "Maintainer: $(field Maintainer)"
else
    bad "Maintainer is '$(field Maintainer)', expected 'Name <address>'"
fi
if [ "$(field Description | wc -l)" -ge 2 ]; then
    ok "Description has a summary and a long text"
else
    bad "Description is '$(field Description)'"
fi
if field Description | grep -qF 'dpkg --add-architecture i386 && apt update && apt install wine32:i386'; then
    ok "Description tells how to install wine32:i386"
else
    bad "Description does not tell how to install wine32:i386: $(field Description)"
fi

# Prints the package names of a relation field, one per line, without versions.
names_in() { field "$1" | tr ',|' '\n' | awk 'NF { print $1 }' | sort -u; }
expect_names() {
    local relation=$1 name names
    shift
    names=$(names_in "$relation")
    for name in "$@"; do
        if grep -qxF "$name" <<<"$names"; then
            ok "$relation names $name"
        else
            bad "$relation lacks $name: $(field "$relation")"
        fi
    done
}
# libqt6widgets6 and libc6 can only come from dh_shlibdeps; the fonts are listed by hand.
expect_names Depends libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 \
    fonts-arphic-uming fonts-liberation qt6-translations-l10n
expect_names Recommends wine qt6-wayland fuse3
if names_in Depends | grep -qxE 'wine|wine64|wine32'; then
    bad "Depends names Wine, which is only recommended"
else
    ok "Depends does not force Wine"
fi

listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
window_module=./usr/lib/$multiarch/orvek-setup/orvek-setup-window.so
expected=$(sort <<EOF
./usr/bin/orvek-setup
$window_module
./usr/share/applications/orvek-setup.desktop
./usr/share/doc/orvek-setup/changelog.gz
./usr/share/doc/orvek-setup/copyright
./usr/share/icons/hicolor/16x16/apps/orvek-setup.png
./usr/share/icons/hicolor/22x22/apps/orvek-setup.png
./usr/share/icons/hicolor/24x24/apps/orvek-setup.png
./usr/share/icons/hicolor/32x32/apps/orvek-setup.png
./usr/share/icons/hicolor/48x48/apps/orvek-setup.png
./usr/share/icons/hicolor/64x64/apps/orvek-setup.png
./usr/share/man/man1/orvek-setup.1.gz
./usr/share/metainfo/invalid.orvek_setup.setup.metainfo.xml
EOF
)
if [ "$files" = "$expected" ]; then
    ok "the package holds exactly the program, its window module, its entry, its icons, its manual page, its metadata, copyright and changelog"
else
    bad "file list differs:"
    diff <(echo "$expected") <(echo "$files") || true
fi
if owners=$(awk '$2 != "root/root"' <<<"$listing") && [ -z "$owners" ]; then
    ok "every entry belongs to root/root"
else
    bad "entries not owned by root: $owners"
fi
expect_mode() {
    local mode
    mode=$(awk -v path="$1" '$6 == path { print $1 }' <<<"$listing")
    if [ "$mode" = "$2" ]; then ok "$1 is $mode"; else bad "$1 is '$mode', expected $2"; fi
}
expect_mode ./usr/bin/orvek-setup -rwxr-xr-x
expect_mode "$window_module" -rw-r--r--
expect_mode ./usr/share/applications/orvek-setup.desktop -rw-r--r--
expect_mode ./usr/share/man/man1/orvek-setup.1.gz -rw-r--r--

if command -v readelf >/dev/null; then
    dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/orvek-setup >"$out/orvek-setup"
    dpkg-deb --fsys-tarfile "$deb" | tar -xO "$window_module" >"$out/orvek-setup-window.so"
    for binary in orvek-setup orvek-setup-window.so; do
        if readelf -S "$out/$binary" | grep -qE '\.debug_|\.symtab'; then
            bad "the packaged $binary still carries debugging symbols"
        else
            ok "the packaged $binary is stripped"
        fi
    done
    # dh_strip keeps the symbols apart, found by the program's build id.
    build_id=$(readelf -n "$out/orvek-setup" | awk '/Build ID:/ { print $3 }')
    dbgsym="$build/shipped-package/orvek-setup-dbgsym_${version}_${arch}.deb"
    debug_file="./usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
    symbols=$(dpkg-deb -c "$dbgsym" 2>&1 || true)
    if [ -n "$build_id" ] && grep -qF " $debug_file" <<<"$symbols"; then
        ok "its symbols are in $(basename "$dbgsym") under its build id"
    else
        bad "no $debug_file in $dbgsym"
    fi
fi
exit $fail

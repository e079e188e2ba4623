#!/usr/bin/env bash
# Builds the Debian package orvek-setup_<version>_<arch>.deb into build/package/ and prints where
# it is. Only what the package ships is built (no tests, no benchmarks), in build/package/tree,
# with Debian's compiler and linker flags (dpkg-buildflags, every hardening feature). Two runs
# on one commit give the same bytes, wherever the clone is (packaging/build-deb.sh). The
# maintainer field comes from DEBFULLNAME and DEBEMAIL when they are set.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"  # dpkg-buildflags maps the folder it runs in to "." in what the compiler records

scripts/install-packages.sh  # dpkg-dev among them

if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH="$(git log -1 --format=%ct)"
fi
export SOURCE_DATE_EPOCH

flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
# CMake has no CPPFLAGS of its own, so the preprocessor's flags (fortify) go with the compiler's.
cxxflags="$(flags CPPFLAGS) $(flags CXXFLAGS)"
ldflags="$(flags LDFLAGS)"

out="$root/build/package"
tree="$out/tree"
cmake -S . -B "$tree" -G Ninja -DORVEK_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
# rcc records each resource file's time, the clone's, or SOURCE_DATE_EPOCH when that is set;
# a fixed time instead, since a tree kept from an earlier commit does not run rcc again. Two jobs
# at most: the build machines are shared.
env -u SOURCE_DATE_EPOCH QT_RCC_SOURCE_DATE_OVERRIDE=1 cmake --build "$tree" -j2

rm -f "$out"/orvek-setup_*.deb
deb="$(packaging/build-deb.sh "$tree" "$out")"
echo "package: $(basename "$deb") is in $out"
echo "package: install it with: apt install $deb"

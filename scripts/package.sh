#!/usr/bin/env bash
# Builds the Debian package orvek-setup_<version>_<arch>.deb with CPack from the build in
# build/, and prints the folder it lands in. The maintainer field comes from DEBFULLNAME and
# DEBEMAIL when they are set, as with Debian's own tools.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/build.sh  # installs the packages of scripts/packages.txt first, dpkg-dev among them

maintainer=()
if [[ -n "${DEBEMAIL:-}" ]]; then
  maintainer=(-D "CPACK_DEBIAN_PACKAGE_MAINTAINER=${DEBFULLNAME:-orvek-setup maintainers} <$DEBEMAIL>")
fi

out="$root/build/package"
rm -rf "$out"
mkdir -p "$out"
(cd build && cpack -G DEB -B "$out" "${maintainer[@]}")
# CPack leaves its staging tree beside the package
rm -rf "$out/_CPack_Packages"

shopt -s nullglob
packages=("$out"/orvek-setup_*.deb)
if ((${#packages[@]} != 1)); then
  echo "package: expected one orvek-setup_*.deb in $out, found ${#packages[@]}" >&2
  exit 1
fi
echo "package: $(basename "${packages[0]}") is in $out"
echo "package: install it with: apt install $out/$(basename "${packages[0]}")"

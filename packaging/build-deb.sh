#!/usr/bin/env bash
# Makes the Debian package orvek-setup_<version>_<arch>.deb from a configured and built CMake
# tree, and prints its path. Reproducible: the same sources and build give the same bytes, with
# every time stamp SOURCE_DATE_EPOCH (default: the last commit's time), files sorted, owned by
# root and with modes that do not depend on the umask.
# Usage: build-deb.sh <build-dir> <output-dir>
# The maintainer field comes from DEBFULLNAME and DEBEMAIL when they are set, as with Debian's
# own tools.
set -euo pipefail

if (($# != 2)); then
  echo "usage: build-deb.sh <build-dir> <output-dir>" >&2
  exit 2
fi
build="$(cd "$1" && pwd)"
out="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH="$(git -C "$here" log -1 --format=%ct)"
fi
export SOURCE_DATE_EPOCH

maintainer="orvek-setup maintainers <maintainers@orvek-setup.invalid>"
if [[ -n "${DEBEMAIL:-}" ]]; then
  maintainer="${DEBFULLNAME:-orvek-setup maintainers} <$DEBEMAIL>"
fi
# One line only: a line break would add fields of its own to the control file.
if [[ "$maintainer" == *$'\n'* || "$maintainer" == *$'\r'* ]]; then
  echo "build-deb: DEBFULLNAME and DEBEMAIL must be one line each" >&2
  exit 1
fi

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
logged="$(dpkg-parsechangelog -l "$here/changelog" -S Version)"
if [[ "$logged" != "$version" ]]; then
  echo "build-deb: the project is version $version, packaging/changelog ends at $logged" >&2
  exit 1
fi
arch="$(dpkg --print-architecture)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Where dpkg-shlibdeps expects a package's files, so that it reads them without a warning.
root="$work/debian/orvek-setup"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" \
  || { cat "$work/install.log" >&2; exit 1; }

# As dh_strip does for programs: no debugging symbols, and no .comment or .note section.
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/orvek-setup"

# dpkg-shlibdeps reads debian/control from its working folder, though it needs nothing from it,
# and takes the folder holding DEBIAN for the package's root.
touch "$work/debian/control"
mkdir "$root/DEBIAN"
shlibs="$(cd "$work" && dpkg-shlibdeps -O debian/orvek-setup/usr/bin/orvek-setup)"
depends="${shlibs#shlibs:Depends=}, fonts-arphic-uming, fonts-liberation, qt6-translations-l10n"

# Installed-Size as dpkg-gencontrol counts it: each file rounded up to a KiB, one per folder.
size="$(find "$root/usr" -printf '%y %s\n' \
  | awk '$1 == "d" { total += 1; next } { total += int(($2 + 1023) / 1024) } END { print total }')"

{
  echo "Package: orvek-setup"
  echo "Version: $version"
  echo "Architecture: $arch"
  echo "Maintainer: $maintainer"
  echo "Installed-Size: $size"
  # Qt's font substitutions point at these fonts; without them every caption falls back to a
  # font that may have no Chinese at all. Qt's own translation turns its dialogs and buttons
  # into Chinese.
  echo "Depends: $depends"
  cat "$here/control.in"
} >"$root/DEBIAN/control"
(cd "$root" && find usr -type f | LC_ALL=C sort | xargs -d '\n' md5sum) >"$root/DEBIAN/md5sums"

chmod -R u=rwX,go=rX "$root"
chmod 0755 "$root/usr/bin/orvek-setup"
find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$out"
deb="$out/orvek-setup_${version}_${arch}.deb"
# One compressor thread: xz's multi-threaded encoder writes other bytes than its single-threaded
# one, and dpkg-deb would choose between them by the machine's processors.
dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$root" "$deb" >/dev/null
echo "$deb"

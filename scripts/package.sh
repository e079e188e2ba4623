#!/usr/bin/env bash
# Builds the Debian source package of this tree, then the binary package from that source
# package as a build service would (dpkg-source -x, dpkg-buildpackage -us -uc -b, debian/rules),
# all into build/package/, and prints what it made. What git tracks is packaged, edits not yet
# committed included; a file git does not track is left out. Two runs on one commit give the
# same bytes, wherever the clone is and whatever the umask.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-packages.sh  # dpkg-dev, debhelper and the build dependencies among them

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "package: $root is not a git clone; in an unpacked source package run" \
    "dpkg-buildpackage -us -uc -b instead" >&2
  exit 1
fi

name="$(dpkg-parsechangelog -S Source)"
version="$(dpkg-parsechangelog -S Version)"
# Every time stamp is the last changelog entry's, as dpkg-buildpackage sets it for the binary
# package, so the source package made before it has the same ones.
if [[ -z "${SOURCE_DATE_EPOCH:-}" ]]; then
  SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -S Timestamp)"
fi
export SOURCE_DATE_EPOCH

out="$root/build/package"
rm -rf "$out"
mkdir -p "$out"
cd "$out"

# The tree as git has it: a commit of the uncommitted edits when there are any (git stash
# create leaves the tree and the stash list as they are; the name on that commit, which nobody
# sees, spares a clone without one), else the last commit. Modes as git records them, whatever
# the umask.
snapshot="$(git -C "$root" -c user.name=package -c user.email=package@orvek-setup.invalid \
  stash create)"
mkdir export
git -C "$root" -c tar.umask=022 archive --prefix="$name-$version/" "${snapshot:-HEAD}" \
  | tar -x --preserve-permissions -C export
dpkg-source -b "export/$name-$version" >source.log 2>&1 \
  || { cat source.log >&2; exit 1; }
rm -rf export

dpkg-source -x "${name}_$version.dsc" "$name-$version" >>source.log 2>&1 \
  || { cat source.log >&2; exit 1; }
# Two jobs unless DEB_BUILD_OPTIONS names a number: the build machines are shared.
jobs=(-j2)
if [[ " ${DEB_BUILD_OPTIONS:-} " == *" parallel="* ]]; then
  jobs=()
fi
(cd "$name-$version" && dpkg-buildpackage -us -uc -b "${jobs[@]}") >build.log 2>&1 \
  || {
    tail -n 60 build.log >&2
    echo "package: the build failed; all of its log is in $out/build.log" >&2
    exit 1
  }
rm -rf "${name:?}-$version"

echo "package: the source package $out/${name}_$version.dsc"
for deb in "$out"/*.deb; do
  echo "package: $deb"
done
arch="$(dpkg --print-architecture)"
echo "package: install it with: apt install $out/${name}_${version}_$arch.deb"

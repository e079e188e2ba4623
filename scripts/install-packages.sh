#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt (one per line, "#" starts a
# comment). Does nothing when all of them are installed already, so it is cheap to call first
# thing from every other script.
set -euo pipefail

list="$(dirname "${BASH_SOURCE[0]}")/packages.txt"
[[ -r "$list" ]] || { echo "install-packages: cannot read $list" >&2; exit 1; }

packages=()
while IFS= read -r line; do
  line="${line%%#*}"
  line="${line//[[:space:]]/}"
  [[ -n "$line" ]] && packages+=("$line")
done <"$list"

missing=()
for pkg in "${packages[@]}"; do
  status="$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null || true)"
  [[ "$status" == installed ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  echo "install-packages: all ${#packages[@]} packages already installed"
  exit 0
fi

if ((EUID != 0)); then
  echo "install-packages: missing packages: ${missing[*]}" >&2
  echo "install-packages: run this script as root to install them" >&2
  exit 1
fi

echo "install-packages: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${packages[@]}"

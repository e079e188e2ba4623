#!/usr/bin/env bash
# Installs the packages the build needs and builds everything into build/ (two jobs at most:
# the build machines are shared).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/install-packages.sh
cmake -S . -B build -G Ninja
cmake --build build -j2

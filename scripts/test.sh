#!/usr/bin/env bash
# The project's test command: installs what the build needs, builds into build/ and runs every
# test. Exits non-zero on the first failure.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/build.sh
ctest --test-dir build --output-on-failure --timeout 300

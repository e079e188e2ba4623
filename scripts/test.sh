#!/usr/bin/env bash
# The project's test command: installs what the build needs, builds into build/ and runs every
# test, then builds a second tree, build-sanitize/, with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs every test again there. Exits non-zero on the first failure.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

scripts/build.sh
ctest --test-dir build --output-on-failure --timeout 300

cmake -S . -B build-sanitize -G Ninja -DORVEK_SANITIZE=ON
cmake --build build-sanitize -j2
ctest --test-dir build-sanitize --output-on-failure --timeout 300

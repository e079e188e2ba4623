#!/bin/bash
# Failing write (ENOSPC), read, close and rename (EIO) calls and short reads and writes, injected
# with libfiu while one file is copied: each failure must be reported as a copy error and leave
# the installed file untouched; short writes must still give a whole copy.
# Usage: test_copy_injected_faults.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
if ! command -v fiu-run >/dev/null; then
    echo "SKIP: fiu-run (package fiu-utils) is not installed"
    exit 0
fi
out=$(fiu-run -x "$build/tests/test_copy_file" injectedFailures injectedShortWritesStillCopyEverything 2>&1) || {
    echo "$out"
    exit 1
}
echo "$out"
# Under fiu-run the rows must really run, not skip.
grep -q 'Totals: 8 passed, 0 failed, 0 skipped' <<<"$out"

#!/bin/bash
# Failing write (ENOSPC, EDQUOT), read, close and rename calls and short reads and writes,
# injected with libfiu (the rename with strace) while files are copied: each failure must be reported as a copy error and
# leave the installed file untouched, a full disk must stop the install run, and short writes
# must still give a whole copy, as must a read that fails once.
# Usage: test_copy_injected_faults.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
source "$(dirname "${BASH_SOURCE[0]}")/fiu_run.sh"
if ! command -v fiu-run >/dev/null; then
    echo "SKIP: fiu-run (package fiu-utils) is not installed"
    exit 0
fi

# Runs the named test functions of one test program under fiu-run. Under it the rows must
# really run: nothing may fail or skip, and every function must pass at least one row.
run_injected() {
    local program=$1 out function
    shift
    out=$(fiu_run "$build/tests/$program" "$@" 2>&1) || {
        echo "$out"
        echo "FAIL: $program exited with an error"
        return 1
    }
    echo "$out"
    if grep -qE '^(FAIL!|SKIP) +:' <<<"$out" || ! grep -qE '^Totals: [0-9]+ passed, 0 failed, 0 skipped' <<<"$out"; then
        echo "FAIL: $program: a row failed or was skipped"
        return 1
    fi
    for function in "$@"; do
        if ! grep -qE "^PASS +: [A-Za-z]+::$function\\(" <<<"$out"; then
            echo "FAIL: $program: no row of $function ran"
            return 1
        fi
    done
}

run_injected test_copy_file injectedFailures injectedShortWritesStillCopyEverything \
    injectedReadErrorOnceIsReadAgain
run_injected test_install_run injectedFullDiskStopsTheRun

# The rename into place is made in the open install folder (renameat), which libfiu does not
# reach: strace makes it fail, one error per run, each run taking only its own row.
source "$(dirname "${BASH_SOURCE[0]}")/traced.sh"
if ! command -v strace >/dev/null; then
    echo "SKIP: strace is not installed; the failing renames were not tried"
    exit 0
fi
for error in EIO ENOSPC EROFS EACCES EPERM; do
    out=$(ORVEK_INJECTED_RENAME_ERROR=$error traced -f -qq -o /dev/null -e trace=renameat \
        -e inject=renameat:error=$error "$build/tests/test_copy_file" \
        "injectedRenameFailures:$error" 2>&1) || {
        echo "$out"
        echo "FAIL: test_copy_file with renameat failing with $error"
        exit 1
    }
    echo "$out"
    grep -qE '^Totals: [0-9]+ passed, 0 failed, 0 skipped' <<<"$out" &&
        grep -qE "^PASS +: TestCopyFile::injectedRenameFailures\\($error\\)" <<<"$out" || {
        echo "FAIL: the row $error did not run"
        exit 1
    }
done

#!/bin/bash
# A file replaced in one piece (the key file, the menu files, the install record's INI file)
# must keep its new name after a crash of the system: after the rename (or the link of a new
# file) the folder that holds the name is flushed with fsync, traced with strace. A folder that
# cannot be flushed is a failure, injected with libfiu.
# Usage: test_atomic_file_syncs_folder.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
source "$(dirname "${BASH_SOURCE[0]}")/fiu_run.sh"
source "$(dirname "${BASH_SOURCE[0]}")/traced.sh"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
fail=0

# Checks that every rename or link to a final name ending in one of the names of the regular
# expression $2 is followed by an fsync of a folder with the same last component (a link
# such as dosdevices/c: may lead there), while running the test $1 with its further arguments.
check_synced() {
    local what=$1 names=$2
    shift 2
    traced -f -o "$log" -e trace=openat,rename,renameat,renameat2,linkat,fsync "$@" >/dev/null
    local result
    result=$(sed 's/^[0-9]* *//' "$log" | awk -v names="$names" '
        function folder_name(path) { sub(/\/[^\/]*$/, "", path); sub(/.*\//, "", path); return path }
        /^(rename|renameat2?|linkat)\(/ && / = 0$/ {
            n = split($0, quoted, "\"")
            target = quoted[n - 1]
            # A name relative to the folder descriptor given just before it.
            if (target !~ /^\// && $0 !~ /^rename\(/) {
                fd = quoted[n - 2]; gsub(/[^0-9]/, "", fd)
                if (fd in opened) target = opened[fd] "/" target
            }
            if (target ~ ("(" names ")$")) { pending[folder_name(target)] = 1; renames++ }
        }
        /^openat\(/ && /O_DIRECTORY/ && $NF ~ /^[0-9]+$/ {
            split($0, quoted, "\""); opened[$NF] = quoted[2]
        }
        /^fsync\(/ && / = 0$/ {
            fd = $0; sub(/^fsync\(/, "", fd); sub(/\).*/, "", fd)
            if (fd in opened) delete pending[folder_name(opened[fd] "/x")]
        }
        END {
            left = 0; for (f in pending) left++
            printf "%d %d\n", renames, left
        }')
    local renames=${result% *} unsynced=${result#* }
    if [ "$renames" -gt 0 ] && [ "$unsynced" -eq 0 ]; then
        echo "ok   $what: $renames renames, each folder flushed after"
    else
        echo "FAIL $what: $renames renames, $unsynced folders not flushed after them"
        fail=1
    fi
}

if command -v strace >/dev/null; then
    check_synced "atomic writes" 'Vok\.ini' "$build/tests/test_atomic_file" replacesTheFile
    check_synced "key file" 'Vok\.ini' "$build/tests/test_key_file" writesTheFourScanCodes \
        secondSaveReplacesTheFile
    check_synced "menu files" '\.desktop|\.directory|\.menu' \
        "$build/tests/test_xdg_menu_service" sequenceTwiceLeavesOneItem
    check_synced "install record" 'HKEY_LOCAL_MACHINE\.ini' \
        "$build/tests/test_install_record" writesTheThreeValues
else
    echo "SKIP: strace is not installed"
fi

if command -v fiu-run >/dev/null; then
    out=$(fiu_run "$build/tests/test_atomic_file" folderThatCannotBeFlushedIsAFailure 2>&1) || {
        echo "$out"
        exit 1
    }
    echo "$out"
    # Under fiu-run the test must really run, not skip.
    grep -Eq 'Totals: [1-9][0-9]* passed, 0 failed, 0 skipped' <<<"$out" || fail=1
else
    echo "SKIP: fiu-run (package fiu-utils) is not installed"
fi
exit $fail

#!/bin/bash
# The install record's INI file is replaced under its final name and then its folder is synced,
# so that the new name survives a crash: after the file is linked or renamed into
# .../orvek-setup/, that folder is opened and fsync(2) succeeds on it.
# Usage: test_record_folder_sync.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
if ! command -v strace >/dev/null; then
    echo "SKIP: strace is not installed"
    exit 0
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT

strace -f -o "$log" -e trace=openat,linkat,rename,renameat,renameat2,fsync \
    "$build/tests/test_install_record" writesTheThreeValues >/dev/null
verdict=$(awk '
    /(linkat|rename)/ && /\/orvek-setup\/HKEY_LOCAL_MACHINE\.ini",/ && / = 0$/ { placed = 1 }
    placed && /openat\(/ && /\/orvek-setup", / && /O_DIRECTORY/ { folder = $NF }
    placed && folder != "" && $0 ~ "fsync\\(" folder "\\) += 0" { synced = 1 }
    END { print (placed ? "placed" : "not placed") " " (synced ? "synced" : "not synced") }' "$log")
if [ "$verdict" = "placed synced" ]; then
    echo "ok   record file placed, then its folder synced"
else
    echo "FAIL $verdict"
    exit 1
fi

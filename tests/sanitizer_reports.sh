#!/bin/bash
# The sanitizer tree's first and last test: `clear` empties the folder the sanitizers write their
# reports into, `check` prints every report written there since and fails when there is one.
# Usage: sanitizer_reports.sh clear|check <folder>
set -euo pipefail
folder=$2
case $1 in
clear)
    rm -rf "$folder"
    mkdir -p "$folder"
    ;;
check)
    shopt -s nullglob
    reports=("$folder"/*)
    for report in "${reports[@]}"; do
        echo "== $report"
        cat "$report"
    done
    if [ ${#reports[@]} -gt 0 ]; then
        echo "FAIL: ${#reports[@]} sanitizer reports"
        exit 1
    fi
    echo "no sanitizer report"
    ;;
*)
    echo "usage: sanitizer_reports.sh clear|check <folder>" >&2
    exit 2
    ;;
esac

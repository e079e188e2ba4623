#!/bin/bash
# Counts the read and write calls of single copies with strace. Each read asks for up to
# 262,144 bytes and each write passes on what the read gave; a read that gives less than it
# asked ends the file. A read asks one byte more than the file has left, so 65,536 bytes take one
# read and one write, 32,767 bytes the same, an empty file one read and no write; 262,144 bytes
# a second read that finds the end, 262,145 bytes a second read and write of the last byte.
# Usage: test_copy_syscall_counts.sh <orvek-setup> <build-dir>
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/traced.sh"
build=$2
if ! command -v strace >/dev/null; then
    echo "SKIP: strace is not installed"
    exit 0
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# Prints "<reads> <writes> <read sizes>" for the copy of the file F<size>.BIN.
count_calls() {
    local size=$1
    traced -o "$log" -e trace=openat,read,write,close \
        "$build/tests/test_copy_file" "copiesInChunks:$size" >/dev/null
    # The copy's temporary file is ".F<size>.BIN.<pid>-<random>.orvek-tmp", opened in the
    # install folder's descriptor by its name alone.
    awk -v src="/F$size.BIN\"" -v tmp="\".F$size.BIN." '
        /^openat\(/ && index($0, src) && /O_RDONLY/ { candidate = $NF }
        /^openat\(/ && index($0, tmp) && /\.orvek-tmp"/ { in_fd = candidate; out_fd = $NF; copying = 1 }
        copying && $0 ~ "^read\\(" in_fd "," { reads++; sizes = sizes " " $NF }
        copying && $0 ~ "^write\\(" out_fd "," { writes++ }
        copying && $0 ~ "^close\\(" in_fd "\\)" { copying = 0 }
        END { printf "%d %d%s\n", reads, writes, sizes }' "$log"
}

fail=0
check() {
    local size=$1 expected=$2 actual
    actual=$(count_calls "$size")
    if [ "$actual" = "$expected" ]; then
        echo "ok   $size bytes: $actual"
    else
        echo "FAIL $size bytes: got '$actual', expected '$expected'"
        fail=1
    fi
}
check 65536 "1 1 65536"
check 32767 "1 1 32767"
check 0 "1 0 0"
check 262144 "2 1 262144 0"
check 262145 "2 2 262144 1"
check 786437 "4 4 262144 262144 262144 5"
exit $fail

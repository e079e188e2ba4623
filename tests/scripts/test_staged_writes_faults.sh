#!/bin/bash
# Small files replaced together (StagedWrites) reach the disk with one flush. A failure of that
# flush, of a rename or of a folder's flush, injected with strace, is reported for the right
# files and leaves no temporary behind; the menu's sequence whose flush fails tells it. The process killed at each step of the commit (its flush,
# each rename, each folder's flush) leaves every file whole or absent: the old one, or the new
# one, never a temporary under a final name, and exactly the files renamed before the kill new.
# The menu's sequence puts its files in place in one such batch: one syncfs for all their data,
# and its merge file, which both of its macros change, renamed into place once.
# Usage: test_staged_writes_faults.sh <orvek-setup> <build-dir>
set -euo pipefail
build=$2
source "$(dirname "${BASH_SOURCE[0]}")/traced.sh"
if ! command -v strace >/dev/null; then
    echo "SKIP: strace is not installed"
    exit 0
fi
program=$build/tests/test_staged_writes
fail=0

for fault in syncfs:error=EIO renameat:error=ENOSPC:when=2 fsync:error=EIO:when=1; do
    call=${fault%%:*}
    out=$(ORVEK_INJECTED_COMMIT_FAULT=$call traced -f -qq -o /dev/null -e trace="$call" \
        -e inject="$fault" "$program" "injectedCommitFaults:$call" 2>&1) || true
    if grep -qE "^PASS +: TestStagedWrites::injectedCommitFaults\\($call\\)" <<<"$out"; then
        echo "ok   $fault reported, nothing half-done"
    else
        echo "$out"
        echo "FAIL $fault"
        fail=1
    fi
done

out=$(ORVEK_INJECTED_COMMIT_FAULT="menu syncfs" traced -f -qq -o /dev/null -e trace=syncfs \
    -e inject=syncfs:error=EIO "$build/tests/test_xdg_menu_service" \
    sequenceWhoseFlushFailsMakesNoItem 2>&1) || true
if grep -qE '^PASS +: TestXdgMenuService::sequenceWhoseFlushFailsMakesNoItem\(' <<<"$out"; then
    echo "ok   menu sequence whose flush fails: the item's box, no menu file"
else
    echo "$out"
    echo "FAIL menu sequence whose flush fails"
    fail=1
fi

# The row stages four files in two folders, two of them there before ("old"); each new one
# holds "new <its name>". Killed at a step, the row's folders stay in the private TMPDIR.
killed_at() {
    local call=$1 when=$2 renamed=$3 folder
    folder=$(mktemp -d)
    if TMPDIR=$folder traced -f -qq -o /dev/null -e trace="$call" \
        -e inject="$call:signal=KILL:when=$when" "$program" commitReplacesEveryFile \
        >/dev/null 2>&1; then
        echo "FAIL killed at $call #$when: the row ran to its end"
        fail=1
        rm -rf "$folder"
        return
    fi
    local new=0 old=0 wrong=0 file contents
    while IFS= read -r -d '' file; do
        contents=$(cat "$file")
        case "$contents" in
        "new $(basename "$file")") new=$((new + 1)) ;;
        old) old=$((old + 1)) ;;
        *)
            echo "     $file holds: $contents"
            wrong=$((wrong + 1))
            ;;
        esac
    done < <(find "$folder" -type f ! -name '*.orvek-tmp' -print0)
    if [ "$wrong" -eq 0 ] && [ "$new" -eq "$renamed" ] && [ $((new + old)) -ge 2 ]; then
        echo "ok   killed at $call #$when: $new new, $old old, every file whole"
    else
        echo "FAIL killed at $call #$when: $new new (expected $renamed), $old old, $wrong not whole"
        fail=1
    fi
    rm -rf "$folder"
}

trace=$(mktemp)
traced -f -o "$trace" -e trace=renameat,syncfs,fdatasync "$build/tests/test_xdg_menu_service" \
    sequenceTwiceLeavesOneItem >/dev/null || fail=1
merges=$(grep -cE 'renameat\(.*, "user-orvek-corvath\.menu"\) += 0' "$trace" || true)
syncs=$(grep -cE 'syncfs\(.*\) += 0' "$trace" || true)
single=$(grep -cE 'fdatasync\(' "$trace" || true)
rm -f "$trace"
if [ "$merges" -eq 2 ] && [ "$syncs" -eq 2 ] && [ "$single" -eq 0 ]; then
    echo "ok   two menu sequences: merge file renamed twice, two syncfs, no fdatasync"
else
    echo "FAIL two menu sequences: merge file renamed $merges times (expected 2)," \
        "$syncs syncfs (expected 2), $single fdatasync (expected 0)"
    fail=1
fi

killed_at syncfs 1 0
for n in 1 2 3 4; do
    killed_at renameat "$n" $((n - 1))
done
killed_at fsync 1 4
killed_at fsync 2 4
exit $fail

#!/bin/bash
# `orvek-setup --verify` of a full install (the 230 MiB full medium installed once, with its
# log) against `cat` of the same files, in the same order, to /dev/null: several rounds in one
# run, page cache dropped before each when allowed (root; warm otherwise, and said so). The
# files are read cold; each program is loaded once after the drop and before its timed run, so
# the ratio compares reading and checking, not loading Qt's libraries against loading cat. The
# check with its libraries cold too is timed as well and shown beside it. Prints every round,
# the median ratios and the check's peak memory. The check runs as the package ships it
# (stripped); each round shows the machine's load.
# Usage: bench/verify_vs_cat.sh [BUILD_DIR] [ROUNDS]   (work folder: $ORVEK_BENCH_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-5}
program="$build/orvek-setup"
bench="$build/bench/install_bench"
for needed in "$program" "$bench"; do
    [ -x "$needed" ] || { echo "no $needed: build first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs GNU time (package time)" >&2; exit 1; }
source "$root/bench/bench_common.sh"
program=$(shipped "$program")

installed="$work/verified"
state="$work/verify-state"
log="$state/orvek-setup/install-log.json"
rm -rf "$installed" "$state"
QT_QPA_PLATFORM=offscreen "$bench" "$medium/" "$installed" --log "$log" >/dev/null
# The logged files in the log's order, the order in which --verify reads them.
mapfile -t files < <(python3 -c '
import json, os, sys
log = json.load(open(sys.argv[1]))
for f in log["files"]:
    print(os.path.join(log["hostFolder"], f["path"]))' "$log")

# verify_s (the program loaded, the files cold), cold_s (everything cold) and peak_kb.
time_verify() {
    drop_caches
    cold_s=$(time_verify_run)
    drop_caches
    "$program" --version >/dev/null
    verify_s=$(time_verify_run)
    peak_kb=$(sed -n 's/^peak_kb=//p' "$work/time.txt")
}

time_verify_run() {
    local start end
    start=$(now)
    # Exits non-zero, and so ends the benchmark, unless every file matches.
    XDG_STATE_HOME="$state" /usr/bin/time -f 'peak_kb=%M' -o "$work/time.txt" \
        "$program" --verify >/dev/null
    end=$(now)
    calc "$end - $start"
}

# Sets cat_s.
time_cat() {
    drop_caches
    cat --version >/dev/null
    local start end
    start=$(now)
    cat "${files[@]}" >/dev/null
    end=$(now)
    cat_s=$(calc "$end - $start")
}

ratios=()
cold_ratios=()
peak_max=0
for ((round = 1; round <= rounds; round++)); do
    in_turn "$round" time_cat time_verify
    ((peak_kb > peak_max)) && peak_max=$peak_kb
    ratio=$(calc "$verify_s / $cat_s")
    ratios+=("$ratio")
    cold_ratios+=("$(calc "$cold_s / $cat_s")")
    printf 'round %d: --verify %.3f s (libraries cold too %.3f s), cat %.3f s, ratio %.3f, peak %.1f MB, load %s\n' \
        "$round" "$verify_s" "$cold_s" "$cat_s" "$ratio" "$(calc "$peak_kb / 1024")" "$(load)"
done
rm -rf "$installed" "$state"

printf 'median ratio --verify / cat (%d files): %.3f (target <= 1.05), page cache dropped: %s\n' \
    "${#files[@]}" "$(median "${ratios[@]}")" "$cold"
printf 'median ratio with the libraries cold too: %.3f (target <= 1.20)\n' "$(median "${cold_ratios[@]}")"
printf 'check peak memory: %.1f MB\n' "$(calc "$peak_max / 1024")"

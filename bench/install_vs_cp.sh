#!/bin/bash
# The install run against `cp -r` + `sync` of the same 230 MiB full medium, several rounds in
# one run, page cache dropped before every copy when allowed (root). The install hashes every
# file as it copies and writes its install log, as the installer does. Prints every round, the
# median ratio and the installer's peak memory.
# Usage: bench/install_vs_cp.sh [BUILD_DIR] [ROUNDS]   (work folder: $ORVEK_BENCH_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-5}
bench="$build/bench/install_bench"
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs GNU time (package time)" >&2; exit 1; }
source "$root/bench/bench_common.sh"

# Every copy starts from the same state: no earlier copy, nothing dirty, nothing cached.
prepare() {
    rm -rf "$work/cp" "$work/installed" "$work/install-state"
    drop_caches
}

# Sets cp_s.
time_cp() {
    prepare
    local start end
    start=$(now)
    cp -r "$medium" "$work/cp"
    sync
    end=$(now)
    cp_s=$(calc "$end - $start")
}

# Sets install_s (the run inside the installer), process_s (its whole process) and peak_kb.
time_install() {
    prepare
    local start end out
    start=$(now)
    out=$(QT_QPA_PLATFORM=offscreen /usr/bin/time -f 'peak_kb=%M' -o "$work/time.txt" \
        "$bench" "$medium/" "$work/installed" --log "$work/install-state/install-log.json")
    end=$(now)
    install_s=$(sed -n 's/.*install_seconds=\([0-9.]*\).*/\1/p' <<<"$out")
    process_s=$(calc "$end - $start")
    peak_kb=$(sed -n 's/^peak_kb=//p' "$work/time.txt")
}

ratios=()
peak_max=0
for ((round = 1; round <= rounds; round++)); do
    in_turn "$round" time_cp time_install
    ratio=$(calc "$install_s / $cp_s")
    ratios+=("$ratio")
    ((peak_kb > peak_max)) && peak_max=$peak_kb
    printf 'round %d: install %.3f s (process %.3f s), cp -r + sync %.3f s, ratio %.3f, peak %.1f MB\n' \
        "$round" "$install_s" "$process_s" "$cp_s" "$ratio" "$(calc "$peak_kb / 1024")"
done
rm -rf "$work/cp" "$work/installed" "$work/install-state"

printf 'median ratio install / (cp -r + sync): %.3f (target <= 1.10), page cache dropped: %s\n' \
    "$(median "${ratios[@]}")" "$cold"
printf 'installer peak memory: %.1f MB (target < 80 MB)\n' "$(calc "$peak_max / 1024")"

#!/bin/bash
# The install run against `cp -r` + `sync` of the same 230 MiB full medium, several rounds in
# one run, page cache dropped before every copy when allowed (root). The install hashes every
# file as it copies and writes its install log, as the installer does. Two more rows time
# `orvek-setup --install --size=full` as a whole process, start-up, record and menu entry
# included, in a home of its own, run as the package ships it (stripped): once with everything
# cold, once with its libraries loaded after the drop (the medium still cold). Prints every
# round with the machine's load, the median ratios and the installer's peak memory.
# Usage: bench/install_vs_cp.sh [BUILD_DIR] [ROUNDS]   (work folder: $ORVEK_BENCH_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-5}
bench="$build/bench/install_bench"
program="$build/orvek-setup"
for built in "$bench" "$program"; do
    [ -x "$built" ] || { echo "no $built: build first" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "needs GNU time (package time)" >&2; exit 1; }
source "$root/bench/bench_common.sh"
program=$(shipped "$program")

# Every copy starts from the same state: no earlier copy, nothing dirty, nothing cached.
prepare() {
    rm -rf "$work/cp" "$work/installed" "$work/install-state" "$work/home"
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

# Sets command_s and command_kb; with "warm", the program has been run once after the drop, so
# only the medium is read cold.
time_command() {
    prepare
    local home="$work/home" start end
    mkdir -p "$home"
    if [ "${1:-}" = warm ]; then "$program" --version >/dev/null; fi
    start=$(now)
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" WINEPREFIX="$home/wine" \
        /usr/bin/time -f 'peak_kb=%M' -o "$work/time.txt" \
        "$program" --install --size=full "--folder=$home/game" "$medium" >/dev/null
    end=$(now)
    command_s=$(calc "$end - $start")
    command_kb=$(sed -n 's/^peak_kb=//p' "$work/time.txt")
}

time_command_warm() { time_command warm; }

ratios=()
command_ratios=()
warm_ratios=()
loads=()
peak_max=0
for ((round = 1; round <= rounds; round++)); do
    in_turn "$round" time_cp time_install
    ratio=$(calc "$install_s / $cp_s")
    ratios+=("$ratio")
    ((peak_kb > peak_max)) && peak_max=$peak_kb
    printf 'round %d: install %.3f s (process %.3f s), cp -r + sync %.3f s, ratio %.3f, peak %.1f MB\n' \
        "$round" "$install_s" "$process_s" "$cp_s" "$ratio" "$(calc "$peak_kb / 1024")"
    in_turn "$round" time_cp time_command
    command_ratio=$(calc "$command_s / $cp_s")
    command_ratios+=("$command_ratio")
    ((command_kb > peak_max)) && peak_max=$command_kb
    printf 'round %d: orvek-setup --install %.3f s, cp -r + sync %.3f s, ratio %.3f, peak %.1f MB\n' \
        "$round" "$command_s" "$cp_s" "$command_ratio" "$(calc "$command_kb / 1024")"
    in_turn "$round" time_cp time_command_warm
    warm_ratio=$(calc "$command_s / $cp_s")
    warm_ratios+=("$warm_ratio")
    loads+=("$(load)")
    printf 'round %d: orvek-setup --install, libraries in memory %.3f s, cp -r + sync %.3f s, ratio %.3f, load %s\n' \
        "$round" "$command_s" "$cp_s" "$warm_ratio" "${loads[-1]}"
done
rm -rf "$work/cp" "$work/installed" "$work/install-state" "$work/home"

printf 'median ratio install / (cp -r + sync): %.3f (target <= 1.10), page cache dropped: %s\n' \
    "$(median "${ratios[@]}")" "$cold"
printf 'median ratio orvek-setup --install / (cp -r + sync): %.3f (target <= 1.20)\n' \
    "$(median "${command_ratios[@]}")"
printf 'median ratio orvek-setup --install, libraries in memory / (cp -r + sync): %.3f (target <= 1.10)\n' \
    "$(median "${warm_ratios[@]}")"
printf 'load during the rounds: %s (%d cores)\n' "${loads[*]}" "$(nproc)"
printf 'installer peak memory: %.1f MB (target < 80 MB)\n' "$(calc "$peak_max / 1024")"

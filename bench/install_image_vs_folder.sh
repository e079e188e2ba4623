#!/bin/bash
# The install run from an ISO image of the 230 MiB full medium, read in place, against the same
# run from the medium's folder, several rounds in one run, page cache dropped before every run
# when allowed (root); then the same from a BIN/CUE (MODE1/2352) of the image, whose raw
# sectors are 15 % larger. Beside each, `cat image > /dev/null` from a cold cache: the time the
# disk needs to give the image's bytes at all. Prints every round, the median ratios and the
# installer's peak memory.
# Usage: bench/install_image_vs_folder.sh [BUILD_DIR] [ROUNDS]   (work folder: $ORVEK_BENCH_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-5}
bench="$build/bench/install_bench"
[ -x "$bench" ] || { echo "no $bench: build first" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "needs GNU time (package time)" >&2; exit 1; }
command -v xorriso >/dev/null || { echo "needs xorriso (scripts/packages.txt)" >&2; exit 1; }
source "$root/bench/bench_common.sh"

# The images, made again only when the medium changed.
images="$work/images"
mkdir -p "$images"
if [ ! -f "$images/vok.cue" ] || [ "$medium/.orvek-medium-stamp" -nt "$images/vok.cue" ]; then
    rm -f "$images"/vok.*
    xorriso -as mkisofs -quiet -J -R -o "$images/vok.iso" "$medium"
    # The parities are left zero: nothing checks them, and Python would take minutes.
    python3 "$root/tests/support/make_bin_cue.py" "$images/vok.iso" "$images/vok.bin" \
        "$images/vok.cue" MODE1/2352 --zero-parity
fi

# Sets seconds (the run inside the installer) and peak_kb for the medium $1.
time_install() {
    rm -rf "$work/installed" "$work/install-state"
    drop_caches
    local out
    out=$(QT_QPA_PLATFORM=offscreen /usr/bin/time -f 'peak_kb=%M' -o "$work/time.txt" \
        "$bench" "$1" "$work/installed" --log "$work/install-state/install-log.json")
    seconds=$(sed -n 's/.*install_seconds=\([0-9.]*\).*/\1/p' <<<"$out")
    peak_kb=$(sed -n 's/^peak_kb=//p' "$work/time.txt")
}

# Sets cat_s: the whole file $1 read once from a cold cache.
time_cat() {
    drop_caches
    local start end
    start=$(now)
    cat "$1" >/dev/null
    end=$(now)
    cat_s=$(calc "$end - $start")
}

from_folder() { time_install "$medium/"; folder_s=$seconds; }
from_image() { time_install "$image/"; image_s=$seconds; }

peak_max=0
# Sets ratios (image / folder) and cat_ratios (cat / folder) for the image $1, reading the
# data file $2, printing each round as $3.
measure() {
    image=$1
    ratios=()
    cat_ratios=()
    for ((round = 1; round <= rounds; round++)); do
        in_turn "$round" from_folder from_image
        ((peak_kb > peak_max)) && peak_max=$peak_kb
        time_cat "$2"
        ratio=$(calc "$image_s / $folder_s")
        ratios+=("$ratio")
        cat_ratios+=("$(calc "$cat_s / $folder_s")")
        printf '%s round %d: image %.3f s, folder %.3f s, ratio %.3f; cat image %.3f s; peak %.1f MB\n' \
            "$3" "$round" "$image_s" "$folder_s" "$ratio" "$cat_s" "$(calc "$peak_kb / 1024")"
    done
}

measure "$images/vok.iso" "$images/vok.iso" iso
iso_median=$(median "${ratios[@]}")
iso_cat=$(median "${cat_ratios[@]}")
measure "$images/vok.cue" "$images/vok.bin" bin
bin_median=$(median "${ratios[@]}")
bin_cat=$(median "${cat_ratios[@]}")
rm -rf "$work/installed" "$work/install-state"

printf 'median ratio install from ISO / from folder: %.3f (target <= 1.00; cat of the ISO / folder install: %.3f), page cache dropped: %s\n' \
    "$iso_median" "$iso_cat" "$cold"
printf 'median ratio install from BIN/CUE / from folder: %.3f (target <= 1.05; cat of the BIN / folder install: %.3f)\n' \
    "$bin_median" "$bin_cat"
printf 'installer peak memory: %.1f MB (target < 80 MB)\n' "$(calc "$peak_max / 1024")"

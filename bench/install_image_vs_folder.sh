#!/bin/bash
# The install run from an ISO image of the 230 MiB full medium, read in place, against the same
# run from the medium's folder, several rounds in one run, page cache dropped before every run
# when allowed (root). Then the same from a BIN/CUE (MODE1/2352) of the image against the
# folder: its raw sectors are 15 % larger. Prints every round, the median ratios and the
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
    # The parities are left zero: libcdio does not check them, and Python would take minutes.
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

from_folder() { time_install "$medium/"; folder_s=$seconds; }
from_image() { time_install "$image/"; image_s=$seconds; }

peak_max=0
# Sets ratios for the image $1 against the folder, printing each round as $2.
measure() {
    image=$1
    ratios=()
    for ((round = 1; round <= rounds; round++)); do
        in_turn "$round" from_folder from_image
        ((peak_kb > peak_max)) && peak_max=$peak_kb
        ratio=$(calc "$image_s / $folder_s")
        ratios+=("$ratio")
        printf '%s round %d: image %.3f s, folder %.3f s, ratio %.3f, peak %.1f MB\n' \
            "$2" "$round" "$image_s" "$folder_s" "$ratio" "$(calc "$peak_kb / 1024")"
    done
}

measure "$images/vok.iso" iso
iso_median=$(median "${ratios[@]}")
measure "$images/vok.cue" bin
bin_median=$(median "${ratios[@]}")
rm -rf "$work/installed" "$work/install-state"

printf 'median ratio install from ISO / from folder: %.3f (target <= 1.10), page cache dropped: %s\n' \
    "$iso_median" "$cold"
printf 'median ratio install from BIN/CUE / from folder: %.3f\n' "$bin_median"
printf 'installer peak memory: %.1f MB (target < 80 MB)\n' "$(calc "$peak_max / 1024")"

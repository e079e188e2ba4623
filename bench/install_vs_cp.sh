#!/bin/bash
# The install run against `cp -r` of the same 230 MiB full medium, several rounds in one run, in
# four rows, each round alternating which of the two goes first:
# - cold: page cache dropped before every copy when allowed (root), `cp -r` followed by `sync`;
# - command: `orvek-setup --install --size=full` as a whole process, start-up, record and menu
#   entry included, in a home of its own, against the same cold `cp -r` + `sync`, run as the
#   package ships it (stripped);
# - loaded: the same, with the program run once after the drop, so that its libraries are in
#   memory and only the medium is read cold;
# - warm: the medium read into the page cache first, the copy on the disk, `cp -r` + `sync`;
# - tmpfs: medium and copy both on a tmpfs ($ORVEK_BENCH_TMPFS, default /dev/shm/orvek-bench),
#   where only the CPU sets the pace: `cp -r` alone.
# The install hashes every file as it copies, writes its install log and ends with its flush to
# the disk, as the installer does. The CPU time (user + system) of the run and of `cp` is printed
# beside the wall time. Prints every round with the machine's load, the median ratios and the
# installer's peak memory.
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

fast=${ORVEK_BENCH_TMPFS:-/dev/shm/orvek-bench}
mkdir -p "$fast"
if [ "$(stat -f -c %T "$fast")" = tmpfs ]; then
    rm -rf "$fast/medium"
    cp -r "$medium" "$fast/medium"
else
    echo "$fast is not on a tmpfs: the tmpfs row is left out" >&2
    fast=
fi

# The row being measured: cold, command, loaded, warm or tmpfs. Sets from, to (the folder both
# copies go to, as to/cp and to/installed) and clears what an earlier copy left there.
prepare() {
    from=$medium
    to=$work
    [ "$row" = tmpfs ] && from=$fast/medium && to=$fast
    rm -rf "$to/cp" "$to/installed" "$to/install-state" "$to/home"
    case $row in
    cold | command | loaded) drop_caches ;;
    warm)
        sync
        find "$medium" -type f -exec cat {} + >/dev/null
        ;;
    esac
}

# Sets cp_s and cp_cpu_s: cp -r, then sync except on the tmpfs.
time_cp() {
    prepare
    cpu_timed cp -r "$from" "$to/cp"
    cp_s=$timed_s
    cp_cpu_s=$timed_cpu_s
    if [ "$row" != tmpfs ]; then
        local start end
        start=$(now)
        sync
        end=$(now)
        cp_s=$(calc "$cp_s + $end - $start")
    fi
}

# Sets install_s and install_cpu_s (the run inside the installer), process_s (its whole process)
# and peak_kb.
time_install() {
    prepare
    local start end out
    start=$(now)
    out=$(QT_QPA_PLATFORM=offscreen /usr/bin/time -f 'peak_kb=%M' -o "$work/time.txt" \
        "$bench" "$from/" "$to/installed" --log "$to/install-state/install-log.json")
    end=$(now)
    install_s=$(sed -n 's/.*install_seconds=\([0-9.]*\).*/\1/p' <<<"$out")
    install_cpu_s=$(sed -n 's/.*cpu_seconds=\([0-9.]*\).*/\1/p' <<<"$out")
    process_s=$(calc "$end - $start")
    peak_kb=$(sed -n 's/^peak_kb=//p' "$work/time.txt")
}

# Sets command_s and command_kb.
time_command() {
    prepare
    local home="$work/home" start end
    mkdir -p "$home"
    if [ "$row" = loaded ]; then "$program" --version >/dev/null; fi
    start=$(now)
    env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_DATA_HOME="$home/data" XDG_STATE_HOME="$home/state" WINEPREFIX="$home/wine" \
        /usr/bin/time -f 'peak_kb=%M' -o "$work/time.txt" \
        "$program" --install --size=full "--folder=$home/game" "$medium" >/dev/null
    end=$(now)
    command_s=$(calc "$end - $start")
    command_kb=$(sed -n 's/^peak_kb=//p' "$work/time.txt")
}

# One round of the row $1 of install_bench against cp: prints it and adds its ratios.
install_row() {
    row=$1
    in_turn "$round" time_cp time_install
    local ratio cpu_ratio
    ratio=$(calc "$install_s / $cp_s")
    cpu_ratio=$(calc "$install_cpu_s / $cp_cpu_s")
    eval "${row}_ratios+=($ratio)"
    eval "${row}_cpu_ratios+=($cpu_ratio)"
    ((peak_kb > peak_max)) && peak_max=$peak_kb
    printf 'round %d %-5s: install %.3f s, cpu %.3f s (process %.3f s), cp %.3f s, cpu %.3f s, ratio %.3f, cpu ratio %.3f, peak %.1f MB\n' \
        "$round" "$row" "$install_s" "$install_cpu_s" "$process_s" "$cp_s" "$cp_cpu_s" \
        "$ratio" "$cpu_ratio" "$(calc "$peak_kb / 1024")"
}

cold_ratios=()
cold_cpu_ratios=()
warm_ratios=()
warm_cpu_ratios=()
tmpfs_ratios=()
tmpfs_cpu_ratios=()
command_ratios=()
loaded_ratios=()
loads=()
peak_max=0
for ((round = 1; round <= rounds; round++)); do
    install_row cold
    row=command
    in_turn "$round" time_cp time_command
    command_ratio=$(calc "$command_s / $cp_s")
    command_ratios+=("$command_ratio")
    ((command_kb > peak_max)) && peak_max=$command_kb
    printf 'round %d command: orvek-setup --install %.3f s, cp -r + sync %.3f s, ratio %.3f, peak %.1f MB\n' \
        "$round" "$command_s" "$cp_s" "$command_ratio" "$(calc "$command_kb / 1024")"
    row=loaded
    in_turn "$round" time_cp time_command
    loaded_ratio=$(calc "$command_s / $cp_s")
    loaded_ratios+=("$loaded_ratio")
    loads+=("$(load)")
    printf 'round %d loaded : orvek-setup --install %.3f s, cp -r + sync %.3f s, ratio %.3f, load %s\n' \
        "$round" "$command_s" "$cp_s" "$loaded_ratio" "${loads[-1]}"
    install_row warm
    [ -n "$fast" ] && install_row tmpfs
done
rm -rf "$work/cp" "$work/installed" "$work/install-state" "$work/home"
[ -n "$fast" ] && rm -rf "$fast"

printf 'median ratio install / (cp -r + sync), cold: %.3f (target <= 1.10), cpu %.3f; page cache dropped: %s\n' \
    "$(median "${cold_ratios[@]}")" "$(median "${cold_cpu_ratios[@]}")" "$cold"
printf 'median ratio orvek-setup --install / (cp -r + sync), cold: %.3f (target <= 1.20)\n' \
    "$(median "${command_ratios[@]}")"
printf 'median ratio orvek-setup --install / (cp -r + sync), its libraries in memory: %.3f (target <= 1.10)\n' \
    "$(median "${loaded_ratios[@]}")"
printf 'median ratio install / (cp -r + sync), medium in the page cache: %.3f (target <= 1.15), cpu %.3f\n' \
    "$(median "${warm_ratios[@]}")" "$(median "${warm_cpu_ratios[@]}")"
if [ -n "$fast" ]; then
    printf 'median ratio install / cp -r, both on a tmpfs: %.3f (target <= 1.3), cpu %.3f (target <= 1.5)\n' \
        "$(median "${tmpfs_ratios[@]}")" "$(median "${tmpfs_cpu_ratios[@]}")"
fi
printf 'installer peak memory: %.1f MB (target < 80 MB)\n' "$(calc "$peak_max / 1024")"
printf 'load during the rounds: %s (%d cores)\n' "${loads[*]}" "$(nproc)"

# Sourced by the benchmarks once they have set $root (the source tree): the work folder
# ($ORVEK_BENCH_DIR, default /tmp/orvek-bench), the 230 MiB full demo medium in it, a page cache
# dropped before each measured run when this user may, the timing, load and median helpers, and
# the program as shipped.
work=${ORVEK_BENCH_DIR:-${TMPDIR:-/tmp}/orvek-bench}
mkdir -p "$work"
# Qt wants a private runtime folder; the offscreen platform needs nothing else.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
medium="$work/medium"
python3 "$root/scripts/make-medium.py" "$medium" --size full

# Tried once: root in a container may see the file and still be refused the write.
if sync && { echo 3 >/proc/sys/vm/drop_caches; } 2>/dev/null; then
    cold=yes
else
    cold=no
    echo "the page cache cannot be dropped (not root?): every run reads from a warm cache" >&2
fi

# Nothing dirty left to flush, and, when allowed, nothing cached.
drop_caches() {
    sync
    if [ "$cold" = yes ]; then echo 3 >/proc/sys/vm/drop_caches; fi
}
now() { date +%s.%N; }
# The machine's load over the last minute: other work slows both sides of a ratio, not always
# alike, so each round shows it.
load() { cut -d' ' -f1 /proc/loadavg; }
# shipped PROGRAM [FOLDER]: a copy of PROGRAM as the package ships it, stripped as
# debhelper's dh_strip strips the package's, in FOLDER (default the work folder's shipped/); prints its
# path. The build's inline debug info would otherwise be read from a cold disk with the code. The
# default folder is outside the build tree, so a program there loads no window module: for the
# modes without a window only.
shipped() {
    local folder=${2:-$work/shipped}
    mkdir -p "$folder"
    local copy
    copy="$folder/$(basename "$1")"
    strip --remove-section=.comment --remove-section=.note -o "$copy" "$1"
    echo "$copy"
}
# cpu_timed COMMAND...: runs COMMAND and sets timed_s to its wall time and timed_cpu_s to the CPU
# time, user and system, of the command and what it waited for (GNU time counts only in
# hundredths, too coarse for cp on a tmpfs).
cpu_timed() {
    local out
    out=$(python3 -c '
import os, sys, time
start = time.monotonic()
pid = os.fork()
if pid == 0:
    os.dup2(2, 1)
    os.execvp(sys.argv[1], sys.argv[1:])
_, status, usage = os.wait4(pid, 0)
print(f"{time.monotonic() - start:.6f} {usage.ru_utime + usage.ru_stime:.6f}")
sys.exit(os.waitstatus_to_exitcode(status))' "$@")
    read -r timed_s timed_cpu_s <<<"$out"
}
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
# in_turn ROUND A B: runs the functions A and B, B first in even rounds, so that neither always
# meets the other's leftovers.
in_turn() {
    if (($1 % 2)); then
        "$2"
        "$3"
    else
        "$3"
        "$2"
    fi
}
# The median of the arguments.
median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
        END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Sourced by the tests that inject faults with libfiu.
# fiu_run PROGRAM [ARGUMENTS...] runs PROGRAM under `fiu-run -x`. fiu-run puts libfiu's libraries
# alone in LD_PRELOAD, and a program built with AddressSanitizer (the sanitizer tree) refuses to
# start when its runtime is not the first library loaded: for such a program the runtime it links
# is put back ahead of libfiu's libraries, by a shell started under fiu-run, just before the
# program itself starts.
fiu_run() {
    local asan_runtime
    asan_runtime=$(ldd "$1" | awk '$1 ~ /^libasan\.so/ { print $3 }')
    if [ -n "$asan_runtime" ]; then
        fiu-run -x sh -c 'LD_PRELOAD="$0 $LD_PRELOAD" exec "$@"' "$asan_runtime" "$@"
    else
        fiu-run -x "$@"
    fi
}

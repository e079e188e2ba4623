# Sourced by the X tests. start_xvfb LOG starts Xvfb (800x600) on a free display, its output in
# LOG, exports DISPLAY once it is ready and leaves its process id in xvfb_pid; returns 1 (and
# ends it) when it does not come up.
start_xvfb() {
    local log=$1 number=
    # Xvfb takes a free number itself (a stale lock left by a killed one included) and tells it
    # once it listens, so two tests starting at once never share a display.
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$log.display" >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        number=$(cat "$log.display" 2>/dev/null)
        [ -n "$number" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$number" ]; then
        kill -9 "$xvfb_pid" 2>/dev/null
        return 1
    fi
    export DISPLAY=":$number"
}

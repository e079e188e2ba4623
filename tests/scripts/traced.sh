# Sourced by the tests that run a program under strace.
# traced STRACE-ARGUMENTS... runs strace. LeakSanitizer cannot work in a traced process (it
# stops the process's threads with ptrace itself): a program built with AddressSanitizer (the
# sanitizer tree) checks for leaks only in the runs without strace.
traced() {
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace "$@"
}

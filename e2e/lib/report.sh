# shellcheck shell=bash
# What every end-to-end script shares: its report (an "ok   - WHAT" or
# "FAIL - WHAT" line a check, notes indented under them, the closing
# "N passed, N failed"), its clock, and its check for the tools it needs.
# Source it from bash.

# REPORT_PREFIX heads every check's line (a script that runs the same checks
# on several desktops names the desktop there); failures keeps the failed
# checks' lines for a summary.
passed=0 failed=0 REPORT_PREFIX=''
declare -a failures=()
pass() { passed=$((passed + 1)); echo "ok   - $REPORT_PREFIX$1"; }
fail() {
    failed=$((failed + 1))
    failures+=("$REPORT_PREFIX$1${2:+ ($2)}")
    echo "FAIL - $REPORT_PREFIX$1${2:+ ($2)}"
}
# check WHAT COMMAND...: passes when COMMAND succeeds. Returns the check's
# own status, so that a failure can be followed by what explains it.
check() {
    local what=$1; shift
    if "$@"; then pass "$what"; else fail "$what"; return 1; fi
}
note() { echo "     $*"; }
# Prints the counts and exits: 0 when every check passed (and there was one).
finish() {
    echo "$passed passed, $failed failed"
    ((failed == 0 && passed > 0)) && exit 0
    exit 1
}

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }
sleep_until_ms() {
    local left=$(($1 - $(now_ms)))
    ((left > 0)) && sleep "$(awk -v ms="$left" 'BEGIN { printf "%.3f", ms / 1000 }')"
    return 0
}

# need_tools SCRIPT TOOL...: exits 77 (skipped, which the test command counts
# as a failure) when one of the tools is missing.
need_tools() {
    local script=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$script: $tool is missing: skipped" >&2; exit 77; }
    done
}

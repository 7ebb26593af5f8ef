# shellcheck shell=bash
# How the end-to-end scripts report: an "ok   - WHAT" or "FAIL - WHAT" line a
# check, notes indented under them, and the counts for the closing
# "N passed, N failed" line. Source it from bash.

passed=0 failed=0
pass() { passed=$((passed + 1)); echo "ok   - $1"; }
fail() { failed=$((failed + 1)); echo "FAIL - $1${2:+ ($2)}"; }
# check WHAT COMMAND...: passes when COMMAND succeeds. Returns the check's
# own status, so that a failure can be followed by what explains it.
check() {
    local what=$1; shift
    if "$@"; then pass "$what"; else fail "$what"; return 1; fi
}
note() { echo "     $*"; }

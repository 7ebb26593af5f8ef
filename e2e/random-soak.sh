#!/usr/bin/env bash
# The seeded random user (e2e/random-user.sh) at length, by hand: many seeds
# against the release build on Xvfb with openbox, against the sanitizer build
# (cmake --preset sanitize) there too, against the release build under
# xfwm4 on Xorg's dummy driver, and with SOAK_EXE naming a zelor-os.exe (its
# build's tools folder holding the inspector) under Wine. Prints each
# configuration's seeds, events and faults, and the seeds that failed, which
# random-user.sh replays.
#
#   [SOAK_EXE=build/windows/zelor-os.exe] e2e/random-soak.sh RELEASE_BINARY [SANITIZE_BINARY] [FIRST_SEED [SEEDS [EVENTS [SECONDS]]]]
#
# Defaults: seeds 1000 to 1019, at most 400 events and 100 s a seed (long
# enough for the reveal and Quit now and then).
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if (($# < 1)); then
    echo "usage: $0 RELEASE_BINARY [SANITIZE_BINARY] [FIRST_SEED [SEEDS [EVENTS [SECONDS]]]]" >&2
    exit 2
fi
release=$1 sanitize=${2:-}
first=${3:-1000} count=${4:-20} events=${5:-400} seconds=${6:-100}
seeds=$(seq "$first" $((first + count - 1)))
status=0
summary=()
run() {
    local what=$1; shift
    echo "== $what"
    local last
    # shellcheck disable=SC2086 # the seeds are words
    last=$("$@" $seeds -- "$events" "$seconds" | tee /dev/stderr | tail -n1)
    [[ ${PIPESTATUS[0]} == 0 ]] || status=1
    summary+=("$what: ${last#random-user: }")
}
run "release, Xvfb and openbox" bash "$here/random-user.sh" "$release" 2>&1
[[ -n $sanitize ]] && run "sanitizer build, Xvfb and openbox" bash "$here/random-user.sh" "$sanitize" 2>&1
if command -v xfwm4 >/dev/null && [[ -e /usr/lib/xorg/modules/drivers/dummy_drv.so ]]; then
    XS_SERVER=xorg XS_WM=xfwm4 run "release, Xorg and xfwm4" bash "$here/random-user.sh" "$release" 2>&1
fi
if [[ -n ${SOAK_EXE:-} ]]; then
    E2E_PLATFORM=wine run "Windows build under Wine" bash "$here/random-user.sh" "$SOAK_EXE" 2>&1
fi
echo
printf '%s\n' "${summary[@]}"
exit "$status"

#!/usr/bin/env bash
# The cost of big desktops, as a user sees it: from the click on the language
# window's OK to every monitor showing the backdrop's picture, and the
# program's resident memory then, on Xvfb with openbox, for one 1920x1080
# monitor, three mixed ones (1920x1080, 1280x1024, 1600x900), three 3840x2160
# ones and six. Beside it the same for a bare Qt program that shows the same
# picture stretched full screen on each monitor (bench/bare_backdrops.cpp).
#
#   bench/desktops.sh [--runs N] [--layouts "one mixed 4k3 4k6"]
#
# The program waits 800 ms after OK before it shows the backdrops (the
# language window's pause); the table gives its time with and without it.
# A point near the bottom-left corner of each monitor is watched on the
# screen (bench_pixel_watch) until it shows the picture's grey there.
# Figures only: nothing here passes or fails on a timing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=../e2e/lib/x11-session.sh
source "$root/e2e/lib/x11-session.sh"
# shellcheck source=../e2e/lib/program.sh
source "$root/e2e/lib/program.sh"
# shellcheck source=desktops-common.sh
source "$here/desktops-common.sh"

runs=3 layouts="one mixed 4k3 4k6"
while (($#)); do
    case $1 in
    --runs) runs=${2:-3}; shift 2 ;;
    --layouts) layouts=${2:-}; shift 2 ;;
    *) sed -n '2,15p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done

build=${BENCH_BUILD:-$root/build/bench-release} # BENCH_BUILD: a release build folder to reuse
echo "== building (release) in $build" >&2
if [[ ! -f $build/build.ninja ]]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELOR_BUILD_TESTS=OFF >/dev/null || exit 1
fi
cmake --build "$build" -j2 --target zelor-os bench_bare_backdrops bench_pixel_watch >/dev/null || {
    echo "build failed" >&2
    exit 1
}

readonly Pause=800 # ms between OK and the backdrops, the language window's own
readonly OkX=255 OkY=196 # the language window's OK, in its frame
readonly Bare='Bare backdrops' BareX=160 BareY=60

layout_monitors() {
    case $1 in
    one) echo '*MAIN=1920x1080+0+0' ;;
    mixed) echo '*MAIN=1920x1080+1280+0 LEFT=1280x1024+0+0 RIGHT=1600x900+3200+0' ;;
    4k3) echo '*MAIN=3840x2160+0+0 B=3840x2160+3840+0 C=3840x2160+7680+0' ;;
    4k6) echo '*MAIN=3840x2160+0+0 B=3840x2160+3840+0 C=3840x2160+7680+0 D=3840x2160+0+2160 E=3840x2160+3840+2160 F=3840x2160+7680+2160' ;;
    esac
}

# measure WHAT: one run; prints "MS MIB".
measure() {
    local what=$1 pid w x y t0 shown
    if [[ $what == program ]]; then
        xs_spawn "$build/zelor-os"; pid=$XS_LAST_PID
        w=$(xs_wait_window "$TITLE_LANGUAGE" 20 "$pid") || { echo "no language window" >&2; return 1; }
        x=$OkX y=$OkY
    else
        xs_spawn "$build/bench/bench_bare_backdrops"; pid=$XS_LAST_PID
        w=$(xs_wait_window "$Bare" 20 "$pid") || { echo "no bare window" >&2; return 1; }
        x=$BareX y=$BareY
    fi
    sleep 1
    xs_pointer_to 1 1 # the click below moves it into place
    t0=$(date +%s%N)
    xs_click "$w" "$x" "$y"
    shown=$("$build/bench/bench_pixel_watch" "$t0" 20000 "${points[@]}")
    [[ $shown == shown* ]] || { echo "$what: the picture did not show on every monitor" >&2; xs_stop "$pid"; return 1; }
    echo "${shown#shown } $(rss_mib "$pid")"
    xs_stop "$pid" 5
    xs_wait_exit "$pid" 5
}

trap xs_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

printf '\n| layout | program: OK to every picture (after the %d ms pause) | bare Qt program | ratio after the pause | program memory | bare memory |\n' "$Pause"
printf '|---|---|---|---|---|---|\n'
for layout in $layouts; do
    layout_row "$layout" xs_start xs_cleanup
done
echo
echo "medians of $runs runs each, in turns; memory is VmRSS once every monitor shows the picture"

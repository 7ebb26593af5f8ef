#!/usr/bin/env bash
# The cost of big desktops for the Windows build under Wine, as a user sees
# it: from the click on the language window's OK to every monitor showing the
# backdrop's picture, and the process's resident memory then, for one
# 1920x1080 monitor, three mixed ones (1920x1080, 1280x1024, 1600x900), three
# 3840x2160 ones and six; beside it a bare Win32 program that shows the same
# picture stretched over each monitor (bench/bare_backdrops_win32.cpp). The
# same measurement as bench/desktops.sh gives for the Linux build, in a Wine
# session (e2e/lib/wine-session.sh: no window manager, the shared prefix).
#
#   bench/wine-desktops.sh [--runs N] [--layouts "one mixed 4k3 4k6"]
#
# Builds zelor-os.exe and bare-backdrops.exe in build/windows (windows
# preset) and the screen watcher in build/bench-release (or BENCH_BUILD).
# Figures only: nothing here passes or fails on a timing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=../e2e/lib/wine-session.sh
source "$root/e2e/lib/wine-session.sh"
# shellcheck source=../e2e/lib/wine-program.sh
source "$root/e2e/lib/wine-program.sh"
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

windows=${WINDOWS_BUILD:-$root/build/windows}
linux=${BENCH_BUILD:-$root/build/bench-release}
echo "== building in $windows and $linux" >&2
ws_build "$windows" bench-desktops || exit 1
cmake --build "$windows" -j2 --target bare-backdrops >/dev/null || exit 1
if [[ ! -f $linux/build.ninja ]]; then
    cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELOR_BUILD_TESTS=OFF >/dev/null || exit 1
fi
cmake --build "$linux" -j2 --target bench_pixel_watch >/dev/null || exit 1
watch=$linux/bench/bench_pixel_watch

readonly Pause=800 OkX=255 OkY=196 Bare='Bare backdrops'

layout_monitors() {
    case $1 in
    one) echo '*MAIN=1920x1080+0+0' ;;
    mixed) echo '*MAIN=1920x1080+0+0 LEFT=1280x1024+1920+0 RIGHT=1600x900+3200+0' ;;
    4k3) echo '*MAIN=3840x2160+0+0 B=3840x2160+3840+0 C=3840x2160+7680+0' ;;
    4k6) echo '*MAIN=3840x2160+0+0 B=3840x2160+3840+0 C=3840x2160+7680+0 D=3840x2160+0+2160 E=3840x2160+3840+2160 F=3840x2160+7680+2160' ;;
    esac
}

# measure WHAT: one run; prints "MS MIB".
measure() {
    local what=$1 pid line x y w h t0 shown
    if [[ $what == program ]]; then
        ws_spawn "$WS_PROGRAM"; pid=$XS_LAST_PID
        line=$(ws_wait_title "$TITLE_LANGUAGE" 30) || { echo "no language window" >&2; return 1; }
        read -r x y w h < <(rect_of "$line" client)
        x=$((x + OkX)) y=$((y + OkY))
    else
        ws_spawn "$windows/bench/bare-backdrops.exe"; pid=$XS_LAST_PID
        line=$(ws_wait_title "$Bare" 30) || { echo "no bare window" >&2; return 1; }
        read -r x y w h < <(rect_of "$line" client)
        x=$((x + w / 2)) y=$((y + h / 2))
    fi
    sleep 1
    xs_pointer_to 1 1
    xs_pointer_to "$x" "$y"
    t0=$(date +%s%N)
    xdotool click 1
    shown=$("$watch" "$t0" 30000 "${points[@]}")
    local status=0
    if [[ $shown == shown* ]]; then
        echo "${shown#shown } $(rss_mib "$pid")"
    else
        echo "$what: the picture did not show on every monitor" >&2
        status=1
    fi
    ws_end_session
    xs_wait_exit "$pid" 10 || xs_stop "$pid"
    return $status
}

trap ws_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

printf '\n| layout | zelor-os.exe: OK to every picture (after the %d ms pause) | bare Win32 program | ratio after the pause | zelor-os.exe memory | bare memory |\n' "$Pause"
printf '|---|---|---|---|---|---|\n'
for layout in $layouts; do
    layout_row "$layout" ws_start ws_cleanup
done
echo
echo "medians of $runs runs each, in turns; memory is VmRSS once every monitor shows the picture"

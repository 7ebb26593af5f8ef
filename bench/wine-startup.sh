#!/usr/bin/env bash
# Start-up of a Windows program under Wine, from exec to its first window:
# by default the bare Win32 language window (bench/bare_language_window.cpp),
# the floor that the real program's Windows build is measured against. Runs
# on a private X display with three monitors and no window manager
# (e2e/winesession.sh), with the wineserver and Wine's services already up,
# as on a desktop where another Windows program has run before.
#
#   bench/wine-startup.sh [--runs N] [--title T] [EXE [ARG...]]
#
# Each run reads the wall clock, starts EXE and reports:
#   painted  exec to the first paint, as the program itself reports it with
#            a line "first-paint <microseconds since 1970>" on its standard
#            output (bare-language.exe --report-paint does)
#   seen     exec to the moment the window inspector, started alongside, saw
#            a visible top-level window titled T (default the language
#            window's caption); it polls every 50 ms, so this is an upper
#            bound that any program gives
# then closes the window with a bare WM_CLOSE (taskkill). The first run is
# shown apart: it loads the program's pages from disk. Figures only: nothing
# here passes or fails on a timing. Without EXE the Windows programs are
# built (windows-cross preset, in build/windows-cross).
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=../e2e/winesession.sh
source "$root/e2e/winesession.sh"

runs=10 title='Z.E.L.O.R. os installation.'
while (($#)); do
    case $1 in
    --runs) runs=${2:-10}; shift 2 ;;
    --title) title=${2:-}; shift 2 ;;
    -*) sed -n '2,24p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    *) break ;;
    esac
done
for tool in wine wineserver x86_64-w64-mingw32-g++-posix cmake flock Xvfb xdotool xrandr; do
    command -v "$tool" >/dev/null || { echo "wine-startup: $tool is missing" >&2; exit 77; }
done

build=$root/build/windows-cross
echo "== building the Windows programs in $build" >&2
(cd "$root" && cmake --preset windows-cross -B "$build" >/dev/null &&
    cmake --build "$build" -j2 --target zelor-inspect bare-language >/dev/null) || {
    echo "build failed" >&2
    exit 1
}
# shellcheck disable=SC2034 # read by winesession.sh
WS_INSPECTOR=$build/tools/zelor-inspect.exe
if (($# == 0)); then
    set -- "$build/bench/bare-language.exe" --report-paint
fi
exe=$1
echo "== $(basename "$exe"): $(stat -c %s "$exe") bytes" >&2

trap ws_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
ws_start three || exit 1

now_us() { echo "${EPOCHREALTIME/./}"; }
ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }

painted=() seen=()
for ((run = 1; run <= runs; run++)); do
    start=$(now_us)
    ws_spawn "$@"
    pid=$XS_LAST_PID
    line=$(ws_wait_title "$title" 30) || { echo "run $run: no window titled '$title'" >&2; exit 1; }
    seen_at=$(now_us)
    paint_at=$(tr -d '\r' <"$WS_LAST_OUT" | awk '$1 == "first-paint" { print $2 }')
    ws_taskkill "$(ws_field "$line" pid)"
    xs_wait_exit "$pid" 10 || xs_stop "$pid"
    seen+=($((seen_at - start)))
    painted+=($([[ -n $paint_at ]] && echo $((paint_at - start)) || echo -))
    printf 'run %2d: painted %s ms, seen %s ms\n' "$run" \
        "$([[ ${painted[-1]} == - ]] && echo - || ms "${painted[-1]}")" "$(ms "${seen[-1]}")"
done

# min / median / max of the warm runs (all but the first).
summary() {
    local name=$1; shift
    local -a warm=("${@:2}")
    [[ ${warm[0]:-} == - || ${#warm[@]} -eq 0 ]] && return 0
    printf '%s\n' "${warm[@]}" | sort -n | awk -v name="$name" -v cold="$1" '
        { v[NR] = $1 }
        END { printf "%-8s cold %.1f ms; warm (%d runs) min %.1f, median %.1f, max %.1f ms\n",
                     name, cold / 1000, NR, v[1] / 1000, v[int((NR + 1) / 2)] / 1000, v[NR] / 1000 }'
}
echo "== $(basename "$exe") under $(wine --version 2>/dev/null), exec to first window"
summary painted "${painted[@]}"
summary seen "${seen[@]}"

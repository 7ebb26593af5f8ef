#!/usr/bin/env bash
# The Windows build's figures under Wine, on a private X display with three
# monitors and no window manager (e2e/lib/wine-session.sh), the wineserver and
# Wine's services already up, as on a desktop where a Windows program has run
# before:
#
#   1. start-up, in turns: the bare Win32 language window
#      (bare_language_window.cpp, the floor), the program built to report its
#      first paint (win32_first_paint.cpp) and zelor-os.exe itself. For each:
#        painted  exec to the first paint, as the program reports it
#        seen     exec to the moment the window inspector, polling every
#                 50 ms, saw the language window (an upper bound for any
#                 program, zelor-os.exe included)
#        memory   the process's peak resident memory (VmHWM) once its window
#                 is seen
#      then a bare WM_CLOSE (taskkill) ends it. The first round is shown
#      apart: it reads the programs from disk.
#   2. the progress script's ticks on the Win32 toolkit (bench-ticks.exe,
#      about 85 s): lateness against each tick's due time, drift at the last
#      step, peak memory; beside it, bench_sleep_floor shows how late a
#      program that only sleeps wakes up on this machine meanwhile, and
#      /proc/stat how much CPU time the host took from this machine (steal).
#
#   bench/wine.sh [--runs N] [--skip-ticks]      (default 10 rounds)
#
# Builds what it runs: the Windows programs in build/windows (windows
# preset), bench_sleep_floor in build/bench-release. Figures only: nothing
# here passes or fails on a timing. bench/run.sh gives the Linux build's.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/.." && pwd)
# shellcheck source=../e2e/lib/wine-session.sh
source "$root/e2e/lib/wine-session.sh"
# shellcheck source=../e2e/lib/program.sh
source "$root/e2e/lib/program.sh"

runs=10 ticks=1
while (($#)); do
    case $1 in
    --runs) runs=${2:-10}; shift 2 ;;
    --skip-ticks) ticks=0; shift ;;
    *) sed -n '2,28p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//' >&2; exit 2 ;;
    esac
done
for tool in wine wineserver x86_64-w64-mingw32-g++-posix cmake flock Xvfb xdotool xrandr; do
    command -v "$tool" >/dev/null || { echo "wine.sh: $tool is missing" >&2; exit 77; }
done

windows=$root/build/windows linux=$root/build/bench-release
echo "== building in $windows and $linux" >&2
(cd "$root" && cmake --preset windows -B "$windows" >/dev/null &&
    cmake --build "$windows" -j2 --target zelor-os zelor-inspect bare-language bench-first-paint bench-ticks >/dev/null) ||
    { echo "Windows build failed" >&2; exit 1; }
if [[ ! -f $linux/build.ninja ]]; then
    cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
fi
cmake --build "$linux" -j2 --target bench_sleep_floor >/dev/null || { echo "Linux build failed" >&2; exit 1; }
# shellcheck disable=SC2034 # read by e2e/lib/wine-session.sh
WS_INSPECTOR=$windows/tools/zelor-inspect.exe

trap ws_cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
ws_start three || exit 1
echo "Wine $(wine --version 2>/dev/null), X display $DISPLAY, monitors $(xrandr --listmonitors | awk 'NR > 1 { printf "%s ", $3 }')"

now_us() { echo "${EPOCHREALTIME/./}"; }
steal_ms() { awk '$1 == "cpu" { print $9 * 10 }' /proc/stat; } # USER_HZ is 100
hwm_kib() { awk '$1 == "VmHWM:" { print $2 }' "/proc/$1/status" 2>/dev/null; }

# One start of a program: "painted_us seen_us hwm_kib" (painted "-" when the
# program does not report it).
start_once() {
    local start line paint_at seen_at hwm pid
    start=$(now_us)
    ws_spawn "$@"
    pid=$XS_LAST_PID
    line=$(ws_wait_title "$TITLE_LANGUAGE" 30) || { echo "no window titled '$TITLE_LANGUAGE' from $1" >&2; return 1; }
    seen_at=$(now_us)
    hwm=$(hwm_kib "$pid")
    paint_at=$(tr -d '\r' <"$WS_LAST_OUT" | awk '$1 == "first-paint" { print $2 }')
    ws_taskkill "$(ws_field "$line" pid)"
    xs_wait_exit "$pid" 10 || xs_stop "$pid"
    echo "$([[ -n $paint_at ]] && echo $((paint_at - start)) || echo -) $((seen_at - start)) ${hwm:--}"
}

names=(bare program zelor-os.exe)
programs=("$windows/bench/bare-language.exe --report-paint" "$windows/bench/bench-first-paint.exe"
          "$windows/zelor-os.exe")
declare -A painted seen memory median_painted median_seen
echo
echo "== 1. start-up, in turns ($runs rounds; the first is cold)"
for ((run = 1; run <= runs; run++)); do
    for i in "${!names[@]}"; do
        # shellcheck disable=SC2086 # the program and its arguments
        read -r p s m < <(start_once ${programs[$i]}) || exit 1
        printf 'round %2d %-13s painted %8s ms, seen %7s ms, peak memory %s KiB\n' "$run" "${names[$i]}" \
            "$([[ $p == - ]] && echo - || awk -v us="$p" 'BEGIN { printf "%.1f", us / 1000 }')" \
            "$(awk -v us="$s" 'BEGIN { printf "%.1f", us / 1000 }')" "$m"
        ((run == 1)) && continue
        painted[$i]+="$p " seen[$i]+="$s " memory[$i]+="$m "
    done
done

# median of a list of numbers
median() { tr ' ' '\n' | grep -v '^-\?$' | sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
echo
echo "warm rounds, medians:"
for i in "${!names[@]}"; do
    mp=$(median <<<"${painted[$i]}") ms=$(median <<<"${seen[$i]}") mm=$(median <<<"${memory[$i]}")
    printf '  %-13s painted %7s ms, seen %7s ms, peak memory %s MiB\n' "${names[$i]}" \
        "$([[ -n $mp ]] && awk -v us="$mp" 'BEGIN { printf "%.1f", us / 1000 }' || echo -)" \
        "$(awk -v us="$ms" 'BEGIN { printf "%.1f", us / 1000 }')" "$(awk -v k="$mm" 'BEGIN { printf "%.1f", k / 1024 }')"
    median_painted[$i]=$mp median_seen[$i]=$ms
done
awk -v p="${median_painted[1]}" -v b="${median_painted[0]}" -v s="${median_seen[2]}" -v sb="${median_seen[0]}" 'BEGIN {
    printf "  start-up against the bare window: painted %.2fx, seen (zelor-os.exe) %.2fx (goal: within 1.2x)\n", p / b, s / sb }'

if ((ticks)); then
    echo
    echo "== 2. the progress script's ticks (about 85 s)"
    floor_out=$XS_DIR/floor.txt
    steal_before=$(steal_ms)
    "$linux/bench/bench_sleep_floor" 86 >"$floor_out" &
    floor_pid=$!
    ws_wine "$windows/bench/bench-ticks.exe" | tr -d '\r'
    wait "$floor_pid"
    echo "beside it on this machine: $(cat "$floor_out")"
    echo "the host took $(($(steal_ms) - steal_before)) ms of CPU time from this machine meanwhile (steal)"
    echo "(goals: p99 lateness under 2 ms, drift at step 231 under 15 ms)"
fi

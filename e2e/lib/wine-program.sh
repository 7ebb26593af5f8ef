# shellcheck shell=bash
# What the end-to-end runs of zelor-os.exe (and of the bare language window)
# under Wine share: the build of the program and the window inspector, and
# what they read from the inspector's lines. Source it from bash after e2e/lib/wine-session.sh; it sources
# report.sh and program.sh.
#
#   ws_build BUILD_DIR NAME     build zelor-os.exe and zelor-inspect.exe
#                               there (windows preset); set WS_INSPECTOR and
#                               WS_PROGRAM; false, with the logs shown, when
#                               the build fails (logs NAME-*.log)
#   rect_of LINE FIELD          "X Y W H" of the rect or client field
#   client_size_is LINE "W x H" the client area has that size in pixels
#   centred_on_primary LINE     the frame's centre is the primary's (960,
#                               540), to the pixel (a 1920 x 1080 primary)
#   is_foreground TITLE         the foreground window has that title
#   still_shown TITLE           a visible window has that title (waiting up
#                               to a second for it)
#   is_shown TITLE              a visible window has that title now
#   click_child TITLE TEXT      click (xdotool) the middle of the child with
#                               that text of the window with that title

_ws_program_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=report.sh
source "$_ws_program_here/report.sh"
# shellcheck source=program.sh
source "$_ws_program_here/program.sh"

WS_PROGRAM=''

ws_build() {
    local build=$1 name=$2
    echo "== building zelor-os.exe and the inspector in $build" >&2
    mkdir -p "$build" || return 1
    if ! (cd "$_ws_program_here/../.." && cmake --preset windows -B "$build" >"$build/$name-configure.log" 2>&1 &&
        cmake --build "$build" -j2 --target zelor-os zelor-inspect >"$build/$name-build.log" 2>&1); then
        cat "$build/$name-configure.log" "$build/$name-build.log" >&2
        return 1
    fi
    # shellcheck disable=SC2034 # read by wine-session.sh and the scripts
    WS_INSPECTOR=$build/tools/zelor-inspect.exe WS_PROGRAM=$build/zelor-os.exe
}

rect_of() { ws_field "$1" "$2" | tr ',' ' '; }

client_size_is() {
    local x y w h
    read -r x y w h < <(rect_of "$1" client)
    [[ "$w x $h" == "$2" ]] || { note "client area $w x $h"; return 1; }
}

centred_on_primary() {
    local x y w h
    read -r x y w h < <(rect_of "$1" rect)
    note "frame at $x,$y, $w x $h px"
    local dx=$((2 * x + w - 1920)) dy=$((2 * y + h - 1080))
    ((dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1))
}

is_foreground() {
    local seen
    seen=$(ws_field "$(ws_inspect --foreground --no-children)" text)
    [[ $seen == "$1" ]] && return 0
    [[ -n ${QUIET:-} ]] || note "the foreground window is '$seen'"
    return 1
}

still_shown() { ws_wait_title "$1" 1 >/dev/null; }
is_shown() { ws_inspect --title "$1" --visible --no-children >/dev/null; }

click_child() {
    local line x y w h
    line=$(ws_inspect --title "$1" | awk -F'\t' -v text="$2" '$3 == text && $1 ~ /^  0x/' | head -n1)
    [[ -n $line ]] || { note "no '$2' in '$1'"; return 1; }
    read -r x y w h < <(rect_of "$line" rect)
    ws_click $((x + w / 2)) $((y + h / 2))
}

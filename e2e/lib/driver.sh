# shellcheck shell=bash
# What a scenario does to the program and reads from it, in the same words on
# every platform: a scenario is written once over these functions, and each
# platform implements them in its own file (driver-x11.sh: the Linux build on
# a private X session, driven with xdotool and read with xwininfo;
# driver-wine.sh: the Windows build under Wine, read with the window
# inspector). E2E_PLATFORM (x11, the default, or wine) picks the file. Source
# it from bash; it sources report.sh and program.sh.
#
# Windows are named by their titles (program.sh's TITLE_*); a backdrop title
# may name several windows, the others one each. Layouts are one (a 1920 x
# 1080 primary) or three (that primary, a 1280 x 1024 monitor left of it and
# one above it).
#
#   drv_platform                   x11 or wine
#   drv_need_tools SCRIPT [CAPABILITY...]  exit 77 when a tool the platform
#                                  needs is missing, or one it needs for the
#                                  capabilities named that it has
#   drv_can CAPABILITY             the platform has it (one list, one
#                                  definition a platform):
#                                    per_monitor_scale  a scale per monitor
#                                    boxes_centred  the system centres a
#                                        message box (user32), no window
#                                        manager places it
#                                    side_by_side  sessions run at the same
#                                        time, each on a display of its own
#                                    read_controls  each control's rectangle,
#                                        state and the ink of its text are read
#                                        from the screen (the inspector)
#   drv_program PATH               the program to run: the Linux binary, or
#                                  the Windows build folder (built there
#                                  first); false when it cannot be had
#   drv_start LAYOUT               start a private session with that layout
#   drv_scale PERCENT...           the desktop's scale in the session that
#                                  drv_start starts next, as the desktop sets
#                                  it: one for every monitor, or one a monitor
#                                  of the layout (primary, left, above) where
#                                  drv_can per_monitor_scale; the layouts'
#                                  sizes are then device-independent pixels
#   drv_launch [ARG...]            start the program; DRV_PID is its pid
#   drv_stderr                     the file that holds what the program
#                                  wrote on its standard error
#   drv_window TITLE [TIMEOUT_S]   wait until a window with that title is
#                                  shown (10 s); false when none came
#   drv_gone TITLE [TIMEOUT_S]     wait until none is shown (3 s)
#   drv_shown TITLE                one is shown now
#   drv_count TITLE                how many are shown now
#   drv_titles                     the titles of the program's shown
#                                  windows, one a line, sorted
#   drv_xwindows [TITLE]           the X windows that show the program's
#                                  windows (those with that title), one id a
#                                  line: Wine shows each top-level window as
#                                  an X window named after its caption
#   drv_press WINDOW/LABEL         click a button of program.sh's table
#                                  (language/OK, confirmation/Install, ...)
#   drv_key TITLE KEY...           give that window the focus, then press the
#                                  keys (xdotool's names; super is the left
#                                  Windows key)
#   drv_close_box TITLE            click the close box of its title bar
#   drv_in_front TITLE             it is the window in front and has the
#                                  focus
#   drv_centred_on_primary TITLE   its frame is centred on the primary
#   drv_on_a_monitor TITLE         its frame lies wholly on one monitor
#   drv_each_on_a_monitor          every shown window of the program lies
#                                  wholly on one monitor
#   drv_client_size TITLE          "W H" of its client area, in pixels
#   drv_rect TITLE                 "X Y W H" of its frame
#   drv_drag_title TITLE DX DY     drag its title bar by (DX, DY) pixels
#   drv_button_rect WINDOW/LABEL   "X Y W H" of a button as drawn (Quit on
#                                  the backdrop only where drv_can
#                                  read_controls)
#   drv_ink TITLE                  where drv_can read_controls: the window's
#                                  labels, each followed by its inked rows
#                                  (the inspector's --ink lines)
#   drv_covered_once               every monitor has exactly one backdrop,
#                                  the main one on the primary
#   drv_quit_shown                 the main backdrop shows its Quit button
#   drv_press_quit                 click it
#   drv_ask_to_close               ask the program to close as a task manager
#                                  does (SIGTERM; a bare WM_CLOSE under Wine)
#   drv_end_session                end the desktop session under it
#   drv_ends_with_status_0 [TIMEOUT_S]  wait for the program's end (5 s);
#                                  false unless it ended with status 0
#   drv_shot NAME                  a picture of the screen, NAME.png in
#                                  DRV_SHOTS (when set)
#   drv_stop                       end the program if it still runs
#   drv_cleanup                    end everything the session started

_drv_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=report.sh
source "$_drv_here/report.sh"
# shellcheck source=program.sh
source "$_drv_here/program.sh"

DRV_PID='' DRV_SHOTS=${DRV_SHOTS:-}
drv_platform() { echo "${E2E_PLATFORM:-x11}"; }

case $(drv_platform) in
x11)
    # shellcheck source=driver-x11.sh
    source "$_drv_here/driver-x11.sh"
    ;;
wine)
    # shellcheck source=driver-wine.sh
    source "$_drv_here/driver-wine.sh"
    ;;
*)
    echo "E2E_PLATFORM must be x11 or wine" >&2
    exit 2
    ;;
esac

drv_shot() {
    [[ -n $DRV_SHOTS ]] || return 0
    mkdir -p "$DRV_SHOTS" && _drv_screenshot "$DRV_SHOTS/$1.png" && note "screenshot $1.png"
}

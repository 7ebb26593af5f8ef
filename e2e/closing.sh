# shellcheck shell=bash
# What the program does when the window in front is told to close, in each
# phase of a run: the same on every platform, so that e2e/ways-out.sh and
# e2e/wine-ways-out.sh judge their cells by one table, and report them
# alike. Source it from bash.

# windows_changed BEFORE AFTER: the report of a list of titles that changed.
windows_changed() { echo "windows changed from [$(paste -sd'|' <<<"$1")] to [$(paste -sd'|' <<<"$2")]"; }

# expected_on_close PHASE: prints what the close does.
expected_on_close() {
    case $1 in
    language | pausing | confirming) echo 'hands over' ;; # to the next window
    msgbox) echo 'box closes' ;;
    backdrop) echo 'backdrop unloads' ;; # the revealed main backdrop, clicked in front
    *) echo refused ;;                   # the installation's windows stay
    esac
}

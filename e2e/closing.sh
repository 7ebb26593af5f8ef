# shellcheck shell=bash
# What the program does when the window in front is told to close, in each
# phase of a run: the same on every platform, so that e2e/ways-out.sh and
# e2e/wine-ways-out.sh judge their cells by one table. Source it from bash.

# expected_on_close PHASE: prints what the close does.
expected_on_close() {
    case $1 in
    language | pausing | confirming) echo 'hands over' ;; # to the next window
    msgbox) echo 'box closes' ;;
    backdrop) echo 'backdrop unloads' ;; # the revealed main backdrop, clicked in front
    *) echo refused ;;                   # the installation's windows stay
    esac
}

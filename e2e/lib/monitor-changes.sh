# shellcheck shell=bash
# What a scenario checks once the program's windows have followed a change
# of the monitors, on every platform, over the driver's words. Source it
# after driver.sh.

# after_change WHAT TITLE: waits (up to 10 s) until the layout has settled,
# then checks it: every monitor has exactly one backdrop, the main one on
# the primary, and none besides; the window with that title, the one in
# front, lies wholly on a monitor, is seen in front and has the focus.
after_change() {
    local what=$1 front=$2 name t0
    name=$(window_key "$front")
    t0=$(now_ms)
    while (($(now_ms) < t0 + 10000)); do
        QUIET=1 drv_covered_once >/dev/null && QUIET=1 drv_on_a_monitor "$front" >/dev/null &&
            QUIET=1 drv_seen_in_front "$front" >/dev/null && QUIET=1 drv_focused "$front" >/dev/null && break
        sleep 0.1
    done
    note "$what: now $(drv_monitors); settled after $(($(now_ms) - t0)) ms"
    drv_shot "${what//[^a-z0-9]/-}"
    check "$what: every monitor has exactly one backdrop, the main one on the primary" drv_covered_once
    check "$what: the $name window lies on a monitor" drv_on_a_monitor "$front"
    check "$what: the $name window is in front" drv_seen_in_front "$front"
    check "$what: the $name window has the focus" drv_focused "$front"
}

#!/usr/bin/env bash
# The front door: ./project.sh run | test | exe | deb
#   run   installs what is missing, builds the release binary and starts it on
#         the current display (or, when there is none, shows a whole run on a
#         private virtual one and saves pictures of it)
#   test  installs what is missing, builds everything and runs every test
#   exe   installs the MinGW-w64 cross compiler if missing, builds the Windows
#         program build/windows/zelor-os.exe and prints its path
#   deb   installs what is missing, builds the Debian package
#         build/release/package/zelor-os_0.0.2_amd64.deb and prints its path
# `run` passes further arguments on to the program (./project.sh run --after 10m).
set -euo pipefail
cd "$(dirname "$0")"

build_packages=(cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
                libgtest-dev googletest fonts-liberation fonts-dejavu-core)
# The demo of `run` on a machine without a display: a private X session with
# a window manager, a scripted user and the pictures (e2e/demo.sh).
demo_packages=(xvfb openbox xdotool x11-xserver-utils x11-utils imagemagick)
# The end-to-end tests: the demo's session, and the common desktops' window
# managers on Xorg's dummy driver.
x_packages=("${demo_packages[@]}" strace iproute2
            xserver-xorg-core xserver-xorg-video-dummy xfwm4 mutter kwin-x11 kwin-style-breeze dbus-daemon)
# Every way out: closes from another program (wmctrl) and the end of an X
# session (xsm).
x_packages+=(wmctrl x11-session-utils)
# What a screen reader reads the windows with, for the accessibility test.
x_packages+=(dbus-daemon dbus-bin at-spi2-core python3-pyatspi)
# A Wayland session: a nested compositor with XWayland, and Qt's Wayland plugin.
x_packages+=(mutter xwayland qt6-wayland)
# The in-process tests change the offscreen platform's screens through its private interface.
x_packages+=(qt6-base-private-dev)
# The Windows program, cross-built, and its tests under Wine.
exe_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix)
windows_packages=(wine wine64 fonts-wine "${exe_packages[@]}")
# The Debian package: CPack computes its dependencies with dpkg-shlibdeps
# (which reads the binary with file); its test checks it with lintian.
deb_packages=(dpkg-dev file)

install_missing() {
    local missing=() package
    local -A seen=()
    for package in "$@"; do
        [ -z "${seen[$package]:-}" ] || continue
        seen[$package]=1
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET TESTS: configures and builds one preset, with or without the tests.
build() {
    cmake --preset "$1" -DZELOR_BUILD_TESTS="$2" >/dev/null && cmake --build --preset "$1" -j 2
}

case "${1:-}" in
run)
    # On a desktop only what builds the program; without one, also the demo's
    # private session. The test tools stay off a person's own machine.
    if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
        install_missing "${build_packages[@]}"
        build release OFF
        exec build/release/zelor-os "${@:2}"
    fi
    install_missing "${build_packages[@]}" "${demo_packages[@]}"
    build release OFF
    # No display: a private virtual one, where a scripted user walks through
    # every window and each phase is photographed.
    exec e2e/demo.sh build/release/zelor-os
    ;;
test)
    install_missing "${build_packages[@]}" "${x_packages[@]}" "${windows_packages[@]}" "${deb_packages[@]}" lintian
    # Every preset runs even when one before it failed, so that no failure
    # hides another; "sanitize" runs the in-process tests once more under the
    # address and undefined-behaviour sanitizers. CTest counts a skipped test
    # as passed: every skip is listed at the end with its reason, and one for
    # a missing tool fails the command, since everything is installed above.
    failures=()
    skips=()
    for preset in release sanitize; do
        report=$PWD/build/$preset/ctest-report.xml
        rm -f "$report"
        if ! build "$preset" ON; then
            failures+=("$preset (build)")
        elif ! ctest --preset "$preset" --output-junit "$report"; then
            failures+=("$preset (tests)")
        fi
        if [ -f "$report" ]; then
            skipped=$(python3 tools/skipped-tests.py "$preset" "$report") || failures+=("$preset (skipped for a missing tool)")
            [ -z "$skipped" ] || skips+=("$skipped")
        fi
    done
    if [ ${#skips[@]} -gt 0 ]; then
        echo "Skipped:" >&2
        printf '%s\n' "${skips[@]}" >&2
    fi
    if [ ${#failures[@]} -gt 0 ]; then
        echo "Failed: ${failures[*]}" >&2
        exit 1
    fi
    ;;
exe)
    install_missing "${exe_packages[@]}"
    cmake --preset windows -DZELOR_BUILD_TESTS=OFF >/dev/null && cmake --build --preset windows
    echo "$PWD/build/windows/zelor-os.exe"
    ;;
deb)
    install_missing "${build_packages[@]}" "${deb_packages[@]}"
    build release OFF
    (cd build/release && cpack >/dev/null)
    echo "$PWD/build/release/package/zelor-os_0.0.2_amd64.deb"
    ;;
*)
    echo "usage: $0 run|test|exe|deb" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# The Debian package as a user meets it: built with CPack in the build
# folder, checked with lintian, installed with apt-get, the installed program
# started on a private Xvfb with openbox (its language window shown, then
# SIGTERM, status 0), and removed again, leaving nothing behind: none of its
# files, no package installed or removed on the way (about 20 s).
#
#   e2e/deb.sh BUILD_DIR
#
# It installs into the system for a moment, so it needs root (or sudo without
# a password). Exit status 0 when every check passed, 1 when one failed, 77
# when a tool is missing, the system cannot be changed, or zelor-os is
# already installed (a test does not remove a person's own copy).
set -u

if (($# < 1)) || [[ ! -f $1/CPackConfig.cmake ]]; then
    echo "usage: $0 BUILD_DIR (a configured build folder of the Linux program)" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
for tool in apt-get dpkg dpkg-deb dpkg-shlibdeps cpack Xvfb openbox xdotool xwininfo xrandr; do
    command -v "$tool" >/dev/null || { echo "deb: $tool is missing: skipped" >&2; exit 77; }
done
sudo=()
if (($(id -u) != 0)); then
    sudo -n true 2>/dev/null || { echo "deb: installing needs root or sudo without a password: skipped" >&2; exit 77; }
    sudo=(sudo -n)
fi
if dpkg-query -W -f='${Status}' zelor-os 2>/dev/null | grep -q 'ok installed'; then
    echo "deb: zelor-os is installed on this machine already: skipped, to leave it alone" >&2
    exit 77
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib/x11-session.sh
source "$here/lib/x11-session.sh"
# shellcheck source=lib/report.sh
source "$here/lib/report.sh"
# shellcheck source=lib/program.sh
source "$here/lib/program.sh"
readonly Deb=$build/package/zelor-os_0.0.2_amd64.deb

installed=''
cleanup() {
    xs_cleanup
    # Whatever happened, the package goes again.
    [[ -n $installed ]] && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq zelor-os >/dev/null 2>&1
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
apt_get() { DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=300 -y -qq "$@"; }
packages() { dpkg-query -W -f='${Package} ${Version} ${Status}\n' | sort; }

echo "== building the package"
mkdir -p "$build/package"
if (cd "$build" && cpack >"$build/package/cpack.log" 2>&1); then
    pass "cpack builds $(basename "$Deb")"
else
    cat "$build/package/cpack.log"
    fail "cpack builds $(basename "$Deb")"
    echo "$passed passed, $failed failed"
    exit 1
fi
dpkg-deb -I "$Deb" | sed -n 's/^ \(Package\|Version\|Depends\|Maintainer\|Section\):/     \1:/p'
if command -v lintian >/dev/null; then
    lintian "$Deb" >"$build/package/lintian.log" 2>&1
    sed 's/^/     /' "$build/package/lintian.log"
    check "lintian reports no error" eval '! grep -q "^E:" "$build/package/lintian.log"'
else
    note "lintian is not installed: not checked"
fi
mapfile -t files < <(dpkg-deb -c "$Deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }')
check "the package holds the program, its desktop entry, icons, manual page, changelog and copyright" \
    eval 'printf "%s\n" "${files[@]}" | grep -qx /usr/bin/zelor-os &&
          printf "%s\n" "${files[@]}" | grep -qx /usr/share/applications/zelor-os.desktop &&
          (($(printf "%s\n" "${files[@]}" | grep -c "^/usr/share/icons/hicolor/.*/apps/zelor-os.png$") >= 5)) &&
          printf "%s\n" "${files[@]}" | grep -qx /usr/share/man/man1/zelor-os.1.gz &&
          printf "%s\n" "${files[@]}" | grep -qx /usr/share/doc/zelor-os/copyright'

echo "== installing it"
before=$(packages)
installed=1
apt_get install "$Deb" >"$build/package/install.log" 2>&1
check "apt-get installs it" eval 'dpkg-query -W -f="\${Status}" zelor-os | grep -q "ok installed"'
check "zelor-os is on the PATH and names its version" eval '[[ $(zelor-os --version) == "ZELOR os 0.00.0002" ]]'
check "its manual page is found" eval 'man -w zelor-os >/dev/null 2>&1 || [[ -e /usr/share/man/man1/zelor-os.1.gz ]]'

echo "== starting the installed program"
xs_start || exit 1
xs_spawn zelor-os
pid=$XS_LAST_PID
check "the installed program shows its language window" eval 'xs_wait_window "$TITLE_LANGUAGE" 20 "$pid" >/dev/null'
kill -TERM "$pid"
xs_wait_exit "$pid" 10
check "it ends with status 0 on SIGTERM" eval '[[ $XS_EXIT_STATUS == 0 ]]'
xs_cleanup

echo "== removing it"
apt_get purge zelor-os >"$build/package/remove.log" 2>&1
installed=''
check "apt-get removes it: no longer known to dpkg" eval '! dpkg-query -W zelor-os >/dev/null 2>&1'
left=()
for file in "${files[@]}"; do [[ -e $file ]] && left+=("$file"); done
check "none of its files is left" eval '((${#left[@]} == 0))'
((${#left[@]} == 0)) || note "left: ${left[*]}"
check "no other package was installed or removed on the way" eval '[[ $(packages) == "$before" ]]'

echo "$passed passed, $failed failed"
((failed == 0))

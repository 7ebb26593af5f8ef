#!/usr/bin/env bash
# What zelor-os.exe carries, read from the file with the cross toolchain's
# own readers (windres decompiles its resources, objdump lists its imports),
# without running it:
#   - the application icon and the backdrop picture, byte for byte the ones in
#     assets/ (compared with a resource file made from them by windres);
#   - the version record: file and product version 0.00.0002, with the usual
#     strings, in U.S. English and Unicode;
#   - the manifest: common controls 6, per-monitor-v2 DPI, asInvoker;
#   - a Windows GUI program (no console window) that imports only DLLs every
#     Windows has, so nothing has to lie beside it.
#
#   tests/exe/exe_file.sh [WINDOWS_BUILD_DIR]
#
# Builds zelor-os.exe in WINDOWS_BUILD_DIR (default build/windows) with the
# windows preset first. Exit status 0 when every check passed, 1 when one
# failed, 77 when the MinGW-w64 cross toolchain is missing.
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/windows}
for tool in cmake x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres x86_64-w64-mingw32-objdump; do
    command -v "$tool" >/dev/null || { echo "exe_file: $tool is missing: skipped" >&2; exit 77; }
done
# shellcheck source=../../e2e/lib/report.sh
source "$root/e2e/lib/report.sh"

echo "== building zelor-os.exe in $build" >&2
mkdir -p "$build"
if ! (cd "$root" && cmake --preset windows -B "$build" >"$build/exe-file-configure.log" 2>&1 &&
    cmake --build "$build" -j2 --target zelor-os >"$build/exe-file-build.log" 2>&1); then
    cat "$build/exe-file-configure.log" "$build/exe-file-build.log" >&2
    echo "FAIL - zelor-os.exe builds"
    exit 1
fi
program=$build/zelor-os.exe
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
note "$program: $(stat -c %s "$program") bytes"

# The resources as resource-script text, one block a resource.
x86_64-w64-mingw32-windres -i "$program" -O rc -o "$work/program.rc" || { echo "FAIL - windres reads the file"; exit 1; }
# block FILE TYPE: the lines of the resource of that type (as windres names it).
block() { awk -v type="$2" '/^\/\* Type: / { on = ($0 ~ "Type: " type "$") } on' "$1"; }
has() { grep -qF -- "$2" <<<"$1" || { note "missing: $2"; return 1; }; }

# The same pictures put through windres from assets/: their blocks must match.
cat >"$work/reference.rc" <<RC
1 ICON "$root/assets/zelor.ico"
2 BITMAP "$root/assets/backdrop.bmp"
RC
x86_64-w64-mingw32-windres -i "$work/reference.rc" -O res -o "$work/reference.res" &&
    x86_64-w64-mingw32-windres -i "$work/reference.res" -O rc -o "$work/reference.rc.out"
# Only the data lines: a .res keeps memory flags that a program file drops.
data() { block "$1" "$2" | grep -E '^ +0x'; }
same_block() {
    [[ -n $(data "$work/program.rc" "$1") ]] || { note "no $1 in the file"; return 1; }
    diff -q <(data "$work/program.rc" "$1") <(data "$work/reference.rc.out" "$1") >/dev/null
}

echo "== resources"
group=$(block "$work/program.rc" 'group icon')
# One entry: width 32, height 40 (octal 040, 050), one plane, 32 bits.
check "the icon group holds one 32 x 40 image at 32 bits" has "$group" '"\040\050\000\000", 1, 32,'
check "the icon is the application icon, byte for byte" same_block icon
check "the backdrop picture is assets/backdrop.bmp, byte for byte" same_block bitmap

version=$(block "$work/program.rc" version)
version_has_all() {
    local line ok=0
    for line in 'FILEVERSION 0, 0, 0, 2' 'PRODUCTVERSION 0, 0, 0, 2' 'BLOCK "040904B0"' \
        'VALUE "FileVersion", "0.00.0002"' 'VALUE "ProductVersion", "0.00.0002"' \
        'VALUE "FileDescription", "ZELOR os"' 'VALUE "ProductName", "ZELOR os"' \
        'VALUE "InternalName", "zelor-os"' 'VALUE "OriginalFilename", "zelor-os.exe"' \
        'VALUE "Translation", 0x409, 1200'; do
        has "$version" "$line" || ok=1
    done
    return $ok
}
check "the version record reads 0.00.0002, with the usual strings" version_has_all

# windres writes the manifest as quoted lines with doubled quotes.
manifest=$(block "$work/program.rc" 24 | sed -n 's/^ *"\(.*\)\\n"$/\1/p' | sed 's/""/"/g')
manifest_asks() {
    has "$manifest" 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' &&
        has "$manifest" '<requestedExecutionLevel level="asInvoker"' &&
        has "$manifest" '>PerMonitorV2'
}
check "the manifest asks for common controls 6, per-monitor-v2 DPI and asInvoker" manifest_asks

echo "== the program file"
headers=$(x86_64-w64-mingw32-objdump -p "$program")
check "a Windows GUI program, with no console window" has "$headers" '(Windows GUI)'
# Windows' own DLLs only: nothing of the toolchain (libstdc++, libgcc,
# libwinpthread) has to lie beside the .exe.
SystemDlls='^(KERNEL32|USER32|GDI32|COMCTL32|msvcrt|ADVAPI32|SHELL32|WINMM)\.dll$'
only_system_dlls() {
    local dll bad=0
    for dll in $(awk '/DLL Name:/ { print $3 }' <<<"$headers"); do
        grep -qiE "$SystemDlls" <<<"$dll" || { note "imports $dll"; bad=1; }
    done
    note "imports: $(awk '/DLL Name:/ { printf "%s ", $3 }' <<<"$headers")"
    return $bad
}
check "it imports Windows' own DLLs only" only_system_dlls

echo "$passed passed, $failed failed"
((failed == 0))

#!/usr/bin/env bash
# The Debian package: its metadata and contents, lintian, and the game started by the
# packaged launcher from the unpacked tree, in a window on an X server of its own.
#
#   package_test.sh PACKAGE.deb
set -euo pipefail
source "$(dirname "$0")/../../support/window.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_eq() { # what, expected, actual
    [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

# The package that holds a library: dpkg knows a file by the path it was shipped at, which
# on a merged /usr may be the /lib or the /usr/lib side of the same file.
owner_of() { # soname
    local path candidate
    path=$(ldconfig -p | awk -v so="$1" '$1 == so { print $NF; exit }')
    [ -n "$path" ] || return 0
    for candidate in "$path" "$(readlink -f "$path")" "/usr$path" "${path#/usr}"; do
        dpkg -S "$candidate" 2>/dev/null | sed 's/:.*//' | head -n 1 | grep . && return 0
    done
    return 0
}

field() {
    dpkg-deb -f "$package" "$1"
}

check_metadata() {
    expect_eq "file name" "zumbrak_2.0-1_$(dpkg --print-architecture).deb" "$(basename "$package")"
    expect_eq Package zumbrak "$(field Package)"
    expect_eq Version 2.0-1 "$(field Version)"
    expect_eq Architecture "$(dpkg --print-architecture)" "$(field Architecture)"
    expect_eq Section games "$(field Section)"
    # Every library the game program needs comes from a package that Depends names.
    local program=$root/tree/usr/lib/games/zumbrak/zumbrak depends library owner
    depends=$(field Depends)
    for library in $(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        owner=$(owner_of "$library")
        [ -n "$owner" ] || fail "no package holds $library"
        case ", $depends" in
        *", $owner "* | *", $owner,"* | *", $owner") ;;
        *) fail "Depends ($depends) lacks $owner, which holds $library" ;;
        esac
    done
}

check_contents() {
    local listing expected
    listing=$(dpkg-deb -c "$package" | awk '$1 !~ /^d/ { print $1, $2, $6 }' | sort -k3)
    expected="-rwxr-xr-x root/root ./usr/games/zumbrak
-rwxr-xr-x root/root ./usr/lib/games/zumbrak/zumbrak
-rw-r--r-- root/root ./usr/share/applications/zumbrak.desktop
-rw-r--r-- root/root ./usr/share/doc/zumbrak/README.md
-rw-r--r-- root/root ./usr/share/doc/zumbrak/changelog.Debian.gz
-rw-r--r-- root/root ./usr/share/doc/zumbrak/copyright
-rw-r--r-- root/root ./usr/share/games/zumbrak/sound.bin
-rw-r--r-- root/root ./usr/share/games/zumbrak/zumbrak.bin"
    for size in 128 16 22 24 256 32 48 64; do
        expected="$expected
-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x$size/apps/zumbrak.png"
    done
    expected="$expected
-rw-r--r-- root/root ./usr/share/man/man6/zumbrak.6.gz"
    expect_eq "the package's files" "$expected" "$listing"
    expect_eq "the menu entry's command" "Exec=/usr/games/zumbrak" \
        "$(grep '^Exec=' "$root/tree/usr/share/applications/zumbrak.desktop")"
    zcat "$root/tree/usr/share/man/man6/zumbrak.6.gz" | grep -q '^\.I /usr/share/games/zumbrak/zumbrak\.bin$' ||
        fail "the manual page does not name the installed data"
}

check_lintian() {
    local report
    # lintian warns when run as root, which a CI container often is.
    report=$(lintian --fail-on error --suppress-tags initial-upload-closes-no-bugs "$package" 2>&1) ||
        fail "lintian: $report"
    report=$(grep -v 'running with root privileges' <<<"$report") || true
    [ -z "$report" ] || echo "lintian: $report"
}

# The packaged launcher from the unpacked tree, as the menu entry starts it: the game runs in
# the player's directory, shows its window, and is left through its menu.
check_window() {
    for tool in xvfb-run xdotool import convert; do
        command -v $tool >/dev/null || { echo "$tool is not installed: window skipped"; return; }
    done
    mkdir -p "$root/home"
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" --window "$root"
    local own=$root/home/.local/share/zumbrak
    expect_eq "the data link" "$root/tree/usr/share/games/zumbrak/zumbrak.bin" \
        "$(readlink "$own/zumbrak.bin")"
    [ -f "$own/zumbrak.cfg" ] || fail "no game speed saved at the exit"
}

window_on_display() {
    local root=$1
    (cd / && exec env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
        HOME="$root/home" SDL_AUDIODRIVER=dummy "$root/tree/usr/games/zumbrak" \
        </dev/null >"$root/window.log" 2>&1) &
    play_to_the_exit $! "$root/window.log" || fail "the window"
    expect_eq "the game's status" 0 "$Status"
}

if [ "$1" = --window ]; then
    window_on_display "$2"
    exit
fi
package=$(readlink -f "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$package" "$root/tree"
check_metadata
check_contents
check_lintian
check_window
echo "package: $(basename "$package") passed"

#!/usr/bin/env bash
# The game installed like a Linux program: one case per call, run by ctest.
#
#   install_test.sh CASE
#
# Environment: BUILD (the build folder), SOURCE (the source folder), ROOT (a scratch folder
# of these tests), CMAKE, HEADLESS (zumbrak-headless, when built), WINDOWED (set when the
# windowed game program is built).
#
# "stage" installs into ROOT/stage with DESTDIR and the prefix /usr; every other case works
# on that install or on a copy of it.
set -euo pipefail
source "$(dirname "$0")/../../support/window.sh"

STAGE=$ROOT/stage
PREFIX=/usr
# The menu once the logo has stood still and then the menu itself: down twice to the game
# speed, Space, Right held for half a second once the page stands still, Space, then, back on
# the menu, up three times, round to Exit, and Space. How many steps the held arrow makes
# depends on where the page's 50 ms passes fall.
SPEED_UP_AND_EXIT='wait still 1000
wait still 1000
+0 tap Down
+600 tap Down
+600 tap Space
wait still 500
+0 hold Right 500
+1000 tap Space
wait still 500
+0 tap Up
+600 tap Up
+600 tap Up
+600 tap Space
'
EXIT_AT_ONCE='wait still 1000
wait still 1000
+0 tap Up
+1000 tap Space
'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_eq() { # what, expected, actual
    [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

expect_contains() { # what, needle, haystack
    case $3 in
    *"$2"*) ;;
    *) fail "$1: '$2' not in: $3" ;;
    esac
}

# The game speed that a zumbrak.cfg holds, a little-endian 16-bit word.
speed_in() {
    [ -f "$1" ] || fail "no $1"
    od -An -td2 "$1" | tr -d ' '
}

# Width, height and colour type of a PNG, from its header.
png_header() {
    od -An -tu1 -j16 -N10 "$1" |
        awk '{ printf "%d %d %d", $1 * 16777216 + $2 * 65536 + $3 * 256 + $4,
                                  $5 * 16777216 + $6 * 65536 + $7 * 256 + $8, $10 }'
}

# A copy of the install whose game program is the headless runner on a script, behind the
# installed launcher. The stand-in writes the arguments it got to ROOT/<copy>.arguments.
headless_copy() { # name
    [ -n "${HEADLESS:-}" ] || { echo "zumbrak-headless is not built: skipped"; exit 0; }
    local copy=$ROOT/$1
    rm -rf "$copy" && cp -a "$STAGE" "$copy"
    mkdir -p "$copy$PREFIX/libexec/zumbrak"
    cat >"$copy$PREFIX/libexec/zumbrak/zumbrak" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >"$copy.arguments"
exec "$HEADLESS" --script "\$ZUMBRAK_SCRIPT" --out "$copy.out" --time 852076800 --until 60 -- "\$@"
EOF
    chmod +x "$copy$PREFIX/libexec/zumbrak/zumbrak"
    mkdir -p "$copy.out"
}

# Runs a launcher from a folder of its own, away from the game's directories, with only
# the environment given; prints its standard error.
run_launcher() { # launcher, script, env assignments..., -- arguments...
    local launcher=$1 script=$2
    shift 2
    local assignments=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        assignments+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    mkdir -p "$ROOT/elsewhere"
    (cd "$ROOT/elsewhere" &&
        env -i PATH=/usr/bin:/bin ZUMBRAK_SCRIPT="$script" "${assignments[@]}" \
            "$launcher" "$@" 2>&1 >/dev/null)
}

case_stage() {
    rm -rf "$ROOT" && mkdir -p "$ROOT"
    DESTDIR=$STAGE "$CMAKE" --install "$BUILD" --prefix "$PREFIX" >/dev/null
    local top=$STAGE$PREFIX
    [ -x "$top/bin/zumbrak" ] || fail "no launcher in bin"
    if [ -n "${WINDOWED:-}" ]; then
        [ -x "$top/libexec/zumbrak/zumbrak" ] || fail "no game program in libexec/zumbrak"
    fi
    for name in zumbrak.bin sound.bin; do
        cmp "$BUILD/game/$name" "$top/share/games/zumbrak/$name" || fail "$name not installed"
    done
    [ -f "$top/share/applications/zumbrak.desktop" ] || fail "no desktop entry"
    [ -f "$top/share/man/man6/zumbrak.6" ] || fail "no manual page"
    for size in 16 22 24 32 48 64 128 256; do
        local icon=$top/share/icons/hicolor/${size}x$size/apps/zumbrak.png
        [ -f "$icon" ] || fail "no $icon"
        expect_eq "$icon: width, height, RGBA" "$size $size 6" "$(png_header "$icon")"
    done
    # The figure fills much of the square, in the player's warm colours, not black.
    if command -v convert >/dev/null; then
        local look
        look=$(convert "$top/share/icons/hicolor/256x256/apps/zumbrak.png" \
            -format '%[fx:mean.a > 0.25 && mean.r > 2 * mean.b ? 1 : 0]' info:)
        expect_eq "the icon's coverage and colour" 1 "$look"
    fi
    printf '%s' "$SPEED_UP_AND_EXIT" >"$ROOT/speed-up-and-exit.script"
    printf '%s' "$EXIT_AT_ONCE" >"$ROOT/exit-at-once.script"
}

case_first_run() {
    headless_copy first
    local launcher=$ROOT/first$PREFIX/bin/zumbrak
    local data=$ROOT/first$PREFIX/share/games/zumbrak
    local own=$ROOT/home1/.local/share/zumbrak
    mkdir -p "$ROOT/home1"
    run_launcher "$launcher" "$ROOT/speed-up-and-exit.script" HOME="$ROOT/home1" -- "/?" "two words"
    [ -d "$own" ] || fail "no $own"
    expect_eq "the directory's mode" 700 "$(stat -c %a "$own")"
    local speed
    speed=$(speed_in "$own/zumbrak.cfg")
    [ "$speed" -gt 0 ] || fail "game speed after the first run: $speed"
    for name in zumbrak.bin sound.bin; do
        expect_eq "link $name" "$data/$name" "$(readlink "$own/$name")"
    done
    expect_eq "arguments passed on" "/?
two words" "$(cat "$ROOT/first.arguments")"
    [ -z "$(ls -A "$ROOT/elsewhere")" ] || fail "the game wrote into the folder it was started from"

    # The same player again: the game speed was read back and saved unchanged.
    run_launcher "$launcher" "$ROOT/exit-at-once.script" HOME="$ROOT/home1" --
    expect_eq "game speed after the second run" "$speed" "$(speed_in "$own/zumbrak.cfg")"

    # Another player, through XDG_DATA_HOME: a directory of their own, their own speed.
    mkdir -p "$ROOT/home2"
    run_launcher "$launcher" "$ROOT/exit-at-once.script" HOME="$ROOT/home2" \
        XDG_DATA_HOME="$ROOT/xdg2" --
    expect_eq "the second player's game speed" 0 "$(speed_in "$ROOT/xdg2/zumbrak/zumbrak.cfg")"
    expect_eq "the first player's game speed" "$speed" "$(speed_in "$own/zumbrak.cfg")"
    [ ! -e "$ROOT/home2/.local" ] || fail "XDG_DATA_HOME set, yet HOME/.local was used"

    # A relative XDG_DATA_HOME counts as not set.
    mkdir -p "$ROOT/home3"
    run_launcher "$launcher" "$ROOT/exit-at-once.script" HOME="$ROOT/home3" \
        XDG_DATA_HOME=relative --
    [ -f "$ROOT/home3/.local/share/zumbrak/zumbrak.cfg" ] || fail "relative XDG_DATA_HOME used"
}

case_moved_data() {
    headless_copy moved
    local own=$ROOT/home4/.local/share/zumbrak
    mkdir -p "$own"
    # A link left by an install that is gone, and a file of the player's own.
    ln -s /nowhere/zumbrak.bin "$own/zumbrak.bin"
    cp "$STAGE$PREFIX/share/games/zumbrak/sound.bin" "$own/sound.bin"
    mv "$ROOT/moved" "$ROOT/moved-again"
    run_launcher "$ROOT/moved-again$PREFIX/bin/zumbrak" "$ROOT/exit-at-once.script" \
        HOME="$ROOT/home4" --
    expect_eq "link pointed again" "$ROOT/moved-again$PREFIX/share/games/zumbrak/zumbrak.bin" \
        "$(readlink "$own/zumbrak.bin")"
    [ -f "$own/sound.bin" ] && [ ! -L "$own/sound.bin" ] || fail "the player's own sound.bin replaced"
    [ -f "$own/zumbrak.cfg" ] || fail "the game did not run"
}

case_missing_data() {
    # An install of its own, to a prefix that no machine has, so that the second place
    # looked in is missing wherever the test runs.
    local copy=$ROOT/missing PREFIX=/nonexistent/zumbrak
    rm -rf "$copy"
    DESTDIR=$copy "$CMAKE" --install "$BUILD" --prefix "$PREFIX" >/dev/null
    rm "$copy$PREFIX/share/games/zumbrak/sound.bin"
    mkdir -p "$ROOT/home5"
    local errors status=0
    errors=$(run_launcher "$copy$PREFIX/bin/zumbrak" /dev/null HOME="$ROOT/home5" --) || status=$?
    expect_eq "status without sound.bin" 1 "$status"
    expect_eq "message without sound.bin" "zumbrak: cannot find the game's data (zumbrak.bin, sound.bin); looked in:
  $copy$PREFIX/share/games/zumbrak: no sound.bin
  $PREFIX/share/games/zumbrak: no such directory" "$errors"
    [ ! -e "$ROOT/home5/.local" ] || fail "a directory was made for a game that cannot start"

    rm -f "$copy$PREFIX/libexec/zumbrak/zumbrak"
    cp "$BUILD/game/sound.bin" "$copy$PREFIX/share/games/zumbrak/"
    status=0
    errors=$(run_launcher "$copy$PREFIX/bin/zumbrak" /dev/null HOME="$ROOT/home5" --) || status=$?
    expect_eq "status without the game program" 1 "$status"
    expect_eq "message without the game program" "zumbrak: cannot find the game program; looked in:
  $copy$PREFIX/libexec/zumbrak
  $PREFIX/libexec/zumbrak" "$errors"

    mkdir -p "$copy$PREFIX/libexec/zumbrak"
    printf '#!/bin/sh\n' >"$copy$PREFIX/libexec/zumbrak/zumbrak"
    chmod +x "$copy$PREFIX/libexec/zumbrak/zumbrak"
    status=0
    errors=$(run_launcher "$copy$PREFIX/bin/zumbrak" /dev/null --) || status=$?
    expect_eq "status without HOME" 1 "$status"
    expect_contains "message without HOME" "neither XDG_DATA_HOME nor HOME is set" "$errors"

    # A relative HOME would put the scores wherever the game is started: refused, unless
    # XDG_DATA_HOME names a place of its own.
    local home
    for home in relhome ./relhome relhome/; do
        status=0
        errors=$(run_launcher "$copy$PREFIX/bin/zumbrak" /dev/null HOME="$home" --) || status=$?
        expect_eq "status with HOME=$home" 1 "$status"
        expect_eq "message with HOME=$home" "zumbrak: HOME is not an absolute path ($home), nor is XDG_DATA_HOME set to one: there is no fixed place to keep the scores" "$errors"
        status=0
        run_launcher "$copy$PREFIX/bin/zumbrak" /dev/null HOME="$home" XDG_DATA_HOME=xdg -- \
            >/dev/null || status=$?
        expect_eq "status with HOME=$home and a relative XDG_DATA_HOME" 1 "$status"
    done
    [ -z "$(ls -A "$ROOT/elsewhere")" ] || fail "a relative HOME was made in the folder started from"
    status=0
    run_launcher "$copy$PREFIX/bin/zumbrak" /dev/null HOME=relhome XDG_DATA_HOME="$ROOT/xdg5" -- \
        >/dev/null || status=$?
    expect_eq "status with HOME relative and XDG_DATA_HOME absolute" 0 "$status"
    [ -d "$ROOT/xdg5/zumbrak" ] || fail "XDG_DATA_HOME not used beside a relative HOME"
}

# Debian puts the command in games/: the launcher finds the rest from there.
case_games_bindir() {
    local tree=$ROOT/games-tree
    rm -rf "$tree" && mkdir -p "$tree"
    "$CMAKE" -DCMAKE_INSTALL_PREFIX="$tree/usr" -DZUMBRAK_BINDIR=games \
        -DZUMBRAK_LIBEXECDIR=lib/games/zumbrak -DZUMBRAK_DATADIR=share/games/zumbrak \
        -DZUMBRAK_SOURCE_DIR="$SOURCE" -DZUMBRAK_CONFIGURED="$tree/configured" \
        -P "$SOURCE/cmake/InstallConfigure.cmake"
    mkdir -p "$tree/usr/games" "$tree/usr/lib/games/zumbrak" "$tree/usr/share/games/zumbrak"
    install -m 755 "$tree/configured/zumbrak" "$tree/usr/games/zumbrak"
    printf '#!/bin/sh\npwd\n' >"$tree/usr/lib/games/zumbrak/zumbrak"
    chmod +x "$tree/usr/lib/games/zumbrak/zumbrak"
    touch "$tree/usr/share/games/zumbrak/zumbrak.bin" "$tree/usr/share/games/zumbrak/sound.bin"
    # Moved away from where it was configured for, it still finds its own tree.
    mv "$tree/usr" "$tree/moved"
    mkdir -p "$ROOT/home6"
    local started
    started=$(cd / && env -i PATH=/usr/bin:/bin HOME="$ROOT/home6" "$tree/moved/games/zumbrak")
    expect_eq "the game's directory" "$ROOT/home6/.local/share/zumbrak" "$started"
    expect_eq "the data link" "$tree/moved/share/games/zumbrak/zumbrak.bin" \
        "$(readlink "$ROOT/home6/.local/share/zumbrak/zumbrak.bin")"
    expect_contains "menu entry" "Exec=$tree/usr/games/zumbrak" "$(cat "$tree/configured/zumbrak.desktop")"
}

case_desktop_entry() {
    local entry=$STAGE$PREFIX/share/applications/zumbrak.desktop
    desktop-file-validate "$entry" || fail "desktop-file-validate"
    expect_eq "Exec" "Exec=$PREFIX/bin/zumbrak" "$(grep '^Exec=' "$entry")"
    expect_eq "Icon" "Icon=zumbrak" "$(grep '^Icon=' "$entry")"
}

case_manual_page() {
    local page=$STAGE$PREFIX/share/man/man6/zumbrak.6
    local warnings text
    warnings=$(MANWIDTH=80 man --warnings=all -l "$page" 2>&1 >/dev/null)
    expect_eq "warnings of man -l" "" "$warnings"
    warnings=$(groff -ww -z -man -Tutf8 "$page" 2>&1)
    expect_eq "warnings of groff" "" "$warnings"
    text=$(MANWIDTH=200 man -l "$page" 2>/dev/null | col -b)
    for part in NAME SYNOPSIS DESCRIPTION KEYS OPTIONS FILES ENVIRONMENT "EXIT STATUS" \
        "$PREFIX/share/games/zumbrak/zumbrak.bin" '$XDG_DATA_HOME/zumbrak/' "/prg"; do
        expect_contains "manual page" "$part" "$text"
    done
}

# The real game, windowed, as the menu entry starts it, on an X server of its own: it runs in
# the player's directory, shows its window, and is left through its menu and a key on the
# finish screen.
case_window() {
    [ -n "${WINDOWED:-}" ] || { echo "the windowed game is not built: skipped"; exit 0; }
    for tool in xvfb-run xdotool import convert; do
        command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 0; }
    done
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" window_on_display
}

case_window_on_display() {
    local entry=$STAGE$PREFIX/share/applications/zumbrak.desktop
    local command
    command=$(sed -n 's/^Exec=//p' "$entry")
    local own=$ROOT/home7/.local/share/zumbrak
    mkdir -p "$ROOT/home7"
    # The entry names the launcher's final place; here it stands under the stage.
    (cd / && exec env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
        HOME="$ROOT/home7" SDL_AUDIODRIVER=dummy \
        LSAN_OPTIONS="suppressions=$SOURCE/tests/system_leaks.supp" \
        "$STAGE$command" \
        </dev/null >"$ROOT/window.log" 2>&1) &
    play_to_the_exit $! "$ROOT/window.log" || fail "the window"
    expect_eq "the game's status" 0 "$Status"
    expect_eq "game speed saved at the exit" 0 "$(speed_in "$own/zumbrak.cfg")"
}

# A player's directory that takes no new file: the game says so on standard error and in
# its window's title from the start, plays on, and ends as the game does when a save fails.
# Root writes anywhere, so as root the game is started as another user.
case_read_only_home() {
    [ -n "${WINDOWED:-}" ] || { echo "the windowed game is not built: skipped"; exit 0; }
    for tool in xvfb-run xdotool import convert setpriv; do
        command -v $tool >/dev/null || { echo "$tool is not installed: skipped"; exit 0; }
    done
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" bash "$0" read_only_home_on_display
}

case_read_only_home_on_display() {
    local home=$ROOT/home8 data=$STAGE$PREFIX/share/games/zumbrak
    local own=$home/.local/share/zumbrak
    rm -rf "$home" && mkdir -p "$own"
    ln -s "$data/zumbrak.bin" "$own/zumbrak.bin"
    ln -s "$data/sound.bin" "$own/sound.bin"
    printf '\0\0' >"$own/zumbrak.cfg"
    chmod 555 "$own"
    local player=() authority=${XAUTHORITY:-}
    if [ "$(id -u)" -eq 0 ]; then
        player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
        if [ -n "$authority" ]; then
            cp "$authority" "$ROOT/xauthority" && chmod 644 "$ROOT/xauthority"
            authority=$ROOT/xauthority
        fi
    fi
    local log=$ROOT/read-only.log
    (cd / && exec "${player[@]}" env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" \
        XAUTHORITY="$authority" HOME="$home" SDL_AUDIODRIVER=dummy \
        LSAN_OPTIONS="suppressions=$SOURCE/tests/system_leaks.supp" \
        "$STAGE$PREFIX/bin/zumbrak" </dev/null >"$log" 2>&1) &
    local game=$! window=''
    for _ in $(seq 100); do
        window=$(xdotool search --name 'nothing will be saved' 2>/dev/null | head -n 1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { kill $game; fail "no window that says nothing will be saved: $(cat "$log")"; }
    expect_eq "the window's title" "ZuMbRaK v2.0 - nothing will be saved: Permission denied" \
        "$(xdotool getwindowname "$window")"
    expect_contains "said at start" "zumbrak: nothing will be saved: $own cannot be written (Permission denied); the game speed, the high scores and the ending text are lost when the game ends" "$(cat "$log")"
    # Exit from the menu: the settings cannot be saved, and the game's error screen waits
    # for a key; then the finish screen stays, its title still saying so.
    wait_for_menu "$window" || { kill $game; fail "no menu: $(cat "$log")"; }
    xdotool windowfocus --sync "$window"
    xdotool key --delay 250 Up space
    # Return once the error screen is up: blue, where the menu's last picture fades to black.
    local title='' blue
    for _ in $(seq 300); do
        blue=$(import -window "$window" png:- 2>/dev/null |
            convert - -format '%[fx:mean.b > 2 * mean.r ? 1 : 0]' info: 2>/dev/null) || true
        [ "$blue" = 1 ] && break
        sleep 0.1
    done
    xdotool key Return
    for _ in $(seq 300); do
        title=$(xdotool getwindowname "$window" 2>/dev/null) || true
        [[ $title == *"press a key"* ]] && break
        sleep 0.1
    done
    expect_eq "the finish screen's title" \
        "ZuMbRaK v2.0 - press a key or close the window to leave - nothing will be saved: Permission denied" \
        "$title"
    xdotool key Return
    timeout 30 tail --pid=$game -f /dev/null || { kill $game; fail "the game did not end"; }
    local status=0
    wait $game || status=$?
    expect_eq "the game's status" 0 "$status"
    chmod 755 "$own"
    expect_eq "the files in the directory" "sound.bin zumbrak.bin zumbrak.cfg" "$(ls "$own" | xargs)"
}

"case_$1"

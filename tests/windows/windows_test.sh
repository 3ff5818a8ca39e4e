#!/usr/bin/env bash
# The Windows programs under wine, in a wine prefix and an X server of their own:
#   tests/windows/windows_test.sh ZIP WINDOWS_GAME_DIR NATIVE_BUILD [PICTURES]
# - the runner zumbrak-headless.exe gives the very captures, final.txt, speaker.log, saved
#   files and status that the Linux runner gives on the same scripts and files;
# - zumbrak.exe of the zip, in a folder nobody may write to, shows the game at 4:3, takes
#   keys, keeps its saves in %APPDATA%\ZuMbRaK of the prefix from one start to the next and
#   ends on the finish screen with status 0, its own folder unchanged;
# - its sound through SDL's disk driver has notes as long as the Linux window's, no cut;
# - what keeps it from starting is said on standard error, and in a box when it has none.
# The window's pictures are kept in PICTURES, when it is given, to be looked at.
set -euo pipefail
zip_file=$(realpath "$1")
win_game=$(realpath "$2")
native=$(realpath "$3")
pictures=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$root/tests/support/window.sh"

work=$(mktemp -d /tmp/zumbrak-windows.XXXXXX)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
XVFB=''
cleanup() {
    if [ -n "$pictures" ]; then
        mkdir -p "$pictures"
        cp "$work"/*.png "$pictures/" 2>/dev/null || true
    fi
    wineserver -k 2>/dev/null || true
    [ -n "$XVFB" ] && kill "$XVFB" 2>/dev/null
    wait 2>/dev/null || true
    chmod -R u+w "$work" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "  ok: $1"; }
fail() { failed=$((failed + 1)); echo "  FAILED: $1" >&2; }

started=$(date +%s)
# An X server of its own, before wine's first start: the prefix's desktop needs it.
exec {numbers}<> <(:)
Xvfb -displayfd "$numbers" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
read -r -u "$numbers" number
export DISPLAY=:$number
wineboot --init >/dev/null 2>&1
wineserver -w

# --- The runner: the same files from the Linux and the Windows program ---------------------

data="$native/game"
# run_both NAME SCRIPT [SETUP] [-- ARGS]: both runners in folders of their own holding the
# data, made ready by the shell function SETUP (given the folder), then compared.
run_both() {
    local name=$1 script=$2 setup=${3:-}
    shift 3 || shift $#
    local folder
    for side in linux windows; do
        folder="$work/runs/$name/$side"
        mkdir -p "$folder"
        cp "$data/zumbrak.bin" "$data/sound.bin" "$folder/"
        if [ -n "$setup" ]; then (cd "$folder" && "$setup"); fi
        local runner=("$data/zumbrak-headless")
        [ $side = windows ] && runner=(wine "$win_game/zumbrak-headless.exe")
        (cd "$folder" && "${runner[@]}" --script "$script" --out out --time 1000000 --until 120 \
            --name zumbrak "$@" >"../$side.stdout" 2>"../$side.stderr"; echo $? >"../$side.status")
    done
    local runs="$work/runs/$name"
    # The Windows console takes CR LF: its standard streams end their lines so.
    if ! diff -r "$runs/linux" "$runs/windows" >"$runs/diff" ||
        ! cmp -s "$runs/linux.status" "$runs/windows.status" ||
        ! diff <(cat "$runs/linux.stdout") <(tr -d '\r' <"$runs/windows.stdout") >>"$runs/diff"; then
        fail "runner, $name: the Windows runner differs"
        head -n 20 "$runs/diff" >&2
        return 1
    fi
    pass "runner, $name: the same files, status $(cat "$runs/linux.status")"
}

no_archive() { rm zumbrak.bin; }
no_music() { rm sound.bin; }
cut_archive() { truncate -s 3000 zumbrak.bin; }
# A table that nobody may write (the read-only attribute on Windows).
read_only_table() { printf '0900 Kept\r\n' >top10.hs; chmod a-w top10.hs; }
# A link planted at the table's name, to a file outside; and new files that stopped
# programs left, of a process long gone and of a name no program makes.
planted() {
    printf 'outside\r\n' >../outside-$(basename "$PWD")
    ln -s "../outside-$(basename "$PWD")" top10.hs
    printf 'half' >.top10.hs.4000000-1.new
    printf 'half' >.zumbrak.cfg.4000000-7.old
}

run_both tour "$root/tests/web/tour.script" || true
run_both won "$here/won.script" || true
run_both quit "$here/quit.script" || true
run_both switches "$here/switches.script" "" -- '/?' || true
run_both inspection "$here/prg.script" "" -- /prg || true
run_both no-archive "$here/error.script" no_archive || true
run_both no-music "$here/error.script" no_music || true
run_both cut-archive "$here/error.script" cut_archive || true
run_both read-only-table "$here/won.script" read_only_table || true
if run_both planted "$here/won.script" planted; then
    runs="$work/runs/planted"
    if [ "$(cat "$runs/outside-windows")" = $'outside\r' ] && [ -f "$runs/windows/top10.hs" ] &&
        [ ! -L "$runs/windows/top10.hs" ] && [ ! -e "$runs/windows/.top10.hs.4000000-1.new" ] &&
        [ -e "$runs/windows/.zumbrak.cfg.4000000-7.old" ]; then
        pass "runner, planted: the link replaced, not written through; the stale file removed"
    else
        fail "runner, planted: the link or the leftovers were not handled"
    fi
fi
echo "windows: the runners compared in $(($(date +%s) - started)) s"

# --- The window --------------------------------------------------------------------------


# The zip's own files, in a folder nobody may write to.
program="$work/program"
mkdir -p "$program"
(cd "$work" && unzip -q "$zip_file")
mv "$work"/zumbrak-2.0/* "$program/"
listing=$(cd "$program" && ls | tr '\n' ' ')
if [ "$listing" = "README.txt copyright.txt sound.bin zumbrak.bin zumbrak.exe " ]; then
    pass "zip: the program, the data, README.txt and the copyright"
else
    fail "zip: holds $listing"
fi
libraries=$(x86_64-w64-mingw32-objdump -p "$program/zumbrak.exe" | sed -n 's/.*DLL Name: //p' |
    tr 'a-z' 'A-Z' | sort | tr '\n' ' ')
system="ADVAPI32.DLL GDI32.DLL IMM32.DLL KERNEL32.DLL MSVCRT.DLL OLE32.DLL OLEAUT32.DLL SETUPAPI.DLL SHELL32.DLL USER32.DLL VERSION.DLL WINMM.DLL "
[ "$libraries" = "$system" ] && pass "zumbrak.exe needs only the system's DLLs" ||
    fail "zumbrak.exe needs $libraries"
chmod -R a-w "$program"
before=$(cd "$program" && ls -lA --time-style=full-iso && sha256sum *)
saves="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/ZuMbRaK"

# start NAME COMMAND...: the window of a program started in the background, as GAME and
# WINDOW; its output in NAME.log.
start() {
    local name=$1
    shift
    (cd "$work" && exec "$@" >"$work/$name.log" 2>&1) &
    GAME=$!
    WINDOW=''
    for _ in $(seq 300); do
        WINDOW=$(xdotool search --name 'ZuMbRaK v2.0' 2>/dev/null | head -n 1) || true
        [ -n "$WINDOW" ] && return 0
        sleep 0.1
    done
    echo "no window: $(cat "$work/$name.log")" >&2
    return 1
}
keys() {
    xdotool windowfocus --sync "$WINDOW"
    xdotool key --delay 250 "$@"
}
# shot NAME: a picture of the window; a window just made may not be on the screen yet.
shot() {
    for _ in $(seq 20); do
        import -window "$WINDOW" "$work/$1.png" 2>/dev/null && return 0
        sleep 0.25
    done
    import -window "$WINDOW" "$work/$1.png"
}
# finish [NAME]: waits for the finish screen (its picture NAME, when given), a key on it and
# the program's end; STATUS is its status.
finish() {
    local title=''
    for _ in $(seq 300); do
        title=$(xdotool getwindowname "$WINDOW" 2>/dev/null) || true
        [[ $title == *"press a key"* ]] && break
        sleep 0.1
    done
    [[ $title == *"press a key"* ]] || { echo "the finish screen does not wait" >&2; return 1; }
    sleep 1
    [[ $(xdotool getwindowname "$WINDOW" 2>/dev/null) == *"press a key"* ]] || return 1
    if [ -n "${1:-}" ]; then shot "$1"; fi
    keys Return
    timeout 30 tail --pid="$GAME" -f /dev/null || return 1
    STATUS=0
    wait "$GAME" || STATUS=$?
}

window_started=$(date +%s)
if start first wine "$program/zumbrak.exe" && wait_for_menu "$WINDOW"; then
    shot menu
    size=$(identify -format '%w %h' "$work/menu.png")
    mean=$(brightness "$WINDOW")
    if awk -v s="$size" -v m="$mean" 'BEGIN { split(s, d, " "); exit !(d[1] * 3 == d[2] * 4 && m > 0.1) }'; then
        pass "window: the menu at 4:3 ($size), not black"
    else
        fail "window: the menu is $size, brightness $mean"
    fi
    # The icon of the program's resource and the window's, as the desktop gets it.
    if xprop -id "$WINDOW" _NET_WM_ICON | grep -q 'Icon (32 x 32)' &&
        x86_64-w64-mingw32-objdump -h "$program/zumbrak.exe" | grep -q '\.rsrc'; then
        pass "window: the icon in the program and on the window"
    else
        fail "window: no icon"
    fi
    geometry() { xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p'; }
    windowed=$(geometry)
    keys alt+Return
    sleep 1.5
    full=$(geometry)
    keys alt+Return
    sleep 1.5
    if [ "$full" = 1280x1024 ] && [ "$(geometry)" = "$windowed" ]; then
        pass "window: Alt+Enter to the full screen and back"
    else
        fail "window: Alt+Enter gave $full, then $(geometry)"
    fi
    keys Down
    sleep 0.5
    shot down
    keys Up
    sleep 0.5
    shot up
    if ! cmp -s "$work/menu.png" "$work/down.png" && [ "$(compare -metric AE "$work/menu.png" "$work/up.png" null: 2>&1)" = 0 ]; then
        pass "window: Down and Up move the menu's choice"
    else
        fail "window: the keys do not move the menu"
    fi
    # A won game: immortal, the next sector five times, the ending, a name in the table.
    keys space
    sleep 2
    shot play
    [ "$(compare -metric AE "$work/menu.png" "$work/play.png" null: 2>&1)" != 0 ] &&
        pass "window: Space starts a game" || fail "window: no game after Space"
    keys q x v o z
    for _ in 1 2 3 4 5; do
        sleep 2
        keys q x n e k t
    done
    sleep 7
    shot ending
    keys space
    sleep 5
    shot name
    xdotool windowfocus --sync "$WINDOW"
    xdotool type --delay 200 Wine
    keys Return
    sleep 2.5
    shot table
    keys Up
    sleep 0.8
    keys space
    if finish finish && [ "$STATUS" = 0 ]; then
        pass "window: Exit shows the finish screen, which waits for a key; status 0"
    else
        fail "window: the finish screen or the status ${STATUS:-} ($(cat "$work/first.log"))"
    fi
    if grep -q 'Wine' "$saves/top10.hs" 2>/dev/null && [ -f "$saves/zumbrak.end" ] &&
        [ -f "$saves/zumbrak.cfg" ]; then
        pass "window: the name in %APPDATA%\\ZuMbRaK\\top10.hs, the ending text beside it"
    else
        fail "window: the saves are $(ls -A "$saves" 2>&1 | tr '\n' ' ')"
    fi
else
    fail "window: no menu ($(cat "$work/first.log"))"
    kill "$GAME" 2>/dev/null || true
fi

# A second start reads the table and leaves it as it was; PrintScreen saves a picture beside
# the saves; the volume keys' volume is kept there too, whatever HOME a shell has set; a
# record named from the folder it starts in is made there, though the program then runs in
# the saves' folder.
table=$(cat "$saves/top10.hs" 2>/dev/null || true)
# Wine gives the program the HOME of WINEHOME, as a shell of Git for Windows sets one.
if start second env WINEHOME='C:\users\shell' wine "$program/zumbrak.exe" --record session.txt &&
    wait_for_menu "$WINDOW"; then
    keys Print
    sleep 1
    if compgen -G "$saves/*.png" >/dev/null; then
        pass "window: PrintScreen saves $(basename "$(ls "$saves"/*.png | head -n 1)") in %APPDATA%\\ZuMbRaK"
    else
        fail "window: PrintScreen saved nothing in the saves' folder"
    fi
    keys alt+minus
    sleep 1
    if [ "$(cat "$saves/window.conf" 2>/dev/null)" = "volume 90" ]; then
        pass "window: Alt+Minus keeps volume 90 in %APPDATA%\\ZuMbRaK\\window.conf, with HOME set"
    else
        fail "window: the volume is not kept beside the saves ($(ls -A "$saves" | tr '\n' ' '))"
    fi
    keys Up space
    if finish && [ "$STATUS" = 0 ] && [ -n "$table" ] && [ "$(cat "$saves/top10.hs")" = "$table" ]; then
        pass "window: the table survives a second start"
    else
        fail "window: the second start lost the table"
    fi
    if head -n 1 "$work/session.txt" 2>/dev/null | grep -q '^# ZuMbRaK session' &&
        tail -n 1 "$work/session.txt" | grep -q '^# the program ended at .* with status 0' &&
        ! compgen -G "$work/.session.txt.*" >/dev/null && [ ! -e "$saves/session.txt" ]; then
        pass "window: --record session.txt writes the record in the folder it starts in"
    else
        fail "window: no record session.txt ($(ls -A "$work" "$saves" | tr '\n' ' '))"
    fi
else
    fail "window: no second start ($(cat "$work/second.log"))"
fi
after=$(cd "$program" && ls -lA --time-style=full-iso && sha256sum *)
if [ "$before" = "$after" ]; then
    pass "window: the program's folder is unchanged"
else
    fail "window: the program's folder changed"
    diff <(echo "$before") <(echo "$after") >&2 || true
fi
echo "windows: the window tested in $(($(date +%s) - window_started)) s"

# --- The sound ---------------------------------------------------------------------------

# notes SIDE COMMAND...: eight seconds of the menu recorded with SDL's disk driver; the
# recording's figures in SIDE.figures.
notes() {
    local side=$1
    shift
    local started_at
    started_at=$(date +%s.%N)
    start "$side" env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/$side.raw" \
        ZUMBRAK_SOUND_LOG="$work/$side.sound.log" "$@" || return 1
    wait_for_menu "$WINDOW" || return 1
    local skip
    skip=$(awk -v a="$started_at" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    sleep 8
    keys Up space
    finish || return 1
    "$native/bench/sound_figures" --skip "$skip" --recording "$work/$side.raw" \
        --log "$work/$side.sound.log" >"$work/$side.figures"
}
sound_started=$(date +%s)
mkdir -p "$work/linux-window"
cp "$data/zumbrak.bin" "$data/sound.bin" "$work/linux-window/"
# The files as Windows names them: wine shows the whole disk as Z:.
if notes windows env SDL_DISKAUDIOFILE="Z:$work/windows.raw" \
    ZUMBRAK_SOUND_LOG="Z:$work/windows.sound.log" wine "$program/zumbrak.exe" &&
    notes linux env -C "$work/linux-window" "$data/zumbrak"; then
    # notes: COUNT, SHORTEST to LONGEST ms: the same lengths to a tenth of a millisecond,
    # as many notes to two, in recordings of the same length.
    lengths() { sed -n 's/^notes: \([0-9]*\), \([0-9.]*\) to \([0-9.]*\) ms.*/\1 \2 \3/p' "$1"; }
    windows=$(lengths "$work/windows.figures")
    linux=$(lengths "$work/linux.figures")
    if grep -q '^cuts: 0$' "$work/windows.figures" && grep -q ', 0 steps above it$' "$work/windows.figures" &&
        awk -v w="$windows" -v l="$linux" 'BEGIN {
            if (split(w, a, " ") != 3 || split(l, b, " ") != 3 || a[1] < 10) exit 1
            d = a[1] - b[1]; s = a[2] - b[2]; t = a[3] - b[3]
            exit !(d * d <= 4 && s * s <= 0.01 && t * t <= 0.01) }'; then
        pass "sound: the menu's notes as on Linux (count, shortest, longest: $windows / $linux), no cut"
    else
        fail "sound: the recordings differ"
        cat "$work/windows.figures" "$work/linux.figures" >&2
    fi
else
    fail "sound: no recording"
fi
echo "windows: the sound tested in $(($(date +%s) - sound_started)) s"

# --- What keeps the window's program from starting -----------------------------------------

# refused NAME SAID ARGS...: zumbrak.exe with ARGS, from a shell, says SAID (a pattern) on
# standard error and ends with status 2, no window opened; started as Explorer starts it,
# with no standard error, it shows the reason in a box (its picture NAME) and ends with
# status 2 once the box is closed.
refused() {
    local name=$1 said=$2
    shift 2
    local status=0
    (cd "$work" && timeout 60 wine "$program/zumbrak.exe" "$@" >"$work/$name.out" \
        2>"$work/$name.err") || status=$?
    local line
    line=$(tr -d '\r' <"$work/$name.err" | tail -n 1)
    if [ "$status" != 2 ] || [[ $line != $said ]]; then
        fail "refused, $name: from a shell, status $status and \"$line\""
        return
    fi
    if ! start "$name" wine start /wait /unix "$program/zumbrak.exe" "$@"; then
        fail "refused, $name: no box without a standard error"
        return
    fi
    local size
    size=$(xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p')
    # The box's picture is for a person to look at; what is tested is its size and the status.
    shot "$name" || true
    keys Return
    status=0
    timeout 30 tail --pid="$GAME" -f /dev/null && wait "$GAME" || status=$?
    if [ "$size" != 960x720 ] && [ "$status" = 2 ]; then
        pass "refused, $name: said on standard error, or in a box ($size) without one; status 2"
    else
        fail "refused, $name: without a standard error a window of $size, status $status"
    fi
}
refused_started=$(date +%s)
refused bad-volume "zumbrak: --volume takes a whole number from 0 to 100, not 300" --volume 300
refused no-replay "zumbrak: cannot read the script Z:$work/none.script: *" --replay "Z:$work/none.script"
# A file where the saves' folder should be.
mv "$saves" "$saves.kept"
touch "$saves"
refused no-saves 'zumbrak: cannot change into C:\\users\\*\\AppData\\Roaming\\ZuMbRaK'
rm "$saves"
mv "$saves.kept" "$saves"
echo "windows: the refusals tested in $(($(date +%s) - refused_started)) s"

echo "windows: $passed passed, $failed failed in $(($(date +%s) - started)) s"
[ "$failed" -eq 0 ]

# Running the window under an X server of its own, for the measuring scripts of bench/:
# sourced, not run. Needs Xvfb, xdotool and ImageMagick (the test packages).
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/window.sh"

# The build's game directory, and a scratch directory holding copies of its data.
GAME_DIR=${GAME_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/game}
WORK=$(mktemp -d /tmp/zumbrak-bench.XXXXXX)
cp "$GAME_DIR/zumbrak.bin" "$GAME_DIR/sound.bin" "$WORK/"

# An X server of its own; its display in DISPLAY, stopped when the script ends.
start_display() {
    local numbers
    exec {numbers}<> <(:)
    Xvfb -displayfd "$numbers" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    XVFB=$!
    local number
    read -r -u "$numbers" number
    export DISPLAY=:$number
    trap 'stop_all' EXIT
}

stop_all() {
    [ -n "${GAME:-}" ] && kill "$GAME" 2>/dev/null
    [ -n "${XVFB:-}" ] && kill "$XVFB" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$WORK"
}

# Starts the game in the scratch directory with the environment given (NAME=VALUE...);
# its process in GAME, its window in WINDOW.
start_game() {
    (cd "$WORK" && exec env "$@" "$GAME_DIR/zumbrak" >"$WORK/game.log" 2>&1) &
    GAME=$!
    WINDOW=''
    for _ in $(seq 100); do
        WINDOW=$(xdotool search --name 'ZuMbRaK v2.0' 2>/dev/null | head -n 1) || true
        [ -n "$WINDOW" ] && return 0
        sleep 0.1
    done
    echo "no window: $(cat "$WORK/game.log")" >&2
    exit 1
}

keys() {
    xdotool windowfocus --sync "$WINDOW"
    xdotool key --delay 250 "$@"
}

# The menu comes after the logo has faded in and out (tests/support/window.sh looks).
menu_shown() {
    wait_for_menu "$WINDOW" || { echo "the menu did not come" >&2; exit 1; }
}

# From the menu into a game that lasts: the figure cannot die and the clock stands.
start_play() {
    keys space
    sleep 3
    keys q x v o z
    sleep 0.5
    keys q x t i k e r
}

# The share of one core a process used over SECONDS, from its times in /proc/PID/stat.
cpu_share() {
    cpu_shares "$2" "$1"
}

# The shares of one core each process used over the same SECONDS, one after the other.
cpu_shares() {
    local seconds=$1
    shift
    local ticks
    ticks=$(getconf CLK_TCK)
    local pid before=() after=()
    for pid in "$@"; do before+=("$(awk '{print $14 + $15}' "/proc/$pid/stat")"); done
    sleep "$seconds"
    for pid in "$@"; do after+=("$(awk '{print $14 + $15}' "/proc/$pid/stat")"); done
    local i shares=()
    for i in "${!before[@]}"; do
        shares+=("$(awk -v a="${after[$i]}" -v b="${before[$i]}" -v t="$ticks" -v s="$seconds" \
            'BEGIN{printf "%.2f", 100 * (a - b) / t / s}')")
    done
    echo "${shares[*]}"
}

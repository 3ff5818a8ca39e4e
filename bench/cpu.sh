#!/usr/bin/env bash
# The window's load on the processor under an X server of its own, without a sound card
# (SDL's dummy driver): the share of one core over 20 s in the menu and 20 s in play, from
# the process's own times in /proc/PID/stat. With --other, the same measure of another
# program left idle for 20 s, for comparison. With --server, the X server's share over the
# same time follows each: the server puts the window's pixels on the screen, as a
# compositor does a browser's. With --meet DIR, each measure starts together with another
# program's: the script leaves DIR/window-menu (then window-play) when the window is ready
# to be measured, and waits for that program's DIR/page-menu (page-play) before it measures.
#   bench/cpu.sh [--seconds N] [--server] [--meet DIR]
#   bench/cpu.sh [--seconds N] --other COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/window_run.sh"

SECONDS_MEASURED=20
SERVER=false
if [ "${1:-}" = --seconds ]; then SECONDS_MEASURED=$2; shift 2; fi
if [ "${1:-}" = --server ]; then SERVER=true; shift; fi
MEET=''
if [ "${1:-}" = --meet ]; then MEET=$2; shift 2; fi
start_display

# The game's share, and with --server its X server's.
shares() {
    if ! $SERVER; then
        echo "$(cpu_share "$GAME" "$SECONDS_MEASURED") % of a core"
        return
    fi
    local game server
    read -r game server < <(cpu_shares "$SECONDS_MEASURED" "$GAME" "$XVFB")
    echo "$game % of a core; its X server: $server % of a core"
}

# With --meet: the window is ready for the measure NAME; the other program's readiness is
# waited for, two minutes at most.
meet() {
    [ -n "$MEET" ] || return 0
    touch "$MEET/window-$1"
    for _ in $(seq 1200); do
        [ -e "$MEET/page-$1" ] && return 0
        sleep 0.1
    done
    echo "bench/cpu.sh: the other program was not ready for the $1 in two minutes" >&2
    exit 1
}

if [ "${1:-}" = --other ]; then
    shift
    (cd "$WORK" && exec env SDL_AUDIODRIVER=dummy "$@" >"$WORK/other.log" 2>&1) &
    GAME=$!
    sleep 5
    echo "$1, idle: $(cpu_share "$GAME" "$SECONDS_MEASURED") % of a core"
    exit 0
fi

start_game SDL_AUDIODRIVER=dummy
menu_shown
sleep 2
meet menu
echo "menu: $(shares)"
start_play
sleep 3
meet play
echo "play: $(shares)"

#!/usr/bin/env bash
# The window's load on the processor under an X server of its own, without a sound card
# (SDL's dummy driver): the share of one core over 20 s in the menu and 20 s in play, from
# the process's own times in /proc/PID/stat. With --other, the same measure of another
# program left idle for 20 s, for comparison. With --server, the X server's share over the
# same time follows each: the server puts the window's pixels on the screen, as a
# compositor does a browser's.
#   bench/cpu.sh [--seconds N] [--server]
#   bench/cpu.sh [--seconds N] --other COMMAND [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/window_run.sh"

SECONDS_MEASURED=20
SERVER=false
if [ "${1:-}" = --seconds ]; then SECONDS_MEASURED=$2; shift 2; fi
if [ "${1:-}" = --server ]; then SERVER=true; shift; fi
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
echo "menu: $(shares)"
start_play
sleep 3
echo "play: $(shares)"

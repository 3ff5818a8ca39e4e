#!/usr/bin/env bash
# The window's sound, measured: the game runs under an X server of its own with SDL's disk
# driver (which writes what the device plays to a file) or its dummy driver, in the menu
# or in a game that lasts (the figure cannot die and the clock stands), for SECONDS; then
# bench/sound_figures reads the recording and the game's log of its sound queue and prints
# the cuts, the largest step, the notes' lengths, the queue, the ratio and the latency:
#   bench/sound.sh disk|dummy menu|play [SECONDS]
# What comes before the measured stretch (the start, the way into the game and its first
# sounds) is left out of the figures.
set -euo pipefail
source "$(dirname "$0")/window_run.sh"

driver=${1:?disk or dummy}
phase=${2:?menu or play}
seconds=${3:-300}
figures=$(dirname "$GAME_DIR")/bench/sound_figures

start_display
started=$(date +%s.%N)
start_game SDL_AUDIODRIVER="$driver" SDL_DISKAUDIOFILE="$WORK/recording.raw" \
    ZUMBRAK_SOUND_LOG="$WORK/sound.log"
menu_shown
if [ "$phase" = play ]; then
    start_play
    sleep 5
fi
skip=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN{printf "%.1f", b - a}')
sleep "$seconds"
# Out through the menu's Exit or the fast exit, then a key on the last screen.
if [ "$phase" = play ]; then keys q x q u i t; else keys Up space; fi
sleep 3
keys Return
wait "$GAME" 2>/dev/null || true
GAME=''
echo "$driver driver, $phase, $seconds s"
if [ "$driver" = disk ]; then
    "$figures" --skip "$skip" --recording "$WORK/recording.raw" --log "$WORK/sound.log"
else
    "$figures" --skip "$skip" --log "$WORK/sound.log"
fi

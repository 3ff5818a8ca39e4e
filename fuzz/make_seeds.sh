#!/usr/bin/env bash
# Cuts the game's own resources out of its archive as fuzz seeds:
#   make_seeds.sh GAME_DIR OUT_DIR
# The offsets are those of the archive directory.
set -euo pipefail
game="$1"
out="$2"
mkdir -p "$out"/{animations,map,scores,settings,music,console,script,record_head}
cut() { dd if="$game/zumbrak.bin" of="$3" bs=1 skip="$1" count="$2" status=none; }
head -c 43069 "$game/zumbrak.bin" >"$out/animations/game_set.bin"
sector=0
for offset in 754005 819129 884253 949377 1014501; do
  cut "$offset" 356 "$out/map/sector0$sector.are"
  sector=$((sector + 1))
done
cp "$game/sound.bin" "$out/music/game_melody.bin"

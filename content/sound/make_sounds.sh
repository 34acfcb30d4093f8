#!/usr/bin/env bash
# Copies the game's sound effects (sfx/) and music (bgm/) out of Debian's game data packages and converts
# them; CREDITS names each file's package, source file and licence. The converted files are committed and
# nothing reads a package at build or run time: run this only to change them. Needs apt-get (the packages
# are downloaded and unpacked in a temporary folder, not installed), sox, openmpt123 and oggenc:
#   sudo apt-get install sox libsox-fmt-all openmpt123 vorbis-tools && ./make_sounds.sh
# Effects: WAV, mono, 22.05 kHz, 16 bit. Music: Ogg Vorbis, mono, 22.05 kHz, quality 0, an excerpt of the
# module's first minute with a short fade out, so that the loop restarts softly.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp"
apt-get download chromium-bsu-data frozen-bubble-data tecnoballz-data >/dev/null
for deb in *.deb; do dpkg-deb -x "$deb" x; done
share=x/usr/share/games

effect() {  # <name> <source file> : "Assets/Sound/<name>.wav"
  sox "$share/$2" -r 22050 -c 1 -b 16 "$here/sfx/$1.wav" norm -3
}
mkdir -p "$here/sfx" "$here/bgm"
effect "Bag 06" frozen-bubble/snd/menu_selected.ogg               # a button opens a menu
effect "Popup_Open" frozen-bubble/snd/menu_change.ogg             # a screen opens
effect "Coin" tecnoballz/sounds/rmoney.wav                        # goods gained
effect "LevelUp" tecnoballz/sounds/rlife_plus.wav                 # level up
effect "Special & Powerup (1)" chromium-bsu/wav/power.wav         # a ring stone gains a level
effect "Special & Powerup (3)" chromium-bsu/wav/life_add.wav      # the ring is upgraded

music() {  # <address> <module> <seconds>
  openmpt123 --quiet --batch --no-float --samplerate 44100 --end-time "$3" --force -o "$1.wav" \
    "$share/tecnoballz/musics/$2.mod" >/dev/null
  sox "$1.wav" -r 22050 -c 1 -b 16 "$1.mono.wav" norm -3 fade t 0.05 0 2.5
  oggenc -Q -q 0 -o "$here/bgm/$1.ogg" "$1.mono.wav"
}
music BGM_idleBattle gardien-go 90              # the first track, and every boss stage
music BGM_battleStage_001 area1-game 60         # battle tracks: one drawn per new stage
music BGM_battleStage_002 area2-game 60
music BGM_battleStage_003 area3-game 60
music BGM_battleStage_004 area4-game 60
music BGM_battleStage_005 area5-game 60
music BGM_dungeon fridge-in-space_from_reg-zbb 60   # slot-machine and class dungeons
music BGM_dungeon_001 mon-lapin_reg-zbb 60          # candy and defence dungeons
music BGM_dungeon_002 termigator_reg-zbb 60         # gold dungeon
music BGM_dungeon_003 in-game-music-1_reg 60        # damage-rank dungeon

#!/usr/bin/env bash
# Writes the game's sound effects (sfx/) and its battle music (bgm/) with Debian's sox. The generated WAV
# files are committed; run this only to change them: `sudo apt-get install sox && ./make_sounds.sh`.
# Mono, 22.05 kHz, 16 bit: small files, enough for short synthesised sounds.
set -euo pipefail
cd "$(dirname "$0")"
FMT=(-r 22050 -c 1 -b 16)

# ---- effects: "Assets/Sound/<name>.wav"
sox -n "${FMT[@]}" "sfx/Bag 06.wav" synth 0.07 sine 1400-700 fade q 0.002 0.07 0.05 vol 0.7       # button click
sox -n "${FMT[@]}" "sfx/Popup_Open.wav" synth 0.18 sine 500-900 fade q 0.005 0.18 0.08 vol 0.6    # a screen opens
sox -n "${FMT[@]}" "sfx/Coin.wav" synth 0.08 square 1760 synth 0.08 sine amod 30 fade 0 0.25 0.2 \
    pad 0 0.05 vol 0.35                                                                          # goods gained
sox -n "${FMT[@]}" sfx/tmp_a.wav synth 0.12 pluck C5 fade 0 0.12 0.05
sox -n "${FMT[@]}" sfx/tmp_b.wav synth 0.12 pluck E5 fade 0 0.12 0.05
sox -n "${FMT[@]}" sfx/tmp_c.wav synth 0.35 pluck G5 fade 0 0.35 0.25
sox sfx/tmp_a.wav sfx/tmp_b.wav sfx/tmp_c.wav "sfx/LevelUp.wav" vol 0.8                           # level up
rm sfx/tmp_*.wav

# ---- music: "BGM_idleBattle", an 8 s loop (C, Am, F, G; 2 s each) of plucked eighth notes over a bass
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
note() { sox -n "${FMT[@]}" "$tmp/$1.wav" synth "$2" pluck "$3" fade 0 "$2" 0.08; }
i=0
for chord in "C4 E4 G4 C5" "A3 C4 E4 A4" "F3 A3 C4 F4" "G3 B3 D4 G4"; do
  read -r a b c d <<<"$chord"
  for n in "$a" "$b" "$c" "$d" "$c" "$b" "$c" "$d"; do
    note "m$(printf %02d $i)" 0.25 "$n"; i=$((i + 1))
  done
done
sox "$tmp"/m*.wav "$tmp/melody.wav"
j=0
for root in C2 A1 F1 G1; do
  sox -n "${FMT[@]}" "$tmp/b$j.wav" synth 1 triangle "$root" fade 0.01 1 0.3; j=$((j + 1))
  sox -n "${FMT[@]}" "$tmp/b$j.wav" synth 1 triangle "$root" fade 0.01 1 0.3; j=$((j + 1))
done
sox "$tmp"/b?.wav "$tmp/bass.wav"
sox -m -v 0.55 "$tmp/melody.wav" -v 0.45 "$tmp/bass.wav" "bgm/BGM_idleBattle.wav" trim 0 8 vol 0.9

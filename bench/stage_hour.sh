#!/usr/bin/env bash
# An hour of game time headless (full game scene, embedded server, autoplay) on one core: wall time,
# resident memory at game minutes 10 and 60, the stage at minutes 5 and 60. Release build.
# Usage: bench/stage_hour.sh [seed] [core]
set -euo pipefail
cd "$(dirname "$0")/.."
seed="${1:-1}"
core="${2:-0}"
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DIDLECATS_TESTS=OFF >/dev/null
cmake --build build/release --target idlecats content >/dev/null
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
out="$data/lines.txt"
start=$(date +%s.%N)
taskset -c "$core" build/release/idlecats --seconds 3600 --seed "$seed" --data-dir "$data/save" > "$out" 2>/dev/null &
pid=$!
rss10="" rss60=""
# Samples the resident memory as the minute lines appear.
while kill -0 "$pid" 2>/dev/null; do
  if [[ -z "$rss10" ]] && grep -q '^\[00:10:00\]' "$out"; then rss10=$(awk '/VmRSS/ {print $2}' /proc/$pid/status); fi
  if [[ -z "$rss60" ]] && grep -q '^\[00:59:00\]' "$out"; then rss60=$(awk '/VmRSS/ {print $2}' /proc/$pid/status); fi
  sleep 0.05
done
wait "$pid"
end=$(date +%s.%N)
stage_at() { grep "^\[$1\]" "$out" | sed -E 's/.*stage ([0-9]+).*/\1/' | head -1; }
echo "wall seconds: $(echo "$end - $start" | bc)"
echo "rss at minute 10: ${rss10:-?} kB, at minute 59: ${rss60:-?} kB"
echo "stage at minute 5: $(stage_at 00:05:00), at minute 60: $(grep 'done:' "$out" | sed -E 's/.*stage ([0-9]+).*/\1/')"
grep -E '^\[00:(05|10|30):00\]|done:' "$out"

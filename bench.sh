#!/usr/bin/env bash
# Builds Release and runs every benchmark (never part of the tests). Arguments go to each benchmark.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DIDLECATS_TESTS=OFF >/dev/null
cmake --build build/bench
for b in build/bench/bench/*Bench; do
  echo "== $(basename "$b")"
  "$b" "$@"
done

#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Release and runs the game (headless by default).
# Extra arguments go to idlecats, e.g. ./run.sh --window, ./run.sh --seconds 3600 --seed 7.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DIDLECATS_TESTS=OFF -DIDLECATS_BENCH=OFF >/dev/null
cmake --build build/release --target idlecats idlecats-server content
exec build/release/idlecats "$@"

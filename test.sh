#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything (tests under AddressSanitizer, warnings as errors,
# benchmarks compiled) and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIDLECATS_WERROR=ON -DIDLECATS_SANITIZE=ON >/dev/null
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
[ -f scripts/test-env.sh ] && source scripts/test-env.sh
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"

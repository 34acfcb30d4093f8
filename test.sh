#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything (tests under AddressSanitizer, warnings as errors,
# benchmarks compiled) and runs every test through ctest, then each test program once as a whole process,
# shuffled with a printed seed, so state one test leaves behind (or a leak) fails here too.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
# The development pieces are built here so that their tests run; the release build leaves them out.
# -g1 (line tables) is all the sanitizers' stack traces need, and keeps the build under half its size.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DIDLECATS_WERROR=ON -DIDLECATS_SANITIZE=ON -DIDLECATS_DEV_TOOLS=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build/test
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
[ -f scripts/test-env.sh ] && source scripts/test-env.sh
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"

seed="${IDLECATS_SHUFFLE_SEED:-$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))}"
echo "== each test program whole, shuffled with seed $seed (IDLECATS_SHUFFLE_SEED=$seed repeats it)"
failed=0
programs=(build/test/tests/*_tests)
pids=()
for program in "${programs[@]}"; do
  "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$program.shuffled.log" 2>&1 &
  pids+=($!)
done
for i in "${!programs[@]}"; do
  if wait "${pids[$i]}"; then
    echo "passed: ${programs[$i]}"
  else
    echo "FAILED: ${programs[$i]} (seed $seed); its output:"
    cat "${programs[$i]}.shuffled.log"
    failed=1
  fi
done
exit "$failed"

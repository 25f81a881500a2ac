#!/bin/bash
# The soak, in two passes:
#  1. the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer):
#     every node the game builds started on the generated data and fed random
#     clicks, moves and keys (a fixed seed, 3000 frames each), then the whole
#     game run headless for 100,000 frames of random input through the thread
#     switches. It fails on a fatal "Error", a crash or sanitizer report, or a
#     hang (no frame for two minutes). Memory is reported, not judged: the
#     sanitizer's allocator keeps freed blocks and bookkeeping of its own.
#  2. the test build (no sanitizer): the same whole-game run, failing when
#     resident memory grows after the warm-up beyond the tolerance.
#
#   bash tools/soak.sh                          the whole soak
#   bash tools/soak.sh nodes --node-frames 500  a part, shorter (the options of
#                                               `gamedriver --soak`), first pass only
#
# SOAK_BUILD names another build folder for the first pass (default
# build-sanitize); the second uses build-check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SOAK_BUILD:-$root/build-sanitize}
launcher=()
command -v ccache >/dev/null && launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache" "-DCMAKE_C_COMPILER_LAUNCHER=ccache")
# The test build's configuration (tools/setup.sh test), so that both share a build.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Check -DQEL_WERROR=ON -DQEL_SANITIZE=ON \
  -DQEL_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON "${launcher[@]}" >/dev/null
cmake --build "$build" --target gamedriver
# A small quarantine keeps the sanitizer build's memory close to the game's own.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp \
  "$build/bin/gamedriver" --soak --memory-tolerance-kb -1 "$@"
if [ $# -eq 0 ]; then
  check="$root/build-check"
  cmake -S "$root" -B "$check" -G Ninja -DCMAKE_BUILD_TYPE=Check -DQEL_WERROR=ON -DQEL_BUILD_BENCH=OFF \
    "${launcher[@]}" >/dev/null
  cmake --build "$check" --target gamedriver
  "$check/bin/gamedriver" --soak game
fi

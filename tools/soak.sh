#!/bin/bash
# The soak: every node the game builds started on the generated data and fed
# random clicks, moves and keys (a fixed seed, 3000 frames each), then the
# whole game run headless for 100,000 frames of random input through the
# thread switches with its resident memory watched, all in the sanitizer build
# (AddressSanitizer and UndefinedBehaviorSanitizer). It fails on a fatal
# "Error", a crash or sanitizer report, a hang (no frame for two minutes) or
# resident memory that grows after the warm-up.
#
#   bash tools/soak.sh                          the whole soak
#   bash tools/soak.sh nodes --node-frames 500  a part, shorter (the options of
#                                               `gamedriver --soak`)
#
# SOAK_BUILD names another build folder (default build-sanitize).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SOAK_BUILD:-$root/build-sanitize}
launcher=""
command -v ccache >/dev/null && launcher="ccache"
command -v jlimit >/dev/null && launcher="jlimit${launcher:+;$launcher}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DQEL_WERROR=ON -DQEL_SANITIZE=ON -DQEL_BUILD_BENCH=OFF \
  ${launcher:+"-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" "-DCMAKE_C_COMPILER_LAUNCHER=$launcher"} >/dev/null
cmake --build "$build" --target gamedriver
# A small quarantine, so that freed memory AddressSanitizer holds back does not
# pass for growth of the game's own.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp
exec "$build/bin/gamedriver" --soak "$@"

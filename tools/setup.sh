#!/usr/bin/env bash
# Sets up a Debian 12 machine for Tuli Quest, builds it and then either runs the
# game on the generated data set ("run", the default), runs every test ("test") or
# builds the benchmarks ("bench").
#
#   bash tools/setup.sh run     install what is missing, build, generate data, play
#                               (the game opens an 800x600 window on $DISPLAY)
#   bash tools/setup.sh test    install what is missing, check the house rules
#                               (tools/house-check.sh), build with the sanitizers, check
#                               the built libraries' calls, run all tests, then the audio
#                               tests in a thread-sanitizer build (benchmarks not built)
#   bash tools/setup.sh bench   install what is missing, build the benchmarks (not run)
set -euo pipefail

mode="${1:-run}"
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$(pwd)"
jobs="$(nproc)"

packages=(
  build-essential cmake ninja-build pkg-config git
  zlib1g-dev libsdl1.2-dev libx11-dev libxtst-dev libvorbis-dev libogg-dev
  libfreetype-dev libfontconfig-dev fonts-liberation
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  libgtk-3-dev libgl-dev libgl1-mesa-dri libglx-mesa0 xvfb xauth
  libpng-dev libgtest-dev libgmock-dev libbenchmark-dev
  libfluidsynth-dev timgm6mb-soundfont clang-format
)

install_missing() {
  local missing=()
  for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
      missing+=("$package")
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
  fi
}

# configure DIR CMAKE_ARGS...: configures a build folder.
configure() {
  local dir="$1"
  shift
  cmake -S "$root" -B "$dir" -G Ninja "$@"
}

# compile DIR [NAME...]: builds the named targets (all without names).
compile() {
  local dir="$1"
  shift
  if [ $# -gt 0 ]; then
    cmake --build "$dir" -j "$jobs" --target "$@"
  else
    cmake --build "$dir" -j "$jobs"
  fi
}

# build DIR [--targets "NAME..."] CMAKE_ARGS...: configures and builds the named
# targets (all without --targets).
build() {
  local dir="$1"
  shift
  local targets=()
  if [ "${1:-}" = "--targets" ]; then
    read -ra targets <<<"$2"
    shift 2
  fi
  configure "$dir" "$@"
  compile "$dir" "${targets[@]}"
}

# The test build's configuration (tools/soak.sh builds its first pass the same way).
test_build=(-DCMAKE_BUILD_TYPE=Check -DQEL_WERROR=ON -DQEL_SANITIZE=ON -DQEL_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON)

xvfb_pid=""
start_display() {
  # Tests of the OpenGL path and the dialog need an X display; a virtual one serves.
  if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    local number=97
    while [ -e "/tmp/.X${number}-lock" ]; do number=$((number + 1)); done
    Xvfb ":${number}" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":${number}"
    # A busy machine may take a while to start it: wait up to 30 s.
    for _ in $(seq 300); do [ -e "/tmp/.X11-unix/X${number}" ] && break; sleep 0.1; done
  fi
}
stop_display() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap stop_display EXIT

install_missing

case "$mode" in
  run)
    # Only what it runs: the game, the configuration program and the data generator.
    build "$root/build" --targets "TuliAdv TuliConfig tuli-datagen" -DCMAKE_BUILD_TYPE=RelWithDebInfo
    # The generated data set in ./run, and the game in a window on it, from its
    # title screen. A Tuli.ini already there holds what the player chose in
    # TuliConfig: it stays.
    run="$root/run"
    "$root/build/bin/tuli-datagen" --keep-options "$run"
    if [ -z "${DISPLAY:-}" ]; then
      echo "No DISPLAY: the game needs an X display (for example Xvfb) to open its window." >&2
    fi
    cd "$run"
    "$root/build/bin/TuliAdv"
    ;;
  test)
    start_display
    # One test build: lightly optimised, assertions on, warnings as errors, with
    # AddressSanitizer and UndefinedBehaviorSanitizer (leak checks on), each library and
    # test program compiled in batches (a unity build). Every test runs in it; the benchmarks are
    # not part of the test command (`bench` builds them).
    configure "$root/build-sanitize" "${test_build[@]}"
    # The house rules (include directions, host headers, format) before the long
    # build, so that a slip fails in seconds.
    bash "$root/tools/house-check.sh" "$root/build-sanitize"
    compile "$root/build-sanitize"
    # What the built libraries call: each symbol from a library they link.
    bash "$root/tools/house-check.sh" --calls "$root/build-sanitize"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"
    # The audio library's worker threads, once more under ThreadSanitizer.
    cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Check -DQEL_WERROR=ON -DQEL_TSAN=ON \
      -DQEL_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON
    cmake --build "$root/build-tsan" -j "$jobs" --target tests_audio
    TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$root/build-tsan" -L tests_audio --output-on-failure -j "$jobs"
    ;;
  bench)
    # The benchmarks, built (not run) in an optimised build, so that they keep compiling.
    # Warnings are the check build's business: the optimiser's extra ones do not stop this build.
    build "$root/build-bench" --targets bench -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_BUILD_BENCH=ON
    ;;
  *)
    echo "usage: bash tools/setup.sh [run|test|bench]" >&2
    exit 64
    ;;
esac

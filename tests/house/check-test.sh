#!/usr/bin/env bash
# The house check (tools/house-check.sh) on the small tree beside this script: every
# wrong include, host header and format slip of the tree is named and nothing else,
# and once the tree is built, every call past a library's dependency list; the same
# tree without them passes, build folders and other projects inside it left out; a
# circle or a step against README.md's order in the dependency lists fails; without
# a manifest, or before the build, the check refuses to run.
#
#   bash tests/house/check-test.sh SOURCE_ROOT WORK_DIR CXX_COMPILER GENERATOR
set -euo pipefail
root="$1"
work="$2"
cxx="$3"
generator="$4"
check="$root/tools/house-check.sh"
fixture="$root/tests/house/tree"
if ! command -v clang-format >/dev/null; then
  echo "clang-format not found: the house check cannot run"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"

fail() {
  echo "FAIL: $*"
  exit 1
}
# configure TREE BUILD [CMAKE_ARGS...]
configure() {
  local tree="$1" build="$2"
  shift 2
  cmake -S "$tree" -B "$build" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" -DQEL_CMAKE_DIR="$root/cmake" "$@" \
    >"$build.log" 2>&1 || { cat "$build.log"; fail "configuring $tree"; }
}
compile() { cmake --build "$1" >"$1.build.log" 2>&1 || { cat "$1.build.log"; fail "building $1"; }; }
# run_check TREE BUILD [--calls]: the check's standard output in $work/out, its status in $status.
run_check() {
  status=0
  bash "$check" --root "$1" "${@:3}" "$2" >"$work/out" 2>"$work/err" || status=$?
  cat "$work/out" "$work/err"
}
# expect_kinds LIST: the check's lines, cut to "file:line: kind", are those of LIST.
expect_kinds() {
  sed -E 's/^([^:]*(:[0-9]+)?: [a-z ]+):.*/\1/' "$work/out" | sort >"$work/found"
  sort <<<"$1" >"$work/expected"
  diff -u "$work/expected" "$work/found" || fail "the violations found differ from the marked ones"
}

# The tree as it is: each marked include and format slip, by file, line and kind.
configure "$fixture" "$work/build"
run_check "$fixture" "$work/build"
[ "$status" -eq 1 ] || fail "exit status $status on the fixture, expected 1"
expect_kinds 'hidden/Hidden.cpp:3: include direction
low/Low.cpp:3: include direction
low/Low.h:3: host header
mid/Mid.cpp:5: format
tools/tool/main.cpp:1: host header
top/Top.cpp:5: include direction
top/Top.cpp:6: include direction
top/Top.cpp:9: include direction
top/Top.cpp:10: include direction
top/Top.cpp:10: shipping code'
# The wrong-way include names both ends, in quotes or in angle brackets.
grep -q '^low/Low.cpp:3: include direction: "top/Top.h" belongs to top, which low does not use' "$work/out" ||
  fail "the wrong-way include does not name its libraries"
grep -q '^hidden/Hidden.cpp:3: include direction: <mid/Mid.h> belongs to mid, which hidden does not use' "$work/out" ||
  fail "the wrong-way include in angle brackets does not name its libraries"
grep -q '^low/Low.h:3: host header: <unistd.h> is POSIX' "$work/out" || fail "the host header is not named"

# The calls: the check needs the built tree.
run_check "$fixture" "$work/build" --calls
[ "$status" -eq 2 ] || fail "exit status $status of the call check before the build, expected 2"
grep -q "nothing of $work/build is built" "$work/err" || fail "no reason given for the missing build"
compile "$work/build"
run_check "$fixture" "$work/build" --calls
[ "$status" -eq 1 ] || fail "exit status $status of the call check on the fixture, expected 1"
expect_kinds 'low/Low.cpp: call
top/Top.cpp: call'
# Each names the caller, the symbol, the function that calls it and the library that
# defines it; a program's own functions count as the program's.
grep -qF 'low/Low.cpp: call: low calls MadeInTop() (in LowAsksTop()), defined in top, which low does not link' \
  "$work/out" || fail "the call into a higher library does not name its libraries, symbol and caller"
grep -qF 'top/Top.cpp: call: top calls ToolVerbosity() (in TopAsksTool()), defined in tool, which top does not link' \
  "$work/out" || fail "the call into the program does not name it"
# In a unity build an object holds a batch of files: the calls are found all the
# same, named by the folder of the library's files and the calling function.
configure "$fixture" "$work/build-unity" -DCMAKE_UNITY_BUILD=ON
compile "$work/build-unity"
run_check "$fixture" "$work/build-unity" --calls
[ "$status" -eq 1 ] || fail "exit status $status of the call check in a unity build, expected 1"
expect_kinds 'low/: call
top/: call'
grep -qF 'low/: call: low calls MadeInTop() (in LowAsksTop()), defined in top' "$work/out" ||
  fail "the call in a unity batch is not named by its folder and caller"

# The same tree without the marked lines, formatted, with a build folder and another
# project inside it that break every rule: nothing to report.
clean="$work/clean"
cp -r "$fixture" "$clean"
cp "$root/.clang-format" "$clean/"
find "$clean" -name '*.cpp' -o -name '*.h' | while read -r file; do
  sed -i '/wrong:/d' "$file"
done
mkdir -p "$clean/build-inside" "$clean/other/low"
touch "$clean/build-inside/CMakeCache.txt"
printf '#include <unistd.h>\n#include "top/Top.h"\nint  f( ) {return 0;}\n' >"$clean/build-inside/generated.cpp"
printf 'project(Other)\n' >"$clean/other/CMakeLists.txt"
cp "$clean/build-inside/generated.cpp" "$clean/other/low/Low.cpp"
find "$clean" -path "$clean/build-inside" -prune -o -path "$clean/other" -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format -i
sed -i 's/ + kOrphan//' "$clean/top/Top.cpp"
configure "$clean" "$work/build-clean"
run_check "$clean" "$work/build-clean"
[ "$status" -eq 0 ] || fail "exit status $status on the clean tree, expected 0"
[ ! -s "$work/out" ] || fail "violations reported on the clean tree"
compile "$work/build-clean"
run_check "$clean" "$work/build-clean" --calls
[ "$status" -eq 0 ] || fail "exit status $status of the call check on the clean tree, expected 0"
[ ! -s "$work/out" ] || fail "calls reported on the clean tree"

# The dependency lists: a circle, and a library naming one that README.md lists
# above it, each reported at the line that names the dependency.
order_case() {
  local name="$1" line="$2" expected="$3" tree="$work/$1"
  rm -rf "$tree"
  cp -r "$clean" "$tree"
  rm -rf "$tree/build-inside" "$tree/other"
  echo "$line" >>"$tree/CMakeLists.txt"
  configure "$tree" "$work/build-$name"
  run_check "$tree" "$work/build-$name"
  [ "$status" -eq 1 ] || fail "exit status $status with $name, expected 1"
  printf '%s\n' "CMakeLists.txt:$(wc -l <"$tree/CMakeLists.txt"): library order: $expected" >"$work/expected"
  diff -u "$work/expected" "$work/out" || fail "$name is not reported as expected"
}
order_case circle 'target_link_libraries(low PRIVATE top)' \
  'low names top, which needs low itself (a circle: low -> top -> mid -> low); a library names only libraries below it'
order_case upward 'target_link_libraries(low PRIVATE hidden)' \
  'low names hidden, which README.md lists above it (2. low, 3. hidden; the list goes lowest first)'

# A build folder that was never configured: the check says so and fails.
run_check "$fixture" "$work/none"
[ "$status" -eq 2 ] || fail "exit status $status without a manifest, expected 2"
grep -q "no $work/none/house-manifest.txt" "$work/err" || fail "no reason given for the missing manifest"
echo "house check test: passed"

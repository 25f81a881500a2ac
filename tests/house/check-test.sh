#!/usr/bin/env bash
# The house check (tools/house-check.sh) on the small tree beside this script: every
# wrong include, host header and format slip of the tree is named and nothing else;
# the same tree without them passes, build folders and other projects inside it left
# out; without a manifest the check refuses to run.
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
configure() {
  cmake -S "$1" -B "$2" -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" -DQEL_CMAKE_DIR="$root/cmake" >"$2.log" 2>&1 ||
    { cat "$2.log"; fail "configuring $1"; }
}
# run_check TREE BUILD: the check's standard output in $work/out, its status in $status.
run_check() {
  status=0
  bash "$check" --root "$1" "$2" >"$work/out" 2>"$work/err" || status=$?
  cat "$work/out" "$work/err"
}

# The tree as it is: each marked line, by file, line and kind.
configure "$fixture" "$work/build"
run_check "$fixture" "$work/build"
[ "$status" -eq 1 ] || fail "exit status $status on the fixture, expected 1"
sed -E 's/^([^:]*:[0-9]+: [a-z ]+):.*/\1/' "$work/out" | sort >"$work/found"
sort >"$work/expected" <<'LIST'
low/Low.cpp:3: include direction
low/Low.h:3: host header
mid/Mid.cpp:5: format
tools/tool/main.cpp:1: host header
top/Top.cpp:3: include direction
top/Top.cpp:4: include direction
top/Top.cpp:7: include direction
top/Top.cpp:9: include direction
top/Top.cpp:9: shipping code
LIST
diff -u "$work/expected" "$work/found" || fail "the violations found differ from the marked ones"
# The wrong-way include names both ends.
grep -q '^low/Low.cpp:3: include direction: "top/Top.h" belongs to top, which low does not use' "$work/out" ||
  fail "the wrong-way include does not name its libraries"
grep -q '^low/Low.h:3: host header: <unistd.h> is POSIX' "$work/out" || fail "the host header is not named"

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

# A build folder that was never configured: the check says so and fails.
run_check "$fixture" "$work/none"
[ "$status" -eq 2 ] || fail "exit status $status without a manifest, expected 2"
grep -q "no $work/none/house-manifest.txt" "$work/err" || fail "no reason given for the missing manifest"
echo "house check test: passed"

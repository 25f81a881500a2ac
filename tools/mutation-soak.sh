#!/bin/bash
# The mutation soak of the data readers, for a developer (not part of CI). One
# file of the generated data set is changed at a time (text data, object files,
# room data and tuning, maps, captions, conversations, sprite files, archives,
# sounds, lip-sync tracks) and the nodes that mount its database are shown by
# the game driver of the sanitizer build (build-sanitize, as tools/soak.sh
# builds it) for a few seconds with clicks. Every mutant ends one way:
#
#   play        the nodes played their frames
#   error       the game ended with a clean "Error: ..." that names the changed
#               file, its archive or its database
#   unnamed     the game ended with an "Error: ..." that names none of them
#   fault       a crash, a sanitizer report, a hang (no end within two
#               minutes) or an error text with raw bytes of the file
#
# Faults and unnamed errors are kept in the campaign folder with the changed
# file and the driver's output, so that each can be run again. The soak fails
# when there was any fault.
#
#   bash tools/mutation-soak.sh [MUTANTS] [SEED] [WORKERS]     (default 300 1 4)
#
# SOAK_BUILD names another build folder (default build-sanitize), CAMPAIGN the
# campaign folder (default build-mutation-soak).
#
# Text files get a number replaced by an extreme one (0, -1, the int limits,
# 99999999999999999999, 1e30, a word), a line cut short, a line end changed, a
# byte changed or the end cut off; other files a byte or a 32-bit word set to a
# boundary value, a range of bytes zeroed or the end cut off. Files are chosen
# by kind first, so that the many voice lines do not crowd out the rest.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mutants=${1:-300}
seed=${2:-1}
workers=${3:-4}
build=${SOAK_BUILD:-$root/build-sanitize}
campaign=${CAMPAIGN:-$root/build-mutation-soak}
launcher=()
command -v ccache >/dev/null && launcher=("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache" "-DCMAKE_C_COMPILER_LAUNCHER=ccache")
# A build folder already configured (SOAK_BUILD) keeps its own options.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Check -DQEL_WERROR=ON -DQEL_SANITIZE=ON \
    -DQEL_BUILD_BENCH=OFF -DCMAKE_UNITY_BUILD=ON "${launcher[@]}" >/dev/null || exit 1
fi
cmake --build "$build" --target gamedriver tuli-datagen || exit 1
driver=$build/bin/gamedriver

rm -rf "$campaign"
mkdir -p "$campaign/kept"
pristine=$campaign/pristine
"$build/bin/tuli-datagen" "$pristine" >/dev/null || exit 1
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp

# The databases each node mounts beyond those every node mounts: one start of
# each node with the engine's log on.
nodes=$(sed -n 's/.*{Node::k[A-Za-z0-9]*, "\([a-z0-9]*\)".*/\1/p' "$root/game/framework/story/NodeNames.h")
: >"$campaign/mounts"
for node in $nodes; do
  printf 'data %s\noption graphics=0\nstart %s\nframes 2\n' "$pristine" "$node" >"$campaign/probe.txt"
  QEL_LOG=all timeout 120 "$driver" "$campaign/probe.txt" "$campaign" 2>&1 |
    sed -n 's/^INFO: Added resource [A-Za-z]* *\(.*\)\.$/\1/p' |
    sed 's/\.qel$//; s/.*\///' | sort -u | sed "s/^/$node /" >>"$campaign/mounts"
done
everyNode=$(awk '{print $2}' "$campaign/mounts" | sort | uniq -c | awk -v n="$(echo "$nodes" | wc -w)" '$1 * 2 >= n {print $2}')
nodesOf() { # DATABASE: the nodes that mount it (or, for a database every node mounts, the test node and a room)
  if grep -qx "$1" <<<"$everyNode"; then
    echo "test lusa1"
  else
    awk -v db="$1" 'tolower($2) == tolower(db) {print $1}' "$campaign/mounts" | sort -u | head -3
  fi
}

random_state=$seed
# The generator's state lives in this shell: its functions set variables rather
# than print, since a command substitution's subshell would draw the same number
# every time.
rand() { # N: sets r to a number 0..N-1 from the campaign's own generator (the same every run)
  random_state=$(((random_state * 1103515245 + 12345) % 2147483648))
  r=$((random_state / 65536 % $1))
}

pick() { # sets file to the next file to change, its kind chosen first
  local kinds=(txt txt txt qela qel snc wav) files
  rand ${#kinds[@]}
  local kind=${kinds[$r]}
  mapfile -t files < <(cd "$pristine/resources" && find . -type f -iname "*.$kind" | sort)
  [ ${#files[@]} -gt 0 ] || { file=""; return; }
  rand ${#files[@]}
  file=${files[$r]#./}
}

setbytes() { # FILE OFFSET HEX...: writes bytes at an offset
  local file=$1 at=$2
  shift 2
  printf "$(printf '\\x%s' "$@")" | dd of="$file" bs=1 seek="$at" conv=notrunc status=none
}

mutate() { # FILE: changes it in place; sets what to what was done
  local file=$1 size
  size=$(stat -c %s "$file")
  [ "$size" -gt 0 ] || { printf x >>"$file"; what="a byte added to an empty file"; return; }
  rand "$size"
  local at=$r
  rand 5
  if [[ "$file" == *.txt || "$file" == *.TXT ]] && [ "$r" -lt 4 ]; then
    local extremes=(0 -1 2147483647 -2147483648 99999999999999999999 1e30 many)
    rand 4
    case $r in
      0 | 1)
        local count n value
        count=$(grep -o '[0-9][0-9]*' "$file" | wc -l)
        [ "$count" -gt 0 ] || { truncate -s "$at" "$file"; what="cut at $at"; return; }
        rand "$count"
        n=$((r + 1))
        rand ${#extremes[@]}
        value=${extremes[$r]}
        perl -0pi -e "my \$n = 0; s/([0-9]+)/++\$n == $n ? '$value' : \$1/ge" "$file"
        what="number $n becomes $value"
        ;;
      2)
        local lines line
        lines=$(wc -l <"$file")
        rand $((lines + 1))
        line=$((r + 1))
        perl -pi -e "if (\$. == $line) { s/[ \\t,]+[^ \\t,\\r\\n]*(\\r?)\$/\$1/ }" "$file"
        what="line $line loses its last word"
        ;;
      *)
        local ends=(0d 0a 00)
        rand 3
        setbytes "$file" "$at" "${ends[$r]}"
        what="a line end at $at"
        ;;
    esac
    return
  fi
  rand 4
  case $r in
    0)
      local values=(00 ff 7f 80)
      rand 4
      setbytes "$file" "$at" "${values[$r]}"
      what="byte $at set"
      ;;
    1)
      local words=("ff ff ff 7f" "00 00 00 80" "ff ff ff ff" "00 00 00 00")
      [ "$at" -le $((size - 4)) ] || at=$((size - 4 > 0 ? size - 4 : 0))
      rand 4
      # shellcheck disable=SC2086
      setbytes "$file" "$at" ${words[$r]}
      what="word at $at set"
      ;;
    2)
      rand 64
      local length=$((r + 1))
      dd if=/dev/zero of="$file" bs=1 seek="$at" count="$length" conv=notrunc status=none
      what="$length bytes zeroed at $at"
      ;;
    *)
      truncate -s "$at" "$file"
      what="cut at $at"
      ;;
  esac
}

run_worker() { # WORKER: runs every WORKERS-th mutant on a copy of the data of its own
  local worker=$1 data=$campaign/data$1 i
  cp -r "$pristine" "$data"
  for ((i = worker; i < mutants; i += workers)); do
    random_state=$((seed * 7919 + i * 104729))
    local file what database outcome tries
    # A file of a database some node mounts (the tests' own rooms have none).
    for ((tries = 0; tries < 20; tries++)); do
      pick
      database=$(basename "$(dirname "$file")")
      [ "$database" = universal ] || [ "$database" = eng_usa ] && database=$(basename "$file" .qel)
      [ -n "$(nodesOf "$database")" ] && break
    done
    mutate "$data/resources/$file"
    local script=$campaign/script$worker.txt log=$campaign/log$worker.txt
    {
      printf 'data %s\noption graphics=0\nseed %d\n' "$data" "$i"
      for node in $(nodesOf "$database"); do
        printf 'start %s\nframes 60\nclickat 400 300\nframes 60\nclickat 200 450\nframes 60\nkey Space\nframes 30\n' "$node"
      done
    } >"$script"
    timeout 120 "$driver" "$script" "$campaign/out$worker" >"$log" 2>&1
    local status=$?
    local stem
    stem=$(basename "$file")
    stem=${stem%.*}
    if grep -qE 'runtime error|AddressSanitizer|LeakSanitizer' "$log" || [ "$status" -ge 124 ]; then
      outcome=fault
    elif grep -q '^Error: ' "$log"; then
      if grep -P '^Error: .*[^\x20-\x7e]' "$log" >/dev/null; then
        outcome=fault
      elif grep -A3 '^Error: ' "$log" | grep -qiF -e "$stem" -e "$database"; then
        outcome=error
      else
        outcome=unnamed
      fi
    else
      outcome=play
    fi
    echo "$i $outcome $file: $what" >>"$campaign/outcomes$worker"
    if [ "$outcome" = fault ] || [ "$outcome" = unnamed ]; then
      mkdir -p "$campaign/kept/$i"
      cp "$data/resources/$file" "$script" "$log" "$campaign/kept/$i/"
    fi
    cp "$pristine/resources/$file" "$data/resources/$file"
  done
  rm -rf "$data"
}

for ((w = 0; w < workers; w++)); do run_worker "$w" & done
wait
sort -n "$campaign"/outcomes* >"$campaign/outcomes.txt"
echo "mutation soak: $mutants mutants, seed $seed:"
awk '{print $2}' "$campaign/outcomes.txt" | sort | uniq -c
awk '{sub(/:$/, "", $3); n = split($3, p, "."); print p[n], $2}' "$campaign/outcomes.txt" | sort | uniq -c |
  sed 's/^/  by kind: /'
echo "kept: $campaign/kept (outcomes: $campaign/outcomes.txt)"
! grep -q ' fault ' "$campaign/outcomes.txt"

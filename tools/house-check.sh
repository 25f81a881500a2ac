#!/usr/bin/env bash
# The house check: the tree's layering and style rules, checked.
#
#   bash tools/house-check.sh [--root DIR] [BUILD_DIR]
#   bash tools/house-check.sh [--root DIR] --calls [BUILD_DIR]
#
# BUILD_DIR (default: build-sanitize below the root) is a configured build folder:
# its "house-manifest.txt" (cmake/QelHouseManifest.cmake) names every target, its
# files, its link dependencies and the files its build makes. Over every .cpp, .h,
# .c, .cc, .hpp and .inl file of the tree (build folders, hidden folders and folders
# of another CMake project left out) it checks:
#   include direction  an #include "path", or <path> naming a file of the tree, names
#                      a header of the file's own target or of a target it uses: one
#                      it links, and what those pass on to their users (PUBLIC and
#                      INTERFACE dependencies, transitively); a header no target owns,
#                      or a path not rooted at the root, fails
#   library order      the dependency lists hold no circle, and none names a library
#                      that a numbered list of README.md ("1. `name` ...", lowest
#                      first) puts after its user
#   host header        no SDL, FreeType, FFmpeg, GTK/GDK/GLib, FluidSynth, X11, OpenGL,
#                      POSIX, glibc or Linux header outside platform/, the host's one seam
#   shipping code      nothing outside tools/, tests/ and bench/ includes from them
#   format             clang-format --dry-run -Werror with the tree's .clang-format
# With --calls, on the built folder, it checks only:
#   call               a symbol a target's code leaves undefined (nm) and another
#                      target defines comes from a target it links, directly or
#                      through them
# Each violation is one line, "file:line: what: why" ("file: call: why" for a call,
# named with the function that makes it). Exit status: 0 clean,
# 1 violations, 2 the check could not run (no manifest, no clang-format or binutils,
# nothing built for --calls, bad usage).
set -euo pipefail
export LC_ALL=C
# A step that fails is the check failing to run, not a violation.
trap 'echo "house check: could not run (line $LINENO)" >&2; exit 2' ERR

usage() {
  echo "usage: bash tools/house-check.sh [--root DIR] [--calls] [BUILD_DIR]" >&2
  exit 2
}

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=""
calls=0
while [ $# -gt 0 ]; do
  case "$1" in
    --root)
      [ $# -ge 2 ] || usage
      root="$(cd "$2" && pwd)"
      shift 2
      ;;
    --calls)
      calls=1
      shift
      ;;
    -h | --help) usage ;;
    -*) usage ;;
    *)
      [ -z "$build" ] || usage
      build="$1"
      shift
      ;;
  esac
done
build="${build:-$root/build-sanitize}"
# The check reads from the root; a build folder named from elsewhere stays found.
if [ -d "$build" ]; then build="$(cd "$build" && pwd)"; fi
manifest="$build/house-manifest.txt"
if [ ! -f "$manifest" ]; then
  echo "house check: no $manifest; configure the build first (cmake -S $root -B $build)" >&2
  exit 2
fi
manifest_root="$(sed -n 's/^root\t//p' "$manifest")"
if [ "$(cd "$manifest_root" 2>/dev/null && pwd)" != "$root" ]; then
  echo "house check: $manifest describes $manifest_root, not $root" >&2
  exit 2
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The call check (--calls), on the built files: each symbol a target's code leaves
# undefined and another target of the tree defines must come from the target
# itself or from one it links, directly or through them. Only strong definitions
# count as defining a symbol (nm's T, D, B, R, G, S, i): inline functions, templates
# and the like (W, V, u) are made again by every user. Symbols no target defines
# come from outside (the C++ runtime, the system's and other outside libraries).
if [ "$calls" -eq 1 ]; then
  for tool in nm ar readelf c++filt; do
    if ! command -v "$tool" >/dev/null; then
      echo "house check: $tool not found (Debian package binutils)" >&2
      exit 2
    fi
  done
  # The built files, each with its target; a target not built is left out. (An
  # object library that makes a precompiled header lists it among its objects.)
  awk -F '\t' '$1 == "archive" { print $2 "\t" $3 }
    $1 == "objects" { for (i = 3; i <= NF; ++i) if ($i ~ /\.o(bj)?$/) print $2 "\t" $i }' "$manifest" >"$work/listed"
  : >"$work/built"
  : >"$work/unbuilt"
  while IFS=$'\t' read -r target file; do
    if [ -f "$file" ]; then
      printf '%s\t%s\n' "$target" "$file" >>"$work/built"
    else
      printf '%s\n' "$target" >>"$work/unbuilt"
    fi
  done <"$work/listed"
  if [ ! -s "$work/built" ]; then
    echo "house check: nothing of $build is built; build it first (cmake --build $build)" >&2
    exit 2
  fi
  cut -f 2 "$work/built" | tr '\n' '\0' | xargs -0 nm -A -P -g >"$work/symbols" 2>"$work/nm-errors" || {
    cat "$work/nm-errors" >&2
    echo "house check: nm failed on the built files" >&2
    exit 2
  }
  # One line per call that goes astray: target, symbol, the targets defining it, and
  # where it is left undefined (an object file, or "archive[member]").
  {
    sed 's/^/M\t/' "$manifest"
    sed 's/^/B\t/' "$work/built"
    sed 's/^/S\t/' "$work/symbols"
  } | awk -F '\t' '
$1 == "M" && $2 == "dep" { dep_of[$3] = dep_of[$3] " " $4; next }
$1 == "M" { next }
$1 == "B" { owner[$3] = $2; next }
{
  # nm -A -P: "FILE: NAME TYPE [VALUE SIZE]", FILE an object or "ARCHIVE[MEMBER]".
  text = substr($0, 3)
  at = index(text, ": ")
  unit = substr(text, 1, at - 1)
  split(substr(text, at + 2), field, " ")
  file = unit
  sub(/\[[^]]*\]$/, "", file)
  target = owner[file]
  symbol = field[1]
  type = field[2]
  if (type == "U") {
    undefined[target, symbol] = 1
    if (!((target, symbol, unit) in named)) {
      named[target, symbol, unit] = 1
      where[target, symbol] = where[target, symbol] "\t" unit
    }
  } else if (type ~ /^[TDBRGSi]$/ && !((symbol, target) in defines)) {
    defines[symbol, target] = 1
    definers[symbol] = definers[symbol] " " target
  }
}

# reach[T, X]: T links X, directly or through the targets it links.
function close_links(t, from,   n, list, i) {
  n = split(dep_of[from], list, " ")
  for (i = 1; i <= n; ++i) {
    if ((t, list[i]) in reach) continue
    reach[t, list[i]] = 1
    close_links(t, list[i])
  }
}

END {
  for (key in undefined) {
    split(key, part, SUBSEP)
    target = part[1]
    symbol = part[2]
    if (!(symbol in definers) || (symbol, target) in defines) continue
    if (!(target in closed)) {
      closed[target] = 1
      close_links(target, target)
    }
    n = split(definers[symbol], list, " ")
    ok = 0
    for (i = 1; i <= n && !ok; ++i) ok = (target, list[i]) in reach
    if (ok) continue
    n = split(substr(where[target, symbol], 2), list, "\t")
    for (i = 1; i <= n; ++i) print target "\t" symbol "\t" substr(definers[symbol], 2) "\t" list[i]
  }
}' | sort >"$work/strays"

  # Where a target calls SYMBOL from: "FILE<TAB>FUNCTIONS". FILE is the source the
  # object was compiled from (found by the object's name among the target's files; a
  # batch of a unity build gives the folder of its files), FUNCTIONS the functions or
  # data whose code or contents refer to the symbol, from the object's relocations
  # and symbol table.
  caller() {
    local unit="$1" symbol="$2" target="$3" object="$1" source
    if [[ "$unit" == *"]" ]]; then
      object="$work/member.o"
      source="${unit##*\[}"
      source="${source%]}"
      ar p "${unit%\[*}" "$source" >"$object"
    else
      source="${unit##*/}"
    fi
    source="/${source%.o}"
    awk -F '\t' -v target="$target" -v source="$source" '
      $1 == "file" && $2 == target && !folder { folder = $3; sub(/\/[^\/]*$/, "/", folder) }
      $1 == "file" && $2 == target && substr("/" $3, length($3) + 2 - length(source)) == source { print $3; found = 1; exit }
      $1 == "dir" && $2 == target { defined_in = $3 "/" }
      END { if (!found) print(folder != "" ? folder : defined_in) }' "$manifest"
    readelf -W -S -r -s "$object" 2>/dev/null | awk -v symbol="$symbol" '
      function number(hex,   n, i) {
        hex = tolower(hex)
        sub(/^0x/, "", hex)
        n = 0
        for (i = 1; i <= length(hex); ++i) n = n * 16 + index("0123456789abcdef", substr(hex, i, 1)) - 1
        return n
      }
      # Section headers: "[Nr] Name Type Address Off Size ES Flg Lk Inf Al".
      /^ *\[ *[0-9]+\] / {
        text = $0
        sub(/^ *\[ */, "", text)
        sub(/\]/, "", text)
        n = split(text, field, " ")
        target_of[number(field[5])] = field[n - 1]
        next
      }
      /^Relocation section / { section = target_of[number($6)]; next }
      /^Symbol table / { symbols = 1; next }
      !symbols && $5 == symbol { at[++uses] = section SUBSEP number($1); next }
      # Symbols: "Num: Value Size Type Bind Vis Ndx Name".
      symbols && ($4 == "FUNC" || $4 == "OBJECT") && $7 ~ /^[0-9]+$/ {
        ++defined
        name_of[defined] = $8
        section_of[defined] = $7
        start_of[defined] = number($2)
        size_of[defined] = $3 ~ /^0x/ ? number($3) : $3 + 0
      }
      END {
        for (u = 1; u <= uses; ++u) {
          split(at[u], place, SUBSEP)
          best = 0
          for (d = 1; d <= defined; ++d) {
            if (section_of[d] != place[1] || start_of[d] > place[2] || start_of[d] + size_of[d] <= place[2]) continue
            if (!best || size_of[d] < size_of[best]) best = d
          }
          if (best && !(name_of[best] in told)) {
            told[name_of[best]] = 1
            print name_of[best]
          }
        }
      }' | c++filt | paste -s -d '\t'
  }
  # Shorter names for the standard strings in what the check prints.
  shorter() { sed 's/std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >/std::string/g'; }
  : >"$work/violations"
  while IFS=$'\t' read -r target symbol definers unit; do
    shown="$(printf '%s\n' "$symbol" | c++filt | shorter)"
    {
      read -r file
      IFS= read -r functions || true
    } < <(caller "$unit" "$symbol" "$target")
    from=""
    [ -z "$functions" ] || from=" (in ${functions//$'\t'/, })"
    printf '%s: call: %s calls %s%s, defined in %s, which %s does not link (not in its dependency list, nor through them)\n' \
      "$file" "$target" "$shown" "$(printf '%s' "$from" | shorter)" "${definers// /, }" "$target" >>"$work/violations"
  done <"$work/strays"

  sort -t: -k1,1 -k2,2n "$work/violations"
  total="$(wc -l <"$work/violations")"
  read -r checked _ < <(cut -f 1 "$work/built" | sort -u | wc -l)
  unbuilt="$(sort -u "$work/unbuilt" | wc -l)"
  left_out=""
  [ "$unbuilt" -eq 0 ] || left_out=" ($unbuilt not built, left out: $(sort -u "$work/unbuilt" | head -n 5 | tr '\n' ' ')...)"
  if [ "$total" -gt 0 ]; then
    echo "house check: $total call(s) past the dependency lists in $checked built targets$left_out" >&2
    exit 1
  fi
  echo "house check: $checked built targets, no calls past their dependency lists$left_out" >&2
  exit 0
fi

if ! command -v clang-format >/dev/null; then
  echo "house check: clang-format not found (Debian package clang-format)" >&2
  exit 2
fi
cd "$root"

# The tree's sources, relative to the root. Build folders (they hold a CMakeCache.txt)
# and hidden folders are not walked; a folder whose CMakeLists.txt starts a project of
# its own (a test fixture) is another tree and left out.
find . -mindepth 1 -type d \( -name '.*' -o -exec test -e '{}/CMakeCache.txt' \; \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.cc' -o -name '*.hpp' -o -name '*.inl' \
  -o -name CMakeLists.txt \) -print | sed 's|^\./||' | sort >"$work/found"
{
  { grep '/CMakeLists\.txt$' "$work/found" || true; } | while read -r lists; do
    if grep -qiE '^[[:space:]]*project[[:space:]]*\(' "$lists"; then printf 'P\t%s/\n' "$(dirname "$lists")"; fi
  done
  sed 's/^/F\t/' "$work/found"
} | awk -F '\t' '$1 == "P" { skip[n++] = $2; next }
    $2 ~ /(^|\/)CMakeLists\.txt$/ { next }
    { for (i = 0; i < n; ++i) if (index($2, skip[i]) == 1) next; print $2 }' >"$work/files"

# Every include line: "path:line:text".
: >"$work/includes"
if [ -s "$work/files" ]; then
  tr '\n' '\0' <"$work/files" | xargs -0 grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' \
    >"$work/includes" || true
fi

# One stream, each line tagged with its kind: M the manifest, F a file of the tree,
# I an include line.
{
  sed 's/^/M\t/' "$manifest"
  sed 's/^/F\t/' "$work/files"
  sed 's/^/I\t/' "$work/includes"
} | awk -F '\t' '
function dirname_of(path) { return sub(/\/[^\/]*$/, "", path) ? path : "." }

# The targets that own a file: those listing it, else (a file no CMake list names)
# those listing a file in its folder or the nearest folder above.
function owners_of(path,   dir) {
  if (path in listed) return listed[path]
  dir = dirname_of(path)
  while (1) {
    if (dir in folder) return folder[dir]
    if (dir == ".") return ""
    dir = dirname_of(dir)
  }
}

# passes_to[T, X]: T passes X on to its users (PUBLIC or INTERFACE), transitively;
# every target passes itself.
function close_passes(t,   n, list, i) {
  if (t in closed) return
  closed[t] = 1
  passes_to[t, t] = 1
  n = split(iface_of[t], list, " ")
  for (i = 1; i <= n; ++i) {
    close_passes(list[i])
    copy_passes(list[i], t)
  }
}
function copy_passes(from, to,   key, parts) {
  for (key in passes_to) {
    split(key, parts, SUBSEP)
    if (parts[1] == from) passes_to[to, parts[2]] = 1
  }
}

# Whether target T may include the headers of target H.
function uses(t, h,   n, list, i) {
  if (t == h) return 1
  if (!(t in usable_done)) {
    usable_done[t] = 1
    n = split(dep_of[t], list, " ")
    for (i = 1; i <= n; ++i) {
      close_passes(list[i])
      add_usable(t, list[i])
    }
  }
  return (t, h) in usable
}
function add_usable(t, d,   key, parts) {
  for (key in passes_to) {
    split(key, parts, SUBSEP)
    if (parts[1] == d) usable[t, parts[2]] = 1
  }
}

function add_word(text, word) { return index(" " text " ", " " word " ") ? text : (text == "" ? word : text " " word) }

function report(file, line, what, why) {
  print file ":" line ": " what ": " why
  ++violations
}

# Host headers: the platform layer is the only place that includes them.
function host_header(name) {
  if (name ~ /^(SDL|SDL2)\// || name ~ /^SDL[_.]/) return "SDL"
  if (name ~ /^(ft2build\.h|freetype2?\/|fontconfig\/)/) return "FreeType"
  if (name ~ /^(libavformat|libavcodec|libavutil|libavfilter|libavdevice|libswscale|libswresample)\//) return "FFmpeg"
  if (name ~ /^(gtk|gdk|gdk-pixbuf|glib|gio|gobject|pango|cairo)[^\/]*\//) return "GTK"
  if (name ~ /^(glib|gio|gtk|gdk)[^\/]*\.h$/) return "GTK"
  if (name ~ /^fluidsynth/) return "FluidSynth"
  if (name ~ /^(X11|GL|GLES[0-9]*|EGL|KHR|xcb)\//) return "X11/OpenGL"
  if (name ~ /^(sys|arpa|netinet|net)\//) return "POSIX"
  if (name ~ /^(linux|asm|bits)\//) return "Linux"
  if (name ~ /^(strings|unistd|dirent|fcntl|pthread|dlfcn|pwd|grp|glob|fnmatch|poll|termios|spawn|sched|semaphore|netdb|syslog|libgen|wordexp|regex|utime|langinfo|iconv|nl_types|mqueue|aio|ftw|ulimit|utmpx|search|tar|cpio|monetary)\.h$/) return "POSIX"
  if (name ~ /^(execinfo|malloc|alloca|features|err|endian|ifaddrs|link|elf|mntent|shadow|pty|utmp|error)\.h$/) return "glibc"
  return ""
}

$1 == "M" && $2 == "file" {
  listed[$4] = add_word(listed[$4], $3)
  dir = dirname_of($4)
  folder[dir] = add_word(folder[dir], $3)
  next
}
$1 == "M" && $2 == "dep" { dep_of[$3] = add_word(dep_of[$3], $4); next }
$1 == "M" && $2 == "iface" { iface_of[$3] = add_word(iface_of[$3], $4); next }
$1 == "M" { next }
$1 == "F" { tree[$2] = 1; next }
$1 == "I" {
  text = substr($0, 3)
  colon = index(text, ":")
  file = substr(text, 1, colon - 1)
  text = substr(text, colon + 1)
  colon = index(text, ":")
  line = substr(text, 1, colon - 1)
  text = substr(text, colon + 1)
  if (!match(text, /[<"][^>"]*[>"]/)) next
  quoted = substr(text, RSTART, 1) == "\""
  name = substr(text, RSTART + 1, RLENGTH - 2)

  if (file !~ /^platform\//) {
    kind = host_header(name)
    if (kind != "") report(file, line, "host header", "<" name "> is " kind "; only platform/ includes host headers")
  }
  # A file of the tree is a file of the tree in angle brackets too: the compiler
  # finds it through the same root.
  if (!quoted && !(name in tree)) next
  shown = quoted ? "\"" name "\"" : "<" name ">"

  if (file !~ /^(tools|tests|bench)\// && name ~ /^(tools|tests|bench)\//) {
    report(file, line, "shipping code", shown " is not part of what ships; " \
      "nothing outside tools/, tests/ and bench/ includes from them")
  }

  if (!(name in tree)) {
    here = dirname_of(file) "/" name
    if (here in tree) report(file, line, "include direction", shown " is not rooted at the root; write \"" here "\"")
    else report(file, line, "include direction", shown " names no source of the tree")
    next
  }
  mine = owners_of(file)
  if (mine == "") next
  theirs = owners_of(name)
  if (theirs == "") {
    report(file, line, "include direction", shown " belongs to no target; list it in a library")
    next
  }
  n_mine = split(mine, my_list, " ")
  n_theirs = split(theirs, their_list, " ")
  for (i = 1; i <= n_mine; ++i) {
    ok = 0
    for (j = 1; j <= n_theirs && !ok; ++j) ok = uses(my_list[i], their_list[j])
    if (!ok) {
      report(file, line, "include direction", shown " belongs to " theirs \
        ", which " my_list[i] " does not use (not in its dependency list, nor passed on by one there)")
    }
  }
  next
}
' >"$work/violations"

# Library order: the dependency lists, read from the manifest as a graph, have no
# circle, and where README.md lists targets lowest first ("1. `name` ..." lines, one
# list from its "1." on), each names only targets listed before it. A faulty edge is
# reported where its user's CMakeLists.txt names it.
{
  sed 's/^/M\t/' "$manifest"
  if [ -f README.md ]; then grep -nE '^[0-9]+\. `[^`]+`' README.md | sed 's/^/R\t/' || true; fi
} | awk -F '\t' '
$1 == "M" && $2 == "target" { order[$3] = ++targets; name_at[targets] = $3; next }
$1 == "M" && $2 == "dir" { dir_of[$3] = $4; next }
$1 == "M" && $2 == "dep" { dep_of[$3] = dep_of[$3] " " $4; next }
$1 == "R" {
  text = substr($0, 3)
  number = text
  sub(/^[0-9]+:/, "", number)
  sub(/\..*$/, "", number)
  if (number == 1) ++lists
  match(text, /`[^`]+`/)
  listed = substr(text, RSTART + 1, RLENGTH - 2)
  # A target of the manifest, at its first place.
  if (!(listed in order) || listed in list_of) next
  list_of[listed] = lists
  rank[listed] = number
  next
}

# Tarjan: comp[v] is the strongly connected part of v; a part of more than one
# target holds a circle.
function strong(v,   n, list, i, w, size) {
  seen[v] = low[v] = ++counter
  stack[++depth] = v
  on_stack[v] = 1
  n = split(dep_of[v], list, " ")
  for (i = 1; i <= n; ++i) {
    w = list[i]
    if (!(w in seen)) {
      strong(w)
      if (low[w] < low[v]) low[v] = low[w]
    } else if (on_stack[w] && seen[w] < low[v]) low[v] = seen[w]
  }
  if (low[v] != seen[v]) return
  ++parts
  size = 0
  do {
    w = stack[depth--]
    on_stack[w] = 0
    comp[w] = parts
    ++size
  } while (w != v)
  part_size[parts] = size
}

# The shortest way from s back to s inside its part, as "s -> a -> ... -> s"; the
# edge blamed for it is its first one to a target defined after its user.
function circle(s,   head, tail, queue, from, v, n, list, i, w, path, u) {
  head = 1
  tail = 0
  queue[++tail] = s
  while (head <= tail) {
    v = queue[head++]
    n = split(dep_of[v], list, " ")
    for (i = 1; i <= n; ++i) {
      w = list[i]
      if (comp[w] != comp[s] || (w in from)) continue
      from[w] = v
      if (w == s) break
      queue[++tail] = w
    }
    if (s in from) break
  }
  path = s
  blame_user = ""
  w = s
  do {
    u = from[w]
    path = u " -> " path
    if (order[w] > order[u]) {
      blame_user = u
      blame_dep = w
    }
    w = u
  } while (w != s)
  return path
}

function report(user, dep, why) { print user "\t" dep "\t" dir_of[user] "\t" why }

END {
  for (i = 1; i <= targets; ++i) if (!(name_at[i] in seen)) strong(name_at[i])
  for (i = 1; i <= targets; ++i) {
    v = name_at[i]
    if (part_size[comp[v]] < 2 || (comp[v] in told)) continue
    told[comp[v]] = 1
    path = circle(v)
    blamed[blame_user, blame_dep] = 1
    report(blame_user, blame_dep, blame_user " names " blame_dep ", which needs " blame_user \
      " itself (a circle: " path "); a library names only libraries below it")
  }
  for (i = 1; i <= targets; ++i) {
    v = name_at[i]
    if (!(v in list_of)) continue
    n = split(dep_of[v], list, " ")
    for (j = 1; j <= n; ++j) {
      w = list[j]
      if ((v, w) in blamed || !(w in list_of) || list_of[w] != list_of[v] || rank[w] + 0 < rank[v] + 0) continue
      report(v, w, v " names " w ", which README.md lists above it (" rank[v] ". " v ", " rank[w] ". " w \
        "; the list goes lowest first)")
    }
  }
}' >"$work/order"
# Each reported edge at the line of its user's CMakeLists.txt that names the
# dependency in a command whose first argument is the user.
while IFS=$'\t' read -r user dep dir why; do
  lists="${dir:-.}/CMakeLists.txt"
  [ "$dir" = "." ] && lists="CMakeLists.txt"
  line="$(awk -v user="$user" -v dep="$dep" '
    { text = $0; sub(/#.*/, "", text) }
    depth == 0 && match(text, /^[[:space:]]*[A-Za-z_][A-Za-z0-9_]*[[:space:]]*\(/) {
      first = substr(text, RSTART + RLENGTH)
      sub(/^[[:space:]]*/, "", first)
      sub(/[[:space:])].*$/, "", first)
      mine = first == user
      rest = substr(text, RSTART + RLENGTH)
    }
    depth > 0 { rest = text }
    { padded = " " rest " "; gsub(/[()]/, " ", padded) }
    mine && index(padded, " " dep " ") { print NR; exit }
    {
      opened = gsub(/\(/, "(", text)
      closed = gsub(/\)/, ")", text)
      depth += opened - closed
      if (depth <= 0) { depth = 0; mine = 0 }
    }' "$lists" 2>/dev/null || true)"
  printf '%s:%s: library order: %s\n' "$lists" "${line:-1}" "$why" >>"$work/violations"
done <"$work/order"

# Format: clang-format names each place that differs from .clang-format. A run that
# fails without naming one (a style file it cannot read, a crash) is no result.
if [ -s "$work/files" ]; then
  format_status=0
  tr '\n' '\0' <"$work/files" | xargs -0 -n 64 -P 4 clang-format --dry-run -Werror >"$work/format" 2>&1 ||
    format_status=$?
  sed -n 's/^\([^:]*\):\([0-9]*\):[0-9]*: error: .*\[-Wclang-format-violations\]$/\1:\2: format: differs from .clang-format (clang-format -i \1)/p' \
    "$work/format" | sort -u >"$work/format-violations"
  if [ "$format_status" -ne 0 ] && [ ! -s "$work/format-violations" ]; then
    cat "$work/format" >&2
    echo "house check: clang-format failed (status $format_status)" >&2
    exit 2
  fi
  cat "$work/format-violations" >>"$work/violations"
fi

sort -t: -k1,1 -k2,2n "$work/violations"
total="$(wc -l <"$work/violations")"
checked="$(wc -l <"$work/files")"
if [ "$total" -gt 0 ]; then
  echo "house check: $total violation(s) in $checked files ($(clang-format --version | head -n 1))" >&2
  exit 1
fi
echo "house check: $checked files, no violations" >&2

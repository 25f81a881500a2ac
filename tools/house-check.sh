#!/usr/bin/env bash
# The house check: the tree's layering and style rules, checked.
#
#   bash tools/house-check.sh [--root DIR] [BUILD_DIR]
#
# BUILD_DIR (default: build-sanitize below the root) is a configured build folder:
# its "house-manifest.txt" (cmake/QelHouseManifest.cmake) names every target, its
# files and its link dependencies. Over every .cpp, .h, .c, .cc, .hpp and .inl file
# of the tree (build folders, hidden folders and folders of another CMake project
# left out) it checks:
#   include direction  an #include "path" names a header of the file's own target or
#                      of a target it uses: one it links, and what those pass on to
#                      their users (PUBLIC and INTERFACE dependencies, transitively);
#                      a header no target owns, or a path not rooted at the root, fails
#   host header        no SDL, FreeType, FFmpeg, GTK/GDK/GLib, FluidSynth, X11, OpenGL,
#                      POSIX, glibc or Linux header outside platform/, the host's one seam
#   shipping code      nothing outside tools/, tests/ and bench/ includes from them
#   format             clang-format --dry-run -Werror with the tree's .clang-format
# Each violation is one line, "file:line: what: why". Exit status: 0 clean,
# 1 violations, 2 the check could not run (no manifest, no clang-format, bad usage).
set -euo pipefail
export LC_ALL=C
# A step that fails is the check failing to run, not a violation.
trap 'echo "house check: could not run (line $LINENO)" >&2; exit 2' ERR

usage() {
  echo "usage: bash tools/house-check.sh [--root DIR] [BUILD_DIR]" >&2
  exit 2
}

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build=""
while [ $# -gt 0 ]; do
  case "$1" in
    --root)
      [ $# -ge 2 ] || usage
      root="$(cd "$2" && pwd)"
      shift 2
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
if ! command -v clang-format >/dev/null; then
  echo "house check: clang-format not found (Debian package clang-format)" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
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
  if (!quoted) next

  if (file !~ /^(tools|tests|bench)\// && name ~ /^(tools|tests|bench)\//) {
    report(file, line, "shipping code", "\"" name "\" is not part of what ships; " \
      "nothing outside tools/, tests/ and bench/ includes from them")
  }

  if (!(name in tree)) {
    here = dirname_of(file) "/" name
    if (here in tree) report(file, line, "include direction", "\"" name "\" is not rooted at the root; write \"" here "\"")
    else report(file, line, "include direction", "\"" name "\" names no source of the tree")
    next
  }
  mine = owners_of(file)
  if (mine == "") next
  theirs = owners_of(name)
  if (theirs == "") {
    report(file, line, "include direction", "\"" name "\" belongs to no target; list it in a library")
    next
  }
  n_mine = split(mine, my_list, " ")
  n_theirs = split(theirs, their_list, " ")
  for (i = 1; i <= n_mine; ++i) {
    ok = 0
    for (j = 1; j <= n_theirs && !ok; ++j) ok = uses(my_list[i], their_list[j])
    if (!ok) {
      report(file, line, "include direction", "\"" name "\" belongs to " theirs \
        ", which " my_list[i] " does not use (not in its dependency list, nor passed on by one there)")
    }
  }
  next
}
' >"$work/violations"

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

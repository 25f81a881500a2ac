/*
 * Lists the mount points of optical and removable media by parsing a mount table. Roots takes the
 * first readable table and passes its text to RootsFromTable, which classifies each line by file
 * system type, device name and mount point, then gathers the discs ahead of the other media. The
 * sources are plain public members, so the same logic runs on the host's files or on any others
 * put in their place.
 */
#include "platform/files/MountedMedia.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace Platform {
namespace {

// A mount table line is short; a table longer than this is not one.
constexpr size_t kMaxTableBytes = 4u << 20;

bool ReadSmallFile(const std::string& path, std::string& text, size_t limit) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return false;
  text.clear();
  char buffer[4096];
  // Files of /proc report no size: read to the end.
  while (size_t got = std::fread(buffer, 1, sizeof buffer, file.get())) {
    // A file over the limit fails as a whole, as a cut-off table could end in the middle of a
    // line. The text read so far stays in the caller's string.
    if (text.size() + got > limit) return false;
    text.append(buffer, got);
  }
  // fread returns 0 both at the end and on an error; only the end counts as success.
  return !std::ferror(file.get());
}

// A mount table field: blanks, tabs, line ends and backslashes are written as
// three octal digits after a backslash.
std::string Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    // Three more characters have to follow the backslash. Where they are missing or not octal, the
    // backslash is kept as it is.
    if (field[i] == '\\' && i + 3 < field.size()) {
      const std::string_view digits = field.substr(i + 1, 3);
      if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '7'; })) {
        // For "\040" this gives 0 + 4 * 8 + 0 = 32, a blank.
        out.push_back(static_cast<char>(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) | (digits[2] - '0')));
        // Skips the three digits; the loop's own step passes the backslash.
        i += 3;
        continue;
      }
    }
    out.push_back(field[i]);
  }
  return out;
}

// The fields are views into the line and stay valid only as long as the table's text.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    // Blanks at the end of a line leave start equal to at, and no empty field is added.
    if (at > start) fields.push_back(line.substr(start, at - start));
  }
  return fields;
}

bool IsDiscFileSystem(std::string_view type) { return type == "iso9660" || type == "udf"; }

std::string LastComponent(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FlagIsSet(const std::string& path) {
  std::string text;
  return ReadSmallFile(path, text, 64) && !text.empty() && text[0] == '1';
}

}  // namespace

MountedMedia MountedMedia::Host() {
  MountedMedia media;
  media.mountTables = {"/proc/self/mounts", "/etc/mtab"};
  media.blockDevices = "/sys/class/block";
  media.mediaFolders = {"/media", "/run/media"};
  return media;
}

MountedMedia& MountedMedia::Searched() {
  // Built on the first call. Later calls return the same object, so changes made through the
  // reference last for the rest of the process.
  static MountedMedia searched = Host();
  return searched;
}

std::vector<std::string> MountedMedia::Roots() const {
  std::string table;
  for (const std::string& path : mountTables) {
    // A table that can be read ends the search, even if it lists no media.
    if (ReadSmallFile(path, table, kMaxTableBytes)) return RootsFromTable(table);
  }
  return {};
}

std::vector<std::string> MountedMedia::RootsFromTable(std::string_view table) const {
  enum class Kind { kNone, kDisc, kMedium };
  std::map<std::string, Kind> kinds;  // by mount point: byte order
  size_t at = 0;
  while (at < table.size()) {
    size_t end = table.find('\n', at);
    if (end == std::string_view::npos) end = table.size();
    const std::vector<std::string_view> fields = Fields(table.substr(at, end - at));
    at = end + 1;
    // Skips blank and comment lines. Fields never returns an empty field, so front() is valid.
    if (fields.size() < 3 || fields[0].front() == '#') continue;
    const std::string device = Unescape(fields[0]);
    const std::string mountPoint = Unescape(fields[1]);
    if (mountPoint.empty() || mountPoint.front() != '/') continue;
    Kind kind = Kind::kNone;
    if (IsDiscFileSystem(fields[2])) {
      kind = Kind::kDisc;
    } else if (device.rfind("/dev/", 0) == 0 && (IsBelowMediaFolder(mountPoint) || IsRemovableDevice(device))) {
      kind = Kind::kMedium;
    }
    // Ordinary mounts are stored too: if one covers a disc at the same mount point, its kNone
    // replaces the disc's entry.
    kinds[mountPoint] = kind;
  }
  std::vector<std::string> roots;
  // Two passes over the sorted map put a disc at "/mnt/b" ahead of a medium at "/media/a".
  for (Kind wanted : {Kind::kDisc, Kind::kMedium}) {
    for (const auto& [mountPoint, kind] : kinds) {
      if (kind == wanted) roots.push_back(mountPoint);
    }
  }
  return roots;
}

bool MountedMedia::IsRemovableDevice(const std::string& device) const {
  if (blockDevices.empty()) return false;
  // "/dev/disk/by-label/..." and the like are links to the device itself.
  std::string name = LastComponent(device);
  // If the device cannot be resolved, the last component of the name as given is used.
  if (char* resolved = ::realpath(device.c_str(), nullptr)) {
    name = LastComponent(resolved);
    std::free(resolved);
  }
  if (name.empty() || name == "." || name == "..") return false;
  const std::string folder = blockDevices + "/" + name;
  // The entry of a partition is a link into its disk's folder, and the system follows it before
  // "..", so the second path reaches the disk's own flag.
  return FlagIsSet(folder + "/removable") || FlagIsSet(folder + "/../removable");
}

bool MountedMedia::IsBelowMediaFolder(const std::string& mountPoint) const {
  return std::any_of(mediaFolders.begin(), mediaFolders.end(), [&](const std::string& folder) {
    // For "/media", "/media/usb" passes, while "/media" itself, "/media/" and "/mediastore" do
    // not.
    return !folder.empty() && mountPoint.size() > folder.size() + 1 && mountPoint.rfind(folder, 0) == 0 &&
           mountPoint[folder.size()] == '/';
  });
}

}  // namespace Platform

/*
 * Turns game paths into host paths by walking them one component at a time, each looked up in the
 * host folder found so far. An exact spelling is tried first, and only when it is missing is the
 * folder listed and searched without regard to case. The attribute, listing, removal and
 * replacement functions all go through this lookup. Nothing is cached, so each call sees the disk
 * as it is at that moment.
 */
#include "platform/files/HostPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <cstdio>

namespace Platform {
namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  // Folding works byte for byte and never changes the length, so names of different length cannot
  // match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Compares two names as if both were in capitals (ASCII letters; other bytes
// as they are): -1, 0 or 1.
int CompareFolded(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    // Folding to capitals decides where '_' (95) goes: 'a' becomes 65, so "art" comes before
    // "_old". Folded to small letters, 'a' would be 97 and the order would turn round.
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 'a' + 'A');
    if (x != y) return x < y ? -1 : 1;
  }
  // When one name begins with the other, the shorter comes first: "ART" before "art2".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool Exists(const std::string& hostPath) {
  struct stat st;
  // lstat looks at a link itself, so a link whose target is missing counts as existing.
  return ::lstat(hostPath.c_str(), &st) == 0 || ::stat(hostPath.c_str(), &st) == 0;
}

// Empty components vanish: "\a\\b/" gives "a" and "b". The leading separator is lost as well, so
// callers have to look at the path itself to tell whether it is absolute.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : path) {
    if (IsSeparator(c)) {
      if (!current.empty()) parts.push_back(std::move(current));
      // A moved-from string has no specified content, so it is emptied before reuse.
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

std::string Join(const std::string& folder, const std::string& name) {
  // An empty folder must not add a "/", which would turn a relative name into an absolute one.
  if (folder.empty()) return name;
  std::string joined;
  joined.reserve(folder.size() + 1 + name.size());
  joined.append(folder);
  if (joined.back() != '/') joined.push_back('/');
  joined.append(name);
  return joined;
}

// Finds `name` inside the host folder `folder` ("" is the current folder).
std::optional<std::string> MatchComponent(const std::string& folder, const std::string& name) {
  const std::string exact = Join(folder, name);
  if (Exists(exact)) return exact;
  // ListFolder leaves these two out, so a search could not find them.
  if (name == "." || name == "..") return std::nullopt;
  // ListFolder resolves its argument through this function again. That normally ends at once,
  // because the folder already has the host's spelling and matches exactly.
  for (const HostEntry& entry : ListFolder(folder.empty() ? "." : folder)) {
    if (EqualNoCase(entry.name, name)) return Join(folder, entry.name);
  }
  return std::nullopt;
}

// Resolves every component of `parts` from index 0 to `count` - 1.
std::optional<std::string> ResolveComponents(std::string_view path, const std::vector<std::string>& parts,
                                             size_t count) {
  // With "Art/hero.tga" on the disk, "art\Hero.TGA" goes from "" to "Art" to "Art/hero.tga". An
  // absolute path starts from "/" instead.
  std::string host = (!path.empty() && IsSeparator(path.front())) ? "/" : "";
  for (size_t i = 0; i < count; ++i) {
    std::optional<std::string> next = MatchComponent(host, parts[i]);
    if (!next) return std::nullopt;
    host = std::move(*next);
  }
  // Reached with nothing to resolve in a relative path, as for the folder part of a bare file
  // name.
  if (host.empty()) host = ".";
  return host;
}

}  // namespace

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::optional<std::string> ResolveExisting(std::string_view path) {
  if (path.empty()) return std::nullopt;
  const std::vector<std::string> parts = SplitComponents(path);
  return ResolveComponents(path, parts, parts.size());
}

std::optional<std::string> ResolveForCreate(std::string_view path) {
  const std::vector<std::string> parts = SplitComponents(path);
  // Covers empty paths and those of separators only, so path.front() below has a character to
  // read.
  if (parts.empty()) return std::nullopt;
  std::optional<std::string> folder = ResolveComponents(path, parts, parts.size() - 1);
  if (!folder) return std::nullopt;
  const std::string& last = parts.back();
  // A relative file in the current folder gets its plain name back, "save.dat" and not
  // "./save.dat".
  const std::string base = (*folder == "." && !IsSeparator(path.front())) ? "" : *folder;
  if (std::optional<std::string> existing = MatchComponent(base, last)) return existing;
  return Join(base, last);
}

HostAttributes GetAttributes(std::string_view path) {
  HostAttributes attributes;
  std::optional<std::string> host = ResolveExisting(path);
  if (!host) return attributes;
  struct stat st;
  // A link with a missing target passes the lookup but fails here, and so is reported as not
  // existing.
  if (::stat(host->c_str(), &st) != 0) return attributes;
  attributes.exists = true;
  attributes.isFolder = S_ISDIR(st.st_mode);
  size_t slash = host->find_last_of('/');
  std::string_view name =
      slash == std::string::npos ? std::string_view(*host) : std::string_view(*host).substr(slash + 1);
  // Judged by the host's spelling of the last component. The root has an empty one and is not
  // hidden.
  attributes.hidden = !name.empty() && name.front() == '.' && name != "." && name != "..";
  return attributes;
}

std::vector<HostEntry> ListFolder(std::string_view path) {
  std::vector<HostEntry> entries;
  std::optional<std::string> host = ResolveExisting(path);
  if (!host) return entries;
  DIR* dir = ::opendir(host->c_str());
  if (!dir) return entries;
  while (struct dirent* ent = ::readdir(dir)) {
    std::string name = ent->d_name;
    if (name == "." || name == "..") continue;
    HostEntry entry;
    entry.name = name;
    entry.hidden = name.front() == '.';
    struct stat st;
    const std::string full = Join(*host, name);
    // stat follows links, so a link to a folder counts as a folder. An entry that cannot be
    // examined is still listed, as a file.
    entry.isFolder = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    entries.push_back(std::move(entry));
  }
  ::closedir(dir);
  // Game data was laid out on disks that list a folder by name without regard
  // to case ("art" before "_old", whose '_' sorts after the capitals), and
  // where two files share a key the first one listed wins: list in that order.
  // Names equal but for case (impossible there) keep a fixed order.
  std::sort(entries.begin(), entries.end(), [](const HostEntry& a, const HostEntry& b) {
    const int folded = CompareFolded(a.name, b.name);
    // readdir promises no order and std::sort is not stable, so without the second comparison
    // "A.txt" and "a.txt" could change places between runs.
    return folded != 0 ? folded < 0 : a.name < b.name;
  });
  return entries;
}

std::string AbsolutePath(std::string_view name) {
  char buffer[4096];
  // If the current folder cannot be read or does not fit the buffer, the result is relative,
  // beginning with "./". The name is appended as given, without matching its case.
  std::string folder = ::getcwd(buffer, sizeof buffer) ? buffer : ".";
  return Join(folder, std::string(name));
}

bool RemoveFile(std::string_view path) {
  std::optional<std::string> host = ResolveExisting(path);
  return host && ::unlink(host->c_str()) == 0;
}

bool ReplaceFile(std::string_view from, std::string_view to) {
  std::optional<std::string> source = ResolveExisting(from);
  // Resolving the target finds an existing "save.dat" for "Save.dat", so rename replaces that file
  // and does not put a second one beside it.
  std::optional<std::string> target = ResolveForCreate(to);
  return source && target && std::rename(source->c_str(), target->c_str()) == 0;
}

}  // namespace Platform

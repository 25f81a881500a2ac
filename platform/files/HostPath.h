#pragma once
// Game paths on the host file system.
//
// The game writes its paths the Windows way ("resources\eng_usa\Global.qel") and
// its data may come from a Windows disk with any letter case. Every function here
// accepts "\" and "/" alike as separators and, when a path component does not
// exist with the exact spelling, matches it against the folder's entries without
// regard to ASCII letter case (the first match in sorted order wins).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct HostEntry {
  std::string name;  // the entry's own spelling
  bool isFolder = false;
  bool hidden = false;  // names beginning with "." are the host's hidden entries
};

struct HostAttributes {
  bool exists = false;
  bool isFolder = false;
  bool hidden = false;
};

// True for "\" and "/".
bool IsSeparator(char c);

// The host path of an existing file or folder, or nothing when it does not exist.
std::optional<std::string> ResolveExisting(std::string_view path);

// The host path to create a file at: the folders must exist (matched as above);
// the last component keeps the spelling of an existing entry that matches it,
// otherwise it is used as given.
std::optional<std::string> ResolveForCreate(std::string_view path);

HostAttributes GetAttributes(std::string_view path);

// The entries of a folder without "." and "..", sorted by name without regard to
// ASCII letter case (as if in capitals, so "art" comes before "_old"; names equal
// but for case in byte order), so that listings come out the same on every
// machine and as the game's data was laid out. Empty when it is no folder.
std::vector<HostEntry> ListFolder(std::string_view path);

// The absolute host path of an entry of the current folder.
std::string AbsolutePath(std::string_view name);

bool RemoveFile(std::string_view path);

// Replaces `to` by `from` in one step (both in the same folder).
bool ReplaceFile(std::string_view from, std::string_view to);

}  // namespace Platform

#pragma once
// Free functions over the host file system: tests, deletion, opening, listings
// and the CD search.

#include <string>
#include <vector>

#include "QelSDK/src/streams/IFileSpec.h"
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

// Listing flags.
enum ListFlags : int {
  kListRecurse = 1,  // descend into subfolders (as long as depth allows)
  kListFolders = 2,  // append a spec for each listed subfolder
  kListFiles = 4,    // append a spec for each listed file
  kListEntries = 8,  // list entries at all
};

bool FileExists(const IFileSpec& spec);
inline bool FileExists(const FileSpecPtr& spec) { return spec && FileExists(*spec); }
bool PathExists(const std::string& path);
bool IsDirectory(const IFileSpec& spec);
inline bool IsDirectory(const FileSpecPtr& spec) { return spec && IsDirectory(*spec); }
// Named so as not to clash with the host's macro of the same name.
void DeleteFile(const FileSpecPtr& spec);
// A new stream on the file it names; null when the open fails.
StreamPtr OpenFile(const FileSpecPtr& spec, int mode);

// Depth -1 means no limit. Entries come in sorted order, hidden entries and
// folders beginning with "." or named "_hide" are skipped.
void ListDirectory(const FileSpecPtr& folder, std::vector<FileSpecPtr>& out, int flags, int depth);
void ListDirectory(const std::string& folder, std::vector<FileSpecPtr>& out, int flags, int depth);

// Looks for `path` on each mounted disc or removable medium, in the order of
// Platform::MountedMedia; null when none has it. An empty path finds the first
// medium's root.
FileSpecPtr FindCdPath(const char* path);

}  // namespace Qel

/*
 * Answers questions about host paths, opens and deletes files, lists folders and looks for a path
 * on the mounted media. The functions taking a spec reduce it to its path and ask the platform
 * layer; results go back as new specs. Missing files and folders are ordinary outcomes here,
 * reported as false, null or an empty listing.
 */
#include "QelSDK/src/streams/FileSystem.h"

#include "QelSDK/src/streams/WinFile.h"
#include "platform/files/HostPath.h"
#include "platform/files/MountedMedia.h"

namespace Qel {
namespace {

// Compares without regard to ASCII case, so "_Hide" matches too; the length test first keeps the
// loop within the name.
bool IsHideFolder(const std::string& name) {
  static const char kHide[] = "_hide";
  if (name.size() != 5) return false;
  for (size_t i = 0; i < 5; ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kHide[i]) return false;
  }
  return true;
}

}  // namespace

bool FileExists(const IFileSpec& spec) { return PathExists(spec.GetPath()); }

bool PathExists(const std::string& path) { return Platform::GetAttributes(path).exists; }

bool IsDirectory(const IFileSpec& spec) {
  Platform::HostAttributes attributes = Platform::GetAttributes(spec.GetPath());
  return attributes.exists && attributes.isFolder;
}

void DeleteFile(const FileSpecPtr& spec) {
  if (spec && FileExists(*spec)) Platform::RemoveFile(spec->GetPath());
}

StreamPtr OpenFile(const FileSpecPtr& spec, int mode) {
  auto file = std::make_shared<WinFile>();
  if (!file->Open(spec, mode)) return nullptr;
  return file;
}

void ListDirectory(const FileSpecPtr& folder, std::vector<FileSpecPtr>& out, int flags, int depth) {
  if (!folder || !IsDirectory(*folder)) return;
  ListDirectory(folder->GetPath(), out, flags, depth);
}

// Appends to out without clearing it, so the recursive calls add to one list. Without kListEntries
// nothing is listed, whatever the other flags say.
void ListDirectory(const std::string& folder, std::vector<FileSpecPtr>& out, int flags, int depth) {
  if (!(flags & kListEntries)) return;
  for (const Platform::HostEntry& entry : Platform::ListFolder(folder)) {
    if (entry.hidden) continue;
    const std::string child = folder + "\\" + entry.name;
    if (entry.isFolder) {
      // A skipped folder takes its whole subtree with it. Files are not tested this way, so one
      // whose name starts with a dot is listed.
      if (entry.name.front() == '.' || IsHideFolder(entry.name)) continue;
      if (flags & kListFolders) out.push_back(CreateFileSpec(child));
      // A depth of 0 stays in this folder and 1 adds its direct subfolders. A negative depth moves
      // away from 0 on each level, so -1 sets no practical limit.
      if ((flags & kListRecurse) && depth != 0) ListDirectory(child, out, flags, depth - 1);
    } else if (flags & kListFiles) {
      out.push_back(CreateFileSpec(child));
    }
  }
}

FileSpecPtr FindCdPath(const char* path) {
  std::string relative = path ? path : "";
  // Roots are tried in order and the first one holding the path wins.
  for (const std::string& root : Platform::MountedMedia::Searched().Roots()) {
    std::string candidate = root;
    // Adds a separator only when neither side has one: "D:" and "data" become "D:\data". An empty
    // path leaves the root as it is.
    if (!relative.empty() && !Platform::IsSeparator(relative.front()) && !candidate.empty() &&
        !Platform::IsSeparator(candidate.back())) {
      candidate += '\\';
    }
    candidate += relative;
    if (PathExists(candidate)) return CreateFileSpec(candidate);
  }
  return nullptr;
}

}  // namespace Qel

/*
 * Serves resources out of a folder by way of an index built once. Open with a spec clears the old
 * index, and Scan fills it from the recursive listing as type code, then name hash, then file
 * spec. Lookups go through Find, and a file is opened only when asked for, so files added after
 * the scan are not seen until the tree is opened again.
 */
#include "QelSDK/src/resources/ResourceTree.h"

#include <limits>
#include <vector>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/LoadWholeStream.h"
#include "QelSDK/src/streams/ShownPath.h"
#include "base/PrintableText.h"

namespace Qel {

ResourceTree::~ResourceTree() {
  Close();
  spec_.reset();
}

bool ResourceTree::Open(const FileSpecPtr& spec, int /*mode*/) {
  Close();
  Scan(spec);
  spec_ = spec;
  return true;
}

bool ResourceTree::Close() {
  index_.clear();
  return true;
}

size_t ResourceTree::GetKeyCount() const {
  size_t count = 0;
  for (const auto& [type, names] : index_) count += names.size();
  return count;
}

void ResourceTree::Scan(const FileSpecPtr& folder) {
  std::vector<FileSpecPtr> files;
  ListDirectory(folder, files, kListRecurse | kListFiles | kListEntries, -1);
  for (FileSpecPtr& file : files) {
    const uint32_t nameHash = file->GetNameHash();
    const uint32_t typeCode = file->GetTypeCode();
    auto& names = index_[typeCode];
    // The first file listed keeps its key, so the order from ListDirectory decides which of two
    // colliding files can be reached. The test comes before the move below, so the spec is still
    // there to log.
    if (names.contains(nameHash)) {
      DebugLog("WARN: Hash collision in ResourceTree.\n");
      DebugLog("      File %s collides.\n", file->GetPath().c_str());
      continue;
    }
    names.emplace(nameHash, std::move(file));
  }
}

FileSpecPtr ResourceTree::Find(uint32_t nameHash, uint32_t typeCode) const {
  const auto type = index_.find(typeCode);
  if (type == index_.end()) return nullptr;
  const auto name = type->second.find(nameHash);
  return name == type->second.end() ? nullptr : name->second;
}

StreamPtr ResourceTree::Open(uint32_t nameHash, uint32_t typeCode) {
  FileSpecPtr file = Find(nameHash, typeCode);
  // A key that is not listed leaves openProblem_ as it was; the text only ever concerns listed
  // files.
  if (!file) return nullptr;
  StreamPtr stream = OpenFile(file, kFileRead | kFileOpenExisting);
  openProblem_ = stream ? std::string() : std::string("the file does not open");
  return stream;
}

std::string ResourceTree::Locate(uint32_t nameHash, uint32_t typeCode) const {
  const FileSpecPtr file = Find(nameHash, typeCode);
  return file ? PrintableText(ShownPath(file->GetPath())) : std::string();
}

MemoryBlockPtr ResourceTree::Load(uint32_t nameHash, uint32_t typeCode) {
  StreamPtr stream = Open(nameHash, typeCode);
  if (!stream) return nullptr;
  // A file's size is its own: nothing to distrust.
  return LoadWholeStream(*stream, std::numeric_limits<uint32_t>::max(), __FILE_NAME__, __LINE__);
}

}  // namespace Qel

/*
 * Serves resources out of a zip archive by key. Both ways of opening the archive end in
 * OpenStream, which keeps the stream and has ReadDirectory fill two maps: directory_ finds a
 * member's entry by type code and name hash, and memberNames_ keeps its stored name for messages.
 * Opening a resource then attaches a new ZipEntry to the shared archive stream, and Load reads
 * such a stream whole.
 */
#include "QelSDK/src/resources/ResourceZipfile.h"

#include <string_view>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/resources/ZipDirectory.h"
#include "QelSDK/src/resources/ZipEntry.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/LoadWholeStream.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "QelSDK/src/streams/ShownPath.h"
#include "base/PrintableText.h"

namespace Qel {

ResourceZipfile::~ResourceZipfile() { Close(); }

uint32_t ResourceZipfile::MakeTypeCode(const char* extension) {
  if (!extension) return kNoTypeCode;
  std::string_view text(extension);
  if (!text.empty() && text.front() == '.') text.remove_prefix(1);
  return PackTypeCode(text);
}

bool ResourceZipfile::Open(const FileSpecPtr& spec, int /*mode*/) {
  Close();
  StreamPtr archive = OpenFile(spec, kFileRead | kFileOpenExisting);
  if (!archive) {
    problem_ = "the archive file does not open";
    return false;
  }
  return OpenStream(std::move(archive), spec);
}

bool ResourceZipfile::OpenStream(StreamPtr archive, FileSpecPtr spec) {
  Close();
  if (!archive) {
    problem_ = "no archive stream";
    return false;
  }
  archive_ = std::move(archive);
  spec_ = std::move(spec);
  if (!ReadDirectory()) {
    // ReadDirectory has set problem_, and Close does not touch it, so the reason for the failure
    // outlives the clean-up.
    Close();
    return false;
  }
  return true;
}

bool ResourceZipfile::Close() {
  directory_.clear();
  memberNames_.clear();
  openProblem_.clear();
  archive_.reset();
  spec_.reset();
  archiveSize_ = 0;
  return true;
}

size_t ResourceZipfile::GetKeyCount() const {
  size_t count = 0;
  for (const auto& [type, names] : directory_) count += names.size();
  return count;
}

bool ResourceZipfile::Contains(uint32_t nameHash, uint32_t typeCode) const {
  const auto type = directory_.find(typeCode);
  return type != directory_.end() && type->second.contains(nameHash);
}

bool ResourceZipfile::ReadDirectory() {
  problem_.clear();
  ZipDirectory directory;
  if (!directory.Read(*archive_)) {
    problem_ = directory.GetProblem();
    return false;
  }
  // Kept for Load, which passes it on to LoadWholeStream.
  archiveSize_ = directory.GetArchiveSize();
  for (const ZipDirectory::Member& member : directory.GetMembers()) {
    std::string_view baseName;
    std::string_view extension;
    if (!ZipDirectory::SplitName(member.name, baseName, extension)) continue;  // a folder entry
    const uint32_t nameHash = HashName(baseName);
    const uint32_t typeCode = PackTypeCode(extension);
    // try_emplace leaves an existing entry alone, so the first member with a key keeps it: of two
    // members giving the same key, only the one earlier in the directory can be opened.
    if (!directory_[typeCode].try_emplace(nameHash, member.entry).second) {
      DebugLog("WARN: Hash collision in ResourceZipfile.\n");
      DebugLog("      File %s collides.\n", PrintableText(baseName).c_str());
      continue;
    }
    // Reached only for members that kept their key, so Locate names the same member that Open
    // gives.
    memberNames_.emplace(std::pair{typeCode, nameHash}, member.name);
  }
  return true;
}

StreamPtr ResourceZipfile::Open(uint32_t nameHash, uint32_t typeCode) {
  const auto type = directory_.find(typeCode);
  // An unlisted key returns null without touching openProblem_; a listed member that fails to
  // attach sets it, and a successful open clears it.
  if (type == directory_.end()) return nullptr;
  const auto name = type->second.find(nameHash);
  if (name == type->second.end()) return nullptr;
  auto entry = std::make_shared<ZipEntry>();
  if (!entry->Attach(name->second, archive_)) {
    openProblem_ = entry->GetProblem();
    return nullptr;
  }
  openProblem_.clear();
  return entry;
}

std::string ResourceZipfile::Locate(uint32_t nameHash, uint32_t typeCode) const {
  // The pair is type code first, as ReadDirectory stored it, the reverse of the parameter order.
  const auto found = memberNames_.find(std::pair{typeCode, nameHash});
  if (found == memberNames_.end()) return {};
  const std::string archive = spec_ ? ShownPath(spec_->GetPath()) : std::string("an archive in memory");
  return archive + ", member " + PrintableText(found->second);
}

MemoryBlockPtr ResourceZipfile::Load(uint32_t nameHash, uint32_t typeCode) {
  StreamPtr stream = Open(nameHash, typeCode);
  if (!stream) return nullptr;
  return LoadWholeStream(*stream, archiveSize_, __FILE_NAME__, __LINE__);
}

}  // namespace Qel

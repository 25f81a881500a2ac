/*
 * Answers lookups from several sources as if they were one. files_ is kept in search order, and
 * Load, Open, Locate and FindContainer walk it front to back until a source really delivers, so
 * one that lists a key but fails to open it is passed over for the next. The global instance is
 * made on demand, and DatabaseEntry adds and removes sources through it.
 */
#include "QelSDK/src/resources/ResourceManager.h"

#include "QelSDK/src/streams/IFile.h"
#include "QelSDK/src/streams/ResourceKey.h"

namespace Qel {
namespace {

std::unique_ptr<ResourceManager>& Instance() {
  static std::unique_ptr<ResourceManager> instance;
  return instance;
}

}  // namespace

ResourceManager* GetResourceManager() {
  std::unique_ptr<ResourceManager>& instance = Instance();
  if (!instance) instance = std::make_unique<ResourceManager>();
  return instance.get();
}

void DestroyResourceManager(ResourceManager* instance) {
  std::unique_ptr<ResourceManager>& current = Instance();
  if (!instance || instance != current.get()) return;
  std::unique_ptr<ResourceManager> doomed = std::move(current);
  doomed.reset();
}

MemoryBlockPtr ResourceManager::Load(uint32_t nameHash, uint32_t typeCode) {
  for (const ResourceFilePtr& file : files_) {
    if (MemoryBlockPtr block = file->Load(nameHash, typeCode)) return block;
  }
  return nullptr;
}

StreamPtr ResourceManager::Open(uint32_t nameHash, uint32_t typeCode) {
  for (const ResourceFilePtr& file : files_) {
    if (StreamPtr stream = file->Open(nameHash, typeCode)) return stream;
  }
  return nullptr;
}

std::string ResourceManager::Locate(uint32_t nameHash, uint32_t typeCode) const {
  for (const ResourceFilePtr& file : files_) {
    // Opening first, and dropping the stream, makes the answer name the source that Open would
    // use, not one that merely lists the key.
    if (file->Open(nameHash, typeCode)) return file->Locate(nameHash, typeCode);
  }
  return {};
}

std::string ResourceManager::DescribeOpenFailure(uint32_t nameHash, uint32_t typeCode) {
  std::string failures;
  for (const ResourceFilePtr& file : files_) {
    const std::string where = file->Locate(nameHash, typeCode);
    // Order matters here: Open records the reason that GetOpenProblem returns below.
    if (where.empty() || file->Open(nameHash, typeCode)) continue;
    if (!failures.empty()) failures += "; ";
    failures += where + ": " + file->GetOpenProblem();
  }
  return failures;
}

void ResourceManager::AddFile(const ResourceFilePtr& file, int position, int /*reserved*/) {
  if (!file) return;
  // Taking the source out first turns adding a listed source into a move, so it is never in the
  // list twice.
  RemoveFile(file);
  if (position == kAtFront) {
    files_.push_front(file);
  } else {
    files_.push_back(file);
  }
}

void ResourceManager::RemoveFile(const ResourceFilePtr& file) {
  files_.remove_if([&](const ResourceFilePtr& listed) { return listed.get() == file.get(); });
}

FileSpecPtr ResourceManager::FindContainer(uint32_t nameHash, uint32_t typeCode) {
  for (const ResourceFilePtr& file : files_) {
    if (!file->Open(nameHash, typeCode)) continue;
    const auto* container = dynamic_cast<const IFile*>(file.get());
    // The first source that opens decides: when it is not an IFile the result is null, and later
    // sources are not tried.
    return container ? container->GetSpec() : nullptr;
  }
  return nullptr;
}

std::string ResourceManager::GetFilePath(const std::string& name, uint32_t typeCode) {
  FileSpecPtr container = FindContainer(HashName(name), typeCode);
  if (!container) return std::string();
  return container->GetPath() + "\\" + name + "." + TypeCodeExtension(typeCode);
}

}  // namespace Qel

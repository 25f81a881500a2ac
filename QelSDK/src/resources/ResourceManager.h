#pragma once
// The process-wide ordered list of resource sources. A lookup asks the sources
// front to back and takes the first that has the key; the database manager puts
// every newly mounted source at the front.

#include <list>
#include <string>

#include "QelSDK/src/resources/IResourceFileList.h"
#include "QelSDK/src/streams/IFileSpec.h"

namespace Qel {

class ResourceManager : public IResourceFileList {
 public:
  enum Position : int { kAtBack = 0, kAtFront = 1 };

  MemoryBlockPtr Load(uint32_t nameHash, uint32_t typeCode) override;
  StreamPtr Open(uint32_t nameHash, uint32_t typeCode) override;
  void AddFile(const ResourceFilePtr& file, int position, int reserved) override;
  void RemoveFile(const ResourceFilePtr& file) override;

  // The spec of the first source that can open the resource (the archive file of
  // a zip source, the folder of a folder source); null when none can.
  FileSpecPtr FindContainer(uint32_t nameHash, uint32_t typeCode);
  // container path + "\" + name + "." + extension of the type code, for libraries
  // that open files by path (sounds, music, movies). Only a resource lying directly
  // in the top folder of a folder database gets a path that exists. Empty when no
  // source has the resource. The path is a game path: resolve it through the
  // platform layer before handing it to an outside library.
  std::string GetFilePath(const std::string& name, uint32_t typeCode);

  // Where the resource that Open gives lies (the Locate of the first source
  // that opens it); empty when none does.
  std::string Locate(uint32_t nameHash, uint32_t typeCode) const override;
  // Why no source opens the resource: "<where>: <why>" for each source that
  // lists it but does not open it, joined by "; "; empty when no source lists it.
  std::string DescribeOpenFailure(uint32_t nameHash, uint32_t typeCode);

  size_t GetFileCount() const { return files_.size(); }
  // The sources in search order, front first.
  const std::list<ResourceFilePtr>& GetFiles() const { return files_; }

 private:
  std::list<ResourceFilePtr> files_;  // in search order, front first
};

// The instance, created empty on the first call.
ResourceManager* GetResourceManager();
// Clears the instance pointer, then deletes the object (releasing every source
// still listed). Does nothing unless `instance` is the current instance.
void DestroyResourceManager(ResourceManager* instance);

}  // namespace Qel

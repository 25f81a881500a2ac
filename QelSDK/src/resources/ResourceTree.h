#pragma once
// A resource source over a plain folder. When opened it lists the whole tree once
// (hidden files, dot folders and folders named "_hide" left out) and indexes every
// file by resource key; the first file listed keeps a key. Resources open as
// ordinary files, each with its own handle.

#include <cstdint>
#include <map>

#include "QelSDK/src/resources/IResourceFile.h"
#include "QelSDK/src/streams/IFile.h"

namespace Qel {

class ResourceTree : public IResourceFile, public IFile {
 public:
  ResourceTree() = default;
  ~ResourceTree() override;
  ResourceTree(const ResourceTree&) = delete;
  ResourceTree& operator=(const ResourceTree&) = delete;

  // Scans the folder (the mode is ignored). Always true: a missing folder gives
  // an empty index.
  bool Open(const FileSpecPtr& spec, int mode) override;
  FileSpecPtr GetSpec() const override { return spec_; }
  bool Close() override;
  bool SetSize(int /*size*/) override { return false; }

  size_t GetKeyCount() const;
  // Whether the index holds the key (whether or not its file still opens).
  bool Contains(uint32_t nameHash, uint32_t typeCode) const { return Find(nameHash, typeCode) != nullptr; }

  MemoryBlockPtr Load(uint32_t nameHash, uint32_t typeCode) override;
  StreamPtr Open(uint32_t nameHash, uint32_t typeCode) override;
  // The file's path.
  std::string Locate(uint32_t nameHash, uint32_t typeCode) const override;
  std::string GetOpenProblem() const override { return openProblem_; }

 private:
  void Scan(const FileSpecPtr& folder);
  FileSpecPtr Find(uint32_t nameHash, uint32_t typeCode) const;

  FileSpecPtr spec_;
  std::map<uint32_t, std::map<uint32_t, FileSpecPtr>> index_;
  std::string openProblem_;
};

}  // namespace Qel

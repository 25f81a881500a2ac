#pragma once
// A source of resources found by resource key (type code and name hash): a zip
// archive or a folder tree, or the resource manager's list of them.

#include <cstdint>
#include <memory>
#include <string>

#include "QelSDK/src/streams/IMemoryBlock.h"
#include "QelSDK/src/streams/Stream.h"

namespace Qel {

class IResourceFile {
 public:
  virtual ~IResourceFile() = default;
  // The whole resource in a new memory block; null when the source does not have
  // the key or the read fails.
  virtual MemoryBlockPtr Load(uint32_t nameHash, uint32_t typeCode) = 0;
  // A read stream at the start of the resource; null when the source does not have the key.
  virtual StreamPtr Open(uint32_t nameHash, uint32_t typeCode) = 0;
  // Where the source keeps the resource, as a player would find it: the
  // archive and its member, or the file's path. Empty when the source does
  // not list the key.
  virtual std::string Locate(uint32_t /*nameHash*/, uint32_t /*typeCode*/) const { return {}; }
  // Why the last Open of a key the source lists gave nothing; empty after
  // one that opened.
  virtual std::string GetOpenProblem() const { return {}; }
};

using ResourceFilePtr = std::shared_ptr<IResourceFile>;

}  // namespace Qel

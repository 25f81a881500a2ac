#pragma once
// An ordered list of resource sources that answers as one source.

#include "QelSDK/src/resources/IResourceFile.h"

namespace Qel {

class IResourceFileList : public IResourceFile {
 public:
  // Position 1 inserts at the front, anything else at the back; a source already
  // listed is moved. The third argument is reserved and has no effect.
  virtual void AddFile(const ResourceFilePtr& file, int position, int reserved) = 0;
  // Erases every entry holding this source.
  virtual void RemoveFile(const ResourceFilePtr& file) = 0;
};

}  // namespace Qel

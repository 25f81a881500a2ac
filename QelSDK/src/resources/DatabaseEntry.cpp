/*
 * Lists a source with the resource manager on construction, at use count 0, so the maker must call
 * AddRef itself.
 */
#include "QelSDK/src/resources/DatabaseEntry.h"

#include "QelSDK/src/resources/ResourceManager.h"

namespace Qel {

DatabaseEntry::DatabaseEntry(ResourceFilePtr source) : source_(std::move(source)) {
  GetResourceManager()->AddFile(source_, ResourceManager::kAtFront, 0);
}

int DatabaseEntry::Release() {
  --useCount_;
  if (useCount_ == 0) GetResourceManager()->RemoveFile(source_);
  return useCount_;
}

}  // namespace Qel

#pragma once
// One mounted resource source of a database, with its use count. Making an entry
// puts its source at the front of the resource manager's search list; releasing
// the last use takes it out again.

#include "QelSDK/src/resources/IResourceFile.h"

namespace Qel {

class DatabaseEntry {
 public:
  explicit DatabaseEntry(ResourceFilePtr source);
  DatabaseEntry(const DatabaseEntry&) = delete;
  DatabaseEntry& operator=(const DatabaseEntry&) = delete;

  void AddRef() { ++useCount_; }
  // The new use count; at 0 the source leaves the resource manager.
  int Release();

  int GetUseCount() const { return useCount_; }
  const ResourceFilePtr& GetSource() const { return source_; }

 private:
  ResourceFilePtr source_;
  int useCount_ = 0;
};

}  // namespace Qel

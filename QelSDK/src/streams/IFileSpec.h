#pragma once
// A path object: one game path split into folder, file name, base name and
// extension, and turned into the two halves of a resource key.

#include <cstdint>
#include <memory>
#include <string>

namespace Qel {

class IFileSpec;
using FileSpecPtr = std::shared_ptr<IFileSpec>;

class IFileSpec {
 public:
  virtual ~IFileSpec() = default;
  // base path + separator (unless it ends with one) + relative.
  virtual void Combine(const FileSpecPtr& base, const std::string& relative) = 0;
  virtual void SetPath(const std::string& path) = 0;
  virtual std::string GetFileName() const = 0;
  virtual std::string GetExtension() const = 0;
  virtual std::string GetPath() const = 0;
  virtual std::string GetBaseName() const = 0;
  virtual uint32_t GetTypeCode() const = 0;
  // Null unless the path exists and has a folder part.
  virtual FileSpecPtr GetParent() const = 0;
  virtual uint32_t GetNameHash() const = 0;
};

// A new spec with an empty path.
FileSpecPtr CreateFileSpec();
// A new spec set to `path`.
FileSpecPtr CreateFileSpec(const std::string& path);

}  // namespace Qel

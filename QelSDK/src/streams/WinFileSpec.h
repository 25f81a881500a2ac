#pragma once
// The file spec of the host file system. "\" and "/" both separate folders.

#include "QelSDK/src/streams/IFileSpec.h"

namespace Qel {

class WinFileSpec : public IFileSpec {
 public:
  void Combine(const FileSpecPtr& base, const std::string& relative) override;
  void SetPath(const std::string& path) override;
  std::string GetFileName() const override;
  std::string GetExtension() const override;
  std::string GetPath() const override { return path_; }
  std::string GetBaseName() const override;
  uint32_t GetTypeCode() const override;
  FileSpecPtr GetParent() const override;
  uint32_t GetNameHash() const override;

  // The text up to and including the last separator; empty when there is none.
  std::string GetDirectory() const;
  // Whether the last lookup found the path.
  bool LookupFound() const { return found_; }

 private:
  void Refresh();

  std::string path_;
  bool found_ = false;
};

}  // namespace Qel

#pragma once

#include "QelSDK/src/streams/IFileSpec.h"

namespace Qel {

// Open mode bits of files.
enum FileMode : int {
  kFileRead = 1,
  kFileWrite = 2,
  kFileOpenExisting = 4,  // takes precedence over kFileCreate
  kFileCreate = 8,        // create or truncate
  // Neither 4 nor 8: open, creating the file when it is missing.
};

// Things opened on a file-system path (files, archives, folder trees).
class IFile {
 public:
  virtual ~IFile() = default;
  virtual bool Open(const FileSpecPtr& spec, int mode) = 0;
  virtual FileSpecPtr GetSpec() const = 0;
  virtual bool Close() = 0;
  virtual bool SetSize(int size) = 0;
};

}  // namespace Qel

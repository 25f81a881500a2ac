#pragma once
// A disk file as a stream.

#include "QelSDK/src/streams/IFile.h"
#include "QelSDK/src/streams/Stream.h"
#include "platform/files/HostFile.h"

namespace Qel {

class WinFile : public Stream, public IFile {
 public:
  WinFile() = default;
  ~WinFile() override { Close(); }

  bool Open(const FileSpecPtr& spec, int mode) override;
  FileSpecPtr GetSpec() const override { return spec_; }
  bool Close() override;
  bool SetSize(int size) override;

  bool Read(void* buffer, uint32_t& count) override;
  bool Write(const void* data, uint32_t count) override;
  // Origins 1 and 0 from the start, 2 from the end, 3 from the position; any
  // other fails with error 5 and the file stays where it was.
  bool Seek(int offset, int origin) override;
  int Tell() override;
  int GetSize() override;
  std::unique_ptr<Stream> Clone() override;

 private:
  Platform::HostFile file_;
  FileSpecPtr spec_;
};

}  // namespace Qel

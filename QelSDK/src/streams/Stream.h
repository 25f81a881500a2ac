#pragma once
// The one byte-stream interface of the engine: files, memory and archive members.

#include <cstdint>
#include <memory>
#include <vector>

namespace Qel {

// Stream error codes (kept by each stream, 0 at construction).
enum StreamError : int {
  kStreamOk = 0,
  kStreamReadError = 1,   // also: read on a closed file, a decompression error
  kStreamWriteError = 2,  // also: stream cannot be written, memory cannot grow
  kStreamOpenError = 3,   // also: unsupported archive compression method
  kStreamSeekError = 5,   // also: seek target out of range
  kStreamEndOfData = 6,   // fewer bytes than wanted were available
};

// Seek origins.
enum SeekOrigin : int {
  kSeekBegin = 1,
  kSeekEnd = 2,
  kSeekCurrent = 3,
};

class Stream {
 public:
  virtual ~Stream() = default;

  // count: in, the bytes wanted; out, the bytes delivered.
  virtual bool Read(void* buffer, uint32_t& count) = 0;
  virtual bool Write(const void* data, uint32_t count) = 0;
  virtual bool Seek(int offset, int origin) = 0;
  // -1 when nothing is open.
  virtual int Tell() = 0;
  virtual bool Flush() { return true; }
  virtual bool SetError(int code) {
    error_ = code;
    return true;
  }
  // Returns the stored error code and resets it to 0.
  virtual int TakeError() {
    int code = error_;
    error_ = kStreamOk;
    return code;
  }
  // -1 when nothing is open.
  virtual int GetSize() = 0;
  // An independent stream over the same data at the same position; null on failure.
  virtual std::unique_ptr<Stream> Clone() = 0;

 protected:
  int error_ = kStreamOk;
};

using StreamPtr = std::shared_ptr<Stream>;

// Reads exactly `count` bytes or fails.
bool ReadExactly(Stream& stream, void* buffer, uint32_t count);

// Reads from the position to the end of the data (what arrives, whatever the
// stream states as its size) and clears the end-of-data error this leaves.
std::vector<uint8_t> ReadToEnd(Stream& stream);

}  // namespace Qel

#pragma once
// A read stream over one member of a zip resource archive, stored or deflated.
//
// Each member stream keeps its own place in the archive and moves the shared
// archive stream there before every read, so members of one archive may be read
// interleaved. Every read and seek stays inside the member; data that ends early
// or does not inflate ends the read with a read error, never a hang.

#include <cstdint>
#include <memory>

#include "QelSDK/src/resources/ZipDirectoryEntry.h"
#include "QelSDK/src/streams/RingBuffer.h"
#include "QelSDK/src/streams/Stream.h"

struct z_stream_s;

namespace Qel {

class ZipEntry : public Stream {
 public:
  // Compressed input and inflated output are each buffered in at most this many bytes.
  static constexpr uint32_t kBufferLimit = 10240;
  static constexpr uint16_t kMethodStored = 0;
  static constexpr uint16_t kMethodDeflated = 8;

  ZipEntry();
  ~ZipEntry() override;
  ZipEntry(const ZipEntry&) = delete;
  ZipEntry& operator=(const ZipEntry&) = delete;

  // Attaches to a member: checks it against the archive, resolves its data offset
  // from the local header on the first open (and stores it into `entry`), then
  // restarts. False with the stream error set when the member cannot be read:
  // 3 for a null archive or an unsupported method, 1 for a bad local header or
  // sizes the data cannot have, 5 for data lying outside the archive.
  bool Attach(ZipDirectoryEntry& entry, StreamPtr archive);

  bool Read(void* buffer, uint32_t& count) override;
  bool Write(const void* data, uint32_t count) override;
  // Origins 1 (begin), 2 (end: size - offset, so a positive offset moves back
  // from the end) and 3 (current); any other origin seeks to 0. A target
  // outside 0..size fails with error 5 and leaves the position unchanged.
  bool Seek(int offset, int origin) override;
  int Tell() override { return static_cast<int>(position_); }
  int GetSize() override { return static_cast<int>(uncompressedSize_); }
  std::unique_ptr<Stream> Clone() override;

  uint16_t GetMethod() const { return method_; }
  // What is wrong with the member when it did not attach or a read failed
  // ("its local header has a wrong signature"); empty otherwise.
  const char* GetProblem() const { return problem_; }
  uint32_t GetCompressedSize() const { return compressedSize_; }

 private:
  bool Restart();
  bool ReadStored(uint8_t* buffer, uint32_t& count);
  bool ReadDeflated(uint8_t* buffer, uint32_t& count);
  // Moves up to n compressed bytes of the member from the archive; the count moved.
  uint32_t Fetch(uint8_t* destination, uint32_t n);
  // Inflates up to n bytes into destination; the count produced (0 on failure,
  // with the error set).
  uint32_t Inflate(uint8_t* destination, uint32_t n);
  // Moves a deflated member forward by n bytes without delivering them.
  bool Skip(uint32_t n);
  // The data failed: reads fail until a restart.
  void Fail(int code, const char* problem);
  // An attach that fails: false.
  bool Refuse(int code, const char* problem);

  StreamPtr archive_;
  RingBuffer input_;   // compressed input (stored members: read-ahead)
  RingBuffer output_;  // inflated output
  std::unique_ptr<z_stream_s> zstream_;
  uint32_t dataOffset_ = 0;
  uint32_t compressedSize_ = 0;
  uint32_t uncompressedSize_ = 0;
  uint32_t position_ = 0;  // bytes delivered since the last restart
  uint32_t fetched_ = 0;   // member bytes taken from the archive since the last restart
  uint16_t method_ = kMethodStored;
  bool attached_ = false;
  bool inflating_ = false;
  bool dummyGiven_ = false;  // the one zero byte fed after the compressed data
  bool broken_ = false;      // the data failed; reads fail until a restart
  const char* problem_ = "";
};

}  // namespace Qel

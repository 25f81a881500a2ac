/*
 * Delivers one archive member as a seekable read stream, copying stored data and inflating
 * deflated data on the way. Attach has to succeed first: it checks the sizes and offsets that the
 * later unsigned arithmetic relies on, then has Restart prepare the buffers and zlib. Read drains
 * what is buffered and refills through Fetch, for deflated members by way of Inflate. position_
 * counts bytes handed out and fetched_ bytes taken from the archive, so both must move in step
 * with the buffers. Once Fail has set broken_, buffered bytes still go out but no new ones are
 * fetched.
 */
#include "QelSDK/src/resources/ZipEntry.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "QelSDK/src/resources/ZipDirectory.h"
#include "base/ByteReader.h"

namespace Qel {
namespace {

// Deflate codes at best 258 bytes in two bits, so no member inflates to more
// than 1032 bytes per compressed byte; a larger stated size is a damaged entry.
constexpr uint64_t kMaxInflateRatio = 1032;
// Slack on top of the ratio: 10 compressed bytes may state up to 10 x 1032 + 1024 = 11344 bytes.
constexpr uint64_t kInflateSlack = 1024;

}  // namespace

// The header only forward-declares zlib's state, so the constructor and destructor have to be
// defined here, where the type is complete.
ZipEntry::ZipEntry() : zstream_(std::make_unique<z_stream>()) {}

ZipEntry::~ZipEntry() {
  if (inflating_) inflateEnd(zstream_.get());
}

void ZipEntry::Fail(int code, const char* problem) {
  error_ = code;
  problem_ = problem;
  broken_ = true;
}

// Unlike Fail this leaves broken_ alone; Attach has already cleared attached_, which Seek and
// Clone test first.
bool ZipEntry::Refuse(int code, const char* problem) {
  error_ = code;
  problem_ = problem;
  return false;
}

bool ZipEntry::Attach(ZipDirectoryEntry& entry, StreamPtr archive) {
  attached_ = false;
  problem_ = "";
  if (!archive) return Refuse(kStreamOpenError, "there is no archive");
  archive_ = std::move(archive);
  if (inflating_) {
    inflateEnd(zstream_.get());
    inflating_ = false;
  }
  input_ = RingBuffer();  // sized anew for this member
  output_ = RingBuffer();
  compressedSize_ = entry.compressedSize;
  uncompressedSize_ = entry.uncompressedSize;
  method_ = entry.method;
  if (method_ != kMethodStored && method_ != kMethodDeflated) {
    return Refuse(kStreamOpenError, "its compression method is neither stored nor deflated");
  }
  // GetSize and Tell return int, so a larger size could not be reported.
  if (uncompressedSize_ > uint32_t{std::numeric_limits<int>::max()}) {
    return Refuse(kStreamOpenError, "its size is beyond 2 GB");
  }
  const int archiveSize = archive_->GetSize();
  if (archiveSize < 0) return Refuse(kStreamReadError, "the archive's size cannot be read");
  uint64_t dataOffset = entry.dataOffset;
  // Zero can stand for "not resolved yet" because the data follows a local header of at least 30
  // bytes. A header at 500 with an 8-byte name and a 4-byte extra field puts the data at 500 + 30
  // + 8 + 4 = 542.
  if (dataOffset == 0) {
    const uint64_t local = entry.localHeaderOffset;
    if (local + ZipDirectory::kLocalHeaderSize > uint64_t(archiveSize)) {
      return Refuse(kStreamSeekError, "its local header lies beyond the end of the archive");
    }
    uint8_t header[ZipDirectory::kLocalHeaderSize];
    if (!archive_->Seek(static_cast<int>(local), kSeekBegin) || !ReadExactly(*archive_, header, sizeof header)) {
      archive_->TakeError();
      return Refuse(kStreamReadError, "its local header cannot be read");
    }
    ByteReader reader(header, sizeof header);
    if (reader.U32() != ZipDirectory::kLocalSignature) {
      return Refuse(kStreamReadError, "its local header has a wrong signature");
    }
    reader.Skip(22);  // versions, flags, method, time, date, CRC and sizes
    // The lengths are taken from the local header because its extra field may differ in length
    // from the one in the central directory.
    const uint16_t nameLength = reader.U16();
    const uint16_t extraLength = reader.U16();
    dataOffset = local + ZipDirectory::kLocalHeaderSize + nameLength + extraLength;
  }
  // Past this check the member's data ends within archiveSize, itself an int, so the narrowing
  // below and the cast in Fetch lose nothing. The sum is formed in 64 bits and cannot wrap.
  if (dataOffset + compressedSize_ > uint64_t(archiveSize)) {
    return Refuse(kStreamSeekError, "its data runs beyond the end of the archive");
  }
  // For stored members this also keeps fetched_, which Seek may set to any position up to
  // uncompressedSize_, from exceeding compressedSize_; Fetch subtracts the two as unsigned values.
  if (method_ == kMethodStored ? uncompressedSize_ > compressedSize_
                               : uncompressedSize_ > compressedSize_ * kMaxInflateRatio + kInflateSlack) {
    return Refuse(kStreamReadError, "its stated size does not fit its compressed size");
  }
  dataOffset_ = static_cast<uint32_t>(dataOffset);
  // Stored after the checks, so a member they turn down has its local header read again at the
  // next attempt.
  entry.dataOffset = dataOffset_;
  attached_ = Restart();
  return attached_;
}

// Goes back to byte 0 and clears broken_. Buffers that already have storage are kept, so rewinding
// the same member allocates no new ones, while Attach empties them first to have them sized again.
bool ZipEntry::Restart() {
  if (inflating_) {
    inflateEnd(zstream_.get());
    inflating_ = false;
  }
  position_ = 0;
  fetched_ = 0;
  dummyGiven_ = false;
  broken_ = false;
  const bool deflated = method_ == kMethodDeflated;
  if (!input_.HasStorage()) {
    const uint32_t wanted = deflated ? compressedSize_ : uncompressedSize_;
    // The lower bound of 1 gives even an empty member a buffer, which the extra zero byte in
    // Inflate needs. 300 wanted bytes give 300, 1,000,000 give 10240.
    if (!input_.Allocate(std::clamp<uint32_t>(wanted, 1, kBufferLimit))) {
      error_ = kStreamOpenError;
      problem_ = "its buffers cannot be made";
      return false;
    }
  }
  input_.Reset();
  if (!deflated) return true;
  if (!output_.HasStorage() && !output_.Allocate(std::clamp<uint32_t>(uncompressedSize_, 1, kBufferLimit))) {
    error_ = kStreamOpenError;
    problem_ = "its buffers cannot be made";
    return false;
  }
  output_.Reset();
  *zstream_ = z_stream{};
  // Negative window bits select raw deflate, as zip members carry no zlib header or trailer. The
  // zeroed struct makes zlib use its default allocator.
  if (inflateInit2(zstream_.get(), -MAX_WBITS) != Z_OK) {
    error_ = kStreamOpenError;
    problem_ = "its buffers cannot be made";
    return false;
  }
  inflating_ = true;
  return true;
}

uint32_t ZipEntry::Fetch(uint8_t* destination, uint32_t n) {
  // fetched_ is also the offset of the next byte to take: with 25000 compressed bytes and 20480
  // fetched, a request for 10240 shrinks to 4520.
  n = std::min(n, compressedSize_ - fetched_);
  if (n == 0) return 0;
  if (!archive_->Seek(static_cast<int>(dataOffset_ + fetched_), kSeekBegin)) {
    archive_->TakeError();
    return 0;
  }
  uint32_t got = 0;
  // A read may hand over fewer bytes than asked, so this goes on until n is reached, a read fails
  // or nothing arrives. A short result sets no error here; the callers judge it.
  while (got < n) {
    uint32_t count = n - got;
    const bool ok = archive_->Read(destination + got, count);
    got += count;
    if (!ok || count == 0) break;
  }
  archive_->TakeError();
  fetched_ += got;
  return got;
}

bool ZipEntry::Read(void* buffer, uint32_t& count) {
  // Small fields come straight out of what is buffered.
  RingBuffer& buffered = method_ == kMethodDeflated ? output_ : input_;
  // This path needs no check against the member's size: refills stop at uncompressedSize_, so
  // whatever is buffered lies inside the member.
  if (count <= buffered.ReadableSpan() && buffer) {
    if (count == 0) return true;
    std::memcpy(buffer, buffered.ReadPtr(), count);
    buffered.AdvanceRead(count);
    position_ += count;
    return true;
  }
  if (count == 0) return true;
  if (!buffer || !attached_) {
    count = 0;
    error_ = kStreamReadError;
    return false;
  }
  auto* bytes = static_cast<uint8_t*>(buffer);
  return method_ == kMethodDeflated ? ReadDeflated(bytes, count) : ReadStored(bytes, count);
}

bool ZipEntry::ReadStored(uint8_t* buffer, uint32_t& count) {
  const uint32_t asked = count;
  // Asking for 100 bytes with 30 left delivers 30, sets count to 30 and returns false with
  // kStreamEndOfData.
  const uint32_t wanted = std::min(asked, uncompressedSize_ - position_);
  uint32_t delivered = 0;
  while (delivered < wanted) {
    if (const uint32_t span = input_.ReadableSpan()) {
      const uint32_t n = std::min(span, wanted - delivered);
      input_.Read(buffer + delivered, n);
      delivered += n;
      position_ += n;
      continue;
    }
    // Tested after the buffer, so bytes that arrived before a failure are still delivered.
    if (broken_) break;
    const uint32_t rest = wanted - delivered;
    // input_ is empty at this point, so going around it keeps the bytes in order.
    if (rest >= input_.Capacity()) {
      // A large request goes straight from the archive into the caller's buffer.
      const uint32_t got = Fetch(buffer + delivered, rest);
      delivered += got;
      position_ += got;
      if (got < rest) {
        Fail(kStreamReadError, "the archive cannot be read");
        break;
      }
      continue;
    }
    input_.Reset();
    // With the buffer drained, fetched_ equals position_. The limit is the uncompressed size,
    // since a stored member may hold more compressed bytes than it states as content.
    const uint32_t got = Fetch(input_.WritePtr(), std::min(input_.Capacity(), uncompressedSize_ - fetched_));
    if (got == 0) {
      Fail(kStreamReadError, "the archive cannot be read");
      break;
    }
    input_.AdvanceWrite(got);
  }
  count = delivered;
  if (delivered == asked) return true;
  error_ = broken_ ? kStreamReadError : kStreamEndOfData;
  return false;
}

bool ZipEntry::ReadDeflated(uint8_t* buffer, uint32_t& count) {
  const uint32_t asked = count;
  const uint32_t wanted = std::min(asked, uncompressedSize_ - position_);
  uint32_t delivered = 0;
  while (delivered < wanted) {
    if (const uint32_t span = output_.ReadableSpan()) {
      const uint32_t n = std::min(span, wanted - delivered);
      output_.Read(buffer + delivered, n);
      delivered += n;
      position_ += n;
      continue;
    }
    // Inflate comes back short only after it has called Fail, so a refill that yields nothing ends
    // the loop here on the next pass.
    if (broken_) break;
    const uint32_t rest = wanted - delivered;
    if (rest >= output_.Capacity()) {
      // A large request inflates straight into the caller's buffer.
      const uint32_t got = Inflate(buffer + delivered, rest);
      delivered += got;
      position_ += got;
      if (got < rest) break;
      continue;
    }
    output_.Reset();
    // output_ is empty here, so position_ equals the number of bytes inflated so far and the
    // difference is what remains to be inflated.
    const uint32_t got = Inflate(output_.WritePtr(), std::min(output_.Capacity(), uncompressedSize_ - position_));
    output_.AdvanceWrite(got);
  }
  count = delivered;
  if (delivered == asked) return true;
  error_ = broken_ ? kStreamReadError : kStreamEndOfData;
  return false;
}

uint32_t ZipEntry::Inflate(uint8_t* destination, uint32_t n) {
  z_stream& z = *zstream_;
  z.next_out = destination;
  z.avail_out = n;
  while (z.avail_out > 0) {
    if (input_.ReadableSpan() == 0) {
      input_.Reset();
      if (fetched_ < compressedSize_) {
        const uint32_t got = Fetch(input_.WritePtr(), input_.Capacity());
        if (got == 0) {
          Fail(kStreamReadError, "the archive cannot be read");
          break;
        }
        input_.AdvanceWrite(got);
      } else if (!dummyGiven_) {
        // One zero byte after the compressed data, which raw inflate may want
        // to see before it reports the last block.
        const uint8_t zero = 0;
        input_.Write(&zero, 1);
        dummyGiven_ = true;
      } else {
        Fail(kStreamReadError, "its compressed data ends before its stated size");
        break;
      }
    }
    const uint32_t inBefore = input_.ReadableSpan();
    const uint32_t outBefore = z.avail_out;
    // The pointers are set before each call because refills and reads move them. If 500 bytes are
    // offered and 120 are left in avail_in, input_ advances by 380 and keeps the rest for the next
    // call, whatever its destination.
    z.next_in = input_.ReadPtr();
    z.avail_in = inBefore;
    const int result = inflate(&z, Z_SYNC_FLUSH);
    input_.AdvanceRead(inBefore - z.avail_in);
    if (result == Z_STREAM_END) {
      // A member stating 100 bytes whose stream ends after 60 returns those 60 and is marked
      // broken.
      if (z.avail_out > 0) Fail(kStreamReadError, "its compressed data ends before its stated size");
      break;
    }
    // Z_BUF_ERROR alone is not fatal, as more input may follow. A call that neither consumed nor
    // produced anything is, because repeating it would loop forever.
    if ((result != Z_OK && result != Z_BUF_ERROR) || (z.avail_in == inBefore && z.avail_out == outBefore)) {
      Fail(kStreamReadError, "its compressed data is damaged");
      break;
    }
  }
  const uint32_t produced = n - z.avail_out;
  // The destination may be the caller's buffer, so zlib's pointer to it is dropped before
  // returning.
  z.next_out = nullptr;
  z.avail_out = 0;
  return produced;
}

// Deflated data cannot be entered midway, so the bytes passed over are inflated into output_ and
// discarded. position_ moves along with them; on failure it stays where the data gave out.
bool ZipEntry::Skip(uint32_t n) {
  while (n > 0) {
    if (const uint32_t span = output_.ReadableSpan()) {
      const uint32_t k = std::min(span, n);
      output_.AdvanceRead(k);
      position_ += k;
      n -= k;
      continue;
    }
    if (broken_) return false;
    output_.Reset();
    const uint32_t got = Inflate(output_.WritePtr(), std::min(output_.Capacity(), uncompressedSize_ - position_));
    output_.AdvanceWrite(got);
    if (got == 0) return false;
  }
  return true;
}

bool ZipEntry::Write(const void* /*data*/, uint32_t /*count*/) {
  error_ = kStreamWriteError;
  return false;
}

bool ZipEntry::Seek(int offset, int origin) {
  if (!attached_) {
    error_ = kStreamSeekError;
    return false;
  }
  int64_t target = 0;
  switch (origin) {
    case kSeekBegin:
      target = offset;
      break;
    case kSeekEnd:
      target = int64_t{uncompressedSize_} - offset;
      break;
    case kSeekCurrent:
      target = int64_t{position_} + offset;
      break;
    default:
      break;
  }
  // The target is computed in 64 bits, so no offset can overflow before this test. The size itself
  // is a valid target; a read from there reports the end of data.
  if (target < 0 || target > int64_t{uncompressedSize_}) {
    error_ = kStreamSeekError;
    return false;
  }
  const auto to = static_cast<uint32_t>(target);
  if (to == position_) return true;
  if (method_ == kMethodStored) {
    // With position_ at 100 and 200 bytes buffered, a seek to 250 drops 150 of them. A seek to 400
    // or backwards empties the buffer and sets fetched_, so the next Fetch starts at the new
    // place; the archive is not touched here.
    if (to > position_ && to - position_ <= input_.ReadableSpan()) {
      input_.AdvanceRead(to - position_);
    } else {
      input_.Reset();
      fetched_ = to;
    }
    position_ = to;
    broken_ = false;
    return true;
  }
  // Going back means inflating again from the start: from 5000 to 4000, Restart sets position_ to
  // 0 and Skip then passes over 4000 bytes.
  if (to < position_ && !Restart()) {
    error_ = kStreamSeekError;
    return false;
  }
  if (!Skip(to - position_)) {
    error_ = kStreamSeekError;
    return false;
  }
  return true;
}

// The copy gets its own archive stream and buffers. Passing the resolved dataOffset_ lets Attach
// skip the local header, which is why localHeaderOffset can stay 0. For a deflated member the
// final Seek inflates everything up to position_ again.
std::unique_ptr<Stream> ZipEntry::Clone() {
  if (!attached_) return nullptr;
  std::unique_ptr<Stream> archiveCopy = archive_->Clone();
  if (!archiveCopy) return nullptr;
  ZipDirectoryEntry entry;
  entry.dataOffset = dataOffset_;
  entry.compressedSize = compressedSize_;
  entry.uncompressedSize = uncompressedSize_;
  entry.method = method_;
  auto copy = std::make_unique<ZipEntry>();
  if (!copy->Attach(entry, StreamPtr(std::move(archiveCopy)))) return nullptr;
  if (!copy->Seek(static_cast<int>(position_), kSeekBegin)) return nullptr;
  return copy;
}

}  // namespace Qel

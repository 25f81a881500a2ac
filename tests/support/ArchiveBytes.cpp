/*
 * Makes repeatable test contents, wraps byte vectors as streams or archives, and reads and patches
 * ZIP structures in place. The offset helpers build on each other: the end record is found from
 * the end of the bytes, the central directory from a field in the end record, and a central record
 * by stepping over those before it. An edit that moves the end record must therefore look up its
 * offset again.
 */
#include "tests/support/ArchiveBytes.h"

#include <string_view>

#include "QelSDK/src/streams/MemStream.h"
#include "QelSDK/src/streams/MemoryBlock.h"

namespace QelTest {
namespace {

// A linear congruential generator. Unsigned arithmetic wraps, so a seed gives the same sequence on
// every platform; the result is 0 to 32767.
uint32_t NextRandom(uint32_t& state) {
  state = state * 214013u + 2531011u;
  return (state >> 16) & 0x7FFF;
}

}  // namespace

std::vector<uint8_t> SampleBytes(size_t size, uint32_t seed) {
  static const std::string_view kWords[] = {"tuli ", "fish ",  "bubble ", "coral ", "sand ", "reef ",
                                            "kelp ", "shell ", "wave ",   "\n",     "0x1F ", "swim "};
  std::vector<uint8_t> bytes;
  bytes.reserve(size);
  uint32_t state = seed;
  while (bytes.size() < size) {
    std::string_view word = kWords[NextRandom(state) % std::size(kWords)];
    for (char c : word) {
      // Cuts the last word short so that the result has exactly the requested size.
      if (bytes.size() == size) break;
      bytes.push_back(static_cast<uint8_t>(c));
    }
    // After about one word in seven a random byte follows, which breaks up the repetition.
    if (NextRandom(state) % 7 == 0 && bytes.size() < size) bytes.push_back(static_cast<uint8_t>(NextRandom(state)));
  }
  return bytes;
}

std::vector<uint8_t> NoiseBytes(size_t size, uint32_t seed) {
  std::vector<uint8_t> bytes(size);
  uint32_t state = seed;
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(NextRandom(state) >> 3);
  return bytes;
}

Qel::StreamPtr MemoryStream(const std::vector<uint8_t>& bytes) {
  return std::make_shared<Qel::MemStream>(Qel::MemoryBlock::FromBytes(bytes));
}

std::shared_ptr<Qel::ResourceZipfile> OpenArchive(const std::vector<uint8_t>& bytes) {
  auto archive = std::make_shared<Qel::ResourceZipfile>();
  if (!archive->OpenStream(MemoryStream(bytes), nullptr)) return nullptr;
  return archive;
}

std::vector<uint8_t> ReadInChunks(Qel::Stream& stream, uint32_t chunk) {
  std::vector<uint8_t> out;
  std::vector<uint8_t> buffer(chunk);
  for (;;) {
    uint32_t count = chunk;
    // Read takes the wanted size in count and leaves the number of bytes read there. Bytes
    // delivered by a failed read are still kept.
    const bool ok = stream.Read(buffer.data(), count);
    out.insert(out.end(), buffer.begin(), buffer.begin() + count);
    if (!ok || count < chunk) break;
  }
  return out;
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at) {
  // Each byte is widened before the shift, as shifting a promoted int by 24 could reach its sign
  // bit. An offset past the end makes at() throw.
  return uint32_t(bytes.at(at)) | uint32_t(bytes.at(at + 1)) << 8 | uint32_t(bytes.at(at + 2)) << 16 |
         uint32_t(bytes.at(at + 3)) << 24;
}

uint16_t GetU16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) bytes.at(at + i) = static_cast<uint8_t>(value >> (8 * i));
}

void PutU16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes.at(at) = static_cast<uint8_t>(value);
  bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

// An end record without a comment is 22 bytes long and comes last.
size_t EndRecordOffset(const std::vector<uint8_t>& bytes) { return bytes.size() - 22; }

size_t CentralDirectoryOffset(const std::vector<uint8_t>& bytes) { return GetU32(bytes, EndRecordOffset(bytes) + 16); }

size_t CentralRecordOffset(const std::vector<uint8_t>& bytes, size_t index) {
  size_t at = CentralDirectoryOffset(bytes);
  // A central record has 46 fixed bytes, then the name, whose length is at offset 28; a 5-byte
  // name makes a step of 51.
  for (size_t i = 0; i < index; ++i) at += 46 + GetU16(bytes, at + 28);
  return at;
}

void InsertIntoDirectory(std::vector<uint8_t>& bytes, size_t at, const std::vector<uint8_t>& insert) {
  bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), insert.begin(), insert.end());
  // The insertion has pushed the end record back, so its offset is taken afterwards. The
  // directory's start lies before the inserted bytes and stays valid.
  const size_t end = EndRecordOffset(bytes);
  PutU32(bytes, end + 12, GetU32(bytes, end + 12) + static_cast<uint32_t>(insert.size()));
}

}  // namespace QelTest

// Damaged archives: every truncation, every single-bit flip and a table of lying
// fields of a small archive. Each must be refused or end its reads with an error;
// nothing may crash, hang or read outside its buffers (the suite also runs under
// AddressSanitizer and UndefinedBehaviorSanitizer).

#include <gtest/gtest.h>

#include <vector>

#include "QelSDK/src/foundation/DebugLog.h"
#include "QelSDK/src/resources/ResourceZipfile.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "tests/support/ArchiveBytes.h"
#include "tools/qel/ZipWriter.h"

namespace {

using namespace Qel;
using namespace QelTest;

// Builds a small three-member archive in memory, damages copies of it and runs each copy through
// one shared routine that opens it and reads its members. The tests differ in the damage and in
// what they expect: a shortened copy must not open, while a copy with changed bits or fields may
// open or not, as long as the size checks made during reading hold.
struct Key {
  const char* name;
  uint32_t type;
};
// These must match the names and extensions SmallArchive writes, without the folder and with short
// extensions padded by a space. A key that finds nothing is skipped silently, so a mismatch would
// weaken the tests without failing them.
const Key kKeys[] = {{"Fish", FourCC("qela")}, {"Data", FourCC("txt ")}, {"Noise", FourCC("bin ")}};

std::vector<uint8_t> SmallArchive() {
  ZipWriter writer;
  EXPECT_TRUE(writer.Add("art/Fish.qela", SampleBytes(2000, 4), ZipWriter::Method::kDeflated));
  EXPECT_TRUE(writer.Add("Data.txt", SampleBytes(300, 5), ZipWriter::Method::kStored));
  EXPECT_TRUE(writer.Add("Noise.bin", NoiseBytes(100, 6), ZipWriter::Method::kDeflated));
  return writer.Finish();
}

// Opens the archive and reads every member every way; returns whether it opened.
bool Exercise(const std::vector<uint8_t>& bytes) {
  auto archive = OpenArchive(bytes);
  if (!archive) return false;
  for (const Key& key : kKeys) {
    const uint32_t hash = HashName(key.name);
    // A null block is an accepted answer for a damaged member. The bound ties a loaded block to
    // the archive's real length, so a forged size field cannot justify a huge one.
    if (MemoryBlockPtr block = archive->Load(hash, key.type)) {
      EXPECT_LE(block->GetSize(), bytes.size() * 1100);
    }
    StreamPtr stream = archive->Open(hash, key.type);
    if (!stream) continue;
    const int size = stream->GetSize();
    // Checked before the casts below, where a negative size would become a huge limit that any
    // read passes.
    EXPECT_GE(size, 0);
    std::vector<uint8_t> data = ReadInChunks(*stream, 333);
    EXPECT_LE(data.size(), size_t(size));
    stream->Seek(7, kSeekEnd);
    stream->Seek(3, kSeekBegin);
    data = ReadInChunks(*stream, 4);
    EXPECT_LE(data.size(), size_t(size));
    if (std::unique_ptr<Stream> clone = stream->Clone()) ReadInChunks(*clone, 4096);
  }
  return true;
}

class ArchiveDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = SetDebugLogSink([](const std::string&) {});
  }
  void TearDown() override { SetDebugLogSink(std::move(previous_)); }
  DebugLogSink previous_;
};

TEST_F(ArchiveDamage, EveryTruncationIsRefused) {
  const std::vector<uint8_t> good = SmallArchive();
  // The undamaged archive has to open, or the refusals below would prove nothing.
  ASSERT_TRUE(Exercise(good));
  for (size_t length = 0; length < good.size(); ++length) {
    EXPECT_FALSE(Exercise(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length))))
        << "cut at " << length;
  }
}

TEST_F(ArchiveDamage, EveryBitFlipIsSurvived) {
  const std::vector<uint8_t> good = SmallArchive();
  for (size_t at = 0; at < good.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::vector<uint8_t> bytes = good;
      bytes[at] ^= static_cast<uint8_t>(1u << bit);
      // The result is ignored because some flips leave an archive that still opens.
      Exercise(bytes);
    }
  }
}

TEST_F(ArchiveDamage, LyingFieldsAreSurvived) {
  const std::vector<uint8_t> good = SmallArchive();
  const size_t end = EndRecordOffset(good);
  std::vector<size_t> wide = {end + 12, end + 16};   // directory size and offset
  std::vector<size_t> narrow = {end + 8, end + 10};  // record counts
  for (size_t i = 0; i < 3; ++i) {
    const size_t record = CentralRecordOffset(good, i);
    wide.insert(wide.end(), {record + 20, record + 24, record + 42});  // sizes, local header offset
    narrow.insert(narrow.end(), {record + 10, record + 28});           // method, name length
    // Taken from the good archive, so the offset leads to a real local header.
    const size_t local = GetU32(good, record + 42);
    narrow.insert(narrow.end(), {local + 26, local + 28});  // local name and extra lengths
  }
  const uint32_t values[] = {0,       1,           2,           21,          22,         29,     30,
                             45,      46,          255,         1023,        1024,       0x7FFF, 0xFFFF,
                             0x10000, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFE9u, 0xFFFFFFFFu};
  for (size_t at : wide) {
    for (uint32_t value : values) {
      std::vector<uint8_t> bytes = good;
      PutU32(bytes, at, value);
      Exercise(bytes);
      // The sum wraps at 32 bits: 300 plus 0xFFFFFFFF gives 299, a near miss that fixed values
      // would not reach.
      PutU32(bytes, at, GetU32(good, at) + value);
      Exercise(bytes);
    }
  }
  for (size_t at : narrow) {
    for (uint32_t value : values) {
      std::vector<uint8_t> bytes = good;
      // Only the low 16 bits are kept, so 0x10000 writes 0.
      PutU16(bytes, at, static_cast<uint16_t>(value));
      Exercise(bytes);
    }
  }
}

}  // namespace

/*
 * Checks reading, seeking and cloning of members in a ZIP archive, for stored and for deflated
 * data alike. A test builds an archive with ZipWriter, in memory or in a temporary folder, opens a
 * member as a stream by hashed name and type, and compares what it reads with the bytes that went
 * in. Read takes the wanted count and gives back the delivered one, while the reason for a
 * shortfall is fetched separately with TakeError. The later tests damage the sizes or cut the file
 * and expect a read error instead of an ordinary end of data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/resources/ResourceZipfile.h"
#include "QelSDK/src/resources/ZipEntry.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/ResourceKey.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/FourCCText.h"
#include "tests/support/LogCapture.h"
#include "tools/qel/ZipWriter.h"

namespace {

using namespace Qel;
using namespace QelTest;

struct MethodCase {
  const char* name;
  ZipWriter::Method method;
  uint16_t stored;  // the method the archive ends up with
};

// Looping over this table puts the same bytes through both ways of reading; the name only labels
// failures.
const MethodCase kMethods[] = {
    {"stored", ZipWriter::Method::kStored, ZipEntry::kMethodStored},
    {"deflated", ZipWriter::Method::kDeflated, ZipEntry::kMethodDeflated},
};

// The member is added as "Member.txt" but opened by the hash of "Member" with the type kTxt, so
// the extension acts as the type. Add is checked with EXPECT because a fatal ASSERT cannot be used
// in a function that returns a value.
std::shared_ptr<ResourceZipfile> ArchiveWith(const std::vector<uint8_t>& data, ZipWriter::Method method) {
  ZipWriter writer;
  EXPECT_TRUE(writer.Add("Member.txt", data, method));
  return OpenArchive(writer.Finish());
}

TEST(ZipEntry, ReadsInOddChunkSizes) {
  const std::vector<uint8_t> data = SampleBytes(40000, 7);
  // Most sizes do not divide 40000, so the last read comes up short: reads of 7 leave 2 bytes. The
  // size 40000 takes the whole member exactly, and 65536 asks for more than there is.
  const uint32_t chunks[] = {1, 3, 4, 7, 1000, 10239, 10240, 10241, 25000, 40000, 65536};
  for (const MethodCase& m : kMethods) {
    auto archive = ArchiveWith(data, m.method);
    ASSERT_TRUE(archive);
    for (uint32_t chunk : chunks) {
      StreamPtr stream = archive->Open(HashName("Member"), kTxt);
      ASSERT_TRUE(stream);
      // Confirms that the writer kept the requested method; otherwise both rounds might test the
      // same kind of data.
      EXPECT_EQ(m.stored, static_cast<ZipEntry&>(*stream).GetMethod());
      EXPECT_EQ(40000, stream->GetSize());
      EXPECT_TRUE(data == ReadInChunks(*stream, chunk)) << m.name << " in reads of " << chunk;
      EXPECT_EQ(40000, stream->Tell());
    }
  }
}

TEST(ZipEntry, ReadingStopsAtTheMemberEnd) {
  const std::vector<uint8_t> data = SampleBytes(25000, 3);
  for (const MethodCase& m : kMethods) {
    auto archive = ArchiveWith(data, m.method);
    ASSERT_TRUE(archive);
    StreamPtr stream = archive->Open(HashName("Member"), kTxt);
    ASSERT_TRUE(stream);
    std::vector<uint8_t> buffer(10000);
    // The third read delivers the remaining 5000 bytes and yet returns false with an end-of-data
    // error. A caller therefore has to use the count even when Read fails, or it loses the tail of
    // the member.
    const uint32_t expected[] = {10000, 10000, 5000, 0, 0};
    for (size_t i = 0; i < std::size(expected); ++i) {
      uint32_t count = 10000;
      const bool ok = stream->Read(buffer.data(), count);
      EXPECT_EQ(expected[i], count) << m.name << " read " << i;
      EXPECT_EQ(i < 2, ok) << m.name << " read " << i;
      EXPECT_EQ(i < 2 ? kStreamOk : kStreamEndOfData, stream->TakeError()) << m.name << " read " << i;
    }
    // Reading exactly to the end is no error, and a read of nothing always succeeds.
    ASSERT_TRUE(stream->Seek(100, kSeekEnd));
    // The seek went to 25000 - 100 = 24900, so these 100 bytes end exactly at the member's end.
    uint32_t count = 100;
    EXPECT_TRUE(stream->Read(buffer.data(), count));
    EXPECT_EQ(kStreamOk, stream->TakeError());
    count = 0;
    EXPECT_TRUE(stream->Read(buffer.data(), count));
    EXPECT_FALSE(stream->Write(buffer.data(), 1));
    EXPECT_EQ(kStreamWriteError, stream->TakeError());
  }
}

TEST(ZipEntry, SeeksForwardBackwardAndFromTheEnd) {
  const std::vector<uint8_t> data = SampleBytes(50000, 11);
  struct Step {
    int offset;
    int origin;
    bool ok;
    int position;  // after the step (before its read)
  };
  // Every step is followed by a read of up to 10 bytes.
  const Step steps[] = {
      {100, kSeekBegin, true, 100},        {30000, kSeekCurrent, true, 30110},  // forward past the buffers
      {-20000, kSeekCurrent, true, 10120},                                      // backward
      {1, kSeekEnd, true, 49999},          {0, kSeekEnd, true, 50000},
      {-1, kSeekEnd, false, 50000},  // from the end: size minus the offset
      {50000, kSeekEnd, true, 0},          {50001, kSeekEnd, false, 10},
      {50001, kSeekBegin, false, 20},  // past the end
      {-31, kSeekCurrent, false, 30},  // before the start
      {20, kSeekCurrent, true, 60},    // inside what is buffered
      {5, kSeekCurrent, true, 75},         {12, kSeekBegin, true, 12},
      {40000, kSeekBegin, true, 40000},    {7, 99, true, 0},  // an unknown origin goes to the start
      {0, kSeekCurrent, true, 10},
  };

  // Each expected position builds on the read before it: the seek to 100 and its 10 bytes lead to
  // 110, and 30000 more gives 30110. A refused seek leaves the position alone, and the read after
  // it still delivers from there, which is why the three refusals after the return to 0 show 10,
  // 20 and 30.
  for (const MethodCase& m : kMethods) {
    auto archive = ArchiveWith(data, m.method);
    ASSERT_TRUE(archive);
    StreamPtr stream = archive->Open(HashName("Member"), kTxt);
    ASSERT_TRUE(stream);
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(m.name) + " seek " + std::to_string(s.offset) + " origin " + std::to_string(s.origin));
      EXPECT_EQ(s.ok, stream->Seek(s.offset, s.origin));
      EXPECT_EQ(s.ok ? kStreamOk : kStreamSeekError, stream->TakeError());
      EXPECT_EQ(s.position, stream->Tell());
      uint8_t buffer[10];
      uint32_t count = 10;
      stream->Read(buffer, count);
      // Near the end fewer than 10 bytes remain: one at position 49999 and none at 50000.
      const size_t available = std::min<size_t>(10, data.size() - size_t(s.position));
      ASSERT_EQ(available, count);
      EXPECT_TRUE(std::equal(buffer, buffer + count, data.begin() + s.position));
      // Clears an end-of-data error from a short read, which would otherwise show up in the next
      // step's check.
      stream->TakeError();
    }
  }
}

TEST(ZipEntry, MembersOfOneArchiveReadInterleaved) {
  TempFolder folder;
  const std::vector<uint8_t> a = SampleBytes(30000, 1);
  const std::vector<uint8_t> b = NoiseBytes(30000, 2);
  const std::vector<uint8_t> c = SampleBytes(20000, 3);
  ZipWriter writer;
  ASSERT_TRUE(writer.Add("A.txt", a));
  ASSERT_TRUE(writer.Add("B.txt", b));  // noise: stored
  ASSERT_TRUE(writer.Add("C.txt", c, ZipWriter::Method::kStored));
  ASSERT_TRUE(writer.WriteTo(folder / "x.qel"));
  ResourceZipfile archive;
  ASSERT_TRUE(archive.Open(CreateFileSpec(folder / "x.qel"), 5));
  StreamPtr sa = archive.Open(HashName("A"), kTxt);
  StreamPtr sb = archive.Open(HashName("B"), kTxt);
  StreamPtr sc = archive.Open(HashName("C"), kTxt);
  ASSERT_TRUE(sa && sb && sc);
  std::vector<uint8_t> ra, rb, rc;
  const uint32_t sizes[] = {1, 777, 4, 12000, 3};
  for (int round = 0; round < 40; ++round) {
    for (auto [stream, out] : {std::pair{sa.get(), &ra}, std::pair{sb.get(), &rb}, std::pair{sc.get(), &rc}}) {
      // The buffer is as large as the biggest entry in sizes, so a larger entry needs a larger
      // buffer.
      uint8_t buffer[12000];
      uint32_t count = sizes[round % std::size(sizes)];
      stream->Read(buffer, count);
      out->insert(out->end(), buffer, buffer + count);
    }
    // Twenty rounds ask for 4 * 12785 = 51140 bytes, so both members have already been read to
    // their end. The seek has to restart them while C keeps its own position.
    if (round == 20) {
      ASSERT_TRUE(sb->Seek(0, kSeekBegin) && sa->Seek(0, kSeekBegin));
      ra.clear();
      rb.clear();
    }
  }
  EXPECT_TRUE(std::vector<uint8_t>(a.begin(), a.begin() + ra.size()) == ra);
  EXPECT_TRUE(std::vector<uint8_t>(b.begin(), b.begin() + rb.size()) == rb);
  EXPECT_TRUE(c == rc);
  // The comparisons above only cover as many bytes as were read, so this keeps them from passing
  // on almost nothing.
  EXPECT_GT(ra.size(), 10000u);
}

TEST(ZipEntry, CloneReadsOnIndependently) {
  const std::vector<uint8_t> data = SampleBytes(30000, 5);
  for (const MethodCase& m : kMethods) {
    auto archive = ArchiveWith(data, m.method);
    StreamPtr stream = archive->Open(HashName("Member"), kTxt);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->Seek(12345, kSeekBegin));
    std::unique_ptr<Stream> clone = stream->Clone();
    ASSERT_TRUE(clone) << m.name;
    EXPECT_EQ(12345, clone->Tell());
    // The clone is read to its end first. If the two shared a position or decompression state, the
    // original would have nothing left to deliver from 12345 on.
    std::vector<uint8_t> fromClone = ReadInChunks(*clone, 999);
    std::vector<uint8_t> fromOriginal = ReadInChunks(*stream, 5000);
    const std::vector<uint8_t> tail(data.begin() + 12345, data.end());
    EXPECT_TRUE(tail == fromClone) << m.name;
    EXPECT_TRUE(tail == fromOriginal) << m.name;
  }
}

TEST(ZipEntry, EmptyMembers) {
  for (const MethodCase& m : kMethods) {
    auto archive = ArchiveWith({}, m.method);
    ASSERT_TRUE(archive);
    StreamPtr stream = archive->Open(HashName("Member"), kTxt);
    ASSERT_TRUE(stream) << m.name;
    EXPECT_EQ(0, stream->GetSize());
    uint8_t byte;
    uint32_t count = 1;
    EXPECT_FALSE(stream->Read(&byte, count));
    EXPECT_EQ(0u, count);
    EXPECT_EQ(kStreamEndOfData, stream->TakeError());
    MemoryBlockPtr block = archive->Load(HashName("Member"), kTxt);
    // An empty member loads as a real block of size 0, which keeps it distinct from a failed load,
    // where the result is null.
    ASSERT_TRUE(block) << m.name;
    EXPECT_EQ(0u, block->GetSize());
  }
}

// Deflate data that ends before the stated size, or a stated size of no
// compressed bytes at all, ends with a read error rather than a hang or a crash.
TEST(ZipEntry, DeflateDataShorterThanStatedEndsWithAReadError) {
  const std::vector<uint8_t> data = SampleBytes(30000, 9);
  ZipWriter writer;
  ASSERT_TRUE(writer.Add("Member.txt", data, ZipWriter::Method::kDeflated));
  // This member follows the first, so reading past the first one's packed size would meet these
  // bytes rather than the end of the archive.
  ASSERT_TRUE(writer.Add("Tail.txt", NoiseBytes(3000)));
  const std::vector<uint8_t> good = writer.Finish();
  const size_t record = CentralRecordOffset(good, 0);

  struct Case {
    const char* what;
    uint32_t packed;
    uint32_t size;
  };
  // In a ZIP central directory record the compressed size is at offset 20 and the uncompressed
  // size at offset 24. Only these two fields are changed below, and the archive still opens: the
  // mismatch first shows when the member is read.
  const uint32_t packed = GetU32(good, record + 20);
  const Case cases[] = {
      {"size larger than the data", packed, 30100},
      {"compressed data cut short", packed / 2, 30000},
      {"no compressed data", 0, 100},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    PutU32(b, record + 20, c.packed);
    PutU32(b, record + 24, c.size);
    auto archive = OpenArchive(b);
    ASSERT_TRUE(archive) << c.what;
    for (uint32_t chunk : {5u, 4096u, 65536u}) {
      StreamPtr stream = archive->Open(HashName("Member"), kTxt);
      ASSERT_TRUE(stream) << c.what;
      std::vector<uint8_t> got = ReadInChunks(*stream, chunk);
      EXPECT_LT(got.size(), c.size) << c.what;
      EXPECT_EQ(kStreamReadError, stream->TakeError()) << c.what;
      // Cut-short data may inflate a few wrong bytes before it fails; whole data may not.
      if (c.packed == packed) {
        EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin())) << c.what;
      }
      uint32_t count = 10;
      uint8_t buffer[10];
      EXPECT_FALSE(stream->Read(buffer, count)) << c.what;  // stays failed
      EXPECT_EQ(0u, count);
      // The stated size makes this a valid position, but a deflated member has to be inflated up
      // to it, and the data runs out earlier.
      EXPECT_FALSE(stream->Seek(c.size, kSeekBegin)) << c.what;
      EXPECT_TRUE(stream->Seek(0, kSeekBegin)) << c.what;  // a restart reads again
    }
    // Load gives no block at all rather than a partly filled one, and it logs the failure.
    LogCapture log;
    EXPECT_FALSE(archive->Load(HashName("Member"), kTxt)) << c.what;
    EXPECT_TRUE(log.Contains("ERROR: read failure in ")) << c.what;
  }
}

}  // namespace

namespace {

using namespace Qel;
using namespace QelTest;

// An archive cut short after it was opened: the members read what is left and
// then fail with a read error.
TEST(ZipEntry, ArchiveCutShortUnderAnOpenMember) {
  TempFolder folder;
  const std::vector<uint8_t> noise = NoiseBytes(60000, 1);
  const std::vector<uint8_t> text = SampleBytes(200000, 2);
  ZipWriter writer;
  ASSERT_TRUE(writer.Add("Noise.txt", noise, ZipWriter::Method::kStored));
  ASSERT_TRUE(writer.Add("Text.txt", text, ZipWriter::Method::kDeflated));
  const std::string path = folder / "cut.qel";
  ASSERT_TRUE(writer.WriteTo(path));
  ResourceZipfile archive;
  ASSERT_TRUE(archive.Open(CreateFileSpec(path), 5));
  StreamPtr stored = archive.Open(HashName("Noise"), FourCC("txt "));
  StreamPtr deflated = archive.Open(HashName("Text"), FourCC("txt "));
  ASSERT_TRUE(stored && deflated);
  // The noise is stored as 60000 bytes, so at most half of it can remain in a file of 30000. Both
  // streams were opened before the cut and still go by the full sizes.
  std::filesystem::resize_file(path, 30000);
  for (const StreamPtr& stream : {stored, deflated}) {
    for (uint32_t chunk : {7u, 50000u}) {
      // In the second round the stream has already failed once, so this seek also shows that a
      // restart works after a read error.
      ASSERT_TRUE(stream->Seek(0, kSeekBegin));
      std::vector<uint8_t> got = ReadInChunks(*stream, chunk);
      EXPECT_LT(got.size(), size_t(stream->GetSize()));
      EXPECT_EQ(kStreamReadError, stream->TakeError());
    }
  }
  // Opened anew, the member no longer fits in the file.
  EXPECT_FALSE(archive.Open(HashName("Noise"), FourCC("txt ")));
}

}  // namespace

/*
 * Checks files, memory streams, the memory blocks under them and a ring buffer against real
 * temporary files and small byte arrays. Streams report failure by returning false and storing an
 * error, which TakeError hands out and resets, so tests read it directly after the failing call.
 * Read takes the wanted byte count by reference and replaces it with the count delivered, which is
 * why the count is set again before each read. File and memory streams differ at their ends: a
 * short read and a seek beyond the end succeed on a file but fail in memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/MemStream.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "QelSDK/src/streams/RingBuffer.h"
#include "QelSDK/src/streams/WinFile.h"

namespace {

using namespace Qel;
using QelTest::TempFolder;

TEST(WinFile, ShortReadThenEndOfData) {
  TempFolder folder;
  folder.Write("four.bin", "abcd");
  StreamPtr file = OpenFile(CreateFileSpec(folder / "four.bin"), kFileRead | kFileOpenExisting);
  ASSERT_TRUE(file);
  char buffer[10];
  uint32_t count = 10;
  // A partly filled request succeeds with the count cut to 4. Only the next read, which finds no
  // bytes at all, returns false and sets the end of data error.
  EXPECT_TRUE(file->Read(buffer, count));
  EXPECT_EQ(4u, count);
  count = 10;
  EXPECT_FALSE(file->Read(buffer, count));
  EXPECT_EQ(0u, count);
  EXPECT_EQ(kStreamEndOfData, file->TakeError());
  // The first TakeError cleared the error, so the second finds none.
  EXPECT_EQ(kStreamOk, file->TakeError());
}

TEST(WinFile, OpenModes) {
  TempFolder folder;
  const std::string path = folder / "f.bin";
  WinFile file;
  // The file does not exist yet, and mode 5 does not create one.
  EXPECT_FALSE(file.Open(CreateFileSpec(path), 5));
  EXPECT_EQ(kStreamOpenError, file.TakeError());
  ASSERT_TRUE(file.Open(CreateFileSpec(path), 1));  // creates an empty file
  EXPECT_EQ(0, file.GetSize());
  file.Close();
  folder.Write("f.bin", "old contents");
  ASSERT_TRUE(file.Open(CreateFileSpec(path), 10));  // truncates
  EXPECT_EQ(0, file.GetSize());
  EXPECT_TRUE(file.Write("new", 3));
  EXPECT_EQ(3, file.GetSize());
  EXPECT_EQ(3, file.Tell());
  file.Close();
  // A closed file has no position and reports -1; reading from it is a read error, not an end of
  // data.
  EXPECT_EQ(-1, file.Tell());
  uint32_t count = 1;
  char c;
  EXPECT_FALSE(file.Read(&c, count));
  EXPECT_EQ(kStreamReadError, file.TakeError());
}

TEST(WinFile, CloneReadsOnIndependently) {
  TempFolder folder;
  folder.Write("abc.bin", "0123456789");
  StreamPtr file = OpenFile(CreateFileSpec(folder / "abc.bin"), 5);
  ASSERT_TRUE(file);
  ASSERT_TRUE(file->Seek(4, kSeekBegin));
  std::unique_ptr<Stream> clone = file->Clone();
  ASSERT_TRUE(clone);
  char a[3] = {}, b[3] = {};
  uint32_t n = 3;
  // The clone starts at the position of the original, 4, and reads first. With a shared position
  // the original would then read "789" instead of "456".
  ASSERT_TRUE(clone->Read(b, n));
  n = 3;
  ASSERT_TRUE(file->Read(a, n));
  EXPECT_EQ(0, std::memcmp(a, "456", 3));
  EXPECT_EQ(0, std::memcmp(b, "456", 3));
  EXPECT_EQ(7, clone->Tell());
}

TEST(WinFile, SetSizeKeepsPosition) {
  TempFolder folder;
  folder.Write("s.bin", "0123456789");
  WinFile file;
  ASSERT_TRUE(file.Open(CreateFileSpec(folder / "s.bin"), kFileRead | kFileWrite | kFileOpenExisting));
  ASSERT_TRUE(file.Seek(2, kSeekBegin));
  // Cutting the file from 10 to 5 bytes must bring the position back to 2 afterwards, whatever
  // moves the resizing needs.
  EXPECT_TRUE(file.SetSize(5));
  EXPECT_EQ(5, file.GetSize());
  EXPECT_EQ(2, file.Tell());
  // A negative size is refused and changes nothing.
  EXPECT_FALSE(file.SetSize(-1));
  EXPECT_EQ(5, file.GetSize());
  EXPECT_EQ(2, file.Tell());
}

// Origins 1, 2 and 3 move the file, and 0 moves it from the start as 1 does;
// any other fails with the seek error and leaves the position where it was.
TEST(WinFile, SeeksFromTheThreeOriginsAndZeroAsTheStart) {
  TempFolder folder;
  folder.Write("ten.bin", "0123456789");
  WinFile file;
  ASSERT_TRUE(file.Open(CreateFileSpec(folder / "ten.bin"), kFileRead | kFileOpenExisting));
  struct Case {
    int offset, origin;
    bool ok;
    int tell;
  };
  // Each case starts at position 3 in a file of 10 bytes: -1 from the end gives 9, and -2 from the
  // current position gives 1. A target before the start is refused, while 11, beyond the end, is
  // accepted.
  const Case cases[] = {
      {4, kSeekBegin, true, 4}, {-1, kSeekEnd, true, 9}, {-2, kSeekCurrent, true, 1}, {2, 0, true, 2},
      {2, 4, false, 3},         {-1, -1, false, 3},      {-1, 0, false, 3},           {11, 0, true, 11},
  };
  for (const Case& c : cases) {
    // Starting again from 3 keeps the cases independent and makes an unmoved position recognisable
    // after a refused seek.
    ASSERT_TRUE(file.Seek(3, kSeekBegin));
    EXPECT_EQ(c.ok, file.Seek(c.offset, c.origin)) << c.offset << "/" << c.origin;
    EXPECT_EQ(c.tell, file.Tell()) << c.offset << "/" << c.origin;
    EXPECT_EQ(c.ok ? kStreamOk : kStreamSeekError, file.TakeError()) << c.offset << "/" << c.origin;
  }
}

TEST(MemStream, ReadPastTheEnd) {
  auto block = MemoryBlock::FromBytes(std::vector<uint8_t>{1, 2, 3, 4});
  MemStream stream(block);
  uint8_t buffer[10];
  uint32_t count = 10;
  // Unlike the file stream, a memory stream returns false for a short read, yet it still delivers
  // the 4 bytes it has and reports them in the count.
  EXPECT_FALSE(stream.Read(buffer, count));
  EXPECT_EQ(4u, count);
  EXPECT_EQ(kStreamEndOfData, stream.TakeError());
  count = 1;
  EXPECT_FALSE(stream.Read(buffer, count));
  EXPECT_EQ(0u, count);
  EXPECT_EQ(kStreamOk, stream.TakeError());  // nothing remaining leaves the error as it is
}

TEST(MemStream, FirstWriteGrowsTheBlock) {
  MemStream stream;
  // Without a block there is neither size nor position; both are -1 until the first write creates
  // one.
  EXPECT_EQ(-1, stream.GetSize());
  EXPECT_EQ(-1, stream.Tell());
  EXPECT_TRUE(stream.Write("0123456789", 10));
  // The size is that of the block, not of the bytes written: 10 bytes were written into a block of
  // 2048.
  EXPECT_EQ(2048, stream.GetSize());
  EXPECT_EQ(10, stream.Tell());
  // Writing past the end grows by twice the missing bytes (at least 1024).
  std::vector<uint8_t> big(3000, 7);
  EXPECT_TRUE(stream.Write(big.data(), 3000));
  // From position 10 there is room for 2038 bytes, so 962 are missing and the block grows by 1924
  // to 3972.
  EXPECT_EQ(2048 + 2 * (3000 - 2038), stream.GetSize());
  EXPECT_EQ(3010, stream.Tell());
  ASSERT_TRUE(stream.Seek(0, kSeekBegin));
  char head[10];
  uint32_t n = 10;
  ASSERT_TRUE(stream.Read(head, n));
  EXPECT_EQ(0, std::memcmp(head, "0123456789", 10));
}

TEST(MemStream, SeekBounds) {
  struct Case {
    int offset, origin;
    bool ok;
    int tell;
  };
  // Each case starts at position 3 in a block of 8 bytes. The end itself, 8, is a valid position,
  // but 9 and -1 are not. An unknown origin such as 7 succeeds without moving, where the file
  // stream would fail.
  const Case cases[] = {
      {8, kSeekBegin, true, 8},    {9, kSeekBegin, false, 3},    {-1, kSeekBegin, false, 3},
      {0, kSeekEnd, true, 8},      {-8, kSeekEnd, true, 0},      {1, kSeekEnd, false, 3},
      {-9, kSeekEnd, false, 3},    {5, kSeekCurrent, true, 8},   {6, kSeekCurrent, false, 3},
      {-3, kSeekCurrent, true, 0}, {-4, kSeekCurrent, false, 3}, {100, 7, true, 3},
  };
  for (const Case& c : cases) {
    MemStream stream(MemoryBlock::FromBytes(std::vector<uint8_t>(8, 0)));
    ASSERT_TRUE(stream.Seek(3, kSeekBegin));
    EXPECT_EQ(c.ok, stream.Seek(c.offset, c.origin)) << c.offset << "/" << c.origin;
    EXPECT_EQ(c.tell, stream.Tell()) << c.offset << "/" << c.origin;
    EXPECT_EQ(c.ok ? kStreamOk : kStreamSeekError, stream.TakeError());
  }
  MemStream empty;
  // With no block even a seek to 0 fails, since there is no position to set.
  EXPECT_FALSE(empty.Seek(0, kSeekBegin));
  EXPECT_EQ(kStreamSeekError, empty.TakeError());
}

TEST(MemStream, CloneSharesTheBytes) {
  MemStream stream(MemoryBlock::FromBytes(std::vector<uint8_t>{1, 2, 3}));
  ASSERT_TRUE(stream.Seek(1, kSeekBegin));
  std::unique_ptr<Stream> clone = stream.Clone();
  ASSERT_TRUE(clone);
  EXPECT_EQ(1, clone->Tell());
  // The original overwrites byte 1, the position where the clone stands; the clone reads the 9
  // because both use the same block.
  ASSERT_TRUE(stream.Write("\x09", 1));
  uint8_t b = 0;
  uint32_t n = 1;
  ASSERT_TRUE(clone->Read(&b, n));
  EXPECT_EQ(9, b);
}

// Two streams share one block; when one grows it (the block moves), the other
// still reads the block's bytes where they are now.
TEST(MemStream, AGrownSharedBlockIsFoundThroughTheBlock) {
  MemStream stream(MemoryBlock::FromBytes(std::vector<uint8_t>{1, 2, 3, 4}));
  std::unique_ptr<Stream> clone = stream.Clone();
  ASSERT_TRUE(clone);
  ASSERT_TRUE(stream.Seek(0, kSeekEnd));
  std::vector<uint8_t> more(5000, 9);
  // Writing 5000 bytes at position 4 needs 5004, so the block has to grow. A clone that had kept a
  // raw data pointer would now read from memory that may be gone.
  ASSERT_TRUE(stream.Write(more.data(), static_cast<uint32_t>(more.size())));
  EXPECT_GT(stream.GetSize(), 5000);
  uint8_t read[4] = {};
  uint32_t n = 4;
  ASSERT_TRUE(clone->Read(read, n));
  EXPECT_EQ(0, std::memcmp(read, "\x01\x02\x03\x04", 4));
  // The clone keeps the size it knew; the bytes beyond it are the other's.
  n = 1;
  EXPECT_FALSE(clone->Read(read, n));
  EXPECT_EQ(4, clone->GetSize());
}

// A block that cannot grow past 4 GiB: the write fails with the write error
// and nothing moves. The block only claims its size; nothing is read from it.
TEST(MemStream, RefusesToGrowPast4GiB) {
  // Claims 0xFFFFFC00 bytes, 1024 short of 4 GiB, and counts calls to Resize. Writing 2048 more
  // would need 4 GiB + 1024, which wraps to 1024 in 32 bits, so the stream must notice this before
  // it asks for a resize.
  class HugeBlock : public IMemoryBlock {
   public:
    bool Allocate(uint32_t) override { return false; }
    bool Resize(uint32_t) override {
      ++resizes;
      return false;
    }
    void* GetData() override { return this; }
    const void* GetData() const override { return this; }
    uint32_t GetSize() const override { return 0xFFFFFC00u; }
    int resizes = 0;
  };
  auto block = std::make_shared<HugeBlock>();
  MemStream stream(block);
  ASSERT_TRUE(stream.Seek(0, kSeekEnd));
  std::vector<uint8_t> bytes(2048, 1);
  EXPECT_FALSE(stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size())));
  EXPECT_EQ(kStreamWriteError, stream.TakeError());
  EXPECT_EQ(0, block->resizes);
  // The size is returned as a signed int, so this block's size reads as -1024.
  EXPECT_EQ(static_cast<int>(0xFFFFFC00u), stream.GetSize());
}

// Moving by nothing changes nothing, also where the index rules would turn a
// full ring into an empty one.
TEST(RingBuffer, ZeroLengthMovesAreIgnored) {
  RingBuffer ring;
  ASSERT_TRUE(ring.Allocate(8));
  uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  ring.Write(data, 8);
  uint8_t out[8];
  ring.Read(out, 0);
  EXPECT_EQ(8u, ring.ReadableSpan());
  // In a full ring the write index rests at the capacity, 8, instead of wrapping to 0; this is how
  // full differs from empty.
  EXPECT_EQ(8u, ring.WriteIndex());
  ring.Read(out, 8);
  ring.Write(data, 0);
  EXPECT_EQ(8u, ring.ReadIndex());
  EXPECT_EQ(0u, ring.ReadableSpan());
}

TEST(RingBuffer, FullAndEmptyAreToldApart) {
  RingBuffer ring;
  ASSERT_TRUE(ring.Allocate(8));
  uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(8u, ring.WritableSpan());
  ring.Write(data, 8);
  EXPECT_EQ(0u, ring.WritableSpan());
  // A full ring offers no place to write, so the pointer is null and must not be used without
  // checking the span.
  EXPECT_EQ(nullptr, ring.WritePtr());
  EXPECT_EQ(8u, ring.ReadableSpan());
  uint8_t out[8];
  ring.Read(out, 8);
  EXPECT_EQ(0, std::memcmp(out, data, 8));
  EXPECT_EQ(0u, ring.ReadableSpan());
  // Emptying the ring leaves the read index at the capacity and the write index at 0. The next
  // write starts at 0 and brings the read index back there too.
  EXPECT_EQ(8u, ring.ReadIndex());
  EXPECT_EQ(0u, ring.WriteIndex());
  ring.Write(data, 3);
  EXPECT_EQ(0u, ring.ReadIndex());
  EXPECT_EQ(3u, ring.WriteIndex());
  EXPECT_EQ(3u, ring.ReadableSpan());
}

// Spans cover just the bytes up to the end of the storage or up to the other index, whichever
// comes first, so wrapped free space takes two writes.
TEST(RingBuffer, WrapsAroundInTwoSpans) {
  RingBuffer ring;
  ASSERT_TRUE(ring.Allocate(8));
  uint8_t bytes[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  ring.Write(bytes, 6);
  uint8_t out[8];
  ring.Read(out, 4);  // read 4, write 6
  EXPECT_EQ(2u, ring.WritableSpan());
  ring.Write(bytes, 2);  // write index wraps to 0
  EXPECT_EQ(0u, ring.WriteIndex());
  // With read at 4 and write at 0, bytes 0 to 3 are free and bytes 4 to 7 wait to be read.
  EXPECT_EQ(4u, ring.WritableSpan());
  EXPECT_EQ(4u, ring.ReadableSpan());
  ring.Read(out, 4);
  // The first write left 4 and 5 at the end of the storage, and the second put 0 and 1 behind
  // them.
  EXPECT_EQ(0, std::memcmp(out, "\x04\x05\x00\x01", 4));
}

TEST(MemoryBlock, ResizeKeepsThePrefix) {
  MemoryBlock block;
  EXPECT_EQ(nullptr, block.GetData());
  ASSERT_TRUE(block.Allocate(4));
  // A block that already has memory refuses a second Allocate; a change of size has to go through
  // Resize.
  EXPECT_FALSE(block.Allocate(4));
  std::memcpy(block.GetData(), "abcd", 4);
  ASSERT_TRUE(block.Resize(2));
  EXPECT_EQ(2u, block.GetSize());
  ASSERT_TRUE(block.Resize(6));
  // Only "ab" is compared: the other two bytes were cut off by the shrink, and growing again does
  // not promise them back.
  EXPECT_EQ(0, std::memcmp(block.GetData(), "ab", 2));
}

}  // namespace

/*
 * Checks that ReadToEnd returns what is left from the current position, for a large, a used-up and
 * an empty stream.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QelSDK/src/streams/MemStream.h"
#include "QelSDK/src/streams/MemoryBlock.h"
#include "QelSDK/src/streams/Stream.h"

namespace {

TEST(ReadToEnd, ReadsFromThePositionPastManyChunks) {
  std::vector<uint8_t> bytes(200'000);
  // As 7 is odd, the pattern passes through all 256 byte values before it repeats.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  Qel::MemStream stream(Qel::MemoryBlock::FromBytes(bytes));
  ASSERT_TRUE(stream.Seek(1000, Qel::kSeekBegin));
  const std::vector<uint8_t> rest = Qel::ReadToEnd(stream);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 1000, bytes.end()), rest);
  EXPECT_EQ(Qel::kStreamOk, stream.TakeError());
  EXPECT_TRUE(Qel::ReadToEnd(stream).empty());
}

TEST(ReadToEnd, EmptyStream) {
  Qel::MemStream stream;
  EXPECT_TRUE(Qel::ReadToEnd(stream).empty());
}

}  // namespace

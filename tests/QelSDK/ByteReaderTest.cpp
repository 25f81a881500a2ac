/*
 * Reads back what ByteWriter wrote and checks how failures spread: a reader that runs past its end
 * returns zeros and stays failed, while sub-readers and slices fail on their own.
 */
#include "base/ByteReader.h"

#include <gtest/gtest.h>

#include "base/ByteWriter.h"

namespace {

using Qel::ByteReader;
using Qel::ByteWriter;

TEST(ByteReader, ReadsLittleEndianAndFailsSticky) {
  ByteWriter writer;
  writer.U16(0x1234);
  writer.U32(0xDB00000D);
  writer.I32(-5);
  writer.FourCCBigEndian(0x71656C61);  // "qela"
  ByteReader reader(writer.Data().data(), writer.Size());
  EXPECT_EQ(0x1234, reader.U16());
  EXPECT_EQ(0xDB00000Du, reader.U32());
  EXPECT_EQ(-5, reader.I32());
  EXPECT_EQ(0x71656C61u, reader.FourCCBigEndian());
  EXPECT_TRUE(reader.Ok());
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(0u, reader.U32());
  EXPECT_FALSE(reader.Ok());
  // Even skipping nothing fails once an earlier read has failed.
  EXPECT_FALSE(reader.Skip(0));
}

TEST(ByteReader, SubReadersStayInsideTheirSpan) {
  const uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
  ByteReader reader(bytes, sizeof bytes);
  ByteReader sub = reader.Sub(4);
  EXPECT_EQ(2u, reader.Remaining());
  EXPECT_EQ(0x04030201u, sub.U32());
  EXPECT_EQ(0, sub.U8());
  EXPECT_FALSE(sub.Ok());
  EXPECT_TRUE(reader.Ok());
  // Slice counts from the start of the data, not from the read position, and neither moves nor
  // fails its parent.
  EXPECT_FALSE(reader.Slice(5, 2).Ok());
  EXPECT_EQ(6, reader.Slice(5, 1).U8());
  // SIZE_MAX + 2 wraps to 1, so a bounds check by plain addition would let this through.
  EXPECT_FALSE(reader.Slice(SIZE_MAX, 2).Ok());
  uint8_t out[3];
  EXPECT_FALSE(reader.Bytes(out, 3));
  EXPECT_FALSE(reader.Ok());
}

}  // namespace

// Lip-sync tracks: the mouth code for a play position, and tracks that are
// short, damaged or inconsistent refused (the line then falls back to random
// mouths).
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "base/ByteWriter.h"
#include "game/framework/services/LipSyncSound.h"

namespace {

std::vector<uint8_t> Track(uint32_t magic, uint32_t count, float msPerCode, std::vector<uint8_t> codes) {
  Qel::ByteWriter out;
  out.U32(magic);
  out.U32(count);
  out.F32(msPerCode);
  out.Bytes(codes);
  return out.Take();
}

}  // namespace

class LipSyncTrackTest : public testing::Test {
 protected:
  // No sound manager runs: the sound stays unloaded, the track is ours.
  LipSyncSound sound_{"line", "no_such_voice", nullptr, 1, SoundPause::kPausable, SoundStorage::kMemory};
};

TEST_F(LipSyncTrackTest, CodesFollowThePlayPosition) {
  ASSERT_TRUE(sound_.SetTrack(Track(0xF0000002u, 10, 100.0f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
  EXPECT_TRUE(sound_.HasTrack());
  EXPECT_EQ(sound_.MouthShapeAt(0), 1);
  EXPECT_EQ(sound_.MouthShapeAt(49), 1);
  EXPECT_EQ(sound_.MouthShapeAt(50), 2);
  EXPECT_EQ(sound_.MouthShapeAt(949), 10);  // index 9
  EXPECT_EQ(sound_.MouthShapeAt(950), 10);  // past the end: the last code
  EXPECT_EQ(sound_.MouthShapeAt(100000), 10);
  EXPECT_EQ(sound_.MouthShapeAt(-400), 1);
}

TEST_F(LipSyncTrackTest, CodesOutsideTheMouthSetReadAsZero) {
  ASSERT_TRUE(sound_.SetTrack(Track(0xF0000002u, 3, 10.0f, {30, 31, 200})));
  EXPECT_EQ(sound_.MouthShapeAt(0), 30);
  EXPECT_EQ(sound_.MouthShapeAt(10), 0);
  EXPECT_EQ(sound_.MouthShapeAt(20), 0);
}

TEST_F(LipSyncTrackTest, MalformedTracksAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      {0x02, 0x00, 0x00, 0xF0},                     // header cut short
      Track(0xF0000003u, 2, 10.0f, {1, 2}),         // wrong magic
      Track(0xF0000002u, 5, 10.0f, {1, 2}),         // fewer codes than counted
      Track(0xF0000002u, 0xFFFFFFFFu, 10.0f, {1}),  // absurd count
      Track(0xF0000002u, 0, 10.0f, {}),             // no codes at all
      Track(0xF0000002u, 2, 0.0f, {1, 2}),          // time does not advance
      Track(0xF0000002u, 2, -5.0f, {1, 2}),
      Track(0xF0000002u, 2, nan, {1, 2}),
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    EXPECT_FALSE(sound_.SetTrack(bad[i])) << i;
    EXPECT_FALSE(sound_.HasTrack()) << i;
  }
}

TEST_F(LipSyncTrackTest, WithoutATrackTheMouthIsRandomWithinTheFirstEight) {
  sound_.SetTrack({});
  for (int i = 0; i < 20; ++i) {
    const int code = sound_.GetMouthShape();
    EXPECT_GE(code, 0);
    EXPECT_LT(code, 8);
  }
}

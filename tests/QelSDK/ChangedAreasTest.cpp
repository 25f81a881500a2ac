/*
 * Compares two frames tile by tile and checks the rectangles reported as changed. Frames builds
 * two equal images, Touch alters single pixels of the current one, and Find returns the changed
 * tiles, joined where they adjoin and cut at the frame's edges. Copying those rectangles to the
 * previous frame must make both equal again.
 */
#include "QelSDK/src/surface/ChangedAreas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Qel::ChangedAreas;
using Qel::Rect;

constexpr int kW = ChangedAreas::kTileWidth;
constexpr int kH = ChangedAreas::kTileHeight;

// Two frames of one size and cell size; the previous one with a wider pitch,
// as a screen's may be.
struct Frames {
  // Both buffers start with the same bytes. The 12 extra bytes in each previous row make a
  // comparison that assumes equal pitches fail.
  Frames(int frameWidth, int frameHeight, int cellBytes)
      : width(frameWidth),
        height(frameHeight),
        bytes(cellBytes),
        currentPitch(frameWidth * cellBytes),
        previousPitch(frameWidth * cellBytes + 12) {
    current.assign(static_cast<size_t>(currentPitch * height), 0x5A);
    previous.assign(static_cast<size_t>(previousPitch * height), 0x5A);
  }
  // Flips the lowest bit of the pixel's last byte, so a comparison that stops short of the full
  // pixel misses it. Touching a pixel twice restores it.
  void Touch(int x, int y) { current[static_cast<size_t>(y * currentPitch + x * bytes + bytes - 1)] ^= 0x01; }
  std::vector<Rect> Find() const {
    std::vector<Rect> out{Rect(1, 2, 3, 4)};  // replaced, never appended to
    ChangedAreas::Find({current.data(), currentPitch}, {previous.data(), previousPitch}, width, height, bytes, out);
    return out;
  }
  // Compares row by row, because the pitches differ and the padding does not count.
  bool Alike() const {
    for (int y = 0; y < height; ++y) {
      if (std::memcmp(&current[static_cast<size_t>(y * currentPitch)],
                      &previous[static_cast<size_t>(y * previousPitch)], static_cast<size_t>(width * bytes)) != 0) {
        return false;
      }
    }
    return true;
  }

  int width, height, bytes, currentPitch, previousPitch;
  std::vector<uint8_t> current, previous;
};

TEST(ChangedAreas, AlikeFramesShowNothing) {
  for (int bytes : {2, 3, 4}) {
    Frames frames(800, 600, bytes);
    EXPECT_TRUE(frames.Find().empty()) << bytes;
  }
}

TEST(ChangedAreas, OneChangedPixelGivesItsTile) {
  struct Case {
    int x, y;
    Rect tile;
  };
  // A frame of 150 x 40: the last column of tiles is 22 wide, the last band 8 rows.
  const Case cases[] = {
      {0, 0, Rect(0, 0, kW, kH)},
      {kW - 1, kH - 1, Rect(0, 0, kW, kH)},
      {kW, kH, Rect(kW, kH, 2 * kW, 2 * kH)},
      {149, 39, Rect(2 * kW, 2 * kH, 150, 40)},
      {2 * kW, 0, Rect(2 * kW, 0, 150, kH)},
  };
  for (int bytes : {2, 4}) {
    for (const Case& c : cases) {
      Frames frames(150, 40, bytes);
      frames.Touch(c.x, c.y);
      const std::vector<Rect> found = frames.Find();
      ASSERT_EQ(1u, found.size()) << c.x << "," << c.y;
      EXPECT_EQ(c.tile, found[0]) << c.x << "," << c.y << " bytes " << bytes;
    }
  }
}

TEST(ChangedAreas, NeighboursJoinAndSeparatedTilesStayApart) {
  Frames frames(800, 600, 2);
  // Two tiles next to each other in one band, one further right, and a
  // column of three bands.
  frames.Touch(10, 5);
  frames.Touch(kW + 10, 6);
  frames.Touch(5 * kW, 0);
  // Touches bands 3, 4 and 5 in the same tile column, which must join downwards into one
  // rectangle.
  for (int band = 3; band < 6; ++band) frames.Touch(2 * kW + 1, band * kH + 2);
  const std::vector<Rect> found = frames.Find();
  const std::vector<Rect> expected = {Rect(0, 0, 2 * kW, kH), Rect(5 * kW, 0, 6 * kW, kH),
                                      Rect(2 * kW, 3 * kH, 3 * kW, 6 * kH)};
  EXPECT_EQ(expected, found);
}

TEST(ChangedAreas, CopyingTheFoundAreasMakesTheFramesAlike) {
  Frames frames(333, 111, 4);
  // 97 shares no factor with 333, so the 40 columns all differ and no pixel is touched twice.
  for (int i = 0; i < 40; ++i) frames.Touch((i * 97) % 333, (i * 53) % 111);
  const std::vector<Rect> found = frames.Find();
  ASSERT_FALSE(found.empty());
  ChangedAreas::Copy({frames.current.data(), frames.currentPitch}, frames.previous.data(), frames.previousPitch, found,
                     frames.bytes);
  EXPECT_TRUE(frames.Alike());
  EXPECT_TRUE(frames.Find().empty());
  // A whole new frame is one rectangle.
  for (uint8_t& byte : frames.current) byte = static_cast<uint8_t>(byte + 1);
  // Adding 1 changes each byte, 255 wrapping to 0, so all tiles differ, including the narrower
  // ones at the right and bottom edges.
  EXPECT_EQ(std::vector<Rect>{Rect(0, 0, 333, 111)}, frames.Find());
}

TEST(ChangedAreas, EmptyOrMissingFramesShowNothing) {
  std::vector<uint8_t> pixels(64, 1);
  std::vector<Rect> out{Rect(0, 0, 1, 1)};
  // The list starts with a rectangle, so an early return must still clear it.
  ChangedAreas::Find({nullptr, 8}, {pixels.data(), 8}, 4, 4, 2, out);
  EXPECT_TRUE(out.empty());
  out.assign(1, Rect(0, 0, 1, 1));
  ChangedAreas::Find({pixels.data(), 8}, {pixels.data(), 8}, 0, 4, 2, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace

/*
 * Checks that a MultiSurface cuts an image into tiles, draws them as one picture, and copes with
 * tiles that could not be created. The fixture opens an in-memory display and registers the
 * drawing functions by pairs of type names, so a draw finds its function through that shared
 * registry. Tiled() then fills the pixel buffer and builds the surface from it. Results are judged
 * in two ways: by reading pixels back from a MemorySurface, or by looking at the rectangles a
 * RecordingSurface was handed.
 */
#include "QelSDK/src/surface/MultiSurface.h"

#include <gtest/gtest.h>

#include <vector>

#include "QelSDK/src/foundation/EngineError.h"
#include "QelSDK/src/surface/DisplayStatus.h"
#include "QelSDK/src/surface/SurfacePairRegistry.h"
#include "tests/support/MemoryDisplayDevice.h"

namespace {

using Qel::Color;
using Qel::DrawingSurface;
using Qel::MultiSurface;
using Qel::PixelFormat;
using Qel::Point;
using Qel::Rect;
using QelTest::MemoryDisplayDevice;
using QelTest::MemorySurface;

// A destination that records the pieces drawn onto it.
class RecordingSurface : public DrawingSurface {
 public:
  static constexpr const char* kTypeName = "RecordingSurface";
  const char* GetTypeName() const override { return kTypeName; }
  void GetBaseTypeNames(std::vector<std::string>& names) const override {
    names.emplace_back(DrawingSurface::kTypeName);
  }
  int GetWidth() const override { return 800; }
  int GetHeight() const override { return 600; }
  void SetColorKey(const Color&) override {}

  struct Piece {
    DrawingSurface* tile;
    Rect source;
    Rect destination;
  };
  std::vector<Piece> pieces;

  // The cast relies on this function being registered only for pairs whose destination is a
  // RecordingSurface. Both rectangles are dereferenced, so the caller must pass them resolved,
  // even when the original draw was given null.
  static int Record(DrawingSurface* s, DrawingSurface* d, const Rect* sa, const Rect* da) {
    static_cast<RecordingSurface*>(d)->pieces.push_back({s, *sa, *da});
    return 0;
  }

 protected:
  void DoGetPixelFormat(PixelFormat& out) const override { out = PixelFormat::R5G6B5; }
  void DoGetColorKey(Color& out) const override { out = Color::Transparent(); }
  // There is no pixel memory behind this surface, so drawing can reach it only through a
  // registered function.
  void* DoLock(const Rect*, int*, int) override { return nullptr; }
  int DoUnlock() override { return 0; }
};

class MultiSurfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0, device.Open(800, 600, PixelFormat::R5G6B5, false, nullptr));
    MultiSurface::RegisterBlitFunctions();
    MemorySurface::RegisterBlitFunctions();
    // Blit and copy are registered separately, and the tests use both on the recorder. The source
    // type is that of the tiles, since the recorder receives tiles and not the MultiSurface
    // itself.
    Qel::RegisterBlitFunction(MemorySurface::kTypeName, RecordingSurface::kTypeName, &RecordingSurface::Record);
    Qel::RegisterCopyFunction(MemorySurface::kTypeName, RecordingSurface::kTypeName, &RecordingSurface::Record);
  }
  // The registrations outlive the fixture object, so the pairs added in SetUp are taken out again
  // after each test.
  void TearDown() override {
    MultiSurface::UnregisterBlitFunctions();
    MemorySurface::UnregisterBlitFunctions();
    Qel::UnregisterBlitFunction(MemorySurface::kTypeName, RecordingSurface::kTypeName);
    Qel::UnregisterCopyFunction(MemorySurface::kTypeName, RecordingSurface::kTypeName);
  }

  // A 16-bit image whose pixel at (x, y) is (x * 7 + y * 13) & 0xFFFF.
  std::vector<uint16_t> Image(int width, int height) {
    std::vector<uint16_t> image(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
      // At 300 x 200 the largest value is 299 * 7 + 199 * 13 = 4680, so nothing wraps, and only
      // pixel (0, 0) is zero. A zero read elsewhere in a fresh target therefore means nothing was
      // drawn there.
      for (int x = 0; x < width; ++x) image[static_cast<size_t>(y * width + x)] = static_cast<uint16_t>(x * 7 + y * 13);
    }
    return image;
  }

  std::unique_ptr<MultiSurface> Tiled(int width, int height, int tile = 128) {
    // Kept in the fixture so that tests can compare drawn pixels with the source. A second call
    // replaces the buffer.
    pixels = Image(width, height);
    // The pitch is in bytes: two for each 16-bit pixel.
    return MultiSurface::Create(&device, tile, tile, pixels.data(), width, height, width * 2, PixelFormat::R5G6B5, 0,
                                Color::TransparentMagenta());
  }

  MemoryDisplayDevice device;
  std::vector<uint16_t> pixels;
};

TEST_F(MultiSurfaceTest, CutsTheImageIntoTilesWithRemainders) {
  auto tiled = Tiled(300, 200);
  ASSERT_NE(nullptr, tiled);
  EXPECT_EQ(3, tiled->GetColumns());
  EXPECT_EQ(2, tiled->GetRows());
  // Tiles are stored row by row. 300 = 128 + 128 + 44 gives three columns and 200 = 128 + 72 gives
  // two rows.
  const int sizes[6][2] = {{128, 128}, {128, 128}, {44, 128}, {128, 72}, {128, 72}, {44, 72}};
  ASSERT_EQ(6u, tiled->GetTiles().size());
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(sizes[i][0], tiled->GetTiles()[i]->GetWidth()) << i;
    EXPECT_EQ(sizes[i][1], tiled->GetTiles()[i]->GetHeight()) << i;
  }
  // Tile 5 starts at (256, 128), so the image's last pixel (299, 199) is its pixel (43, 71).
  auto* corner = static_cast<MemorySurface*>(tiled->GetTiles()[5].get());
  EXPECT_EQ(pixels[static_cast<size_t>(199 * 300 + 299)], corner->GetPixel(43, 71));
  EXPECT_EQ(300, tiled->GetWidth());
  EXPECT_EQ(PixelFormat::R5G6B5, tiled->GetPixelFormat());
  EXPECT_EQ(Color::TransparentMagenta(), tiled->GetColorKey());
  // Setting the key on the whole must reach the tiles, because they are what is drawn.
  tiled->SetColorKey(Color::Transparent());
  EXPECT_FALSE(tiled->GetTiles()[3]->HasColorKey());
  // Starts non-zero to show that a refused lock resets the pitch.
  int pitch = 5;
  EXPECT_EQ(nullptr, tiled->Lock(&pitch, DrawingSurface::LockRead));
  EXPECT_EQ(0, pitch);
}

TEST_F(MultiSurfaceTest, BlitsTheWholeImageTileByTile) {
  auto tiled = Tiled(256, 256);
  ASSERT_NE(nullptr, tiled);
  MemorySurface target(300, 300, PixelFormat::R5G6B5);
  EXPECT_EQ(0, tiled->Blit(&target, Point(10, 20)));
  // 127 and 128 lie on either side of the seam between tiles, where a gap or overlap would show.
  for (int y : {0, 127, 128, 255}) {
    for (int x : {0, 127, 128, 255}) {
      ASSERT_EQ(pixels[static_cast<size_t>(y * 256 + x)], target.GetPixel(x + 10, y + 20)) << x << "," << y;
    }
  }
  RecordingSurface recorder;
  EXPECT_EQ(0, DrawingSurface::Blit(tiled.get(), &recorder, nullptr, nullptr));
  EXPECT_EQ(4u, recorder.pieces.size());
}

TEST_F(MultiSurfaceTest, AnAreaTouchesOnlyItsTiles) {
  auto tiled = Tiled(256, 256);
  RecordingSurface recorder;
  // The area crosses both seams at 128, so its 50 source columns split into 28 and 22, and so do
  // its rows.
  const Rect area(100, 100, 150, 150);
  const Rect target(0, 0, 100, 50);  // twice as wide, as high
  EXPECT_EQ(0, DrawingSurface::Copy(tiled.get(), &recorder, &area, &target));
  ASSERT_EQ(4u, recorder.pieces.size());
  const auto& tiles = tiled->GetTiles();
  // Widths double on the way to the target: 28 columns become 0 to 56 and 22 become 56 to 100.
  // Heights stay 28 and 22. Neighbouring pieces must share the edges 56 and 28 exactly.
  const RecordingSurface::Piece want[] = {
      {tiles[0].get(), Rect(100, 100, 128, 128), Rect(0, 0, 56, 28)},
      {tiles[1].get(), Rect(0, 100, 22, 128), Rect(56, 0, 100, 28)},
      {tiles[2].get(), Rect(100, 0, 128, 22), Rect(0, 28, 56, 50)},
      {tiles[3].get(), Rect(0, 0, 22, 22), Rect(56, 28, 100, 50)},
  };
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(want[i].tile, recorder.pieces[i].tile) << i;
    EXPECT_EQ(want[i].source, recorder.pieces[i].source) << i;
    EXPECT_EQ(want[i].destination, recorder.pieces[i].destination) << i;
  }
}

TEST_F(MultiSurfaceTest, IsOnlyEverASource) {
  auto tiled = Tiled(200, 200);
  MemorySurface source(10, 10, PixelFormat::R5G6B5);
  // As a destination the tiled surface makes both calls answer 1.
  EXPECT_EQ(1, source.Blit(tiled.get(), Point(0, 0)));
  EXPECT_EQ(1, source.Copy(tiled.get(), Point(0, 0)));
  // An empty area has nothing to draw, which counts as success.
  const Rect empty(5, 5, 5, 5);
  EXPECT_EQ(0, DrawingSurface::Blit(tiled.get(), &source, &empty, nullptr));
}

TEST_F(MultiSurfaceTest, AFailedFirstTileLeavesAHoleNotACrash) {
  // Only the first creation fails. The 200 x 100 image needs two tiles, so the second, 72 wide,
  // still exists.
  device.FailCreations(Qel::DisplayStatus::OutOfMemory, 1);
  auto tiled = Tiled(200, 100);
  ASSERT_NE(nullptr, tiled);
  EXPECT_EQ(nullptr, tiled->GetTiles()[0]);
  // Format and colour key must come from a tile that exists, so tile 0 cannot be relied on for
  // them.
  EXPECT_EQ(PixelFormat::R5G6B5, tiled->GetPixelFormat());
  EXPECT_EQ(Color::TransparentMagenta(), tiled->GetColorKey());
  MemorySurface target(200, 100, PixelFormat::R5G6B5);
  // A missing tile turns the result into 1 but does not stop the remaining tiles from being drawn.
  EXPECT_EQ(1, tiled->Blit(&target, Point(0, 0)));
  EXPECT_EQ(pixels[150], target.GetPixel(150, 0));  // the second tile is drawn
  // The source value here is 5 * 7 + 5 * 13 = 100, so zero shows the hole was left untouched.
  EXPECT_EQ(0u, target.GetPixel(5, 5));
  // This area lies wholly in the second tile, so the missing one does not affect the result.
  const Rect right(128, 0, 200, 100);
  EXPECT_EQ(0, DrawingSurface::Blit(tiled.get(), &target, &right, nullptr));
}

// Every tile failed: the tiled image still stands in for the whole image (its
// size kept), its pieces answering 1 where tiles are missing.
TEST_F(MultiSurfaceTest, EveryTileFailedKeepsTheImagesSize) {
  // Six failures cover all 3 x 2 tiles.
  device.FailCreations(Qel::DisplayStatus::OutOfMemory, 6);
  auto tiled = Tiled(300, 200);
  ASSERT_NE(nullptr, tiled);
  EXPECT_EQ(Qel::DisplayStatus::OutOfMemory, Qel::GetEngineError());
  EXPECT_EQ(300, tiled->GetWidth());
  EXPECT_EQ(200, tiled->GetHeight());
  ASSERT_EQ(6u, tiled->GetTiles().size());
  for (const auto& tile : tiled->GetTiles()) EXPECT_EQ(nullptr, tile);
  // With no tile left to ask, format and key fall back to these defaults.
  EXPECT_EQ(PixelFormat::None, tiled->GetPixelFormat());
  EXPECT_EQ(Color::Transparent(), tiled->GetColorKey());
  MemorySurface target(300, 200, PixelFormat::R5G6B5);
  EXPECT_EQ(1, tiled->Blit(&target, Point(0, 0)));
  EXPECT_EQ(0u, target.GetPixel(150, 100));
}

// Each call spoils one argument: tile width 0, image width 0, a 2-byte pitch for a row of two
// 16-bit pixels (4 bytes), an indexed format, and a null device.
TEST_F(MultiSurfaceTest, RefusesImpossibleArguments) {
  const uint16_t one = 0;
  EXPECT_EQ(nullptr,
            MultiSurface::Create(&device, 0, 128, &one, 1, 1, 2, PixelFormat::R5G6B5, 0, Color::Transparent()));
  EXPECT_EQ(nullptr,
            MultiSurface::Create(&device, 128, 128, &one, 0, 1, 2, PixelFormat::R5G6B5, 0, Color::Transparent()));
  EXPECT_EQ(nullptr,
            MultiSurface::Create(&device, 128, 128, &one, 2, 1, 2, PixelFormat::R5G6B5, 0, Color::Transparent()));
  EXPECT_EQ(nullptr,
            MultiSurface::Create(&device, 128, 128, &one, 1, 1, 2, PixelFormat::Indexed4, 0, Color::Transparent()));
  EXPECT_EQ(nullptr,
            MultiSurface::Create(nullptr, 128, 128, &one, 1, 1, 2, PixelFormat::R5G6B5, 0, Color::Transparent()));
}

}  // namespace

/*
 * Draws a scrolling background through a small cache of tile surfaces and checks the pixels
 * against a formula. Source builds the image of one cache tile from that formula, SetTile hands it
 * to the cache, and Draw copies the part in view to an in-memory target. The target is filled with
 * a marker value first, so pixels left alone can be told from drawn ones. Draw needs a tile size
 * and, once a tile is in view, a device that makes the slot surfaces. Two further tests cover the
 * tile map image by itself and the cache reached through a scene.
 */
#include "QelSDK/src/scene/BackgroundTileCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QelSDK/src/geometry/Box3.h"
#include "QelSDK/src/scene/Scene.h"
#include "QelSDK/src/surface/TileMapImage.h"
#include "tests/support/MemoryDisplayDevice.h"
#include "tests/support/MemorySurface.h"

namespace {

using namespace Qel;
using QelTest::MemoryDisplayDevice;
using QelTest::MemorySurface;

constexpr uint16_t kMarker = 0xBEEF;
constexpr int kTile = 64;
constexpr int kSmall = 16;

// The background: a distinct 16-bit value at every pixel.
uint16_t Background(int x, int y) { return static_cast<uint16_t>(x * 7 + y * 263 + 1); }

// The source of cache tile (row, column): kTile x kTile pixels made of
// kSmall x kSmall tiles through a map of 16-bit indices.
std::shared_ptr<TileMapImage> Source(int row, int column, int width = kTile, int height = kTile) {
  // 64 / 16 gives 4 small tiles across and down, so a source holds 16 of them under an identity
  // map of 0 to 15.
  const int perRow = kTile / kSmall;
  std::vector<uint16_t> pixels;
  std::vector<uint16_t> indices;
  for (int r = 0; r < perRow; ++r) {
    for (int c = 0; c < perRow; ++c) {
      indices.push_back(static_cast<uint16_t>(r * perRow + c));
      for (int y = 0; y < kSmall; ++y) {
        for (int x = 0; x < kSmall; ++x) {
          // Pixels are stored small tile after small tile, not in rows of the whole image. For
          // Source(1, 2) with r = 1, c = 3, x = 5, y = 6 this stores Background(181, 86).
          pixels.push_back(Background(column * kTile + c * kSmall + x, row * kTile + r * kSmall + y));
        }
      }
    }
  }
  return std::make_shared<TileMapImage>(width, height, kSmall, kSmall, PixelFormat::R5G6B5, std::move(pixels),
                                        std::move(indices), perRow);
}

class TileCache : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(device.Open(800, 600, PixelFormat::R5G6B5, false, nullptr), 0);
    MemorySurface::RegisterBlitFunctions();
    target.Fill(kMarker);
  }
  void TearDown() override { MemorySurface::UnregisterBlitFunctions(); }

  void AddGrid(int rows, int columns) {
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) cache.SetTile(r, c, Source(r, c));
    }
  }

  // Members are destroyed in reverse order, so the cache goes before the device whose pointer it
  // was given.
  MemoryDisplayDevice device;
  MemorySurface target{300, 200, PixelFormat::R5G6B5};
  BackgroundTileCache cache;
};

TEST_F(TileCache, WithoutATileSizeNothingIsDrawnOrMade) {
  cache.SetDevice(&device);
  cache.SetTile(0, 0, Source(0, 0));
  EXPECT_EQ(cache.Draw(&target, Rect(0, 0, 800, 600), Point(0, 0)), 1);
  EXPECT_EQ(cache.GetSlotCount(), 0u);
  EXPECT_EQ(device.created, 0);
  EXPECT_EQ(target.GetPixel(0, 0), kMarker);
}

TEST_F(TileCache, OneSlotPerTileAViewCanTouch) {
  cache.SetDevice(&device);
  cache.SetTileSize(128, 128);
  EXPECT_EQ(cache.Draw(&target, Rect(0, 0, 800, 600), Point(0, 0)), 1);
  // An unaligned view can touch one tile more than an aligned one: 800 / 128 rounds up to 7, plus
  // 1 is 8 columns; 600 / 128 rounds up to 5, plus 1 is 6 rows; 8 * 6 = 48.
  EXPECT_EQ(cache.GetSlotCount(), 48u);
  EXPECT_EQ(device.created, 48);
  EXPECT_EQ(cache.Draw(&target, Rect(0, 0, 800, 600), Point(0, 0)), 1);
  EXPECT_EQ(cache.GetSlotCount(), 48u);
}

// Views that start and end inside tiles, or reach past the tiles: every
// target pixel shows the background under it, or stays as it was.
TEST_F(TileCache, DrawsTheBackgroundUnderTheView) {
  cache.SetDevice(&device);
  cache.SetTileSize(kTile, kTile);
  AddGrid(3, 3);
  const Point at(5, 7);
  // The first view stays within the 192 x 192 grid, the second runs past its right edge at 192,
  // and the third starts left of and above it.
  for (const Rect& view : {Rect(30, 20, 150, 100), Rect(30, 20, 230, 170), Rect(-10, -5, 70, 60)}) {
    SCOPED_TRACE(view.left);
    target.Fill(kMarker);
    EXPECT_EQ(cache.Draw(&target, view, at), 1);
    for (int y = 0; y < target.GetHeight(); ++y) {
      for (int x = 0; x < target.GetWidth(); ++x) {
        // The view's top left corner lands on `at`, so target x = 5 shows background column
        // view.left. With the view at -10, column 0 first appears at x = 15.
        const int bx = view.left + x - at.x;
        const int by = view.top + y - at.y;
        const bool shown = x >= at.x && y >= at.y && bx >= 0 && by >= 0 && bx < view.right && by < view.bottom &&
                           bx < 3 * kTile && by < 3 * kTile;
        ASSERT_EQ(target.GetPixel(x, y), shown ? Background(bx, by) : kMarker) << x << ", " << y;
      }
    }
  }
}

TEST_F(TileCache, ScrollingRendersOnlyTheTilesThatComeIntoView) {
  cache.SetDevice(&device);
  cache.SetTileSize(kTile, kTile);
  AddGrid(3, 4);
  EXPECT_EQ(cache.Draw(&target, Rect(0, 0, 128, 128), Point(0, 0)), 1);
  EXPECT_EQ(cache.GetRenderCount(), 4u);
  // Only 4 tiles are visible, but 128 pixels can straddle 3 tiles each way, hence 3 * 3 slots.
  EXPECT_EQ(cache.GetSlotCount(), 9u);
  EXPECT_EQ(cache.Draw(&target, Rect(16, 0, 144, 128), Point(0, 0)), 1);
  EXPECT_EQ(cache.GetRenderCount(), 6u);  // column 2, rows 0 and 1
  // Scrolling back renders nothing, because the first four tiles kept their slots while column 2
  // filled spare ones.
  EXPECT_EQ(cache.Draw(&target, Rect(0, 0, 128, 128), Point(0, 0)), 1);
  EXPECT_EQ(cache.GetRenderCount(), 6u);
  // Far away: old slots are reused; the result still matches the background.
  EXPECT_EQ(cache.Draw(&target, Rect(100, 70, 228, 192), Point(0, 0)), 1);
  // This view touches rows 1 to 2 and columns 1 to 3, six tiles, which fit in the nine slots
  // already made.
  EXPECT_EQ(cache.GetSlotCount(), 9u);
  for (int y = 0; y < 122; ++y) {
    for (int x = 0; x < 128; ++x) ASSERT_EQ(target.GetPixel(x, y), Background(100 + x, 70 + y)) << x << ", " << y;
  }
}

TEST_F(TileCache, ASourceSmallerThanATileDrawsOnlyItself) {
  cache.SetDevice(&device);
  cache.SetTileSize(kTile, kTile);
  cache.SetTile(0, 0, Source(0, 0, 40, 30));
  EXPECT_EQ(cache.Draw(&target, Rect(0, 0, 64, 64), Point(0, 0)), 1);
  EXPECT_EQ(target.GetPixel(39, 29), Background(39, 29));
  EXPECT_EQ(target.GetPixel(40, 0), kMarker);
  EXPECT_EQ(target.GetPixel(0, 30), kMarker);
}

TEST_F(TileCache, TilesThatCannotBeDrawnAreReported) {
  cache.SetTileSize(kTile, kTile);
  EXPECT_EQ(cache.Draw(&target, Rect(0, 0, 64, 64), Point(0, 0)), 1);  // nothing to draw
  cache.SetTile(0, 0, Source(0, 0));
  EXPECT_EQ(cache.Draw(&target, Rect(0, 0, 64, 64), Point(0, 0)), 0);  // no device, no slot surfaces
  EXPECT_EQ(target.GetPixel(0, 0), kMarker);

  // A removed tile is no longer drawn; an absurd view is refused.
  cache.SetDevice(&device);
  cache.SetTile(0, 0, nullptr);
  // With a device set, the result 1 and the untouched marker show that a null source empties the
  // tile.
  EXPECT_EQ(cache.Draw(&target, Rect(0, 0, 64, 64), Point(0, 0)), 1);
  EXPECT_EQ(target.GetPixel(0, 0), kMarker);
  cache.SetTileSize(1, 1);
  // One-pixel tiles under this view would take about 10^10 slots, more than a 32-bit count can
  // hold.
  EXPECT_EQ(cache.Draw(&target, Rect(0, 0, 100000, 100000), Point(0, 0)), 0);
}

TEST(TileMap, IndicesPickTilesAndUnknownTilesShowZero) {
  // Two 2x2 tiles; an image of 2 x 2 map cells (8-bit indices), one naming no tile.
  std::vector<uint16_t> pixels = {0xF800, 0xF800, 0xF800, 0xF800, 0x001F, 0x07E0, 0x001F, 0x07E0};
  // The map is read row by row, two cells to a row: tiles 1 and 0 on top, 9 and 1 below. The image
  // is 3 pixels high, so only the upper half of the lower cells shows.
  const std::vector<uint8_t> indices = {1, 0, 9, 1};
  TileMapImage image(4, 3, 2, 2, PixelFormat::R5G6B5, pixels, indices, 2);
  ASSERT_TRUE(image.IsValid());
  EXPECT_FALSE(image.HasWideIndices());
  EXPECT_EQ(image.GetPixel(0, 0), 0x001F);
  EXPECT_EQ(image.GetPixel(1, 1), 0x07E0);
  EXPECT_EQ(image.GetPixel(2, 0), 0xF800);
  EXPECT_EQ(image.GetPixel(0, 2), 0);  // index 9
  EXPECT_EQ(image.GetPixel(3, 2), 0x07E0);
  EXPECT_EQ(image.GetPixel(4, 0), 0);  // outside

  // Rendered into a 32-bit surface, cut to the image.
  MemorySurface surface(8, 8, PixelFormat::A8R8G8B8);
  surface.Fill(0x12345678);
  // The rectangle clips without shifting: surface pixel (1, 0) receives image pixel (1, 0), and
  // column 0 stays as filled.
  ASSERT_TRUE(image.Render(&surface, Rect(1, 0, 10, 10)));
  EXPECT_EQ(surface.GetPixel(0, 0), 0x12345678u);
  EXPECT_EQ(surface.GetPixel(1, 0), 0xFF00FF00u);
  EXPECT_EQ(surface.GetPixel(2, 1), 0xFFFF0000u);
  // An unknown tile is drawn as opaque black, not skipped.
  EXPECT_EQ(surface.GetPixel(1, 2), 0xFF000000u);
  EXPECT_EQ(surface.GetPixel(3, 2), 0xFF00FF00u);
  EXPECT_EQ(surface.GetPixel(4, 0), 0x12345678u);
  EXPECT_EQ(surface.GetPixel(1, 3), 0x12345678u);

  // A map shorter than the image, and an image without a usable format.
  TileMapImage shortMap(4, 4, 2, 2, PixelFormat::R5G6B5, pixels, std::vector<uint16_t>{1}, 2);
  EXPECT_EQ(shortMap.GetPixel(0, 0), 0x001F);
  // Pixel (2, 2) lies in map cell 3, but the map has one entry.
  EXPECT_EQ(shortMap.GetPixel(2, 2), 0);
  TileMapImage invalid(4, 4, 2, 2, PixelFormat::A8R8G8B8, pixels, std::vector<uint16_t>{0}, 2);
  EXPECT_FALSE(invalid.Render(&surface, Rect(0, 0, 4, 4)));
}

TEST_F(TileCache, ASceneDrawsItsBackgroundBeforeItsObjects) {
  Scene scene;
  BackgroundTileCache* tiles = scene.GetTileCache();
  tiles->SetDevice(&device);
  tiles->SetTileSize(kTile, kTile);
  tiles->SetTile(0, 0, Source(0, 0));
  tiles->SetTile(0, 1, Source(0, 1));
  // The box spans x 10 to 110 and y 0 to 50, so the view crosses the tile border at 64 and covers
  // 100 x 50 target pixels.
  scene.Draw(&target, Box3(10, 0, 0, 110, 50, 10000), Point(0, 0));
  EXPECT_EQ(target.GetPixel(0, 0), Background(10, 0));
  EXPECT_EQ(target.GetPixel(99, 49), Background(109, 49));
  EXPECT_EQ(target.GetPixel(100, 0), kMarker);
}

}  // namespace

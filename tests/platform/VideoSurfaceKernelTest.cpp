// The video surfaces' own keyed copies and fills write exactly what the host's
// loops write: the same pictures for every layout, source area and position
// (clipped at every edge), on both the narrow and the wide vector loop.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/video/BlitKernels.h"
#include "platform/video/VideoSurface.h"

namespace {

using Platform::BlitKernels;
using Platform::SurfaceMemory;
using Platform::VideoRect;
using Platform::VideoSurface;

// A pixel format in the form Create takes it: bits per pixel and one mask per channel. An alpha
// mask of 0 means the format has no alpha bits.
struct Layout {
  const char* name;
  int bits;
  uint32_t red, green, blue, alpha;
};

const Layout kLayouts16[] = {
    {"R5G6B5", 16, 0xF800, 0x07E0, 0x001F, 0},
    {"A1R5G5B5", 16, 0x7C00, 0x03E0, 0x001F, 0x8000},
};

std::unique_ptr<VideoSurface> Make(const Layout& layout, int width, int height) {
  return VideoSurface::Create(SurfaceMemory::Software, width, height, layout.bits, layout.red, layout.green,
                              layout.blue, layout.alpha);
}

// Random cells, a quarter of them the key's colour (with random alpha bits).
void Scribble(VideoSurface& surface, std::mt19937& random, uint32_t key, uint32_t alphaMask) {
  int pitch = 0;
  auto* pixels = static_cast<uint8_t*>(surface.Lock(&pitch));
  // A fatal assertion in a helper returns from the helper only; the calling test carries on.
  ASSERT_NE(nullptr, pixels);
  const int bytes = surface.Format().bytesPerPixel;
  for (int y = 0; y < surface.Height(); ++y) {
    for (int x = 0; x < surface.Width(); ++x) {
      uint32_t value = random();
      // The key's colour bits are combined with random alpha bits, so in A1R5G5B5 a magenta cell
      // may be 0x7C1F or 0xFC1F, and both must count as the key. With key and mask both 0, as for
      // the backgrounds, about a quarter of the cells become 0.
      if (random() % 4 == 0) value = (key & ~alphaMask) | (value & alphaMask);
      // Copies the low bytes of the value on a little-endian machine, so one loop serves both
      // 16-bit and 32-bit cells.
      std::memcpy(pixels + y * pitch + x * bytes, &value, static_cast<size_t>(bytes));
    }
  }
  surface.Unlock();
}

// Takes pitch * height bytes, including any padding at the row ends, so comparing two results also
// shows writes past the visible width. The copy outlives the lock, which is released before
// returning.
std::vector<uint8_t> SurfacePixels(VideoSurface& surface) {
  int pitch = 0;
  auto* pixels = static_cast<const uint8_t*>(surface.Lock(&pitch));
  std::vector<uint8_t> copy(pixels, pixels + static_cast<size_t>(pitch) * static_cast<size_t>(surface.Height()));
  surface.Unlock();
  return copy;
}

// One blit position. When wholeSource or atOrigin is set, the test passes a null pointer to BlitTo
// and the matching rectangle here is ignored.
struct Placement {
  bool wholeSource;
  VideoRect source;
  bool atOrigin;
  VideoRect at;
  bool draws;  // something of the source lands on the destination
};

// Inside, over every edge of source and destination, and wholly outside.
const Placement kPlacements[] = {
    {true, {}, false, {5, 7, 0, 0}, true},
    {true, {}, true, {}, true},
    {false, {3, 2, 20, 9}, false, {11, 13, 0, 0}, true},
    {false, {-4, -3, 30, 30}, false, {-6, 5, 0, 0}, true},
    {false, {10, 10, 100, 100}, false, {150, 90, 0, 0}, true},
    {true, {}, false, {-40, -30, 0, 0}, true},
    {true, {}, false, {170, 110, 0, 0}, true},
    {true, {}, false, {500, 10, 0, 0}, false},
    {false, {60, 0, 10, 10}, false, {0, 0, 0, 0}, false},
};

// The parameter says whether the wide vector loop may be used, so each TEST_P body runs once with
// it forbidden and once with it allowed.
class VideoSurfaceKernelTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { BlitKernels::AllowWideVectors(GetParam()); }
  // Both switches are static and outlive the fixture. Resetting them here keeps one test's choice
  // from leaking into the next.
  void TearDown() override {
    BlitKernels::AllowWideVectors(true);
    VideoSurface::UseOwnKernels(true);
  }
};

TEST_P(VideoSurfaceKernelTest, KeyedCopiesMatchTheHost) {
  for (const Layout& layout : kLayouts16) {
    std::mt19937 random(3);
    auto source = Make(layout, 57, 41);
    ASSERT_TRUE(source);
    const uint32_t key = layout.red | layout.blue;  // magenta
    Scribble(*source, random, key, layout.alpha);
    // The key decides which cells are copied only while blending is off; the blend test below sets
    // a key that has no effect.
    ASSERT_TRUE(source->SetAlphaBlending(false));
    ASSERT_TRUE(source->SetColorKey(key));
    auto background = Make(layout, 180, 120);
    Scribble(*background, random, 0, 0);
    const std::vector<uint8_t> start = SurfacePixels(*background);
    // For example, the area {10, 10, 100, 100} is cut to 47x31 by the 57x41 source, and at (150,
    // 90) only 30x30 of it fits on the 180x120 target. The area starting at x = 60 lies wholly
    // outside the source and draws nothing.
    for (const Placement& p : kPlacements) {
      std::vector<uint8_t> results[2];
      bool answers[2] = {};
      // Run 0 uses the host's loops and gives the reference; run 1 uses the project's own kernels.
      for (int own = 0; own < 2; ++own) {
        VideoSurface::UseOwnKernels(own == 1);
        auto target = Make(layout, 180, 120);
        int pitch = 0;
        // A plain block copy works because the target has the same layout and size as the
        // background, and so the same pitch.
        std::memcpy(target->Lock(&pitch), start.data(), start.size());
        target->Unlock();
        // Local copies keep the table unchanged for the next run, whatever BlitTo does with the
        // rectangles it is given.
        VideoRect at = p.at;
        VideoRect area = p.source;
        answers[own] = source->BlitTo(p.wholeSource ? nullptr : &area, *target, p.atOrigin ? nullptr : &at);
        results[own] = SurfacePixels(*target);
      }
      EXPECT_EQ(answers[0], answers[1]) << layout.name << " at " << p.at.x << "," << p.at.y;
      EXPECT_TRUE(results[0] == results[1]) << layout.name << " at " << p.at.x << "," << p.at.y;
      // Comparing the two runs alone would also pass if neither drew anything. This ties the
      // reference result to whether the placement should change the target.
      EXPECT_EQ(p.draws, results[0] != start) << layout.name << " at " << p.at.x << "," << p.at.y;
    }
  }
}

TEST_P(VideoSurfaceKernelTest, AlphaBlendsMatchTheHost) {
  const Layout argb = {"A8R8G8B8", 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000u};
  const Layout screen = kLayouts16[0];
  // Every alpha value (one per column) over random colours, on random cells;
  // the key the source carries is not used by per-pixel alpha.
  std::mt19937 random(9);
  auto source = Make(argb, 256, 64);
  ASSERT_TRUE(source);
  int pitch = 0;
  auto* pixels = static_cast<uint8_t*>(source->Lock(&pitch));
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 256; ++x) {
      // The column number becomes the alpha byte, so column 0 is fully transparent and column 255
      // fully opaque.
      const uint32_t value = static_cast<uint32_t>(x) << 24 | (random() & 0xFFFFFFu);
      std::memcpy(pixels + y * pitch + x * 4, &value, 4);
    }
  }
  source->Unlock();
  ASSERT_TRUE(source->SetAlphaBlending(true));
  ASSERT_TRUE(source->SetColorKey(0xFFFF00FFu));
  auto background = Make(screen, 300, 100);
  Scribble(*background, random, 0, 0);
  const std::vector<uint8_t> start = SurfacePixels(*background);
  // These cover the whole source, an area over its left and bottom edges, and one over its right
  // edge, where 56 of the 100 columns remain.
  const VideoRect areas[] = {{0, 0, 256, 64}, {-3, 5, 40, 80}, {200, 10, 100, 30}};
  const VideoRect places[] = {{0, 0, 0, 0}, {30, 20, 0, 0}, {-10, -7, 0, 0}, {280, 90, 0, 0}};
  for (const VideoRect& area : areas) {
    for (const VideoRect& place : places) {
      std::vector<uint8_t> results[2];
      for (int own = 0; own < 2; ++own) {
        VideoSurface::UseOwnKernels(own == 1);
        auto target = Make(screen, 300, 100);
        std::memcpy(target->Lock(&pitch), start.data(), start.size());
        target->Unlock();
        VideoRect from = area;
        VideoRect at = place;
        EXPECT_TRUE(source->BlitTo(&from, *target, &at));
        results[own] = SurfacePixels(*target);
      }
      EXPECT_TRUE(results[0] == results[1]) << area.x << "," << area.y << " at " << place.x << "," << place.y;
      // This must hold even for the whole source at (280, 90), where only columns 0 to 19 land,
      // with alpha values of at most 19.
      EXPECT_TRUE(results[0] != start);
    }
  }
}

TEST_P(VideoSurfaceKernelTest, FillsMatchTheHost) {
  const Layout layouts[] = {kLayouts16[0], {"X8R8G8B8", 32, 0xFF0000, 0xFF00, 0xFF, 0}};
  // The first area is empty and the last lies outside the 101x61 surface. Fill must still report
  // success for both and leave the same cells in both runs.
  const VideoRect areas[] = {{0, 0, 0, 0}, {3, 4, 50, 20}, {-5, -6, 30, 30}, {90, 50, 100, 100}, {300, 0, 5, 5}};
  for (const Layout& layout : layouts) {
    for (int whole = 0; whole < 2; ++whole) {
      for (const VideoRect& area : areas) {
        std::vector<uint8_t> results[2];
        for (int own = 0; own < 2; ++own) {
          VideoSurface::UseOwnKernels(own == 1);
          // Seeding inside the loop gives both runs the same starting cells, so cells outside the
          // filled area compare equal as well.
          std::mt19937 random(5);
          auto surface = Make(layout, 101, 61);
          Scribble(*surface, random, 0, 0);
          VideoRect copy = area;
          EXPECT_TRUE(surface->Fill(whole ? nullptr : &copy, 200, 100, 50));
          results[own] = SurfacePixels(*surface);
        }
        EXPECT_TRUE(results[0] == results[1]) << layout.name << " " << area.x << "," << area.y;
      }
    }
  }
}

TEST(VideoSurfaceKernel, LockedSurfacesAreRefusedAsTheHostRefusesThem) {
  auto source = Make(kLayouts16[0], 8, 8);
  auto target = Make(kLayouts16[0], 8, 8);
  ASSERT_TRUE(source->SetColorKey(0xF81F));
  int pitch = 0;
  ASSERT_NE(nullptr, target->Lock(&pitch));
  for (bool own : {false, true}) {
    VideoSurface::UseOwnKernels(own);
    EXPECT_FALSE(source->BlitTo(nullptr, *target, nullptr)) << own;
  }
  target->Unlock();
  // A plain TEST has no fixture to reset the switch, so the test leaves it on itself.
  VideoSurface::UseOwnKernels(true);
  EXPECT_TRUE(source->BlitTo(nullptr, *target, nullptr));
}

// Fills of areas that start off a cell boundary, with odd pitches: every cell
// of the area holds the value's bytes, every byte around it stays.
TEST(VideoSurfaceKernel, FillsNeedNoAlignedArea) {
  // The pitch is 4 * 37 + 3 = 151 bytes. Being odd, it shifts the alignment from row to row, and
  // it leaves gap bytes after each row that must keep their 0xEE.
  constexpr int kWidth = 37, kHeight = 5, kPitch = 4 * kWidth + 3;
  for (size_t offset : {1u, 2u, 3u}) {
    for (int cellBytes : {2, 4}) {
      std::vector<uint8_t> memory(offset + kPitch * kHeight + 8, 0xEE);
      uint8_t* area = memory.data() + offset;
      const uint32_t value = 0xA1B2C3D4u;
      if (cellBytes == 2) {
        BlitKernels::Fill16(area, kPitch, kWidth, kHeight, static_cast<uint16_t>(value));
      } else {
        BlitKernels::Fill32(area, kPitch, kWidth, kHeight, value);
      }
      for (size_t i = 0; i < memory.size(); ++i) {
        const ptrdiff_t at = static_cast<ptrdiff_t>(i) - static_cast<ptrdiff_t>(offset);
        // The test for at >= 0 is needed because integer division rounds toward zero: -1 / 151 is
        // 0, which would count the byte before the area as part of row 0.
        const bool inside = at >= 0 && at / kPitch < kHeight && at % kPitch < kWidth * cellBytes;
        uint8_t expected = 0xEE;
        if (inside) {
          const int byte = static_cast<int>(at % kPitch) % cellBytes;
          // Cells are stored low byte first. A 2-byte cell holds 0xC3D4, so its bytes are 0xD4 and
          // then 0xC3.
          expected = static_cast<uint8_t>(value >> (8 * byte));
        }
        ASSERT_EQ(memory[i], expected) << "offset " << offset << ", " << cellBytes << "-byte cells, byte " << i;
      }
    }
  }
}

// Tests written with TEST_P run only through an instantiation; Bool supplies false and then true.
INSTANTIATE_TEST_SUITE_P(NarrowAndWide, VideoSurfaceKernelTest, testing::Bool());

}  // namespace

// The game's own screens through the hardware renderer (graphics 3, OpenGL in
// a window on the test run's X display) and through the software renderer with
// alpha (graphics 1): after the same frames on the same clock and seed, the
// two pictures agree pixel by pixel within a small per-channel tolerance.
//
// The tolerance: the software display is 16-bit (R5G6B5), so its red and blue
// lose up to 7 of 255 and its green up to 3; a blend on it reads the
// destination at that depth and writes its result at that depth again, which
// can double the loss. Beyond 16 lies a real fault: a colour key shown, alpha
// blended twice or not at all, a sprite misplaced by a pixel at an edge.
//
// Text boxes reach the screen through different surfaces (a plain surface
// drawn through the back buffer's scratch texture on one path, an SDL surface
// blitted with its colour key on the other), but both carry the same
// rasterised pixels and the same key, so text is held to the same rule.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kTolerance = 16;

struct Probe {
  int x;
  int y;
  uint32_t rgb;
};

struct ScreenCase {
  const char* label;
  const char* node;
  int frames;
  // A pixel whose colour the art fixes (checked on both pictures), if any.
  std::optional<Probe> probe;
};

// One row per screen.
const ScreenCase kScreens[] = {
    // The test screen: background, pulsing buttons, the pearl, the swimming
    // fish, a text label and the mouse cursor at (0, 0).
    {"TestScreen", "test", 30, Probe{432, 350, 0xF0F0F0}},
    // The title screen with its first logo movie playing.
    {"TitleScreen", "titlescreen", 60, std::nullopt},
    // The sign-in screen: six empty player slots, buttons, the mouse cursor.
    {"SignInScreen", "signin", 60, std::nullopt},
    // The opening story room after its start movie: the meeting under way,
    // characters, a caption and the inventory HUD.
    {"OpeningRoom", "lusa1", 240, std::nullopt},
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  uint32_t At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return (static_cast<uint32_t>(rgb[i]) << 16) | (static_cast<uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2];
  }
};

int ChannelDistance(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift : {0, 8, 16}) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
  }
  return worst;
}

class GameRendererComparisonTest : public testing::TestWithParam<ScreenCase> {
 protected:
  // The screen after the row's frames; `skip` says why there is none.
  Picture Render(bool hardware, std::string& skip) {
    const ScreenCase& screen = GetParam();
    Picture picture;
    QelTest::GameDriver game;
    if (hardware && !game.UseXDisplay()) {
      skip = "no X display";
      return picture;
    }
    game.SetOption("graphics", hardware ? "3" : "1");
    // Every frame drawn, so that the count shows a frame the renderer lost.
    game.SetDrawEveryFrame(true);
    if (!game.Start(screen.node)) {
      ADD_FAILURE() << game.GetFailure();
      return picture;
    }
    if (hardware && !game.UsesHardwareRenderer()) {
      skip = "no OpenGL context on this display";
      return picture;
    }
    EXPECT_EQ(game.RunFrames(screen.frames), screen.frames) << game.GetFailure();
    EXPECT_EQ(game.GetDrawnFrames(), screen.frames);
    picture.rgb = game.ReadBackBuffer(picture.width, picture.height);
    return picture;
  }
};

TEST_P(GameRendererComparisonTest, HardwareAndSoftwareAlphaPicturesAgree) {
  const ScreenCase& screen = GetParam();
  std::string skip;
  const Picture hardware = Render(true, skip);
  if (!skip.empty()) GTEST_SKIP() << skip;
  const Picture software = Render(false, skip);
  ASSERT_EQ(hardware.width, 800);
  ASSERT_EQ(hardware.height, 600);
  ASSERT_EQ(software.width, hardware.width);
  ASSERT_EQ(software.height, hardware.height);

  if (screen.probe) {
    EXPECT_LE(ChannelDistance(hardware.At(screen.probe->x, screen.probe->y), screen.probe->rgb), kTolerance);
    EXPECT_LE(ChannelDistance(software.At(screen.probe->x, screen.probe->y), screen.probe->rgb), kTolerance);
  }
  // Something was drawn: not one flat colour.
  bool varied = false;
  for (int y = 0; y < hardware.height && !varied; y += 8) {
    for (int x = 0; x < hardware.width && !varied; x += 8) varied = hardware.At(x, y) != hardware.At(0, 300);
  }
  EXPECT_TRUE(varied);

  int differing = 0;
  std::ostringstream first;
  for (int y = 0; y < hardware.height; ++y) {
    for (int x = 0; x < hardware.width; ++x) {
      const uint32_t a = hardware.At(x, y);
      const uint32_t b = software.At(x, y);
      if (ChannelDistance(a, b) <= kTolerance) continue;
      if (++differing <= 10) {
        first << " (" << x << ", " << y << ") " << std::hex << a << " vs " << b << std::dec;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "pixels beyond the tolerance; the first, hardware vs software:" << first.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, GameRendererComparisonTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<ScreenCase>& row) { return std::string(row.param.label); });

}  // namespace

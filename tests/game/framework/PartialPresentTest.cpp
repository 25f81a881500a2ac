// A frame is shown only where and when it differs from the one on screen: the
// software renderer shows only the tiles that changed, and on every renderer a
// frame like the one on screen is neither drawn nor presented. Over a played
// sequence in the tests' room (characters swimming in, the mouse cursor
// moving, a captioned line, a movie and the room again after it, a fade of
// the gamma ramp, then a long idle stretch), the screen after every frame
// holds exactly what drawing and presenting every frame whole shows, while
// frames do go undrawn. A skip rule that misses an object's move (the records
// without their places) leaves a stale picture, and the comparison sees it.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/surface/SurfaceLock.h"
#include "game/app/WinApp.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/nodes/RoomNode.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/shell/IGameApp.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

constexpr int kTestRoomNode = 4;
constexpr int kLineWithCaption = 100;
constexpr int kIdleFrames = 120;

Qel::SDLDisplayDevice* SoftwareDisplay() {
  IGameApp* app = GetApp();
  return app ? dynamic_cast<Qel::SDLDisplayDevice*>(app->GetDisplay()) : nullptr;
}

// The rows of a surface's pixels, without the padding of its pitch.
std::vector<uint8_t> PixelsOf(Qel::DrawingSurface* surface) {
  Qel::SurfaceLock lock(surface, Qel::DrawingSurface::LockRead);
  const auto* bytes = static_cast<const uint8_t*>(lock.GetPixels());
  if (!bytes) return {};
  const size_t row = static_cast<size_t>(surface->GetWidth()) * surface->GetPixelFormat().GetBytesPerPixel();
  std::vector<uint8_t> pixels;
  pixels.reserve(row * static_cast<size_t>(surface->GetHeight()));
  for (int y = 0; y < surface->GetHeight(); ++y) {
    const uint8_t* start = bytes + static_cast<ptrdiff_t>(y) * lock.GetPitch();
    pixels.insert(pixels.end(), start, start + row);
  }
  return pixels;
}

uint64_t Fingerprint(const std::vector<uint8_t>& bytes) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

enum class Showing {
  kAsTheGame,        // undrawn frames, changed tiles
  kEveryFrameWhole,  // the reference: every frame drawn and presented whole
  kMovesUnrecorded,  // the skip rule broken: records without their places
};

struct PlayedFrames {
  std::vector<uint64_t> shown;  // what the screen holds after each frame
  int frames = 0;
  int drawn = 0;
  int idleDrawn = 0;  // frames drawn in the idle stretch at the end
  int framesShowingSomeTiles = 0;
  int framesUnlikeTheirDrawing = 0;
  int fadeStepsApplied = 0;
  int fadeStepsDrawn = 0;
};

struct Renderer {
  const char* label;
  const char* graphics;
  bool hardware;
};

class PartialPresentTest : public testing::TestWithParam<Renderer> {
 protected:
  // What the screen holds now: the software renderer's screen surface, or the
  // picture of the hardware renderer's last presented frame (unchanged by a
  // frame that was not drawn).
  uint64_t Screen(QelTest::GameDriver& game, std::vector<uint8_t>& pixels, uint64_t before) {
    if (!GetParam().hardware) {
      pixels = PixelsOf(SoftwareDisplay()->GetFrontBuffer());
      return Fingerprint(pixels);
    }
    if (!game.WasLastFrameDrawn()) return before;
    int width = 0, height = 0;
    pixels = game.ReadBackBuffer(width, height);
    return Fingerprint(pixels);
  }

  // The run that draws every frame whole, once per renderer.
  const PlayedFrames& Reference() {
    static std::map<std::string, PlayedFrames> references;
    auto found = references.find(GetParam().label);
    if (found != references.end()) return found->second;
    PlayedFrames played = Play(Showing::kEveryFrameWhole);
    if (!skip_.empty() || HasFailure()) {
      static const PlayedFrames none;
      return none;
    }
    return references.emplace(GetParam().label, std::move(played)).first->second;
  }

  PlayedFrames Play(Showing showing) {
    PlayedFrames played;
    QelTest::GameDriver game;
    if (GetParam().hardware && !game.UseXDisplay()) {
      skip_ = "no X display";
      return played;
    }
    game.KeepFramePictures(GetParam().hardware);
    game.SetOption("graphics", GetParam().graphics);
    game.SetOption("ccon", "1");
    game.SetDrawEveryFrame(showing == Showing::kEveryFrameWhole);
    if (!game.Start("test")) {
      ADD_FAILURE() << game.GetFailure();
      return played;
    }
    if (GetParam().hardware && !game.UsesHardwareRenderer()) {
      skip_ = "no OpenGL context on this display";
      return played;
    }
    Qel::SDLDisplayDevice* software = SoftwareDisplay();
    if (!GetParam().hardware) {
      if (!software || !software->GetFrontBuffer()) {
        ADD_FAILURE() << "no software display with a screen of its own";
        return played;
      }
      software->SetPresentWholeFrames(showing == Showing::kEveryFrameWhole);
    }
    GetWinApp()->GetFrameRecorder().SetPlacesRecorded(showing != Showing::kMovesUnrecorded);
    std::vector<uint8_t> shown;
    uint64_t fingerprint = 0;
    const auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(1, game.RunFrames(1)) << game.GetFailure();
        fingerprint = Screen(game, shown, fingerprint);
        ASSERT_FALSE(shown.empty());
        played.shown.push_back(fingerprint);
        if (!software) continue;
        if (shown != PixelsOf(software->GetBackBuffer())) ++played.framesUnlikeTheirDrawing;
        const std::vector<Qel::Rect>& areas = software->GetPresentedAreas();
        const bool whole =
            areas.size() == 1 && areas[0] == Qel::Rect(0, 0, software->GetWidth(), software->GetHeight());
        if (game.WasLastFrameDrawn() && !areas.empty() && !whole) ++played.framesShowingSomeTiles;
      }
    };
    frames(3);
    game.ShowNode(kTestRoomNode, [] { return std::make_unique<QelTest::TestRoom>(); });
    frames(60);  // the characters swim in
    for (int step = 0; step < 20; ++step) {
      game.MoveMouse(100 + step * 23, 80 + step * 17);
      frames(1);
    }
    frames(10);
    auto* room = dynamic_cast<RoomNode*>(GetNodeManager().GetNode());
    EXPECT_TRUE(room && room->Speak(kLineWithCaption) != nullptr);
    frames(90);
    GetMoviePlayer().Play("TestMovie");
    frames(40);
    game.MoveMouse(700, 500);
    frames(120);  // the movie ends and the room shows again
    // A fade through the gamma ramp, down and up again, each step another ramp.
    for (int step = 1; step <= 20; ++step) {
      const float factor = 1.0f - 0.05f * static_cast<float>(step <= 10 ? step : 20 - step);
      const bool applied = GetApp()->GetDisplay()->SetGamma(factor, factor, factor) == 0;
      frames(1);
      if (applied) {
        ++played.fadeStepsApplied;
        if (game.WasLastFrameDrawn()) ++played.fadeStepsDrawn;
      }
    }
    const int drawnBeforeIdle = game.GetDrawnFrames();
    frames(kIdleFrames);
    played.idleDrawn = game.GetDrawnFrames() - drawnBeforeIdle;
    played.frames = game.GetFrameCount();
    played.drawn = game.GetDrawnFrames();
    return played;
  }

  std::string skip_;
};

TEST_P(PartialPresentTest, TheScreenHoldsEveryFrameAsDrawingEveryFrameWholeWould) {
  const PlayedFrames& reference = Reference();
  if (!skip_.empty()) GTEST_SKIP() << skip_;
  const PlayedFrames game = Play(Showing::kAsTheGame);
  ASSERT_FALSE(reference.shown.empty());
  ASSERT_EQ(reference.shown.size(), game.shown.size());
  for (size_t i = 0; i < reference.shown.size(); ++i) EXPECT_EQ(reference.shown[i], game.shown[i]) << "frame " << i;
  EXPECT_EQ(0, game.framesUnlikeTheirDrawing);
  EXPECT_EQ(0, reference.framesUnlikeTheirDrawing);

  // The reference drew every frame whole; the game left frames undrawn, and
  // the idle stretch at the end went by with hardly a frame drawn.
  EXPECT_EQ(reference.drawn, reference.frames);
  EXPECT_EQ(0, reference.framesShowingSomeTiles);
  EXPECT_LT(game.drawn, game.frames);
  EXPECT_LT(game.idleDrawn, kIdleFrames / 2);
  if (!GetParam().hardware) {
    EXPECT_GT(game.framesShowingSomeTiles, 0);
  }
  // Each step of the fade that reached the display was shown.
  EXPECT_EQ(game.fadeStepsDrawn, game.fadeStepsApplied);
}

TEST_P(PartialPresentTest, ASkipRuleThatMissesMovesLeavesAStalePicture) {
  const PlayedFrames& reference = Reference();
  if (!skip_.empty()) GTEST_SKIP() << skip_;
  const PlayedFrames broken = Play(Showing::kMovesUnrecorded);
  ASSERT_EQ(reference.shown.size(), broken.shown.size());
  size_t stale = 0;
  for (size_t i = 0; i < reference.shown.size(); ++i) stale += reference.shown[i] != broken.shown[i] ? 1 : 0;
  EXPECT_GT(stale, 0u) << "the comparison did not catch moves left out of the records";
}

INSTANTIATE_TEST_SUITE_P(Renderers, PartialPresentTest,
                         testing::Values(Renderer{"SoftwareAlpha", "1", false}, Renderer{"Hardware", "3", true}),
                         [](const testing::TestParamInfo<Renderer>& renderer) {
                           return std::string(renderer.param.label);
                         });

}  // namespace

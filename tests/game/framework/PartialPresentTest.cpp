// The software renderer shows only the tiles in which a frame differs from the
// one shown before. Over a played sequence in the tests' room (characters
// swimming in, the mouse cursor moving, a captioned line, a movie and the room
// again after it), the screen after every frame holds exactly the frame drawn,
// and it goes through the same pictures as with every frame shown whole.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/sdldisplay/SDLDisplayDevice.h"
#include "QelSDK/src/surface/SurfaceLock.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/nodes/RoomNode.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/shell/IGameApp.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

constexpr int kTestRoomNode = 4;
constexpr int kLineWithCaption = 100;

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
  uint64_t hash = 1469598103934665603ull;
  for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

struct PlayedFrames {
  std::vector<uint64_t> shown;  // the screen's fingerprint after each frame
  int framesShowingNothing = 0;
  int framesShowingSomeTiles = 0;
  int framesUnlikeTheirDrawing = 0;
};

class PartialPresentTest : public testing::Test {
 protected:
  PlayedFrames Play(bool wholeFrames) {
    PlayedFrames played;
    QelTest::GameDriver game;
    game.KeepFramePictures(false);
    game.SetOption("graphics", "1");
    game.SetOption("ccon", "1");
    if (!game.Start("test")) {
      ADD_FAILURE() << game.GetFailure();
      return played;
    }
    Qel::SDLDisplayDevice* display = SoftwareDisplay();
    if (!display || !display->GetFrontBuffer()) {
      ADD_FAILURE() << "no software display with a screen of its own";
      return played;
    }
    display->SetPresentWholeFrames(wholeFrames);
    const auto frames = [&](int count) {
      for (int i = 0; i < count; ++i) {
        ASSERT_EQ(1, game.RunFrames(1)) << game.GetFailure();
        const std::vector<uint8_t> shown = PixelsOf(display->GetFrontBuffer());
        if (shown != PixelsOf(display->GetBackBuffer())) ++played.framesUnlikeTheirDrawing;
        played.shown.push_back(Fingerprint(shown));
        const std::vector<Qel::Rect>& areas = display->GetPresentedAreas();
        if (areas.empty()) {
          ++played.framesShowingNothing;
        } else if (areas.size() > 1 || areas[0] != Qel::Rect(0, 0, display->GetWidth(), display->GetHeight())) {
          ++played.framesShowingSomeTiles;
        }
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
    return played;
  }
};

TEST_F(PartialPresentTest, TheScreenHoldsEveryFrameAsAWholeFramePresentWould) {
  const PlayedFrames partial = Play(false);
  const PlayedFrames whole = Play(true);
  ASSERT_FALSE(partial.shown.empty());
  EXPECT_EQ(0, partial.framesUnlikeTheirDrawing);
  EXPECT_EQ(0, whole.framesUnlikeTheirDrawing);
  ASSERT_EQ(whole.shown.size(), partial.shown.size());
  for (size_t i = 0; i < whole.shown.size(); ++i) EXPECT_EQ(whole.shown[i], partial.shown[i]) << "frame " << i;
  // The sequence did show parts of frames, and whole frames stay whole.
  EXPECT_GT(partial.framesShowingSomeTiles, 0);
  EXPECT_EQ(0, whole.framesShowingSomeTiles);
  EXPECT_EQ(0, whole.framesShowingNothing);
}

}  // namespace

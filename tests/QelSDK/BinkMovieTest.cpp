// The movie object: opening by game path, frame pacing, the order of its
// events, and copies into surfaces of every format, size and position.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/IEventListener.h"
#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/headless/OpenGLDisplay.h"
#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/movie/BinkMovie.h"
#include "QelSDK/src/movie/MovieEventRecord.h"
#include "QelSDK/src/surface/SurfaceKind.h"
#include "tests/support/MemorySurface.h"
#include "tools/datagen/MovieArt.h"

namespace {

// Listens to movie object events for as long as it lives, so a test creates it before the movie
// whose events it wants to see.
class MovieEventRecorder : public Qel::IEventListener {
 public:
  MovieEventRecorder() { Qel::GetEventManager()->AddListener(Qel::EventCategory::kMovieObject, this); }
  ~MovieEventRecorder() override { Qel::GetEventManager()->RemoveListener(this); }
  // Copies the frame number and name out of the record behind `data`. An event without a record is
  // kept as frame -1 with an empty name, so both lists stay the same length.
  void OnEvent(int, int code, std::intptr_t data) override {
    const auto* record = reinterpret_cast<const Qel::MovieEventRecord*>(data);
    events.emplace_back(code, record ? record->frame : -1);
    names.push_back(record ? record->name : "");
  }
  std::vector<std::pair<int, int>> events;
  std::vector<std::string> names;
};

// Bink compression is lossy and the 16-bit formats round further (4-bit levels lie 17 apart), so
// colours are compared with a tolerance.
bool Near(uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= 24; }

}  // namespace

// Writes a movie of three 64 x 48 frames at 10 frames per second into a temporary folder and
// drives playback by a manual clock, so a frame lasts exactly 100 ms and no test has to wait.
class BinkMovieTest : public testing::Test {
 protected:
  BinkMovieTest() {
    spec_.width = 64;
    spec_.height = 48;
    spec_.frames = 3;
    spec_.framesPerSecond = 10;
    std::string error;
    folder_.MakeFolder("Movies");
    path_ = folder_ / "Movies/Intro.bik";
    written_ = MovieArt::Write(path_, spec_, &error);
    // A constructor cannot use the ASSERT macros, which return from the function, so a failed
    // write is only recorded here.
    EXPECT_TRUE(written_) << error;
  }

  // Ticks the periodicals once after `ms` of system time.
  void Tick(int ms) {
    // The clock moves first, so that the update sees the new time.
    clock_.Advance(ms);
    Qel::Periodical::UpdateAll();
  }

  // Registers itself as the system clock when constructed, before a test body can create a movie,
  // and outlives the movies local to that body.
  Qel::ManualSystemClock clock_{1000};
  QelTest::TempFolder folder_;
  MovieSpec spec_;
  std::string path_;
  bool written_ = false;
};

TEST_F(BinkMovieTest, PlaysItsFramesAtItsOwnPaceWithEventsInOrder) {
  MovieEventRecorder recorder;
  Qel::BinkMovie movie;
  // A game path with the Windows separator and another letter case.
  std::string gamePath = folder_.Path().string() + "\\movies\\INTRO.BIK";
  ASSERT_EQ(movie.Open(gamePath), 0);
  // The name comes from the path as asked for, not from the file on disk, which is called
  // Intro.bik.
  EXPECT_EQ(movie.GetBaseName(), "INTRO");
  EXPECT_EQ(movie.GetWidth(), 64);
  EXPECT_EQ(movie.GetHeight(), 48);
  EXPECT_EQ(movie.GetFrameCount(), 3);
  movie.Play();
  EXPECT_TRUE(movie.IsPlaying());

  Tick(0);  // frame 1 is due at once
  EXPECT_EQ(movie.GetFrameNumber(), 1);
  EXPECT_TRUE(movie.IsFrameReady());
  Tick(50);  // not yet
  EXPECT_EQ(movie.GetFrameNumber(), 1);
  // Now 100 ms have passed since frame 1, so frame 2 is due.
  Tick(50);
  EXPECT_EQ(movie.GetFrameNumber(), 2);
  Tick(100);
  EXPECT_EQ(movie.GetFrameNumber(), 3);
  // The movie stops in the same tick that shows its last frame.
  EXPECT_FALSE(movie.IsPlaying());
  // A tick after the end must add nothing to the list compared below.
  Tick(100);

  // Opening and starting report frame 0, as nothing has been shown yet. The stop follows the last
  // frame and carries its number.
  const std::vector<std::pair<int, int>> expected = {
      {Qel::MovieObjectEvent::kOpened, 0},     {Qel::MovieObjectEvent::kPlaying, 0},
      {Qel::MovieObjectEvent::kFrameShown, 1}, {Qel::MovieObjectEvent::kFrameShown, 2},
      {Qel::MovieObjectEvent::kFrameShown, 3}, {Qel::MovieObjectEvent::kStopped, 3},
  };
  EXPECT_EQ(recorder.events, expected);
  for (const std::string& name : recorder.names) EXPECT_EQ(name, "INTRO");
}

TEST_F(BinkMovieTest, ClosedMoviesPostNothing) {
  MovieEventRecorder recorder;
  Qel::BinkMovie movie;
  // Play and Stop on a movie that was never opened must do nothing and post nothing.
  movie.Play();
  movie.Stop();
  EXPECT_FALSE(movie.IsPlaying());
  EXPECT_EQ(movie.GetWidth(), 0);
  EXPECT_EQ(movie.Open(folder_ / "missing.bik"), -1);
  // The text begins like a Bink signature, so the first bytes alone must not be enough for Open to
  // succeed.
  const std::string junk = folder_.Write("junk.bik", "BIKi not really a movie at all");
  EXPECT_EQ(movie.Open(junk), -1);
  EXPECT_TRUE(recorder.events.empty());
}

TEST_F(BinkMovieTest, BaseNamesCutAtFolderAndFirstDot) {
  Qel::BinkMovie movie;
  ASSERT_EQ(movie.Open(path_), 0);
  EXPECT_EQ(movie.GetBaseName(), "Intro");
}

TEST_F(BinkMovieTest, CopiesLandInsideTheSurfaceWhereverTheyAreAsked) {
  QelTest::MemorySurface::RegisterBlitFunctions();
  struct Case {
    int surfaceWidth, surfaceHeight, x, y;
  };
  // In order: exact fit, inset in a larger surface, surface smaller than the frame, cut at left
  // and top, cut at right and bottom, wholly right of the surface, wholly above and left, and a
  // single pixel.
  const Case cases[] = {
      {64, 48, 0, 0},   {100, 80, 20, 10}, {32, 24, 0, 0},       {64, 48, -30, -20},
      {64, 48, 50, 40}, {64, 48, 200, 0},  {64, 48, -200, -200}, {1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    // A copy uses up the ready frame, so each case opens and starts a movie of its own.
    Qel::BinkMovie movie;
    ASSERT_EQ(movie.Open(path_), 0);
    movie.Play();
    Tick(0);
    ASSERT_TRUE(movie.IsFrameReady());
    QelTest::MemorySurface surface(c.surfaceWidth, c.surfaceHeight, Qel::PixelFormat::X8R8G8B8);
    surface.Fill(0xFF00FF);
    EXPECT_EQ(movie.CopyToSurface(&surface, Qel::Point(c.x, c.y)), 0);
    // The frame counts as taken even when it fell entirely outside the surface.
    EXPECT_FALSE(movie.IsFrameReady());
    for (int y = 0; y < c.surfaceHeight; ++y) {
      for (int x = 0; x < c.surfaceWidth; ++x) {
        // Only the upper 40 rows have the plain colour; the 8 rows of the bar are covered but not
        // compared. At (-30, -20) the frame covers x below 34 and y below 28, and the plain colour
        // ends at y = 20.
        const bool inside = x >= c.x && x < c.x + 64 && y >= c.y && y < c.y + 40;  // above the bar
        const bool covered = x >= c.x && x < c.x + 64 && y >= c.y && y < c.y + 48;
        const Qel::Color color = surface.GetColor(x, y);
        if (inside) {
          EXPECT_TRUE(Near(color.GetRed(), 0xC0) && Near(color.GetGreen(), 0x20) && Near(color.GetBlue(), 0x20))
              << c.x << "," << c.y << " at " << x << "," << y;
        } else if (!covered) {
          EXPECT_EQ(surface.GetPixel(x, y), 0xFF00FFu) << c.x << "," << c.y << " at " << x << "," << y;
        }
      }
    }
  }
  QelTest::MemorySurface::UnregisterBlitFunctions();
}

TEST_F(BinkMovieTest, CopiesIntoEveryTableFormatAndRefusesOthers) {
  struct Case {
    Qel::PixelFormat format;
    int code;
  };
  // The codes are the surface types passed to Bink; -1 marks a format it is not given.
  const Case cases[] = {
      {Qel::PixelFormat::X1R5G5B5, 9},  {Qel::PixelFormat::R5G6B5, 10},   {Qel::PixelFormat::A4R4G4B4, 7},
      {Qel::PixelFormat::R8G8B8, 1},    {Qel::PixelFormat::X8R8G8B8, 3},  {Qel::PixelFormat::A8R8G8B8, 5},
      {Qel::PixelFormat::A1R5G5B5, -1}, {Qel::PixelFormat::Indexed8, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Qel::BinkMovie::GetBinkSurfaceType(c.format), c.code);
    Qel::BinkMovie movie;
    ASSERT_EQ(movie.Open(path_), 0);
    movie.Play();
    Tick(0);
    QelTest::MemorySurface surface(64, 48, c.format);
    const int result = movie.CopyToSurface(&surface, Qel::Point(0, 0));
    // A refused copy uses up the frame too.
    EXPECT_FALSE(movie.IsFrameReady()) << c.code;
    if (c.code < 0) {
      EXPECT_EQ(result, -1);
      continue;
    }
    EXPECT_EQ(result, 0);
    const Qel::Color color = surface.GetColor(10, 10);
    EXPECT_TRUE(Near(color.GetRed(), 0xC0) && Near(color.GetGreen(), 0x20) && Near(color.GetBlue(), 0x20))
        << c.code << ": " << int(color.GetRed()) << " " << int(color.GetGreen()) << " " << int(color.GetBlue());
    // The copy must write full alpha, or the frame would be transparent when blended.
    if (c.format.HasAlpha()) {
      EXPECT_EQ(color.GetAlpha(), 255) << c.code;
    }
  }
}

// The movie is open but was never played, so no frame is ready: the copy reports success without
// even locking the surface.
TEST_F(BinkMovieTest, ACopyWithoutANewFrameLeavesTheSurfaceAlone) {
  Qel::BinkMovie movie;
  ASSERT_EQ(movie.Open(path_), 0);
  QelTest::MemorySurface surface(64, 48, Qel::PixelFormat::X8R8G8B8);
  surface.Fill(0x123456);
  EXPECT_EQ(movie.CopyToSurface(&surface, Qel::Point(0, 0)), 0);
  EXPECT_EQ(surface.GetPixel(5, 5), 0x123456u);
  EXPECT_EQ(surface.GetLockCount(), 0);
}

// On the hardware renderer: the frame lands in a texture of the display and
// is drawn onto the back buffer where the player draws it.
TEST_F(BinkMovieTest, FramesReachTheHardwareBackBuffer) {
  QelTest::OpenGLDisplay display;
  const std::string why = display.Open(800, 600);
  // Open returns the reason for a failure, and an empty string on success. A machine without a
  // usable display skips the test.
  if (!why.empty()) GTEST_SKIP() << why;
  Qel::BinkMovie movie;
  ASSERT_EQ(movie.Open(path_), 0);
  movie.Play();
  Tick(0);
  std::unique_ptr<Qel::DrawingSurface> surface =
      display.Device().CreateSurface(movie.GetWidth(), movie.GetHeight(), Qel::SurfaceKind::Default);
  ASSERT_NE(surface, nullptr);
  // The device picks the texture format, so it must be one that the copy supports.
  ASSERT_NE(Qel::BinkMovie::GetBinkSurfaceType(surface->GetPixelFormat()), -1);
  ASSERT_EQ(movie.CopyToSurface(surface.get(), Qel::Point(0, 0)), 0);
  ASSERT_EQ(display.Device().BeginFrame(), 0);
  // (800 - 64) / 2 = 368 and (600 - 48) / 2 = 276 centre the frame.
  EXPECT_EQ(surface->Blit(display.Device().GetBackBuffer(), Qel::Point(368, 276)), 0);
  display.Device().EndFrame();
  // Reads one back buffer pixel, which is pixel (10, 10) of the frame.
  const uint32_t pixel = display.Read(Qel::Rect(378, 286, 379, 287)).at(0);
  EXPECT_TRUE(Near(static_cast<uint8_t>(pixel >> 16), 0xC0) && Near(static_cast<uint8_t>(pixel >> 8), 0x20) &&
              Near(static_cast<uint8_t>(pixel), 0x20))
      << std::hex << pixel;
}

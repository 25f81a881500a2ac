// Deciding before drawing whether a frame can differ from the one on screen: a
// scene of sprites on memory surfaces is run frame by frame as the game runs
// it (record on the stand-in, draw and present only when it differs), and
// every kind of change that alters pixels must make the next frame drawn,
// while a frame with no change is not. The pictures a run shows must be the
// ones a run that draws every frame shows.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/scene/Scene.h"
#include "QelSDK/src/scene/SceneDrawable.h"
#include "QelSDK/src/sprite/FrameTrack.h"
#include "QelSDK/src/sprite/Sprite.h"
#include "QelSDK/src/surface/FrameRecorder.h"
#include "QelSDK/src/surface/SurfaceLock.h"
#include "tests/support/MemoryDisplayDevice.h"
#include "tests/support/MemorySurface.h"

namespace {

using namespace Qel;
using QelTest::MemoryDisplayDevice;
using QelTest::MemorySurface;

// A drawable that writes the target's pixels by hand (a lock), as no record
// can describe.
class HandPaintedDrawable : public SceneDrawable {
 public:
  void ComputeContentBounds(Box3& out) override { out = Box3(0, 0, 0, 4, 4, 0); }
  void Draw(DrawingSurface* target, const Box3&, const Point&) override {
    SurfaceLock lock(target, DrawingSurface::LockWrite);
    if (auto* pixels = static_cast<uint32_t*>(lock.GetPixels())) pixels[0] = 0xFF123456u;
  }
};

// A drawable that fills a rectangle of the target with a drawing primitive.
class PanelDrawable : public SceneDrawable {
 public:
  void ComputeContentBounds(Box3& out) override { out = Box3(0, 0, 0, 12, 6, 0); }
  void Draw(DrawingSurface* target, const Box3&, const Point& at) override {
    // Right and bottom are exclusive, so at (100, 90) the panel fills (100, 90)-(112, 96), the
    // same 12 x 6 that the content bounds announce.
    const Rect area(at.x, at.y, at.x + 12, at.y + 6);
    target->DrawRectangle(&area, 1, fill, fill);
  }
  // Tests assign this directly, with no notice to the scene or the recorder. The change can be
  // found only by comparing the arguments of the recorded drawing call.
  Color fill = Color(200, 100, 50, 255);
};

// One scene, one device and one recorder, driven through Frame(). The members are public because
// the case tables hold functions taking a FrameRecorderTest&, and code in the derived TEST_F
// classes could not reach protected members through a base reference.
class FrameRecorderTest : public testing::Test {
 public:
  static constexpr int kScreenWidth = 160;
  static constexpr int kScreenHeight = 120;
  static Box3 View() { return Box3(0, 0, 0, kScreenWidth, kScreenHeight, 10000); }

  void SetUp() override {
    // The scene's sprites are drawn with these functions, so they are registered before the first
    // frame and taken out again in TearDown.
    MemorySurface::RegisterBlitFunctions();
    ASSERT_EQ(device_.Open(kScreenWidth, kScreenHeight, PixelFormat::X8R8G8B8, false, nullptr), 0);
    background_ = AddSprite(Image(kScreenWidth, kScreenHeight, 0xFF204060u), 0, 0, 0);
    // The fish and the crab overlap in (40, 44)-(50, 50), so swapping their layers really alters
    // pixels. Layer 3 stays free for the swimmer that some tests add.
    fish_ = AddSprite(Image(20, 10, 0xFFE08020u), 30, 40, 1);
    crab_ = AddSprite(Image(16, 16, 0xFF20C020u), 40, 44, 2);
    panel_ = std::make_shared<PanelDrawable>();
    scene_.GetWorld()->AddChild(panel_);
    panel_->SetPosition(Point3(100, 90, 0));
    panel_->SetLayer(4);
  }
  void TearDown() override { MemorySurface::UnregisterBlitFunctions(); }

  std::shared_ptr<MemorySurface> Image(int width, int height, uint32_t pixel) {
    auto image = std::make_shared<MemorySurface>(width, height, PixelFormat::X8R8G8B8);
    image->Fill(pixel);
    return image;
  }

  // A sprite showing the images in turn (100 ms each), looping.
  std::shared_ptr<Sprite> AddSprite(const std::vector<std::shared_ptr<MemorySurface>>& images, int x, int y,
                                    int layer) {
    auto track = std::make_shared<FrameTrack>();
    for (const auto& image : images) {
      FrameTrack::Frame frame;
      frame.image = image;
      track->InsertFrame(-1, 100, frame);
    }
    // The animation keeps a pointer to the fixture's clock, so its picture changes only when a
    // test sets the time and Periodical::UpdateAll() runs.
    auto animation = std::make_shared<Animation>(&clock_, 0);
    animation->AddTrack(0, track);
    animation->SetLoopMode(Animation::kEndLoop);
    auto sprite = std::make_shared<Sprite>();
    sprite->InsertAnimation(0, animation);
    sprite->Play(0);
    scene_.GetWorld()->AddChild(sprite);
    sprite->SetPosition(Point3(x, y, 0));
    sprite->SetLayer(layer);
    return sprite;
  }
  std::shared_ptr<Sprite> AddSprite(const std::shared_ptr<MemorySurface>& image, int x, int y, int layer) {
    return AddSprite(std::vector<std::shared_ptr<MemorySurface>>{image}, x, y, layer);
  }

  // Returns the very surface the sprite draws from, so writing to it changes the next picture. The
  // sprite must be playing an animation whose track 0 is a FrameTrack of MemorySurface images; a
  // surface of another type makes the reference cast throw.
  MemorySurface& ImageOf(Sprite& sprite) {
    auto* track = dynamic_cast<FrameTrack*>(sprite.GetCurrentAnimation()->FindTrack(0));
    return dynamic_cast<MemorySurface&>(*track->GetFrame(track->GetCurrentFrame())->image);
  }

  void Draw(DrawingSurface* target) {
    // Clearing goes through the device and not through the target, so it is done only when the
    // back buffer is being drawn. While recording, it would wipe the picture that a skipped frame
    // has to keep.
    if (target == device_.GetBackBuffer()) device_.Clear(nullptr, Color::Black(device_.GetPixelFormat()));
    scene_.Draw(target, View(), Point());
  }

  // One frame as the game runs it: true when it was drawn and presented.
  bool Frame() {
    // Animations advance before the recording, so that the recorded pass and the drawn pass show
    // the same moment. Advancing between them would store a record of a picture that was never
    // shown.
    Periodical::UpdateAll();
    Draw(recorder_.Begin(device_));
    // Returning here leaves the back buffer untouched, which is what lets Screen() still hold the
    // last drawn picture.
    if (!recorder_.Differs(device_)) return false;
    Draw(device_.GetBackBuffer());
    // Only a frame that reached the screen may become the one later frames are compared with.
    // After a failed present the record is forgotten, so the next frame is drawn even if nothing
    // changed.
    if (device_.Present() == 0) {
      recorder_.Presented();
    } else {
      recorder_.Forget();
    }
    return true;
  }
  std::vector<uint8_t> Screen() { return device_.GetMemoryBackBuffer()->Bytes(); }

  // Declared before the scene and the sprites and so destroyed after them, because their
  // animations point to it.
  ManualSystemClock clock_{0};
  MemoryDisplayDevice device_;
  Scene scene_;
  FrameRecorder recorder_;
  std::shared_ptr<Sprite> background_;
  std::shared_ptr<Sprite> fish_;
  std::shared_ptr<Sprite> crab_;
  std::shared_ptr<PanelDrawable> panel_;
};

// The text names the case in failure messages; the function makes one change to the running scene.
struct PixelChangeCase {
  const char* what;
  std::function<void(FrameRecorderTest&)> change;
};

TEST_F(FrameRecorderTest, AFrameLikeTheOneShownIsNotDrawnAgain) {
  EXPECT_TRUE(Frame()) << "the first frame";
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Frame()) << "idle frame " << i;
  // Checks the device's own count as well, so that an idle frame cannot present and still report
  // false.
  EXPECT_EQ(device_.presented, 1);
}

TEST_F(FrameRecorderTest, EveryChangeOfPixelsDrawsTheNextFrame) {
  // The cases share one scene and their effects add up, so order matters: the crab is hidden last
  // because earlier cases need it visible. The colour key (224, 128, 32) is the fish's own
  // 0xE08020. Gamma, exposure and Forget() change no drawing call, yet must still cause a redraw.
  const PixelChangeCase cases[] = {
      {"a sprite moved by a pixel", [](FrameRecorderTest& t) { t.fish_->SetPosition(Point3(31, 40, 0)); }},
      {"layers swapped",
       [](FrameRecorderTest& t) {
         t.fish_->SetLayer(2);
         t.crab_->SetLayer(1);
       }},
      {"a sprite's pixels written through a lock",
       [](FrameRecorderTest& t) {
         // The lock ends with the lambda, before the next frame reads the surface.
         SurfaceLock lock(&t.ImageOf(*t.fish_), DrawingSurface::LockWrite);
         static_cast<uint32_t*>(lock.GetPixels())[3] = 0xFFFFFFFFu;
       }},
      {"a sprite's pixels blitted into",
       [](FrameRecorderTest& t) {
         MemorySurface patch(2, 2, PixelFormat::X8R8G8B8);
         // Blit goes from the object to its argument: the patch is the source and the fish's image
         // receives the 2 x 2 pixels at (1, 1).
         patch.Blit(&t.ImageOf(*t.fish_), Point(1, 1));
       }},
      {"a sprite's pixels drawn on",
       [](FrameRecorderTest& t) {
         const Rect corner(0, 0, 2, 2);
         t.ImageOf(*t.crab_).DrawRectangle(&corner, 1, Color::White(), Color::White());
       }},
      {"a colour key set", [](FrameRecorderTest& t) { t.ImageOf(*t.fish_).SetColorKey(Color(224, 128, 32, 255)); }},
      {"another animation played",
       [](FrameRecorderTest& t) {
         auto track = std::make_shared<FrameTrack>();
         FrameTrack::Frame frame;
         // The screen would look the same, but the frame still counts as different: surfaces are
         // told apart by identity and stamp, not by comparing their pixels.
         frame.image = t.Image(20, 10, 0xFFE08020u);  // the same pixels in another surface
         track->InsertFrame(-1, 100, frame);
         auto other = std::make_shared<Animation>(&t.clock_, 0);
         other->AddTrack(0, track);
         t.fish_->InsertAnimation(1, other);
         t.fish_->Play(1);
       }},
      {"a primitive's colour", [](FrameRecorderTest& t) { t.panel_->fill = Color(200, 100, 51, 255); }},
      {"the gamma ramp", [](FrameRecorderTest& t) { t.device_.SetGamma(0.5f, 0.5f, 0.5f); }},
      {"the screen exposed", [](FrameRecorderTest& t) { t.device_.MarkScreenStale(); }},
      {"a frame that did not reach the screen", [](FrameRecorderTest& t) { t.recorder_.Forget(); }},
      {"a sprite hidden", [](FrameRecorderTest& t) { t.crab_->Hide(); }},
  };
  for (const PixelChangeCase& entry : cases) {
    SCOPED_TRACE(entry.what);
    // This frame may or may not be drawn; it only brings the screen up to date. The next one must
    // be skipped, so that the draw after the change can be put down to the change alone.
    Frame();
    ASSERT_FALSE(Frame()) << "not settled before the change";
    entry.change(*this);
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame()) << "the frame after the change";
  }
}

// When bounded is false the recorder must give no area at all, and the area field is not looked
// at.
struct ChangedAreaCase {
  const char* what;
  std::function<void(FrameRecorderTest&)> change;
  bool bounded;
  Rect area;  // where the frame can differ, when bounded
};

// Later cases build on earlier ones. The first moves the fish to (33, 41)-(53, 51), and joined
// with its old place (30, 40)-(50, 50) that gives (30, 40)-(53, 51). Showing the crab likewise
// needs the case before it to have hidden it.
TEST_F(FrameRecorderTest, TheChangedAreaHoldsWhatMovedFromWhereToWhere) {
  // The fish covers (30, 40)-(50, 50) until it moves, the crab (40, 44)-(56, 60).
  const ChangedAreaCase cases[] = {
      {"a sprite moved", [](FrameRecorderTest& t) { t.fish_->SetPosition(Point3(33, 41, 0)); }, true,
       Rect(30, 40, 53, 51)},
      {"a sprite's pixels",
       [](FrameRecorderTest& t) {
         SurfaceLock lock(&t.ImageOf(*t.crab_), DrawingSurface::LockWrite);
         // One pixel changes, but the expected area is the crab's whole rectangle: changes are
         // tracked by copy, not by pixel.
         static_cast<uint32_t*>(lock.GetPixels())[0] = 0xFFFFFFFFu;
       },
       true, Rect(40, 44, 56, 60)},
      {"two sprites swap their layers",
       [](FrameRecorderTest& t) {
         // The fish is at (33, 41)-(53, 51) by now; joined with the crab's (40, 44)-(56, 60) this
         // gives (33, 41)-(56, 60).
         t.fish_->SetLayer(2);
         t.crab_->SetLayer(1);
       },
       true, Rect(33, 41, 56, 60)},
      {"a sprite hidden", [](FrameRecorderTest& t) { t.crab_->Hide(); }, true, Rect(40, 44, 56, 60)},
      {"a sprite shown", [](FrameRecorderTest& t) { t.crab_->Show(); }, true, Rect(40, 44, 56, 60)},
      {"a primitive's colour", [](FrameRecorderTest& t) { t.panel_->fill = Color(1, 2, 3, 255); }, false, Rect()},
      {"the gamma ramp", [](FrameRecorderTest& t) { t.device_.SetGamma(0.8f, 0.8f, 0.8f); }, false, Rect()},
      {"the screen exposed", [](FrameRecorderTest& t) { t.device_.MarkScreenStale(); }, false, Rect()},
  };
  for (const ChangedAreaCase& entry : cases) {
    SCOPED_TRACE(entry.what);
    Frame();
    ASSERT_FALSE(Frame());
    entry.change(*this);
    ASSERT_TRUE(Frame());
    // Read after Frame() has already called Presented(), so the area must outlast that call. Null
    // means the change has no bounds.
    const Rect* area = recorder_.GetChangedArea();
    ASSERT_EQ(area != nullptr, entry.bounded);
    if (area) {
      EXPECT_EQ(*area, entry.area);
    }
  }
}

TEST_F(FrameRecorderTest, AnAnimationDrawsOnlyTheFramesWhereItsPictureChanges) {
  auto swimmer = AddSprite({Image(8, 8, 0xFF101010u), Image(8, 8, 0xFF202020u)}, 100, 20, 3);
  // The first image is drawn here at time 0, so it is missing from the list below. The second
  // appears at 100 ms and the loop returns to the first at 200 ms.
  EXPECT_TRUE(Frame());
  std::vector<int> drawnAt;
  for (int ms = 10; ms <= 400; ms += 10) {
    clock_.SetTime(ms);
    if (Frame()) drawnAt.push_back(ms);
  }
  // Each 100 ms frame of the animation shows once.
  EXPECT_EQ(drawnAt, (std::vector<int>{100, 200, 300, 400}));
}

TEST_F(FrameRecorderTest, TheScreenShowsWhatDrawingEveryFrameWouldShow) {
  auto swimmer = AddSprite({Image(8, 8, 0xFF101010u), Image(8, 8, 0xFF202020u)}, 100, 20, 3);
  MemorySurface reference(kScreenWidth, kScreenHeight, PixelFormat::X8R8G8B8);
  int drawn = 0;
  for (int step = 0; step < 60; ++step) {
    // Steps of 17 ms do not line up with the 100 ms images: the first switch falls between step 5
    // (85 ms) and step 6 (102 ms).
    clock_.SetTime(step * 17);
    if (step % 7 == 0) fish_->SetPosition(Point3(30 + step, 40, 0));
    if (step == 20) crab_->Hide();
    if (step == 30) ImageOf(*background_).Fill(0xFF406080u);
    if (Frame()) ++drawn;
    // The clear value cannot affect the comparison, because the background covers the whole view.
    reference.Fill(0);
    scene_.Draw(&reference, View(), Point());
    // Compared on skipped steps too, where a change the recorder missed would leave an old
    // picture.
    ASSERT_EQ(Screen(), reference.Bytes()) << "step " << step;
  }
  // Without this, a recorder that draws all 60 steps would pass as well.
  EXPECT_LT(drawn, 60);
}

TEST_F(FrameRecorderTest, AFrameDrawnByHandIsAlwaysDrawn) {
  auto painted = std::make_shared<HandPaintedDrawable>();
  scene_.GetWorld()->AddChild(painted);
  EXPECT_TRUE(Frame());
  // An incomplete record cannot show that two frames are alike, so the frames below are drawn
  // although nothing moved.
  EXPECT_FALSE(recorder_.GetRecord().IsComplete());
  EXPECT_TRUE(Frame());
  EXPECT_TRUE(Frame());
}

TEST_F(FrameRecorderTest, WithoutThePlacesAMoveGoesUnseen) {
  // What a skip rule that misses moves would do: the screen keeps a stale
  // picture. The place of every copy and blit is what catches it.
  recorder_.SetPlacesRecorded(false);
  Frame();
  fish_->SetPosition(Point3(60, 40, 0));
  EXPECT_FALSE(Frame());
  recorder_.SetPlacesRecorded(true);
  // The result is left unchecked: this frame only stores a record that includes places, against
  // which the move from 60 to 61 is then noticed.
  Frame();
  fish_->SetPosition(Point3(61, 40, 0));
  EXPECT_TRUE(Frame());
}

TEST(ContentStampTest, ChangesWithEveryWriteAndNeverRepeats) {
  MemorySurface::RegisterBlitFunctions();
  MemorySurface surface(4, 4, PixelFormat::X8R8G8B8);
  MemorySurface other(4, 4, PixelFormat::X8R8G8B8);
  // Stamps differ between surfaces as well, so swapping one image for another cannot pass for no
  // change.
  EXPECT_NE(surface.GetContentStamp(), other.GetContentStamp());
  std::vector<uint64_t> stamps{surface.GetContentStamp(), other.GetContentStamp()};
  // Compares the new stamp with all those collected so far, including the other surface's, then
  // adds it, so a return to an older value fails too.
  const auto changed = [&](const char* what) {
    const uint64_t stamp = surface.GetContentStamp();
    for (uint64_t seen : stamps) EXPECT_NE(stamp, seen) << what;
    stamps.push_back(stamp);
  };
  { SurfaceLock lock(&surface, DrawingSurface::LockRead); }
  EXPECT_EQ(surface.GetContentStamp(), stamps[0]) << "a lock for reading";
  { SurfaceLock lock(&surface, DrawingSurface::LockWrite); }
  changed("a lock for writing");
  other.Copy(&surface, Point(0, 0));
  changed("a copy into it");
  other.Blit(&surface, Point(1, 1));
  changed("a blit into it");
  surface.MarkContentChanged();
  changed("marked");
  // Being the source of a copy must leave the stamp alone, or drawing a sprite would make its next
  // frame look changed.
  const uint64_t before = surface.GetContentStamp();
  surface.Copy(&other, Point(0, 0));
  EXPECT_EQ(surface.GetContentStamp(), before) << "a copy out of it";
  MemorySurface::UnregisterBlitFunctions();
}

}  // namespace

/*
 * Drives a sprite through its animations on a hand-set clock and checks ids, notifications, bounds
 * and blits. The fixture builds animations from equal 100 ms frames that read its clock, and a
 * test moves time with TickAt, which sets the clock and then runs the periodic update. Sprite
 * events reach a recorder as short text lines, so their order can be compared as a list. The
 * drawing test puts the sprite into a scene and reads back the source and destination rectangles
 * of the recorded blits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/ManualSystemClock.h"
#include "QelSDK/src/foundation/ObserverMessages.h"
#include "QelSDK/src/foundation/Periodical.h"
#include "QelSDK/src/scene/Scene.h"
#include "QelSDK/src/sprite/FrameTrack.h"
#include "QelSDK/src/sprite/Sprite.h"
#include "tests/support/BlitRecorder.h"
#include "tests/support/FourCCText.h"
#include "tests/support/MemoryDisplayDevice.h"
#include "tests/support/MemorySurface.h"

namespace {

using namespace Qel;
using QelTest::CodeText;
using QelTest::MemorySurface;

struct SpriteRecorder : Observer {
  void OnNotify(Observable*, uint32_t category, uint32_t code, std::intptr_t data) override {
    // Events of other categories are dropped before data is read, because the cast below relies on
    // data being the address of an int, as it is for sprite events.
    if (category != ObserverCategory::kSprite) return;
    log.push_back(CodeText(code) + " " + std::to_string(*reinterpret_cast<const int*>(data)));
  }
  std::vector<std::string> log;
};

class SpriteFixture : public ::testing::Test {
 protected:
  // An animation of `frames` frames of 100 ms showing a w x h image at `offset`.
  AnimationPtr MakeAnimation(int frames, int endMode = Animation::kEndStop, int w = 10, int h = 10,
                             Point offset = Point()) {
    // The frames are alike in size, offset and duration, so an animation lasts frames * 100 ms and
    // its bounds stay the same from frame to frame.
    auto track = std::make_shared<FrameTrack>();
    for (int k = 0; k < frames; ++k) {
      FrameTrack::Frame frame;
      frame.image = std::make_shared<MemorySurface>(w, h, PixelFormat::A8R8G8B8);
      frame.offset = offset;
      track->InsertFrame(-1, 100, frame);
    }
    auto animation = std::make_shared<Animation>(&clock, 0);
    animation->AddTrack(0, track);
    animation->SetLoopMode(endMode);
    return animation;
  }
  void TickAt(int ms) {
    // The time must be set first: UpdateAll lets the animations read the clock, and in the other
    // order they would still see the previous time.
    clock.SetTime(ms);
    Periodical::UpdateAll();
  }

  // Animations hold the address of this clock. Declared before the sprite, it is destroyed after
  // it, so animations owned by the sprite do not outlive their clock.
  ManualSystemClock clock{0};
  SpritePtr sprite = std::make_shared<Sprite>();
  SpriteRecorder recorder;
};

TEST_F(SpriteFixture, AutomaticIdsAreFourAsciiDigits) {
  // The number is written as "0012" with its first digit in the lowest byte: 0x32313030 is
  // 842084400.
  EXPECT_EQ(Sprite::AutomaticId(12), 842084400);
  EXPECT_EQ(Sprite::AutomaticId(0), 0x30303030);
  EXPECT_TRUE(sprite->InsertAnimation(0, MakeAnimation(1)));
  EXPECT_TRUE(sprite->InsertAnimation(1, MakeAnimation(1)));
  EXPECT_EQ(sprite->AddAnimation(MakeAnimation(1)), Sprite::AutomaticId(2));
  // The id for "0003" is next unless taken.
  EXPECT_TRUE(sprite->InsertAnimation(Sprite::AutomaticId(4), MakeAnimation(1)));
  // Four animations are held by now and the id for 4 is taken, so the search moves on to 5,
  // although the id for 3 is free.
  EXPECT_EQ(sprite->AddAnimation(MakeAnimation(1)), Sprite::AutomaticId(5));
}

TEST_F(SpriteFixture, HeldAnimationsAreRefusedUnderOtherIds) {
  auto animation = MakeAnimation(1);
  EXPECT_TRUE(sprite->InsertAnimation(3, animation));
  EXPECT_FALSE(sprite->InsertAnimation(4, animation));
  EXPECT_FALSE(sprite->InsertAnimation(3, MakeAnimation(1)));
  EXPECT_FALSE(sprite->InsertAnimation(-1, MakeAnimation(1)));
  EXPECT_FALSE(sprite->InsertAnimation(5, nullptr));
  // An animation already held is not added a second time; -1 reports the refusal and its id stays
  // 3.
  EXPECT_EQ(sprite->AddAnimation(animation), -1);
  EXPECT_EQ(sprite->GetAnimationId(animation.get()), 3);
  EXPECT_EQ(sprite->GetAnimationCount(), 1);
}

TEST_F(SpriteFixture, EndChainedToTheNextAnimation) {
  sprite->InsertAnimation(0, MakeAnimation(2, Animation::kEndStop));
  sprite->InsertAnimation(1, MakeAnimation(1, Animation::kEndLoop));
  sprite->SetNextAnimation(0, 1);
  sprite->AddObserver(&recorder);
  sprite->Play(0, 0);
  TickAt(0);
  // Drops the events of the start, so the list below holds just those of the chained switch.
  recorder.log.clear();
  // Two frames end at 200 ms, so at 250 ms animation 0 is over and its successor takes its place.
  // The event "ende 0" comes last, when animation 1 is already playing.
  TickAt(250);
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"stop 0", "bndc 0", "bndc 1", "play 1", "ende 0"}));
  EXPECT_EQ(sprite->GetCurrentAnimationId(), 1);
  EXPECT_TRUE(sprite->GetAnimation(1)->IsPlaying());
  EXPECT_TRUE(sprite->ClearNextAnimation(0));
  EXPECT_FALSE(sprite->ClearNextAnimation(0));
}

TEST_F(SpriteFixture, RemovingTheCurrentAnimationStopsIt) {
  sprite->InsertAnimation(0, MakeAnimation(2));
  sprite->Play(0, 0);
  EXPECT_EQ(sprite->GetContentBounds(), Box3(0, 0, 0, 10, 10, 0));
  Animation* current = sprite->GetCurrentAnimation();
  AnimationPtr keep = std::make_shared<Animation>();
  EXPECT_TRUE(sprite->RemoveAnimationId(0));
  EXPECT_EQ(sprite->GetCurrentAnimation(), nullptr);
  EXPECT_EQ(sprite->GetContentBounds(), Box3());
  EXPECT_FALSE(sprite->RemoveAnimationId(0));
  EXPECT_FALSE(sprite->RemoveAnimation(current));
}

TEST_F(SpriteFixture, PlayingAnUnknownIdChangesNothing) {
  sprite->InsertAnimation(0, MakeAnimation(2));
  sprite->Play(0, 0);
  // An unknown id must not stop what is playing; animation 0 stays current.
  sprite->Play(9, 0);
  EXPECT_EQ(sprite->GetCurrentAnimationId(), 0);
  EXPECT_TRUE(sprite->GetAnimation(0)->IsPlaying());
  sprite->Stop();
  EXPECT_EQ(sprite->GetCurrentAnimationId(), -1);
  EXPECT_FALSE(sprite->GetAnimation(0)->IsPlaying());
}

TEST_F(SpriteFixture, DrawsItsImageAtTheAnchoredPosition) {
  QelTest::BlitRecorder blits;
  Scene scene;
  sprite->InsertAnimation(0, MakeAnimation(1, Animation::kEndHold, 20, 10, Point(4, 2)));
  sprite->Play(0, 0);
  sprite->SetOrigin(Point3(10, 5, 0));
  scene.GetWorld()->AddChild(sprite);
  sprite->SetPosition(Point3(100, 50, 0));
  // Position minus origin plus frame offset: 100 - 10 + 4 = 94 and 50 - 5 + 2 = 47. The 20 x 10
  // image then ends at 114 and 57.
  EXPECT_EQ(sprite->GetScreenBounds(), Box3(94, 47, 0, 114, 57, 0));

  MemorySurface target(800, 600, PixelFormat::A8R8G8B8);
  scene.Draw(&target, Box3(0, 0, 0, 800, 600, 10000), Point());
  ASSERT_EQ(blits.Records().size(), 1u);
  EXPECT_EQ(blits.Records()[0].sourceArea, Rect(0, 0, 20, 10));
  EXPECT_EQ(blits.Records()[0].destinationArea, Rect(94, 47, 114, 57));

  // Half outside the view on the left: only the visible part is drawn.
  blits.Clear();
  // The left edge is now 0 - 10 + 4 = -6, so six columns are cut from the source and the remaining
  // 14 land at x = 0.
  sprite->SetPosition(Point3(0, 50, 0));
  scene.Draw(&target, Box3(0, 0, 0, 800, 600, 10000), Point());
  ASSERT_EQ(blits.Records().size(), 1u);
  EXPECT_EQ(blits.Records()[0].sourceArea, Rect(6, 0, 20, 10));
  EXPECT_EQ(blits.Records()[0].destinationArea, Rect(0, 47, 14, 57));
}

TEST_F(SpriteFixture, DestroyingTheSpriteStopsItsAnimation) {
  // The test keeps its own reference, so the animation outlives the sprite and can be examined
  // afterwards. An observer entry left behind would point to a destroyed sprite.
  auto animation = MakeAnimation(3, Animation::kEndLoop);
  sprite->InsertAnimation(0, animation);
  sprite->Play(0, 0);
  sprite.reset();
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(animation->ObserverCount(), 0u);
}

}  // namespace

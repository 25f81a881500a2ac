// The filter puzzle on the generated data: throws and their results, stuck
// pebbles, the shapes the fan may show, the jam and the way out, and records
// and art the game must survive.
#include <gtest/gtest.h>

#include <array>

#include "QelSDK/src/foundation/EventData.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/GameTimer.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/minigames/filter/RoomFilter.h"
#include "game/minigames/filter/RoomFilterData.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kVolcanoNode = 38;
using Present = std::array<int32_t, RoomFilter::kPebbleCount>;

class RoomFilterTest : public testing::Test {
 protected:
  // Starts the game with the record given and enters the filter; returns the
  // room once Tuli is there and the player may throw.
  RoomFilter* Enter(const Present& present, int remaining, bool jammed = false) {
    if (!game_.Start("test")) return nullptr;
    return EnterAgain(present, remaining, jammed);
  }
  RoomFilter* EnterAgain(const Present& present, int remaining, bool jammed) {
    gRoomFilterData.present = present;
    gRoomFilterData.remaining = remaining;
    GetProgressState().filterJammed = jammed ? 1 : 0;
    return Visit();
  }
  RoomFilter* Visit() {
    GetNodeManager().RequestNode(Node::kFilter);
    if (!game_.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kFilter; }, 10)) return nullptr;
    auto* room = dynamic_cast<RoomFilter*>(GetNodeManager().GetNode());
    if (!room || !game_.RunUntil([room] { return room->GetState() == RoomFilter::kReady; }, 600)) return nullptr;
    return room;
  }
  void LeaveTo(int node) {
    GetNodeManager().RequestNode(node);
    ASSERT_TRUE(game_.RunUntil([node] { return GetNodeManager().GetCurrentId() == node; }, 10));
  }
  // Throws a pebble at the shape showing now, with the shape's full time ahead.
  bool Throw(RoomFilter* room, int pebble) {
    room->GetTimer()->Start(RoomFilter::kShapeMs);
    return game_.ClickObject(room->GetPebble(pebble)->GetName());
  }
  bool WaitReady(RoomFilter* room) {
    return game_.RunUntil([room] { return room->GetState() == RoomFilter::kReady; }, 300);
  }

  QelTest::GameDriver game_;
};

constexpr Present kAll{1, 1, 1, 1, 1};

TEST_F(RoomFilterTest, ClicksDuringAThrowAreIgnored) {
  RoomFilter* room = Enter(kAll, RoomFilter::kPebbleCount);
  ASSERT_NE(room, nullptr);
  const int first = room->GetShape();
  const int other = (first + 1) % RoomFilter::kPebbleCount;
  ASSERT_TRUE(Throw(room, first));
  EXPECT_EQ(room->GetState(), RoomFilter::kThrowing);
  EXPECT_EQ(room->GetChosen(), first);
  ASSERT_TRUE(game_.ClickObject(room->GetPebble(other)->GetName()));
  EXPECT_EQ(room->GetChosen(), first);
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetState() == RoomFilter::kResult; }, 120));
  EXPECT_EQ(room->GetChosen(), first);
  ASSERT_TRUE(game_.ClickObject(room->GetPebble(other)->GetName()));
  EXPECT_EQ(room->GetChosen(), first);
  EXPECT_EQ(room->GetState(), RoomFilter::kResult);
  ASSERT_TRUE(WaitReady(room));
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

TEST_F(RoomFilterTest, APebbleSticksOnlyOnItsShapeBeforeTheShapeLeaves) {
  struct Case {
    const char* name;
    bool sameShape;
    bool shapeLeaves;  // the shape's time runs out during the throw
    int result;
  };
  for (const Case& c : {Case{"in time", true, false, RoomFilter::kHit}, Case{"late", true, true, RoomFilter::kMiss},
                        Case{"other shape", false, false, RoomFilter::kMiss}}) {
    SCOPED_TRACE(c.name);
    RoomFilter* room = Enter(kAll, RoomFilter::kPebbleCount);
    ASSERT_NE(room, nullptr);
    const int shape = room->GetShape();
    const int pebble = c.sameShape ? shape : (shape + 2) % RoomFilter::kPebbleCount;
    ASSERT_TRUE(Throw(room, pebble));
    if (c.shapeLeaves) {
      room->GetTimer()->Stop(TimerStop::kFire);
      ASSERT_TRUE(game_.RunUntil([room] { return room->GetFanShape()->GetSequence() >= RoomFilter::kLeaving; }, 5));
    }
    ASSERT_TRUE(game_.RunUntil([room] { return room->GetState() == RoomFilter::kResult; }, 120));
    EXPECT_EQ(room->GetPebbleResult(), c.result);
    ASSERT_TRUE(WaitReady(room));
    const bool stuck = c.result == RoomFilter::kHit;
    EXPECT_EQ(room->GetPebble(pebble)->IsShown(), !stuck);
    EXPECT_EQ(gRoomFilterData.present[pebble], stuck ? 0 : 1);
    EXPECT_EQ(gRoomFilterData.remaining, stuck ? 4 : 5);
    EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
  }
}

TEST_F(RoomFilterTest, AStuckPebbleStaysGoneUntilTheFilterHasBeenJammed) {
  RoomFilter* room = Enter(kAll, RoomFilter::kPebbleCount);
  ASSERT_NE(room, nullptr);
  const int stuck = room->GetShape();
  ASSERT_TRUE(Throw(room, stuck));
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetState() == RoomFilter::kResult; }, 120));
  ASSERT_TRUE(WaitReady(room));
  ASSERT_FALSE(room->GetPebble(stuck)->IsShown());
  // Another visit: still gone, and never shown on the fan.
  LeaveTo(kVolcanoNode);
  room = Visit();
  ASSERT_NE(room, nullptr);
  EXPECT_FALSE(room->GetPebble(stuck)->IsShown());
  EXPECT_EQ(gRoomFilterData.remaining, 4);
  for (int frame = 0; frame < 1200; ++frame) {
    ASSERT_NE(room->GetShape(), stuck) << "frame " << frame;
    game_.RunFrames(1);
  }
  // Once jammed, a visit starts over with all five.
  LeaveTo(kVolcanoNode);
  GetProgressState().filterJammed = 1;
  room = Visit();
  ASSERT_NE(room, nullptr);
  for (int pebble = 0; pebble < RoomFilter::kPebbleCount; ++pebble) EXPECT_TRUE(room->GetPebble(pebble)->IsShown());
  EXPECT_EQ(gRoomFilterData.remaining, RoomFilter::kPebbleCount);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

TEST_F(RoomFilterTest, TheFanShowsOnlyPebblesStillPresent) {
  RoomFilter* room = Enter({0, 1, 0, 0, 1}, 2);
  ASSERT_NE(room, nullptr);
  int shapesSeen = 0;
  int last = -1;
  for (int frame = 0; frame < 2400; ++frame) {
    const int shape = room->GetShape();
    ASSERT_TRUE(shape == 1 || shape == 4) << "shape " << shape << " at frame " << frame;
    if (shape != last) ++shapesSeen;
    last = shape;
    game_.RunFrames(1);
  }
  EXPECT_GT(shapesSeen, 2);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

// The record is taken as saved: the pebbles present and the count left both
// stay as they are until the filter has been jammed.
TEST_F(RoomFilterTest, AVisitKeepsThePebblesLeftAsSaved) {
  struct Case {
    const char* name;
    Present present;
    int remaining;
  };
  for (const Case& c : {Case{"all present, three left", kAll, 3}, Case{"two present, two left", {0, 0, 1, 0, 1}, 2},
                        Case{"one present, three left", {0, 0, 1, 0, 0}, 3}}) {
    SCOPED_TRACE(c.name);
    RoomFilter* room = Enter(c.present, c.remaining);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(gRoomFilterData.remaining, c.remaining);
    for (int pebble = 0; pebble < RoomFilter::kPebbleCount; ++pebble) {
      EXPECT_EQ(room->GetPebble(pebble)->IsShown(), c.present[pebble] != 0) << "pebble " << pebble;
    }
    EXPECT_EQ(c.present[room->GetShape()], 1);
  }
}

// Records the game never writes: one without a pebble present would leave
// nothing to show on the fan (choosing a shape would never end), one with
// none left to throw would keep the fan empty on every visit.
TEST_F(RoomFilterTest, ARecordThatCouldNeverBringTheJamStartsOver) {
  struct Case {
    const char* name;
    Present present;
    int remaining;
  };
  for (const Case& c :
       {Case{"no pebble present", {0, 0, 0, 0, 0}, 0}, Case{"none present, two left", {0, 0, 0, 0, 0}, 2},
        Case{"none left, one present", {0, 1, 0, 0, 0}, 0}, Case{"below none left", kAll, -3}}) {
    SCOPED_TRACE(c.name);
    RoomFilter* room = Enter(c.present, c.remaining);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(gRoomFilterData.remaining, RoomFilter::kPebbleCount);
    for (int pebble = 0; pebble < RoomFilter::kPebbleCount; ++pebble) EXPECT_TRUE(room->GetPebble(pebble)->IsShown());
    EXPECT_TRUE(room->GetTimer()->IsRunning());
    EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
  }
}

// More pebbles left than present: when the last one present sticks there is
// no shape to show; the fan goes empty, the room can still be left, and the
// next visit starts over.
TEST_F(RoomFilterTest, TheLastPebblePresentStuckShortOfTheJamEmptiesTheFan) {
  RoomFilter* room = Enter({0, 0, 1, 0, 0}, 3);
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->GetShape(), 2);
  ASSERT_TRUE(Throw(room, 2));
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetState() == RoomFilter::kResult; }, 120));
  ASSERT_EQ(room->GetPebbleResult(), RoomFilter::kHit);
  ASSERT_TRUE(WaitReady(room));
  EXPECT_EQ(gRoomFilterData.remaining, 2);
  EXPECT_EQ(GetProgressState().filterJammed, 0);
  ASSERT_TRUE(game_.RunUntil([room] { return !room->GetFanShape()->IsShown(); }, 300));
  game_.RunFrames(60);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
  LeaveTo(kVolcanoNode);
  room = Visit();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(gRoomFilterData.remaining, RoomFilter::kPebbleCount);
  for (int pebble = 0; pebble < RoomFilter::kPebbleCount; ++pebble) EXPECT_TRUE(room->GetPebble(pebble)->IsShown());
}

// The shape's after-throw sequence chains into its leaving; the next shape
// comes as soon as the chain begins, not after the leaving.
TEST_F(RoomFilterTest, ANewShapeComesAsTheAfterThrowSequenceEnds) {
  RoomFilter* room = Enter(kAll, RoomFilter::kPebbleCount);
  ASSERT_NE(room, nullptr);
  const int shape = room->GetShape();
  ASSERT_TRUE(Throw(room, (shape + 1) % RoomFilter::kPebbleCount));
  SpriteObject* fanShape = room->GetFanShape();
  ASSERT_TRUE(
      game_.RunUntil([fanShape, shape] { return fanShape->GetSequence() == shape + RoomFilter::kAfterThrow; }, 200));
  bool leavingSeen = false;
  ASSERT_TRUE(game_.RunUntil(
      [fanShape, &leavingSeen] {
        leavingSeen |= fanShape->GetSequence() >= RoomFilter::kLeaving;
        return fanShape->GetSequence() < RoomFilter::kAfterThrow;
      },
      120));
  EXPECT_FALSE(leavingSeen);
  EXPECT_EQ(fanShape->GetSequence(), room->GetShape());
  EXPECT_TRUE(room->GetTimer()->IsRunning());
}

// The shape's sequence after a throw leads into its leaving; art that ends it
// instead of chaining still brings the shape's leaving, and then a new shape.
TEST_F(RoomFilterTest, AnAfterThrowSequenceThatEndsStillLeadsToANewShape) {
  RoomFilter* room = Enter(kAll, RoomFilter::kPebbleCount);
  ASSERT_NE(room, nullptr);
  const int shape = room->GetShape();
  ASSERT_TRUE(Throw(room, (shape + 1) % RoomFilter::kPebbleCount));
  SpriteObject* fanShape = room->GetFanShape();
  ASSERT_TRUE(game_.RunUntil([fanShape] { return fanShape->GetSequence() >= RoomFilter::kAfterThrow; }, 200));
  ASSERT_EQ(fanShape->GetSequence(), shape + RoomFilter::kAfterThrow);
  room->OnSequenceEnd(fanShape);
  EXPECT_EQ(fanShape->GetSequence(), shape + RoomFilter::kLeaving);
  ASSERT_TRUE(game_.RunUntil([fanShape] { return fanShape->GetSequence() < RoomFilter::kAfterThrow; }, 120));
  EXPECT_TRUE(room->GetTimer()->IsRunning());
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

// The last pebble jams the filter: the final line, then Tuli swims out north
// to the volcano room. Art whose pebble sticks only after Tuli's special has
// ended gets there too.
TEST_F(RoomFilterTest, TheLastPebbleJamsTheFilterAndTuliSwimsOut) {
  for (bool tuliFirst : {false, true}) {
    SCOPED_TRACE(tuliFirst ? "Tuli's special ends first" : "the pebble sticks first");
    RoomFilter* room = Enter({0, 0, 0, 0, 1}, 1);
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->GetShape(), 4);
    ASSERT_TRUE(Throw(room, 4));
    ASSERT_TRUE(game_.RunUntil([room] { return room->GetState() == RoomFilter::kResult; }, 120));
    if (tuliFirst) {
      room->OnCustomEvent(GameEvent::kSpecialSequenceEnded, Qel::ToEventData(room->FindObject("Tuli")));
      EXPECT_EQ(room->GetState(), RoomFilter::kResult);
      ASSERT_TRUE(game_.RunUntil([room] { return !room->GetPebble(4)->IsShown(); }, 60));
      EXPECT_EQ(room->GetState(), RoomFilter::kFinalLine);
    } else {
      ASSERT_TRUE(game_.RunUntil([room] { return room->GetState() == RoomFilter::kWon; }, 60));
      EXPECT_FALSE(room->GetPebble(4)->IsShown());
      ASSERT_TRUE(game_.RunUntil([room] { return room->GetState() == RoomFilter::kFinalLine; }, 60));
    }
    EXPECT_EQ(GetProgressState().filterJammed, 1);
    EXPECT_EQ(gRoomFilterData.remaining, 0);
    EXPECT_FALSE(room->GetTimer()->IsRunning());
    ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetCurrentId() == kVolcanoNode; }, 900));
    EXPECT_EQ(GetProgressState().tankCameFrom, Node::kFilter);
    EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
  }
}

TEST_F(RoomFilterTest, TheExitButtonAndEscapeLeadBackToTheVolcano) {
  for (bool escape : {false, true}) {
    RoomFilter* room = Enter(kAll, RoomFilter::kPebbleCount);
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->GetReplayButton());
    GetProgressState().tankCameFrom = 0;
    if (escape) {
      ASSERT_TRUE(game_.PressKey("Escape"));
    } else {
      ASSERT_TRUE(game_.ClickObject("exitbut"));
    }
    EXPECT_EQ(GetNodeManager().GetRequestedId(), kVolcanoNode);
    EXPECT_EQ(GetProgressState().tankCameFrom, Node::kFilter);
  }
}

}  // namespace

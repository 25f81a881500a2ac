// The sea-turtles room reminds the player of the other hero every ten
// seconds once the turtles are reached and until the filter is jammed, and
// shows every character that takes a click.

#include <gtest/gtest.h>

#include <string>

#include "game/framework/hud/BaseHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomTurtles.h"
#include "game/rooms/RoomTurtlesData.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

TEST(RoomTurtlesTest, TheSwitchFlashesEveryTenSecondsUntilTheFilterIsJammed) {
  for (const int jammed : {0, 1}) {
    QelTest::GameDriver game;
    ASSERT_TRUE(game.Start("test"));
    gRoomTurtlesData.Reset();
    gRoomTurtlesData.rescueSeen = 1;
    ProgressState& progress = GetProgressState();
    progress.thread = ProgressState::kOceanThread;
    progress.turtlesReached = 1;
    progress.filterJammed = static_cast<uint8_t>(jammed);
    GetNodeManager().RequestNode(Node::kTurtles);
    ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kTurtles; }, 10));
    auto* room = dynamic_cast<RoomTurtles*>(GetNodeManager().GetNode());
    ASSERT_NE(room, nullptr);
    BaseHud* hud = room->GetStoryHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->IsFlashArmed(), jammed == 0) << jammed;
    if (jammed == 0) {
      EXPECT_EQ(hud->GetFlashInterval(), StoryRoom::kSwitchReminderMs);
    }
    EXPECT_FALSE(game.Failed());
  }
}

// A character a click would reach (shown, enabled, with its hand cursor)
// whose sprite draws nothing: its sequence stopped at its end.
std::string ClickableButUndrawn(QelTest::GameDriver& game) {
  std::string names;
  for (const char* name : {"belvan", "lusa", "torvo"}) {
    auto* body = dynamic_cast<Clickable*>(game.FindObject(name));
    if (body && body->IsShown() && body->IsHotspot() && body->GetCurrentFrame() < 0) names += std::string(" ") + name;
  }
  return names;
}

TEST(RoomTurtlesTest, EveryCharacterThatTakesAClickIsDrawn) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  gRoomTurtlesData.Reset();
  ProgressState& progress = GetProgressState();
  progress.Reset();
  progress.thread = ProgressState::kOceanThread;
  GetNodeManager().RequestNode(Node::kTurtles);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == Node::kTurtles; }, 10));
  auto* room = dynamic_cast<RoomTurtles*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  // The rescue movie, Torvo's introduction (each character's specials end on
  // the way), then a remark of each character: at every frame whatever takes
  // a click is in view.
  int frame = 0;
  auto allDrawn = [&] {
    ++frame;
    const std::string undrawn = GetMoviePlayer().IsPlaying() ? "" : ClickableButUndrawn(game);
    EXPECT_EQ(undrawn, "") << "state " << room->GetState() << ", frame " << frame;
    return undrawn.empty();
  };
  ASSERT_TRUE(game.RunUntil([&] { return !allDrawn() || room->GetState() == RoomTurtles::kFree; }, 3000));
  for (const char* name : {"torvo", "belvan", "lusa", "torvo"}) {
    SCOPED_TRACE(name);
    game.RunFrames(30);
    ASSERT_TRUE(game.ClickObject(name));
    EXPECT_FALSE(game.RunUntil([&] { return !allDrawn(); }, 600));
    EXPECT_EQ(room->GetState(), RoomTurtles::kFree);
  }
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
}

}  // namespace

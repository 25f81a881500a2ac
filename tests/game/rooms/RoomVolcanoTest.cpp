// The volcano room's tank hum and switch flash follow the filter: while it
// runs the ambient sound loops and the switch rests; once it is jammed the
// room is silent and the switch flashes every ten seconds.

#include <gtest/gtest.h>

#include "game/framework/hud/BaseHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomVolcano.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

struct FilterCase {
  int jammed;
  bool humming;
  bool flashes;
};

class RoomVolcanoFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(RoomVolcanoFilterTest, HumAndSwitchFollowTheFilter) {
  const FilterCase& c = GetParam();
  QelTest::GameDriver game;
  game.SetStepMs(100);
  ASSERT_TRUE(game.Start("test"));
  GetProgressState().filterJammed = static_cast<uint8_t>(c.jammed);
  GetNodeManager().RequestNode(Node::kVolcano);
  ASSERT_TRUE(game.RunUntil([] { return GetNodeManager().GetCurrentId() == 38; }, 10));
  game.RunFrames(2);
  auto* room = dynamic_cast<RoomVolcano*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  GameSound* hum = room->GetSounds().FindByName("ambientSound");
  EXPECT_EQ(hum != nullptr && hum->IsPlaying(), c.humming) << c.jammed;
  // Ten seconds later the switch has flashed, or not.
  bool flashed = false;
  game.RunUntil(
      [&] {
        flashed = flashed || game.IsObjectVisible("hudSwitchButFlash");
        return flashed;
      },
      120);
  EXPECT_EQ(flashed, c.flashes) << c.jammed;
  EXPECT_FALSE(game.Failed());
}

INSTANTIATE_TEST_SUITE_P(Filter, RoomVolcanoFilterTest,
                         testing::Values(FilterCase{0, true, false}, FilterCase{1, false, true}));

}  // namespace

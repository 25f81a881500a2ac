// The mouse cursor a player sees in a room of the generated data: the hand
// over the characters and the things that take a click, each exit's arrow
// over its way out, the plain arrow over the rest of the room.

#include <gtest/gtest.h>

#include "QelSDK/src/geometry/Box3.h"
#include "game/framework/dialogue/ExitLink.h"
#include "game/framework/nodes/ExitList.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/nodes/StoryRoom.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/textdata/CursorFromName.h"
#include "game/rooms/RoomSub1.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

constexpr int kHand = 1;  // "hilightarrow"

StoryRoom* Room() { return dynamic_cast<StoryRoom*>(GetNodeManager().GetNode()); }

// Moves the mouse onto the middle of the box and lets a frame pick the cursor.
int CursorOver(QelTest::GameDriver& game, const Qel::Box3& box) {
  game.MoveMouse(static_cast<int>((box.x1 + box.x2) / 2), static_cast<int>((box.y1 + box.y2) / 2));
  game.RunFrames(2);
  return GetMouseCursor().GetCursor();
}

TEST(HoverCursorTest, CharactersAndClickableThingsShowTheHandExitsTheirArrows) {
  QelTest::GameDriver game;
  game.SetOption("graphics", "1");
  ASSERT_TRUE(game.Start("sub1"));
  StoryRoom* room = nullptr;
  ASSERT_TRUE(game.RunUntil(
      [&room] {
        room = Room();
        return room && room->GetState() == RoomSub1::kFree;
      },
      600));

  for (const char* name : {"belvan", "lusa"}) {
    GenericObject* character = room->FindObject(name);
    ASSERT_NE(character, nullptr) << name;
    EXPECT_EQ(CursorOver(game, character->GetBounds()), kHand) << name;
  }
  ASSERT_GE(room->GetExits().GetCount(), 4u);
  for (size_t i = 0; i < room->GetExits().GetCount(); ++i) {
    const ExitLink* exit = room->GetExits().GetAt(i);
    EXPECT_EQ(CursorOver(game, exit->hotspot->GetBounds()), CursorFromName("north") + exit->direction) << "exit " << i;
  }
  // Open water between the characters and the exits.
  game.MoveMouse(400, 250);
  game.RunFrames(2);
  EXPECT_EQ(GetMouseCursor().GetCursor(), CursorFromName("arrow"));
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
}

}  // namespace

// A player's way through the game and back: the title, a new player in slot
// 2, the first story room (a stand-in of the tests' own until the story rooms
// exist), an item picked up, the quit question, the program started again in
// the same folder, the same player found in the same room with the same items
// and progress, and the slot deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "game/framework/hud/BelvanHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomMoonfishData.h"
#include "game/saves/SaveGameManager.h"
#include "game/screens/SignInScreen.h"
#include "game/screens/TitleScreen.h"
#include "tests/support/LogCapture.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

// The first story room's stand-in: the ocean HUD, and Lusa hands over the
// Buddy when clicked.
class StandInRoom : public QelTest::TestRoom {
 public:
  void Enter() override {
    TestRoom::Enter();
    hud = CreateBelvanHud();
  }
  void OnObjectClicked(GenericObject* object) override {
    if (object && object->GetName() == "lusa") {
      GetInventory().AddItem(InventoryItem::kBuddy);
      gRoomMoonfishData.stage = 2;
      hud->RefreshIcons();
    }
    TestRoom::OnObjectClicked(object);
  }
  BelvanHud* hud = nullptr;
};

class SaveGameJourneyTest : public testing::Test {
 protected:
  // From the title screen (its logos played through) to the sign-in screen.
  void ThroughTheTitle() {
    ASSERT_TRUE(game_.Start("titlescreen"));
    game_.RunFrames(2);
    auto* title = dynamic_cast<TitleScreen*>(GetNodeManager().GetNode());
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(game_.RunUntil([&] { return title->GetLogoIndex() >= 4 && !GetMoviePlayer().HasMovie(); }, 400));
    ASSERT_TRUE(game_.ClickObject("titleback"));
    ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 2; }, 5));
  }

  // Plays slot 2, waits for the room the sign-in screen asked for (its start
  // movie skipped) and puts the stand-in in its place.
  StandInRoom* Play(int expectedNode) {
    if (!game_.ClickObject("playbut")) return nullptr;
    if (!game_.RunUntil([&] { return game_.CurrentNode() == expectedNode; }, 5)) return nullptr;
    game_.RunFrames(1);
    if (GetMoviePlayer().HasMovie()) {
      game_.PressKey("Space");
      if (!game_.RunUntil([] { return !GetMoviePlayer().HasMovie(); }, 10)) return nullptr;
    }
    if (!game_.ShowNode(expectedNode, [] { return std::make_unique<StandInRoom>(); })) return nullptr;
    game_.RunFrames(5);
    return dynamic_cast<StandInRoom*>(GetNodeManager().GetNode());
  }

  std::filesystem::path SlotFile() const { return std::filesystem::path(game_.GetWorkFolder()) / "SaveGame2.sav"; }

  QelTest::GameDriver game_;
};

TEST_F(SaveGameJourneyTest, APlayerIsSavedOnQuittingAndFoundAgainAfterARestart) {
  ThroughTheTitle();
  ASSERT_TRUE(game_.ClickObject("c2uu"));
  StandInRoom* room = Play(4);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(GetProgressState().IsOceanThread());
  EXPECT_FALSE(room->hud->GetIcon(InventoryItem::kBuddy)->IsShown());
  ASSERT_TRUE(game_.ClickObject("lusa"));
  EXPECT_TRUE(room->hud->GetIcon(InventoryItem::kBuddy)->IsShown());

  ASSERT_TRUE(game_.ClickObject("BaseHudExitBut"));
  ASSERT_TRUE(room->IsQuitQuestionPending());
  game_.RunFrames(3);
  ASSERT_TRUE(game_.ClickObject("yesNoOverlayDialogYesBut"));
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 2; }, 5));
  ASSERT_TRUE(std::filesystem::exists(SlotFile()));
  EXPECT_EQ(std::filesystem::file_size(SlotFile()), 303u);
  EXPECT_TRUE(game_.IsObjectVisible("c2u"));

  // A new run of the program in the same folder knows nothing until signed in.
  game_.Stop();
  ThroughTheTitle();
  EXPECT_FALSE(GetInventory().Owns(InventoryItem::kBuddy));
  EXPECT_EQ(GetSaveGameManager().GetCurrentSlot(), -1);
  ASSERT_TRUE(game_.IsObjectVisible("c2u"));
  ASSERT_TRUE(game_.ClickObject("c2u"));
  room = Play(4);
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(GetInventory().Owns(InventoryItem::kBuddy));
  EXPECT_EQ(gRoomMoonfishData.stage, 2);
  EXPECT_TRUE(GetProgressState().IsOceanThread());
  EXPECT_EQ(GetProgressState().oceanLastNode, 4);
  EXPECT_EQ(GetSaveGameManager().GetCurrentSlot(), 2);
  EXPECT_TRUE(room->hud->GetIcon(InventoryItem::kBuddy)->IsShown());

  // Back to the sign-in screen, and the player is deleted.
  game_.PressKey("Escape");
  game_.RunFrames(3);
  ASSERT_TRUE(game_.ClickObject("yesNoOverlayDialogYesBut"));
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 2; }, 5));
  auto* signIn = dynamic_cast<SignInScreen*>(GetNodeManager().GetNode());
  ASSERT_NE(signIn, nullptr);
  EXPECT_EQ(signIn->GetSelectedSlot(), 2);
  ASSERT_TRUE(game_.ClickObject("deletebut"));
  game_.RunFrames(3);
  ASSERT_TRUE(game_.ClickObject("confirmOverlayDialogYesBut"));
  EXPECT_FALSE(std::filesystem::exists(SlotFile()));
  EXPECT_TRUE(game_.IsObjectVisible("c2uu"));
}

}  // namespace

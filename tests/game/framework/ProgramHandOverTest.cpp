// The lower parts of the game reach what sits above them only through what it
// hands over: the application object itself, the node manager as the objects'
// node switch, a room as its dialogue's door, the save games as the rooms'
// saver, the node factory to the node manager. Each is there exactly while its
// owner exists, and a part that finds none does nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/app/WinApp.h"
#include "game/framework/dialogue/IDialogueRoom.h"
#include "game/framework/nodes/IGameSaver.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/INodeSwitch.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/shell/IGameApp.h"
#include "game/framework/story/NodeIds.h"
#include "game/saves/SaveGameManager.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

TEST(ProgramHandOverTest, TheApplicationIsThereWhileItExists) {
  ResetApp();
  EXPECT_EQ(GetApp(), nullptr);
  EXPECT_FALSE(AlphaAvailable());
  WinApp* app = GetWinApp();
  EXPECT_EQ(GetApp(), app);
  app->PauseGame();
  EXPECT_TRUE(GetApp()->IsPaused());
  ResetApp();
  EXPECT_EQ(GetApp(), nullptr);
}

TEST(ProgramHandOverTest, TheNodeSwitchIsTheNodeManagerWhileItExists) {
  ResetNodeManager();
  INodeSwitch& none = GetNodeSwitch();
  none.RequestNode(Node::kTitleScreen);
  EXPECT_EQ(none.GetCurrentId(), Node::kNone);
  EXPECT_EQ(none.GetNode(), nullptr);
  EXPECT_EQ(CurrentNode(), nullptr);

  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test")) << game.GetFailure();
  game.RunFrames(2);
  NodeManager& nodes = GetNodeManager();
  EXPECT_EQ(&GetNodeSwitch(), &nodes);
  EXPECT_EQ(GetNodeSwitch().GetCurrentId(), Node::kTest);
  ASSERT_NE(nodes.GetNode(), nullptr);
  EXPECT_EQ(CurrentNode(), nodes.GetNode());
  GetNodeSwitch().RequestNode(Node::kTitleScreen);
  EXPECT_TRUE(nodes.IsSwitchPending());
  EXPECT_EQ(nodes.GetRequestedId(), Node::kTitleScreen);

  game.Stop();
  EXPECT_EQ(CurrentNode(), nullptr);
  EXPECT_EQ(GetNodeSwitch().GetCurrentId(), Node::kNone);
}

TEST(ProgramHandOverTest, OnlyARoomIsTheDialoguesRoom) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test")) << game.GetFailure();
  game.RunFrames(2);
  EXPECT_EQ(dynamic_cast<IDialogueRoom*>(CurrentNode()), nullptr) << "the test screen is no room";
  ASSERT_TRUE(game.ShowNode(Node::kLusa1, [] { return std::make_unique<QelTest::TestRoom>(1, true); }));
  auto* room = dynamic_cast<QelTest::TestRoom*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(dynamic_cast<IDialogueRoom*>(CurrentNode()), static_cast<IDialogueRoom*>(room));
}

TEST(ProgramHandOverTest, ARoomSavesThroughTheSaveGamesIntoTheChosenSlotOnly) {
  QelTest::TempFolder folder(true);
  ResetSaveGameManager();
  EXPECT_FALSE(SaveCurrentGame()) << "no slot chosen";
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "SaveGame5.sav"));
  GetSaveGameManager().SetCurrentSlot(5);
  EXPECT_TRUE(SaveCurrentGame());
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "SaveGame5.sav"));
  ResetSaveGameManager();
}

TEST(ProgramHandOverTest, ASwitchWithoutAFactoryEndsTheGameWithAnError) {
  ResetApp();
  NodeManager::SetFactory({});
  {
    NodeManager nodes;
    nodes.RequestNode(Node::kTest);
    try {
      nodes.SwitchNode();
      ADD_FAILURE() << "the switch went on without a factory";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), "NodeManager: no node factory was handed over");
    }
    EXPECT_EQ(nodes.GetNode(), nullptr);
  }
  // Every application object hands the factory over again: now the factory
  // itself refuses an id of no node.
  GetWinApp();
  {
    NodeManager nodes;
    nodes.RequestNode(50);
    try {
      nodes.SwitchNode();
      ADD_FAILURE() << "node 50 was built";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), "Invalid node ID in NodeFactory::CreateNode()");
    }
  }
  ResetApp();
}

}  // namespace

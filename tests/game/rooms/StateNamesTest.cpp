// Every room and mini-game with a script names its states for the driver's
// scripts, and the names can be told apart: a name stands for one state, a
// state has one name, and no name reads as a number.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <span>
#include <string>

#include "game/app/NodeFactory.h"
#include "game/framework/nodes/StoryRoom.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/NodeNames.h"
#include "game/minigames/MiniGameRoom.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// The story rooms that have no script of states.
constexpr int kWithoutStates[] = {Node::kChestCU, Node::kEnterFilter, Node::kJellyfish, Node::kSubTorpedo};

bool Unscripted(int id) {
  for (int node : kWithoutStates) {
    if (node == id) return true;
  }
  return false;
}

std::string Lower(const char* text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

TEST(StateNamesTest, EveryScriptedNodeNamesItsStatesOnce) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  for (size_t i = 0; i < kNodeNameCount; ++i) {
    const NodeName& row = GetNodeNames()[i];
    const std::unique_ptr<GameNode> node = NodeFactory::CreateNode(row.id);
    ASSERT_NE(node, nullptr) << row.name;
    std::span<const StateName> names;
    bool scripted = false;
    if (auto* room = dynamic_cast<StoryRoom*>(node.get())) {
      names = room->GetStateNames();
      scripted = !Unscripted(row.id);
    } else if (auto* miniGame = dynamic_cast<MiniGameRoom*>(node.get())) {
      names = miniGame->GetStateNames();
      scripted = miniGame->GetGameState() != -1;
    }
    EXPECT_EQ(!names.empty(), scripted) << row.name;
    std::set<std::string> seenNames;
    std::set<int> seenValues;
    for (const StateName& state : names) {
      ASSERT_NE(state.name, nullptr) << row.name;
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(state.name[0]))) << row.name << ": " << state.name;
      EXPECT_TRUE(seenNames.insert(Lower(state.name)).second) << row.name << ": " << state.name << " twice";
      EXPECT_TRUE(seenValues.insert(state.value).second) << row.name << ": state " << state.value << " named twice";
    }
  }
}

}  // namespace

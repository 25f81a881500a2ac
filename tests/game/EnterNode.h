#pragma once

#include "game/framework/nodes/NodeManager.h"
#include "tools/gamedriver/GameDriver.h"

namespace QelTest {

// Requests node `id` and runs the game until it is on that node; false when it never gets there.
inline bool EnterNode(GameDriver& game, int id) {
  GetNodeManager().RequestNode(id);
  return game.RunUntil([id] { return GetNodeManager().GetCurrentId() == id; }, 10);
}

}  // namespace QelTest

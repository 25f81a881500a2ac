#pragma once
// Builds nodes from their ids (NodeNames.h). Id 0 names no node (null). An id
// of the table whose node class the game does not have yet gives null with a
// warning in the debug log. Any other id throws "Invalid node ID in
// NodeFactory::CreateNode()".

#include <memory>

#include "game/framework/nodes/GameNode.h"

class NodeFactory {
 public:
  static std::unique_ptr<GameNode> CreateNode(int id);
  // Whether CreateNode(id) builds a node.
  static bool CanCreate(int id);
};

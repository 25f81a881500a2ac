#pragma once
// Builds nodes from their ids: every id of the node table (NodeTable.h) gives a
// new node of its row's class. Id 0 names no node (null). Any other id throws
// "Invalid node ID in NodeFactory::CreateNode()".

#include <memory>

#include "game/framework/nodes/GameNode.h"

class NodeFactory {
 public:
  static std::unique_ptr<GameNode> CreateNode(int id);
};

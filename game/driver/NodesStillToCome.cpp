/*
 * Walks the node name table and returns, in table order, the ids NodeFactory cannot create yet,
 * leaving out the test node.
 */
#include "game/driver/NodesStillToCome.h"

#include "game/NodeIds.h"
#include "game/framework/nodes/NodeFactory.h"
#include "game/framework/story/NodeNames.h"

namespace QelTest {

std::vector<int> NodesStillToCome() {
  std::vector<int> ids;
  const NodeName* names = GetNodeNames();
  for (size_t i = 0; i < kNodeNameCount; ++i) {
    if (names[i].id != Node::kTest && !NodeFactory::CanCreate(names[i].id)) ids.push_back(names[i].id);
  }
  return ids;
}

}  // namespace QelTest

/*
 * Collects the ids of name-table rows that NodeFactory::CanCreate refuses; two rows with the same
 * id would list it twice.
 */
#include "tools/gamedriver/NodesStillToCome.h"

#include "game/app/NodeFactory.h"
#include "game/framework/story/NodeIds.h"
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

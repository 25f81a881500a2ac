#pragma once
// Nodes of the name table that the game cannot build yet, for tests of what
// happens when one is asked for. Found at run time, so the tests keep working
// as rooms are added.

#include <vector>

namespace QelTest {

// The ids (in table order, the test node excluded) that NodeFactory cannot
// create; empty once every node exists.
std::vector<int> NodesStillToCome();

}  // namespace QelTest

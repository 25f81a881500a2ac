/*
 * The table of node names and the factory that makes nodes from ids are checked against each
 * other. Names turn into ids and back, with 0 or null for what is unknown, while the factory
 * treats 0 as no node and throws on other ids outside the table. The last test walks the node
 * table at compile time and makes each row's node in a running game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "game/app/NodeClasses.h"
#include "game/app/NodeFactory.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/story/NodeNames.h"
#include "game/nodetable/NodeTable.h"
#include "tests/support/LogCapture.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

TEST(NodeNamesTest, TableHoldsTheTestNodeThenIdsOneToFortyEight) {
  const NodeName* names = GetNodeNames();
  ASSERT_EQ(kNodeNameCount, 49u);
  EXPECT_EQ(names[0].id, 99);
  EXPECT_STREQ(names[0].name, "test");
  std::set<std::string> seen;
  // Row 0 holds id 99, so only from row 1 on does the index equal the id.
  for (size_t i = 1; i < kNodeNameCount; ++i) {
    EXPECT_EQ(names[i].id, static_cast<int>(i)) << "row " << i;
    // The insertion reports false for a name already seen, which catches duplicates.
    EXPECT_TRUE(seen.insert(names[i].name).second) << names[i].name;
    EXPECT_EQ(NodeStringToID(names[i].name), names[i].id);
  }
  EXPECT_STREQ(NodeIDToString(1), "titlescreen");
  EXPECT_STREQ(NodeIDToString(48), "credits");
  // 49 is the number of rows, not an id: the ids run to 48, then jump to 99.
  EXPECT_EQ(NodeIDToString(49), nullptr);
}

TEST(NodeNamesTest, NamesCompareWithoutCase) {
  EXPECT_EQ(NodeStringToID("TitleScreen"), 1);
  EXPECT_EQ(NodeStringToID("TEST"), 99);
  EXPECT_EQ(NodeStringToID("SubChaseTorpedo"), 12);
}

TEST(NodeNamesTest, UnknownNameIsNoNodeAndSaysSoVisibly) {
  QelTest::LogCapture log;
  EXPECT_EQ(NodeStringToID("nowhere"), 0);
  EXPECT_EQ(NodeStringToID(nullptr), 0);
  EXPECT_TRUE(log.Contains("WARN: NodeStringToID: Unknown node name 'nowhere'"));
}

TEST(NodeFactoryTest, IdZeroIsNoNodeAndForeignIdsAreFatal) {
  EXPECT_EQ(NodeFactory::CreateNode(0), nullptr);
  // The ids just outside the valid ones: after 48, on both sides of 99, and below zero.
  for (int id : {49, 98, 100, -1}) {
    try {
      NodeFactory::CreateNode(id);
      ADD_FAILURE() << "id " << id << " made a node";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), "Invalid node ID in NodeFactory::CreateNode()");
    }
  }
}

// The node of the table's row `index`: a new object of exactly the row's class
// (the corridor rows' own file names: NodeTableTest).
template <size_t index>
void ExpectRowMakesANodeOfItsClass() {
  // Each row has a type of its own, so the index must be a template argument and not a loop
  // variable.
  const auto& entry = std::get<index>(kNodeTable);
  using Class = typename std::remove_cvref_t<decltype(entry)>::Class;
  SCOPED_TRACE(NodeIDToString(entry.id));
  const std::unique_ptr<GameNode> node = NodeFactory::CreateNode(entry.id);
  ASSERT_NE(node, nullptr);
  // On a reference to a polymorphic object typeid gives the class really made, so a derived or
  // base class in its place fails.
  const GameNode& made = *node;
  EXPECT_EQ(typeid(made), typeid(Class));
}

TEST(NodeFactoryTest, EveryIdOfTheNameTableMakesANodeOfItsRowsClass) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  // The fold runs the rows in order. A failed ASSERT leaves only that row's helper, so the
  // remaining rows are still checked.
  []<size_t... index>(std::index_sequence<index...>) { (ExpectRowMakesANodeOfItsClass<index>(), ...); }
  (std::make_index_sequence<kNodeCount>());
}

}  // namespace

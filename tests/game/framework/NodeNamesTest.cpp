#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/app/NodeFactory.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/story/NodeNames.h"
#include "tests/support/LogCapture.h"
#include "tools/gamedriver/NodesStillToCome.h"

namespace {

TEST(NodeNamesTest, TableHoldsTheTestNodeThenIdsOneToFortyEight) {
  const NodeName* names = GetNodeNames();
  ASSERT_EQ(kNodeNameCount, 49u);
  EXPECT_EQ(names[0].id, 99);
  EXPECT_STREQ(names[0].name, "test");
  std::set<std::string> seen;
  for (size_t i = 1; i < kNodeNameCount; ++i) {
    EXPECT_EQ(names[i].id, static_cast<int>(i)) << "row " << i;
    EXPECT_TRUE(seen.insert(names[i].name).second) << names[i].name;
    EXPECT_EQ(NodeStringToID(names[i].name), names[i].id);
  }
  EXPECT_STREQ(NodeIDToString(1), "titlescreen");
  EXPECT_STREQ(NodeIDToString(48), "credits");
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
  for (int id : {49, 98, 100, -1}) {
    try {
      NodeFactory::CreateNode(id);
      ADD_FAILURE() << "id " << id << " made a node";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), "Invalid node ID in NodeFactory::CreateNode()");
    }
  }
}

TEST(NodeFactoryTest, NodesStillToComeGiveNoNodeWithAWarning) {
  QelTest::LogCapture log;
  for (int later : QelTest::NodesStillToCome()) {
    EXPECT_EQ(NodeFactory::CreateNode(later), nullptr) << later;
    EXPECT_TRUE(log.Contains("WARN: NodeFactory: node " + std::to_string(later) + " '" + NodeIDToString(later) + "'"));
  }
  EXPECT_TRUE(NodeFactory::CanCreate(1));
  EXPECT_TRUE(NodeFactory::CanCreate(2));
  EXPECT_TRUE(NodeFactory::CanCreate(99));
  EXPECT_FALSE(NodeFactory::CanCreate(0));
}

}  // namespace

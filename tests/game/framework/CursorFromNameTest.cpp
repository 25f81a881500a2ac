/*
 * Checks that cursor names, in any letter case, and number strings give the expected ids.
 */
#include <gtest/gtest.h>

#include "game/framework/textdata/CursorFromName.h"

namespace {

TEST(CursorFromNameTest, NamesAndNumbers) {
  EXPECT_EQ(CursorFromName("arrow"), 0);
  EXPECT_EQ(CursorFromName("Wait"), 12);
  EXPECT_EQ(CursorFromName("CLICKPOINT"), 29);
  EXPECT_EQ(CursorFromName("forwardright"), 28);
  EXPECT_EQ(CursorFromName("7"), 7);
  // Unknown and null names yield 0, the same id as "arrow".
  EXPECT_EQ(CursorFromName("nothing"), 0);
  EXPECT_EQ(CursorFromName(nullptr), 0);
  for (int id = 0; id < 30; ++id) EXPECT_EQ(CursorFromName(CursorName(id)), id);
  EXPECT_EQ(CursorName(30), nullptr);
}

}  // namespace

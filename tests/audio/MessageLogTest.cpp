/*
 * Checks the shared message log's two limits, 1000 lines and 511 characters a line, clearing it
 * before each test.
 */
#include "audio/core/MessageLog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageLogTest, KeepsTheNewestThousandLines) {
  Audio::MessageLog::Instance().Clear();
  for (int i = 0; i < 1001; ++i) Audio::Log("line %d", i);
  auto lines = Audio::MessageLog::Instance().Lines();
  ASSERT_EQ(lines.size(), 1000u);
  EXPECT_EQ(lines.front(), "line 1");
  EXPECT_EQ(lines.back(), "line 1000");
}

TEST(MessageLogTest, CutsLongLinesAndFormatsOnlyOnce) {
  Audio::MessageLog::Instance().Clear();
  std::string longText(600, 'x');
  Audio::Log("%s", longText.c_str());
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), std::string(511, 'x'));
  // The %d and %s inside the argument must survive as plain text.
  EXPECT_FALSE(Audio::LogError("Failed to open segment file %s.", "take%d%s.wav"));
  EXPECT_EQ(Audio::MessageLog::Instance().Last(), "Failed to open segment file take%d%s.wav.");
}

}  // namespace

// A command the game refuses fails its line with the cause and the script
// goes on: the driver never ends in the middle of a script.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/gamedriver/ScriptRunner.h"

namespace {

TEST(ScriptRunnerFailedCommandTest, ASecondHudFailsItsLineAndTheScriptGoesOn) {
  std::ostringstream log;
  ScriptRunner runner(log);
  const bool passed = runner.Run(
      "data generated\n"
      "start test\n"
      "frames 2\n"
      "room\n"
      "hud tuli\n"
      "hud belvan\n"
      "frames 2\n"
      "expect visible hudSwitchBut\n"
      "expect node lusa1\n",
      ::testing::TempDir());
  EXPECT_FALSE(passed);
  EXPECT_EQ(runner.GetFailures(), 1) << log.str();
  EXPECT_EQ(runner.GetCommands(), 9);
  EXPECT_NE(log.str().find("line 6: FAILED: hud belvan"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("the room already has a HUD (TuliHud)"), std::string::npos) << log.str();
}

}  // namespace

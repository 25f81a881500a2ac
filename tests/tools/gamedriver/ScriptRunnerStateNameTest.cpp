// Scripts may name a room's script states as well as number them: a name is
// looked up in the current room (without regard to case), and a name the
// room does not give fails the line with the names it does give.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/gamedriver/ScriptRunner.h"

namespace {

constexpr const char* kInPufka =
    "data generated\n"
    "start test\n"
    "frames 2\n"
    "leave pufka\n"
    "until node pufka max 10\n";

struct Case {
  const char* lines;
  bool passes;
  const char* logged;  // a part of the log, or ""
};

class ScriptRunnerStateNameTest : public ::testing::TestWithParam<Case> {};

TEST_P(ScriptRunnerStateNameTest, NamesResolveThroughTheCurrentRoom) {
  const Case& c = GetParam();
  std::ostringstream log;
  ScriptRunner runner(log);
  EXPECT_EQ(runner.Run(std::string(kInPufka) + c.lines, ::testing::TempDir()), c.passes) << log.str();
  EXPECT_NE(log.str().find(c.logged), std::string::npos) << log.str();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptRunnerStateNameTest,
                         ::testing::Values(
                             // Names and numbers agree, in either case.
                             Case{"until state free max 300\nexpect state Free\nexpect state 4\n", true, ""},
                             // The numbers of another room's states stay numbers.
                             Case{"until state free max 300\nexpect state leaving\n", false, "  state: 4\n"},
                             // A name the room does not give: the line fails, naming what it gives.
                             Case{"expect state nosuch\n", false,
                                  "no state named 'nosuch' in Pufka: swimmingIn charmTalk"},
                             Case{"until state nosuch max 5\n", false, "no state named 'nosuch' in Pufka:"},
                             // A room that names none says so.
                             Case{"room 42\nexpect state free\n", false, "it names none"}));

}  // namespace

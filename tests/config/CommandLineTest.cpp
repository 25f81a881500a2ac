/*
 * Checks which command-line arguments switch the configuration program to quiet mode. A table of
 * argument lists goes through ParseCommandLine, and a second test calls ParseParam directly, where
 * the switch character is already removed and passed on as a flag.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/CConfigCommandLineInfo.h"

namespace {

struct QuietCase {
  std::vector<std::string> arguments;
  bool quiet;
};

// GoogleTest calls this to show a failing case. The brackets make an empty argument visible as [].
void PrintTo(const QuietCase& c, std::ostream* out) {
  for (const std::string& argument : c.arguments) *out << '[' << argument << ']';
}

class QuietSwitchTest : public testing::TestWithParam<QuietCase> {};

TEST_P(QuietSwitchTest, Parses) {
  CConfigCommandLineInfo info;
  info.ParseCommandLine(GetParam().arguments);
  EXPECT_EQ(GetParam().quiet, info.quiet);
}

// After "/" or "-" the first letter decides in either case, so "/quick" counts too. Without a
// switch character only the capital "Q" does.
INSTANTIATE_TEST_SUITE_P(Arguments, QuietSwitchTest,
                         testing::Values(QuietCase{{}, false}, QuietCase{{"/q"}, true}, QuietCase{{"-q"}, true},
                                         QuietCase{{"-quiet"}, true}, QuietCase{{"/Q"}, true},
                                         QuietCase{{"-QUIET"}, true}, QuietCase{{"Q"}, true},
                                         QuietCase{{"Quiet"}, true},
                                         QuietCase{{"q"}, false},  // a plain "q" is no switch
                                         QuietCase{{"quiet"}, false}, QuietCase{{"/x"}, false}, QuietCase{{"/"}, false},
                                         QuietCase{{"-"}, false}, QuietCase{{""}, false},
                                         QuietCase{{"//q"}, false},  // the switch is "/q", which begins with "/"
                                         QuietCase{{"/ q"}, false}, QuietCase{{"file.txt", "/quick"}, true},
                                         QuietCase{{"/q", "other"}, true}));

TEST(CommandLine, ParseParamSeesTheSwitchWithoutItsCharacter) {
  CConfigCommandLineInfo info;
  // The same text "q" counts only when the second argument says that a switch character stood
  // before it. A null text is ignored.
  info.ParseParam("q", false, true);
  EXPECT_FALSE(info.quiet);
  info.ParseParam("q", true, true);
  EXPECT_TRUE(info.quiet);
  CConfigCommandLineInfo other;
  other.ParseParam(nullptr, true, true);
  EXPECT_FALSE(other.quiet);
}

}  // namespace

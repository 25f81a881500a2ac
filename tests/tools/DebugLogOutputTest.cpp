// The debug log of a program as a user meets it: warnings and errors on
// standard error unless QEL_LOG silences them, information only when asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QelSDK/src/headless/TempFolder.h"

namespace {

// Runs the data tool in `folder` with the QEL_LOG setting given (none: the
// variable removed) and returns what it wrote to standard error.
std::string RunQelToolStandardError(const QelTest::TempFolder& folder, const char* setting) {
  const std::string program = std::string(QEL_BIN_DIR) + "/qel";
  const std::string err = folder / "err.txt";
  const std::string environment = setting ? std::string("env QEL_LOG=") + setting : std::string("env -u QEL_LOG");
  const std::string command = "cd '" + folder.Path().string() + "' && " + environment + " '" + program +
                              "' cat --db Global Item.txt > /dev/null 2> '" + err + "'";
  EXPECT_EQ(0, std::system(command.c_str())) << command;
  std::ifstream in(err);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(DebugLogOutput, WarningsGoToStandardErrorUnlessSilenced) {
  ASSERT_TRUE(std::filesystem::exists(std::string(QEL_BIN_DIR) + "/qel"));
  QelTest::TempFolder folder;
  // A folder database (an information line) beside an archive that does not
  // open (a warning); the file is found in the folder.
  folder.Write("resources/eng_usa/Global/Item.txt", "found");
  folder.Write("resources/universal/Global.qel", "not an archive");

  const std::string byDefault = RunQelToolStandardError(folder, nullptr);
  EXPECT_NE(std::string::npos, byDefault.find("WARN: Resource archive")) << byDefault;
  EXPECT_EQ(std::string::npos, byDefault.find("INFO: ")) << byDefault;

  const std::string warn = RunQelToolStandardError(folder, "warn");
  EXPECT_EQ(byDefault, warn);

  EXPECT_EQ("", RunQelToolStandardError(folder, "none"));

  const std::string all = RunQelToolStandardError(folder, "all");
  EXPECT_NE(std::string::npos, all.find("WARN: Resource archive")) << all;
  EXPECT_NE(std::string::npos, all.find("INFO: Added resource directory")) << all;
}

}  // namespace

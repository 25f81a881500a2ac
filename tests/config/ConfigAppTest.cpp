/*
 * Runs the configuration program against a scripted dialog and a machine with fixed measurements,
 * then checks the text of Tuli.ini. A quiet run picks the graphics level from processor speed and
 * memory; otherwise the dialog's result decides what is written. Later tests start the real
 * executable or the application class in a temporary folder and read the file back through the
 * game's own options loader, so that writer and reader agree on keys, values and line ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/streams/FileSystem.h"
#include "QelSDK/src/streams/IFile.h"
#include "config/CConfigApp.h"
#include "config/IniFile.h"
#include "game/framework/shell/AppOptions.h"
#include "game/framework/textdata/TxtDataLoader.h"
#include "tests/config/ConfigTestSupport.h"

namespace {

using ConfigTest::FixedMachine;
using ConfigTest::ScriptedDialog;

// A machine's measured clock and memory, with the graphics level a quiet run has to store for it.
struct QuietMachineCase {
  int mhz;
  int mb;
  int graphics;
};

void PrintTo(const QuietMachineCase& c, std::ostream* out) { *out << c.mhz << " MHz, " << c.mb << " MB"; }

class QuietModeTest : public testing::TestWithParam<QuietMachineCase> {};

TEST_P(QuietModeTest, ChoosesFromTheMeasurements) {
  QelTest::TempFolder folder;
  // The file starts with graphics at 1, a level the quiet run does not pick in these cases, so the
  // expected 0 or 2 proves that the value was replaced. The music setting must survive, and the
  // missing cpu and mem keys are added behind it.
  folder.Write("Tuli.ini", "[Config]\r\ngraphics= 1\r\nstreammusic= false\r\n");
  FixedMachine machine(GetParam().mhz, GetParam().mb);
  ScriptedDialog view;
  CConfigApp app({&machine, view.View(), nullptr, folder.Path().string()});
  EXPECT_EQ(0, app.InitInstance({"/q"}));
  EXPECT_EQ(0, view.runs);  // no window in quiet mode
  EXPECT_EQ("[Config]\r\ngraphics= " + std::to_string(GetParam().graphics) + "\r\nstreammusic= false\r\ncpu= " +
                std::to_string(GetParam().mhz) + "\r\nmem= " + std::to_string(GetParam().mb) + "\r\n",
            QelTest::ReadFileText(folder / "Tuli.ini"));
}

// Both limits are inclusive and both must be met: 530 MHz with 128 MB gives level 2, while 529 MHz
// or 127 MB alone drops it to 0.
INSTANTIATE_TEST_SUITE_P(Machines, QuietModeTest,
                         testing::Values(QuietMachineCase{450, 256, 0}, QuietMachineCase{800, 96, 0},
                                         QuietMachineCase{800, 256, 2}, QuietMachineCase{530, 128, 2},
                                         QuietMachineCase{529, 128, 0}, QuietMachineCase{530, 127, 0},
                                         QuietMachineCase{0, 4096, 0}));  // a clock that cannot be measured

class ConfigAppTest : public testing::Test {
 protected:
  // The application gets the addresses of fixture members, and its error callback captures the
  // fixture, so it must not outlive the test. The tests use it as a temporary within one
  // statement.
  CConfigApp App(ScriptedDialog& view) {
    return CConfigApp({&machine, view.View(),
                       [this](const std::string& text, const std::string&) { errors.push_back(text); },
                       folder.Path().string()});
  }

  QelTest::TempFolder folder;
  // This machine is above both limits, so a first run without a stored level proposes graphics 2.
  FixedMachine machine{800, 256};
  std::vector<std::string> errors;
};

TEST_F(ConfigAppTest, FirstRunWithCancelWritesTheDefaults) {
  folder.Write("TuliConfig.ini", ConfigTest::Utf16File(ConfigTest::FullTextTable()));
  ScriptedDialog view;
  // Cancel rejects changes in the dialog but does not stop the writing: the defaults and the
  // measurements are stored, and the status is 0.
  view.result = Platform::DialogResult::kCancel;
  EXPECT_EQ(0, App(view).InitInstance({}));
  EXPECT_EQ(1, view.runs);
  EXPECT_EQ("Tuli Quest Configuration", view.shown.title);
  EXPECT_EQ("[Config]\r\ngraphics= 2\r\nstreammusic= true\r\ncpu= 800\r\nmem= 256\r\n",
            QelTest::ReadFileText(folder / "Tuli.ini"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(ConfigAppTest, OkWritesTheChoicesAndRefreshesTheMeasurements) {
  // The old measurements of 1 must give way to the machine's, although the user did not touch
  // them. The section behind [Config] has to come through unchanged.
  folder.Write("Tuli.ini", "[Config]\r\ngraphics= 2\r\nstreammusic= true\r\ncpu= 1\r\nmem= 1\r\n[Keep]\r\nx=y\r\n");
  ScriptedDialog view;
  view.result = Platform::DialogResult::kOk;
  view.graphicsChoice = 1;
  view.musicChecked = 0;
  // Arguments that are not the quiet switch are ignored, so the dialog's choices still reach the
  // file.
  EXPECT_EQ(0, App(view).InitInstance({"unknown", "-x"}));
  EXPECT_EQ("[Config]\r\ngraphics= 1\r\nstreammusic= false\r\ncpu= 800\r\nmem= 256\r\n[Keep]\r\nx=y\r\n",
            QelTest::ReadFileText(folder / "Tuli.ini"));
}

// A detail the dialog does not offer (3: the game's renderer of its own) opens
// it with no button on; Cancel, and OK without a choice, keep the player's 3.
TEST_F(ConfigAppTest, ADetailTheDialogDoesNotOfferIsKept) {
  struct Case {
    const char* name;
    const char* stored;
    Platform::DialogResult result;
    int choice;  // -1: none made
    const char* written;
  };
  // Button and level are mirrored: button = 2 - level, so a stored 3 shows as -1 and no button is
  // on. OK without a choice converts -1 back to 3. This is why a stored 9, shown as -7, also ends
  // as 3 after OK, while Cancel leaves the stored number as it was.
  const Case cases[] = {
      {"cancel", "3", Platform::DialogResult::kCancel, -1, "3"},
      {"cancel after a choice", "3", Platform::DialogResult::kCancel, 0, "3"},
      {"ok without a choice", "3", Platform::DialogResult::kOk, -1, "3"},
      {"ok with a choice", "3", Platform::DialogResult::kOk, 1, "1"},
      {"cancel keeps any number", "-4", Platform::DialogResult::kCancel, -1, "-4"},
      {"ok without a choice is no button on", "9", Platform::DialogResult::kOk, -1, "3"},
  };
  for (const Case& c : cases) {
    // The file is written anew for each case, so the result of the case before does not become its
    // input.
    folder.Write("Tuli.ini", std::string("[Config]\r\ngraphics= ") + c.stored + "\r\n");
    ScriptedDialog view;
    view.result = c.result;
    view.graphicsChoice = c.choice;
    EXPECT_EQ(0, App(view).InitInstance({})) << c.name;
    EXPECT_EQ(2 - std::stoi(c.stored), view.shown.graphicsChoice) << c.name;  // no button of the three
    EXPECT_NE(std::string::npos,
              QelTest::ReadFileText(folder / "Tuli.ini").find(std::string("graphics= ") + c.written + "\r\n"))
        << c.name;
  }
}

TEST_F(ConfigAppTest, MissingTextFileIsReportedAndTheDialogStillRuns) {
  ScriptedDialog view;
  view.result = Platform::DialogResult::kOk;
  EXPECT_EQ(0, App(view).InitInstance({}));
  // The missing text file is reported exactly once and is not fatal: the dialog runs with built-in
  // English texts, and the options are still saved.
  EXPECT_EQ((std::vector<std::string>{"Error: Can't open config file TuliConfig.ini"}), errors);
  EXPECT_EQ(1, view.runs);
  // After the error box the window has its title, labels and buttons.
  EXPECT_EQ("Tuli Quest Configuration", view.shown.title);
  EXPECT_EQ("High", view.shown.high);
  EXPECT_EQ("Stream off disk", view.shown.musicStream);
  EXPECT_EQ("OK", view.shown.ok);
  EXPECT_EQ("Cancel", view.shown.cancel);
  EXPECT_TRUE(std::filesystem::exists(folder / "Tuli.ini"));
}

TEST_F(ConfigAppTest, AnOptionsFileThatCannotBeWrittenEndsWithStatusOne) {
  // A directory of that name makes writing fail whatever rights the test runs with. Both ways
  // through the program, with the dialog and quiet, must return 1 and leave the directory in
  // place.
  std::filesystem::create_directory(folder / "Tuli.ini");  // a folder where the file belongs
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"/q"}}) {
    ScriptedDialog view;
    EXPECT_EQ(1, App(view).InitInstance(arguments)) << arguments.size();
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Tuli.ini"));
}

TEST_F(ConfigAppTest, NoDisplayWritesNothing) {
  folder.Write("TuliConfig.ini", ConfigTest::Utf16File(ConfigTest::FullTextTable()));
  ScriptedDialog view;
  // A dialog that could not be shown differs from Cancel: the user saw nothing, so no defaults are
  // written and the status is 1.
  view.result = Platform::DialogResult::kUnavailable;
  EXPECT_EQ(1, App(view).InitInstance({}));
  EXPECT_FALSE(std::filesystem::exists(folder / "Tuli.ini"));
}

// The game reads what the program wrote, through its own options reader.
AppOptions ReadAsTheGameDoes(const std::string& path) {
  AppOptions options;
  // EXPECT is used because GoogleTest's fatal assertions return without a value and so do not
  // compile in a function that returns one. After a failed load the caller gets the options as
  // they stand.
  EXPECT_TRUE(GetTxtDataLoader().Load(Qel::OpenFile(Qel::CreateFileSpec(path), Qel::kFileRead | Qel::kFileOpenExisting),
                                      &options));
  return options;
}

TEST(TuliConfigProgram, QuietRunInAnEmptyFolderWritesWhatTheGameReads) {
  QelTest::TempFolder folder;
  const std::string program = std::string(QEL_BIN_DIR) + "/TuliConfig";
  ASSERT_TRUE(std::filesystem::exists(program));
  // The program receives no folder argument, so the shell changes to the temporary one first and
  // the file is created there. The quotes keep paths with spaces whole.
  const std::string command = "cd '" + folder.Path().string() + "' && '" + program + "' /q";
  ASSERT_EQ(0, std::system(command.c_str()));

  const std::string path = folder / "Tuli.ini";
  IniFile written;
  ASSERT_TRUE(written.Load(path));
  const int graphics = written.GetInt("Config", "graphics", -1);
  // The fallback -1 reveals a key that was not written. Only memory is required to be positive,
  // since a clock that cannot be measured is stored as 0.
  const int cpu = written.GetInt("Config", "cpu", -1);
  const int mem = written.GetInt("Config", "mem", -1);
  EXPECT_GT(mem, 0);
  // The real machine's values are not known beforehand, so the expected level is worked out from
  // the stored measurements with the program's own limits.
  EXPECT_EQ(cpu >= CConfigApp::kMinimumCpuMhz && mem >= CConfigApp::kMinimumMemoryMb ? 2 : 0, graphics);

  const AppOptions options = ReadAsTheGameDoes(path);
  EXPECT_EQ(graphics, options.graphics);
  EXPECT_TRUE(options.streamMusic);
  EXPECT_EQ(cpu, options.cpuMhz);
  EXPECT_EQ(mem, options.memoryMb);
  EXPECT_EQ("resources", options.hdPath);  // what the program does not write keeps the game's default
}

// A lone CR ends a line for the game; the quiet run rewrites "streammusic"
// and keeps the "windowed" line behind it, and the game still reads it.
TEST(TuliConfigProgram, QuietRunKeepsEveryLineOfAFileWithMixedLineEnds) {
  QelTest::TempFolder folder;
  const std::string program = std::string(QEL_BIN_DIR) + "/TuliConfig";
  ASSERT_TRUE(std::filesystem::exists(program));
  // LF, a lone CR and CRLF all occur here. A writer that did not take the lone CR as a line end
  // would treat "hdpath", "streammusic" and "windowed" as one line and lose settings when
  // replacing the value.
  folder.Write("Tuli.ini", "[Config]\nhdpath = data\rstreammusic= 0\rwindowed = 1\r\nccon = 1\n");
  const std::string command = "cd '" + folder.Path().string() + "' && '" + program + "' /q";
  ASSERT_EQ(0, std::system(command.c_str()));

  IniFile written;
  ASSERT_TRUE(written.Load(folder / "Tuli.ini"));
  const std::string& text = written.Text();
  // Position 0 means the file begins with this text: just the music value changed from 0 to false,
  // and whatever was added comes after the last old line.
  EXPECT_EQ(0u, text.find("[Config]\nhdpath = data\rstreammusic= false\rwindowed = 1\r\nccon = 1\n")) << text;
  const AppOptions options = ReadAsTheGameDoes(folder / "Tuli.ini");
  EXPECT_TRUE(options.windowed);
  EXPECT_TRUE(options.captionsOn);
  EXPECT_FALSE(options.streamMusic);
  EXPECT_EQ("data", options.hdPath);
}

TEST(TuliConfigProgram, GameReadsEveryChoiceOfTheDialog) {
  for (int radio : {0, 1, 2}) {
    QelTest::TempFolder folder;
    FixedMachine machine(1000, 512);
    ScriptedDialog view;
    view.result = Platform::DialogResult::kOk;
    view.graphicsChoice = radio;
    // Music is checked for the middle button only, so both states of the box are covered along
    // with the three levels 2, 1 and 0.
    view.musicChecked = radio == 1 ? 1 : 0;
    CConfigApp app({&machine, view.View(), nullptr, folder.Path().string()});
    ASSERT_EQ(0, app.InitInstance({}));
    const AppOptions options = ReadAsTheGameDoes(folder / "Tuli.ini");
    EXPECT_EQ(2 - radio, options.graphics);
    EXPECT_EQ(radio == 1, options.streamMusic);
    EXPECT_EQ(1000, options.cpuMhz);
    EXPECT_EQ(512, options.memoryMb);
  }
}

}  // namespace

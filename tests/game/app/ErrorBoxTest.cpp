// The box in which a fatal error shows to a player before the game's window.
// Needs a display (the test command provides a virtual one); skipped without.
//
// ErrorBoxTest shows the box in this process and types into it through the
// dialogs' key feed. ErrorBoxWindowTest runs the game program on the display
// and types Enter as a person would, into the focused window: it runs with no
// other test beside it, whose windows could take that key (see
// cmake/QelTestSuitesAdd.cmake).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "QelSDK/src/headless/ExitLeakCheck.h"
#include "QelSDK/src/headless/TempFolder.h"
#include "game/app/GameEntry.h"
#include "platform/desktop/DesktopWindows.h"
#include "platform/dialog/DialogKeyFeed.h"

namespace {

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && display[0] != '\0';
}

class ErrorBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    // The toolkit's worker threads may be ending while the exit check scans.
    QelTest::SkipLeakCheckAtExit();
    Platform::DialogKeyFeed::Clear();
  }
  void TearDown() override { Platform::DialogKeyFeed::Clear(); }

  // Shows the box for `text`, typing `keys` into it; what it showed.
  Platform::DialogKeyFeed::ShownWindow Show(const std::string& text, const std::string& keys) {
    Platform::DialogKeyFeed::Queue(keys);
    EXPECT_TRUE(GameEntry::ShowErrorBox(text));
    std::vector<Platform::DialogKeyFeed::ShownWindow> shown = Platform::DialogKeyFeed::TakeShownWindows();
    EXPECT_EQ(shown.size(), 1u);
    return shown.empty() ? Platform::DialogKeyFeed::ShownWindow() : shown.front();
  }
};

bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  for (const std::string& shown : texts) {
    if (shown == text) return true;
  }
  return false;
}

TEST_F(ErrorBoxTest, EnterClosesTheBoxCaptionedErrorWithTheTextAndOk) {
  const Platform::DialogKeyFeed::ShownWindow box =
      Show("no database holds the sprite file ccBar.qela\nFailed to load sprite 'ccBar'\n", "Return");
  EXPECT_EQ(box.title, "Error");
  EXPECT_TRUE(Holds(box.texts, "no database holds the sprite file ccBar.qela\nFailed to load sprite 'ccBar'"))
      << testing::PrintToString(box.texts);
  EXPECT_TRUE(Holds(box.texts, "OK")) << testing::PrintToString(box.texts);
}

TEST_F(ErrorBoxTest, ItsButtonClosesTheBox) {
  // The OK button has the focus: Space presses it.
  const Platform::DialogKeyFeed::ShownWindow box = Show("Invalid node ID in NodeFactory::CreateNode()", "space");
  EXPECT_EQ(box.title, "Error");
  EXPECT_TRUE(Holds(box.texts, "Invalid node ID in NodeFactory::CreateNode()")) << testing::PrintToString(box.texts);
}

TEST_F(ErrorBoxTest, BytesThatAreNotPrintableShowAsOnStandardError) {
  const Platform::DialogKeyFeed::ShownWindow box = Show("Room X has no object 'a\x01\xE9'", "Return");
  EXPECT_TRUE(Holds(box.texts, "Room X has no object 'a\\x01\\xE9'")) << testing::PrintToString(box.texts);
}

// The game program, started in the background on a folder of its own; its
// exit status and standard error land in that folder.
class GameProgram {
 public:
  // `environment`: what `env` unsets (-u NAME) or sets for the program.
  GameProgram(const QelTest::TempFolder& folder, const std::string& environment) : folder_(folder.Path().string()) {
    const std::string at = "'" + folder_ + "/";
    // A watchdog ends a program that nobody closes; the status is written once
    // it has ended.
    const std::string command =
        "{ ( cd '" + folder_ + "' && exec env " + environment + " XDG_RUNTIME_DIR='" + folder_ +
        "' ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '" + QEL_BIN_DIR + "/TuliAdv' ) < /dev/null > " + at +
        "out.txt' 2> " + at + "err.txt' & p=$!; echo $p > " + at + "pid.tmp'; mv " + at + "pid.tmp' " + at +
        "pid.txt'; ( timeout 120 tail --pid=$p -f /dev/null || kill -9 $p ) & wait $p; echo $? > " + at +
        "status.tmp'; mv " + at + "status.tmp' " + at + "status.txt'; } < /dev/null > " + "/dev/null 2>&1 &";
    started_ = std::system(command.c_str()) == 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (started_ && !std::filesystem::exists(folder_ + "/pid.txt") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (std::filesystem::exists(folder_ + "/pid.txt"))
      pid_ = std::atol(QelTest::ReadFileText(folder_ + "/pid.txt").c_str());
  }
  ~GameProgram() {
    if (pid_ > 0 && !HasEnded()) std::system(("kill -9 " + std::to_string(pid_) + " 2> /dev/null").c_str());
  }
  GameProgram(const GameProgram&) = delete;
  GameProgram& operator=(const GameProgram&) = delete;

  long Pid() const { return pid_; }
  bool HasEnded() const { return std::filesystem::exists(folder_ + "/status.txt"); }
  int Status() const { return HasEnded() ? std::atoi(QelTest::ReadFileText(folder_ + "/status.txt").c_str()) : -1; }
  std::string StandardError() const { return QelTest::ReadFileText(folder_ + "/err.txt"); }

  // The program's window titled `title`, 0 when it shows none.
  unsigned long FindWindow(const std::string& title) const {
    for (const Platform::DesktopWindows::Window& window : Platform::DesktopWindows::List()) {
      if (window.processId == pid_ && window.title == title) return window.id;
    }
    return 0;
  }

  // Waits until the program shows its box or ends; the box's window or 0.
  unsigned long WaitForBox(std::chrono::seconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && !HasEnded()) {
      if (const unsigned long box = FindWindow("Error")) return box;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
  }

  bool WaitForEnd(std::chrono::seconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!HasEnded() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return HasEnded();
  }

 private:
  std::string folder_;
  bool started_ = false;
  long pid_ = 0;
};

// A game folder whose data the game refuses: none at all, or a start-up
// database without the caption bar that the first node shows (the game's
// window is open when that is found).
struct BrokenData {
  const char* name;
  const char* folder;  // made below the hard-disk root
  const char* message;
};

constexpr BrokenData kBrokenData[] = {
    {"no data", "", "Error: No game data found: "},
    {"no caption bar", "eng_usa/Global", "Error: no database holds the sprite file ccBar.qela\n"},
};

constexpr const char* kTitle = "Tuli Quest";

void WriteGameFolder(const QelTest::TempFolder& folder, const BrokenData& data) {
  const std::string root = folder.Path().string();
  folder.Write("data/readme.txt", "not the game");
  if (data.folder[0] != '\0') folder.MakeFolder(std::string("data/") + data.folder);
  folder.Write("Tuli.ini", "graphics = 0\nwindowed = 1\nhdpath = " + root + "/data\ncdpath = " + root + "/nodisc\n");
  // The window's title: UTF-16 with its byte-order mark.
  std::vector<uint8_t> strings{0xFF, 0xFE};
  for (const char c : std::string(kTitle) + "\r\n") strings.insert(strings.end(), {static_cast<uint8_t>(c), 0});
  folder.Write("TuliStr.txt", strings);
}

class ErrorBoxWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
  }
};

TEST_F(ErrorBoxWindowTest, TheGameShowsItsFatalErrorInABoxUntilEnter) {
  for (const BrokenData& data : kBrokenData) {
    SCOPED_TRACE(data.name);
    QelTest::TempFolder folder;
    WriteGameFolder(folder, data);
    GameProgram game(folder, "-u SDL_VIDEODRIVER");
    ASSERT_GT(game.Pid(), 0);
    const unsigned long box = game.WaitForBox(std::chrono::seconds(60));
    ASSERT_NE(box, 0u) << "status " << game.Status() << ": " << game.StandardError();
    // The line on standard error comes first, and the game waits for the player.
    EXPECT_NE(game.StandardError().find(data.message), std::string::npos) << game.StandardError();
    EXPECT_FALSE(game.HasEnded());
    EXPECT_EQ(game.FindWindow(kTitle), 0u) << "the game's own window is gone";
    // Enter closes it; a key typed before the box took the focus is typed again.
    for (int tries = 0; tries < 20 && !game.HasEnded(); ++tries) {
      if (game.FindWindow("Error") == box) Platform::DesktopWindows::TypeKey(box, "Return");
      game.WaitForEnd(std::chrono::seconds(1));
    }
    ASSERT_TRUE(game.WaitForEnd(std::chrono::seconds(30)));
    EXPECT_EQ(game.Status(), 1);
    EXPECT_EQ(game.FindWindow("Error"), 0u);
  }
}

// Headless runs and runs without a display show nothing and end at once.
TEST_F(ErrorBoxWindowTest, NoBoxWithoutTheGamesWindowOnTheDesktop) {
  struct Run {
    const char* environment;
    const BrokenData& data;
  };
  for (const Run& run : {Run{"SDL_VIDEODRIVER=dummy", kBrokenData[0]}, Run{"SDL_VIDEODRIVER=dummy", kBrokenData[1]},
                         Run{"-u SDL_VIDEODRIVER -u DISPLAY", kBrokenData[0]}}) {
    SCOPED_TRACE(std::string(run.environment) + ", " + run.data.name);
    QelTest::TempFolder folder;
    WriteGameFolder(folder, run.data);
    GameProgram game(folder, run.environment);
    ASSERT_GT(game.Pid(), 0);
    EXPECT_EQ(game.WaitForBox(std::chrono::seconds(60)), 0u);
    ASSERT_TRUE(game.WaitForEnd(std::chrono::seconds(60))) << game.StandardError();
    EXPECT_EQ(game.Status(), 1);
    EXPECT_NE(game.StandardError().find(run.data.message), std::string::npos) << game.StandardError();
  }
}

}  // namespace

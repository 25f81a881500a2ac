// The game program as a whole, run headless through the game driver on the
// generated data set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/sprite/FrameSound.h"
#include "audio/engine/SoundManager.h"
#include "audio/engine/WinSoundManager.h"
#include "game/app/WinApp.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/ChangeNodeButton.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/GameButton.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/ApplicationClock.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/GameEventCodes.h"
#include "game/framework/story/NodeNames.h"
#include "platform/shell/ShellEvents.h"
#include "platform/sound/SoundDevice.h"
#include "tests/game/framework/GameClockFixture.h"
#include "tests/support/LogCapture.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Each test begins with the test node requested but no frame run yet, so a test that needs the
// node's objects runs a frame first. A test that wants other options stops the game, sets them and
// starts it again.
class GameShellTest : public testing::Test {
 protected:
  void SetUp() override {
    game_.SetOption("graphics", "1");
    ASSERT_TRUE(game_.Start("test")) << game_.GetFailure();
  }
  WinApp& App() { return *GetWinApp(); }

  QelTest::GameDriver game_;
};

TEST_F(GameShellTest, FirstNodeIsBuiltAtTheStartOfTheFirstFrame) {
  EXPECT_TRUE(App().IsInitialised());
  EXPECT_EQ(game_.CurrentNode(), 0);
  // Starting leaves the node as a pending switch with current id 0; the first frame builds it.
  EXPECT_TRUE(GetNodeManager().IsSwitchPending());
  EXPECT_STREQ(GetNodeManager().GetCurrentNodeName(), "No cur node");
  ASSERT_EQ(game_.RunFrames(1), 1);
  EXPECT_EQ(game_.CurrentNode(), 99);
  EXPECT_EQ(game_.CurrentNodeName(), "TestNode");
  EXPECT_TRUE(game_.IsObjectVisible("Pearl"));
  EXPECT_EQ(App().GetWindowTitle(), "Tuli Quest");
  EXPECT_TRUE(App().IsAlphaAvailable());
  EXPECT_EQ(App().GetDisplay()->GetWidth(), 800);
  EXPECT_EQ(App().GetDisplay()->GetHeight(), 600);
}

TEST_F(GameShellTest, EventsAreHandledBeforeFrames) {
  game_.RunFrames(1);
  const int frames = game_.GetFrameCount();
  Platform::ShellEvent key;
  key.type = Platform::ShellEvent::Type::kKeyDown;
  key.key = 'a';
  ASSERT_TRUE(Platform::ShellEvents::Push(key));
  ASSERT_TRUE(Platform::ShellEvents::Push(key));
  // One pass handles one event and then returns without a frame, so two waiting keys take two
  // passes and the third pass, with nothing waiting, runs the frame.
  EXPECT_TRUE(App().RunOnce());
  EXPECT_TRUE(App().RunOnce());
  EXPECT_EQ(game_.GetFrameCount(), frames) << "two passes handled the two events";
  EXPECT_TRUE(App().RunOnce());
  EXPECT_EQ(game_.GetFrameCount(), frames + 1);
}

TEST_F(GameShellTest, PauseStopsGameTimeButNotApplicationTime) {
  game_.RunFrames(2);
  App().PauseGame();
  // Pauses are not counted: after two of them a single ResumeGame must set game time going again.
  App().PauseGame();
  const int game = GetGameClock()->GetTime();
  const int application = GetApplicationClock()->GetTime();
  game_.RunFrames(30);
  EXPECT_EQ(GetGameClock()->GetTime(), game);
  // Six frames come to about 100 ms, as the last check shows, so thirty come to about 500, well
  // over the 400 asked for.
  EXPECT_GT(GetApplicationClock()->GetTime(), application + 400);
  App().ResumeGame();
  game_.RunFrames(6);
  EXPECT_NEAR(GetGameClock()->GetTime(), game + 100, 2);
}

TEST_F(GameShellTest, InactiveWindowRunsNoFramesAndClocksStandStill) {
  game_.RunFrames(2);
  Platform::ShellEvent focus;
  focus.type = Platform::ShellEvent::Type::kActivate;
  focus.gain = false;
  ASSERT_TRUE(Platform::ShellEvents::Push(focus));
  App().RunOnce();
  EXPECT_FALSE(App().IsActive());
  // The gamma lock follows the focus: it is set with the loss and lifted with the return.
  EXPECT_TRUE(App().GetDisplay()->IsGammaLocked());
  const int frames = game_.GetFrameCount();
  const int time = GetApplicationClock()->GetTime();
  // The next pass waits for an event: give it the activation.
  focus.gain = true;
  ASSERT_TRUE(Platform::ShellEvents::Push(focus));
  App().RunOnce();
  // The pass that takes the activation runs no frame itself; the frames start again with the next
  // pass.
  EXPECT_EQ(game_.GetFrameCount(), frames);
  EXPECT_TRUE(App().IsActive());
  EXPECT_FALSE(App().GetDisplay()->IsGammaLocked());
  // The time spent inactive is not added afterwards, so animations do not jump when the window
  // comes back.
  EXPECT_EQ(GetApplicationClock()->GetTime(), time);
  game_.RunFrames(1);
  EXPECT_EQ(game_.GetFrameCount(), frames + 1);
}

// The game's sounds have no global focus: while the window is inactive the
// mix is silent, and with the focus back the sound goes on where it was.
TEST_F(GameShellTest, InactiveWindowIsSilentAndTheSoundComesBackWithTheFocus) {
  game_.RunFrames(2);
  auto* manager = dynamic_cast<Qel::WinSoundManager*>(Qel::GetSoundManager());
  ASSERT_NE(manager, nullptr);
  std::shared_ptr<Platform::SoundDevice> device = manager->GetDirectSound();
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(device->Output(), Platform::SoundOutput::kManual);
  // The tone must outlast the test: two frames before, two tenths of a second of mix and two
  // frames after take less than 300 ms, even if the silent stretch uses up sound too.
  Qel::FrameSoundPtr voice = Qel::MakeFrameSound("placeholder");  // a 500 ms tone
  ASSERT_NE(voice, nullptr);
  // Taking the peak discards what was heard so far, so the next reading covers just the frames
  // after Play.
  game_.TakeSoundPeak();
  voice->Play();
  game_.RunFrames(2);
  EXPECT_GT(game_.TakeSoundPeak(), 1000);

  struct Step {
    bool gain;
    bool heard;
  };
  // Lost first, then back, with the same voice and no second Play: sound in the second step means
  // the voice went on.
  const Step steps[] = {{false, false}, {true, true}};
  Platform::ShellEvent focus;
  focus.type = Platform::ShellEvent::Type::kActivate;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.gain ? "focus back" : "focus lost");
    focus.gain = step.gain;
    ASSERT_TRUE(Platform::ShellEvents::Push(focus));
    App().RunOnce();
    EXPECT_EQ(App().IsActive(), step.gain);
    EXPECT_EQ(device->HasFocus(), step.gain);
    // A tenth of a second of the mix, as the speakers would take it.
    const Platform::WaveFormat format = device->OutputFormat();
    // The division comes first, so the buffer holds whole blocks: 44100 samples a second with 4
    // bytes each would give 4410 times 4, or 17640 bytes.
    std::vector<uint8_t> mix(static_cast<size_t>(format.samplesPerSec / 10) * format.blockAlign);
    device->Render(mix);
    // All zero bytes mean silence for signed samples, whose resting value is zero.
    const bool silent = std::all_of(mix.begin(), mix.end(), [](uint8_t byte) { return byte == 0; });
    EXPECT_EQ(silent, !step.heard);
  }
  game_.TakeSoundPeak();
  game_.RunFrames(2);
  EXPECT_GT(game_.TakeSoundPeak(), 1000);
}

TEST_F(GameShellTest, WindowCloseAndAltF4EndTheGame) {
  game_.RunFrames(1);
  game_.PressKey("F4");
  EXPECT_TRUE(game_.IsRunning()) << "F4 alone is a key";
  game_.PressKey("F4", true);
  EXPECT_TRUE(game_.IsQuitRequested());
  // The quit request stands from here on, so closing the window needs a new run to show that it
  // ends the game by itself.
  game_.Restart();
  game_.RunFrames(1);
  game_.CloseWindow();
  EXPECT_TRUE(game_.IsQuitRequested());
  EXPECT_FALSE(game_.IsRunning());
}

TEST_F(GameShellTest, HoverShowsTheRolloverCursorAndTheHoverLook) {
  game_.RunFrames(1);
  auto* button = dynamic_cast<GameButton*>(game_.FindObject("Button1"));
  ASSERT_NE(button, nullptr);
  // This point lies on Button1 and the later one at (300, 450) lies off it, so the same three
  // values are checked going in and coming out.
  game_.MoveMouse(150, 120);
  game_.RunFrames(2);
  EXPECT_TRUE(button->IsHovered());
  EXPECT_EQ(GetMouseCursor().GetCursor(), 1);
  EXPECT_EQ(button->GetButtonState(), GameButton::kHover);
  game_.MoveMouse(300, 450);
  game_.RunFrames(2);
  EXPECT_FALSE(button->IsHovered());
  EXPECT_EQ(GetMouseCursor().GetCursor(), 0) << "the node's default cursor is back";
  EXPECT_EQ(button->GetButtonState(), GameButton::kNormal);
}

TEST_F(GameShellTest, ReleaseOverAClickablePostsClickedOnce) {
  game_.RunFrames(1);
  // The recorder adds up over the whole test, so each later check that still finds 1 says that the
  // step before it posted no further click.
  ObjectEventRecorder events;
  game_.ClickObject("Button1");
  EXPECT_EQ(events.Count(ObjectEvent::kClicked), 1u);
  // Pressed on the button, released elsewhere: nothing.
  auto* button = dynamic_cast<GameButton*>(game_.FindObject("Button1"));
  Platform::ShellEvent press;
  press.type = Platform::ShellEvent::Type::kMouseDown;
  press.button = 1;
  press.x = 150;
  press.y = 120;
  // The press and the release are pushed as separate shell events because ClickObject does both at
  // one place, and here they must lie apart, with a frame between them that shows the pressed
  // look.
  Platform::ShellEvents::Push(press);
  game_.RunFrames(1);
  EXPECT_EQ(button->GetButtonState(), GameButton::kPressed);
  press.type = Platform::ShellEvent::Type::kMouseUp;
  press.x = 500;
  press.y = 500;
  Platform::ShellEvents::Push(press);
  game_.RunFrames(2);
  EXPECT_EQ(events.Count(ObjectEvent::kClicked), 1u);
  EXPECT_EQ(button->GetButtonState(), GameButton::kNormal);
  // A disabled clickable lets the release pass.
  button->Disable();
  game_.ClickObject("Button1");
  EXPECT_EQ(events.Count(ObjectEvent::kClicked), 1u);
  // The middle button posts nothing at all.
  button->Enable();
  game_.Click(150, 120, 2);
  EXPECT_EQ(events.Count(ObjectEvent::kClicked), 1u);
}

TEST_F(GameShellTest, HiddenCursorOrInputOffMeansNoClicks) {
  game_.RunFrames(1);
  ObjectEventRecorder events;
  GetMouseCursor().SetInputEnabled(false);
  game_.ClickObject("Button1");
  EXPECT_EQ(events.Count(ObjectEvent::kClicked), 0u);
  // Input goes on again before the cursor is hidden, so the second half tests hiding alone.
  GetMouseCursor().SetInputEnabled(true);
  GetMouseCursor().Hide();
  // A hidden cursor reports a place far off the 800 by 600 screen instead of its last one.
  EXPECT_EQ(GetMouseCursor().GetPosition(), Qel::Point(-9999, -9999));
  game_.ClickObject("Button1");
  EXPECT_EQ(events.Count(ObjectEvent::kClicked), 0u);
}

TEST_F(GameShellTest, CursorIsClampedAndDrawnAtItsHotspot) {
  game_.RunFrames(1);
  MouseCursor& cursor = GetMouseCursor();
  EXPECT_EQ(cursor.GetClampRect(), Qel::Rect(0, 0, 792, 592)) << "screens clamp the cursor";
  game_.MoveMouse(799, 599);
  game_.RunFrames(1);
  // The right and bottom edges of the clamp rectangle are themselves allowed positions: (799, 599)
  // is held at (792, 592), not one pixel less.
  EXPECT_EQ(cursor.GetPosition(), Qel::Point(792, 592));
  cursor.SetHotspot(29, Qel::Point(22, 21));
  cursor.SetCursor(29);
  game_.MoveMouse(300, 200);
  // The direct call takes over the mouse position and places the sprite without running a frame.
  cursor.UpdatePosition();
  EXPECT_EQ(cursor.GetPosition(), Qel::Point(300, 200));
  // The sprite is drawn with its hotspot on the mouse: 300 - 22 = 278 and 200 - 21 = 179. The
  // reported position stays that of the mouse.
  EXPECT_EQ(cursor.GetSprite()->GetWorldPosition(), Qel::Point3(278, 179, MouseCursor::kDepth));
}

TEST_F(GameShellTest, NodeRequestRules) {
  game_.RunFrames(1);
  NodeManager& nodes = GetNodeManager();
  QelTest::LogCapture log;
  nodes.RequestNode(Node::kTest);
  EXPECT_FALSE(nodes.IsSwitchPending()) << "the current node is not requested again";
  // Id 0 stands for no node; it is refused with a warning, unlike an id that no node has, which
  // ends the game.
  nodes.RequestNode(0);
  EXPECT_FALSE(nodes.IsSwitchPending());
  EXPECT_TRUE(log.Contains("WARN: NodeManager: request for no node"));
  // Two requests in a frame: only the last is shown, and the node before the
  // switch is the previous one.
  nodes.RequestNode(Node::kTitleScreen);
  nodes.RequestNode(Node::kSignIn);
  EXPECT_EQ(nodes.GetRequestedId(), Node::kSignIn);
  game_.RunFrames(1);
  EXPECT_EQ(game_.CurrentNode(), Node::kSignIn);
  // The title screen was replaced before it was ever shown, so the previous node is the test node.
  EXPECT_EQ(nodes.GetPreviousId(), Node::kTest);
  // A request for the current node changes nothing, also while another waits.
  nodes.RequestNode(Node::kTitleScreen);
  // The sign-in node is current by now. Asking for it must not cancel the waiting title screen,
  // and neither must the refused id 0 after it.
  nodes.RequestNode(Node::kSignIn);
  nodes.RequestNode(0);
  EXPECT_TRUE(nodes.IsSwitchPending());
  EXPECT_EQ(nodes.GetRequestedId(), Node::kTitleScreen);
  game_.RunFrames(1);
  EXPECT_EQ(game_.CurrentNode(), Node::kTitleScreen);
  EXPECT_EQ(nodes.GetPreviousId(), Node::kSignIn);
}

// A change-node button of the data whose target names no node asks for node 0:
// the request is refused with warnings and the node stays, its cursor shown.
TEST_F(GameShellTest, AChangeNodeButtonToAnUnknownNodeKeepsTheCurrentNode) {
  game_.RunFrames(1);
  struct Case {
    const char* target;
    int node;
    const char* logged;
  };
  // The order matters: the unknown target leaves the test node in place, so its button is there
  // for the second row, whose switch then leaves that node.
  const Case cases[] = {
      {"nowhere", Node::kTest, "WARN: NodeManager: request for no node (id 0) ignored; node 99 stays"},
      {"titlescreen", Node::kTitleScreen, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    // A capture for each row keeps the first row's warning out of the second row's log.
    QelTest::LogCapture log;
    auto* button = dynamic_cast<ChangeNodeButton*>(game_.FindObject("GoTest"));
    ASSERT_NE(button, nullptr);
    // Feeds the button its target the way a line of the object file would, so the name is resolved
    // by the same code.
    button->OnTxtLine("targetnode", c.target);
    ASSERT_TRUE(game_.ClickObject("GoTest"));
    game_.RunFrames(2);
    EXPECT_EQ(game_.CurrentNode(), c.node);
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    if (c.node == Node::kTest) {
      EXPECT_TRUE(GetMouseCursor().IsVisible()) << "no switch hid the cursor";
    }
  }
  EXPECT_FALSE(game_.Failed());
}

TEST_F(GameShellTest, InvalidNodeIdIsFatal) {
  game_.RunFrames(1);
  GetNodeManager().RequestNode(49);
  // The bad id shows up when the frame tries to build the node, as the name in the message says,
  // so the frame is needed before the failure can be checked.
  game_.RunFrames(1);
  EXPECT_TRUE(game_.Failed());
  EXPECT_EQ(game_.GetFailure(), "Invalid node ID in NodeFactory::CreateNode()");
  EXPECT_FALSE(GetWinApp()->IsInitialised()) << "display and sound are released";
}

TEST_F(GameShellTest, DebugTextShowsNodeMouseAndFrameRate) {
  EXPECT_FALSE(App().HasDebugText());
  game_.Stop();
  game_.SetOption("showdebuginfo", "1");
  game_.SetOption("showframerate", "1");
  // Steps of 20 ms make 1000 / 20 = 50 frames a second. The 25 frames run below are more than the
  // twenty the frame counter needs before it gives a first value.
  game_.SetStepMs(20);
  ASSERT_TRUE(game_.Start("test"));
  EXPECT_TRUE(App().HasDebugText());
  game_.MoveMouse(10, 20);
  game_.RunFrames(25);
  const std::string text = App().GetDebugText();
  EXPECT_NE(text.find("Renderer: SDL 1.2.4 [alpha] - "), std::string::npos) << text;
  EXPECT_NE(text.find("Node:     TestNode\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Mouse:    10, 20\n"), std::string::npos) << text;
  EXPECT_NE(text.find("fps:      50.00\n"), std::string::npos) << text;
}

TEST_F(GameShellTest, GraphicsZeroOpensSdlWithoutAlphaAndTriesNoHardware) {
  game_.Stop();
  game_.SetOption("graphics", "0");
  QelTest::LogCapture log;
  ASSERT_TRUE(game_.Start("test"));
  EXPECT_FALSE(App().IsAlphaAvailable());
  // The missing log line is the proof that the hardware was not even tried; a failed try writes
  // it, as the next test expects.
  EXPECT_FALSE(log.Contains("D3D8 unavailable."));
  std::string renderer;
  App().DescribeRenderer(renderer);
  // Searching backwards from position 0 can match at the very start alone, so this is a prefix
  // test.
  EXPECT_EQ(renderer.rfind("Renderer: SDL 1.2.4 [no alpha] - ", 0), 0u);
  game_.RunFrames(1);
  EXPECT_TRUE(game_.IsObjectVisible("Pearl"));
}

TEST_F(GameShellTest, DefaultGraphicsFallsBackFromTheHardwareRenderer) {
  game_.Stop();
  // The fixture never asks for the X display, so the hardware renderer cannot open here. The game
  // then runs in software without alpha and counts the machine as low-end.
  game_.SetOption("graphics", "3");
  QelTest::LogCapture log;
  ASSERT_TRUE(game_.Start("test"));
  EXPECT_TRUE(log.Contains("D3D8 unavailable."));
  EXPECT_FALSE(App().IsAlphaAvailable());
  EXPECT_TRUE(App().IsLowEndMachine());
}

TEST_F(GameShellTest, RestartBuildsEverythingAfresh) {
  game_.RunFrames(3);
  game_.ClickObject("Pearl");
  game_.RunFrames(60);
  EXPECT_FALSE(game_.IsObjectVisible("Pearl"));
  ASSERT_TRUE(game_.Restart());
  game_.RunFrames(1);
  EXPECT_EQ(game_.CurrentNode(), 99);
  EXPECT_TRUE(game_.IsObjectVisible("Pearl"));
  // A fresh run has shown no node before this one; a node left over from the first run would
  // appear here.
  EXPECT_EQ(GetNodeManager().GetPreviousId(), 0);
}

TEST_F(GameShellTest, TestNodeButtonClickAndScreenshot) {
  game_.RunFrames(2);
  const uint32_t before = game_.BackBufferRgb(432, 332);
  game_.ClickObject("Pearl");
  // The pearl takes some frames to go after the click, so the test waits for it, up to 120 frames.
  ASSERT_TRUE(game_.RunUntil([&] { return !game_.IsObjectVisible("Pearl"); }, 120));
  game_.RunFrames(1);
  // The mouse leaves the spot where it clicked, or its cursor could cover the pixel that is read
  // next. The frame after it draws the picture without it.
  game_.MoveMouse(700, 300);
  game_.RunFrames(1);
  const uint32_t after = game_.BackBufferRgb(432, 332);
  EXPECT_NE(before, after);
  // Both pixels lie in row 332, so equal colours mean nothing of the pearl is left over the water.
  EXPECT_EQ(after, game_.BackBufferRgb(300, 332)) << "only the background's water is left there";
  const std::string shot = game_.GetWorkFolder() + "/shot.png";
  ASSERT_TRUE(game_.SaveScreenshot(shot));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

// One run of the game program: its exit status (-1 when it did not end by
// itself) and what it wrote to standard error.
struct ProgramRun {
  int status = -1;
  std::string err;
};

// Runs the game program on the test node in `folder`, whose options file gets
// `options` and a CD path that no medium holds, as the game driver gives its
// runs: no disc or stick the machine has mounted takes part. `environment`
// comes before the command; the single-instance lock lies in `runtime` (the
// folder itself when empty).
ProgramRun RunGameProgram(const QelTest::TempFolder& folder, const std::string& options,
                          const std::string& environment = "SDL_VIDEODRIVER=dummy", std::string runtime = "") {
  const std::string root = folder.Path().string();
  if (runtime.empty()) runtime = root;
  // The CD path is appended straight after `options`, so a non-empty `options` must end with a
  // line end.
  folder.Write("Tuli.ini", options + "cdpath = " + root + "/no-disc\n");
  // The command changes into the folder first, so the options file and both output files are found
  // there. The time limit ends a program that hangs, which then shows as a status other than 0 or
  // 1.
  const std::string command = "cd '" + root + "' && XDG_RUNTIME_DIR='" + runtime + "' " + environment +
                              " timeout 90 '" + std::string(QEL_BIN_DIR) + "/TuliAdv' --node test > out.txt 2> err.txt";
  const int status = std::system(command.c_str());
  // The system call returns a wait status, not the exit status: on Linux an exit with 1 arrives as
  // 256, and the macro turns it back into 1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QelTest::ReadFileText(folder / "err.txt")};
}

TEST_F(GameShellTest, SecondInstanceReturnsAtOnceWithStatusZero) {
  game_.RunFrames(1);
  QelTest::TempFolder folder;
  // The game of this process is running and holds the lock in its own runtime folder. Giving the
  // program that same folder makes the two meet; with the default each would have a lock of its
  // own.
  const ProgramRun run =
      RunGameProgram(folder, "graphics = 0\n", "SDL_VIDEODRIVER=dummy", game_.GetWorkFolder() + "/runtime");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST(GameProgramTest, FatalErrorPrintsErrorAndExitsNonZero) {
  QelTest::TempFolder folder;
  // Data without the caption bar: the first node cannot be built.
  folder.MakeFolder("data/eng_usa/Global");
  const ProgramRun run = RunGameProgram(folder, "graphics = 0\nhdpath = " + folder.Path().string() + "/data\n");
  EXPECT_EQ(run.status, 1);
  // What is wrong and with which file, then the game's own message.
  EXPECT_NE(run.err.find("Error: no database holds the sprite file ccBar.qela\nFailed to load sprite 'ccBar'"),
            std::string::npos)
      << run.err;
}

// A folder without the game's data stops the game at once, naming where it looked.
TEST(GameProgramTest, NoGameDataNamesTheFoldersItLookedIn) {
  QelTest::TempFolder folder;
  const std::string root = folder.Path().string();
  // The stray file makes the data folder exist, so the test covers a folder without a database and
  // not a missing folder.
  folder.Write("data/readme.txt", "not the game");
  const ProgramRun run = RunGameProgram(folder, "graphics = 0\nhdpath = " + root + "/data\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Error: No game data found: no database of the game in '" + root + "/data/eng_usa', '" + root +
                         "/data/universal', and no disc holds '" + root + "/no-disc' (cdpath)."),
            std::string::npos)
      << run.err;
  // The start must end before a sprite is asked for; otherwise the message about the caption bar
  // from the test above would turn up.
  EXPECT_EQ(run.err.find("ccBar"), std::string::npos) << run.err;
}

// Without any display the game says so and ends with a failure status.
TEST(GameProgramTest, NoDisplayPrintsErrorAndExitsNonZero) {
  QelTest::TempFolder folder;
  folder.MakeFolder("resources/eng_usa/Global");  // data enough to get to the display
  // SDL knows no video driver of this name, so opening the display fails, while the dummy sound
  // driver keeps sound from being the cause.
  const ProgramRun run = RunGameProgram(folder, "graphics = 0\n", "SDL_VIDEODRIVER=nosuchdriver SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Error: The game could not open its display."), std::string::npos) << run.err;
}

TEST(GameProgramTest, MissingStringFileLeavesAnEmptyTitle) {
  QelTest::GameDriver game;
  QelTest::TempFolder data;
  const std::filesystem::path source(QelTest::GameDriver::PrivateDataFolder());
  // The test deletes a file, so it works on its own copy and leaves the data folder shared with
  // other tests as it was.
  std::filesystem::copy(source, data.Path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(data.Path() / "TuliStr.txt");
  game.UseData(data.Path().string());
  ASSERT_TRUE(game.Start("test"));
  // The window title comes from the removed string file. Its absence is no failure: the title is
  // empty and the first node is still built.
  EXPECT_EQ(GetWinApp()->GetWindowTitle(), "");
  game.RunFrames(1);
  EXPECT_EQ(game.CurrentNode(), 99);
}

}  // namespace

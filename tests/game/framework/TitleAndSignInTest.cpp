// The title screen's logos and the sign-in screen's slots, choosing, playing
// and deleting them, its captions toggle, greeting, hints and quit question;
// the test screen's label.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/hud/YesNoDialog.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/services/MusicManager.h"
#include "game/framework/shell/CaptionsEnabled.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/ProgressState.h"
#include "game/saves/SaveGameLayout.h"
#include "game/saves/SaveGameManager.h"
#include "game/screens/SignInScreen.h"
#include "game/screens/TitleScreen.h"
#include "tests/support/LogCapture.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

TEST(TestScreenTest, ItsLabelKeepsItsWords) {
  // Created before the game, so that messages logged while the screen's objects load are caught
  // too.
  QelTest::LogCapture log;
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("test"));
  game.RunFrames(2);
  auto* label = dynamic_cast<TextObject*>(game.FindObject("Label1"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "Test screen, node 99");
  EXPECT_FALSE(log.Contains("object header"));
}

TEST(TitleScreenTest, KeysSkipTheLogosAndThenGoOnToSignIn) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("titlescreen"));
  game.RunFrames(2);
  auto* title = dynamic_cast<TitleScreen*>(GetNodeManager().GetNode());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(GetMoviePlayer().GetName(), "velvra_logo");
  EXPECT_TRUE(GetMoviePlayer().IsPlaying());
  EXPECT_FALSE(GetMouseCursor().IsVisible());
  // These are the four movies after velvra_logo, in playing order. One Space skips one movie: the
  // next name must be playing before the loop goes on, and the node stays 1 meanwhile.
  for (const char* logo : {"LumoxLogo", "QRVLogo", "ZTLogo", "legal"}) {
    game.PressKey("Space");
    ASSERT_TRUE(game.RunUntil([&] { return GetMoviePlayer().IsPlaying() && GetMoviePlayer().GetName() == logo; }, 5))
        << logo;
    EXPECT_EQ(game.CurrentNode(), 1);
  }
  // This press ends the fifth and last movie. The screen then waits with mouse and music while the
  // index stays at 4; one more press is needed to leave it.
  game.PressKey("Space");
  game.RunFrames(2);
  EXPECT_EQ(title->GetLogoIndex(), 4);
  EXPECT_FALSE(GetMoviePlayer().IsPlaying());
  EXPECT_TRUE(GetMouseCursor().IsVisible());
  EXPECT_EQ(GetMusicManager().GetCurrentCue(), "signin_music");
  EXPECT_EQ(game.CurrentNode(), 1);
  game.PressKey("Space");
  ASSERT_TRUE(game.RunUntil([&] { return game.CurrentNode() == 2; }, 5));
}

TEST(TitleScreenTest, TheLogosPlayThroughAndAClickGoesOn) {
  QelTest::GameDriver game;
  ASSERT_TRUE(game.Start("titlescreen"));
  game.RunFrames(2);
  auto* title = dynamic_cast<TitleScreen*>(GetNodeManager().GetNode());
  ASSERT_NE(title, nullptr);
  // Both conditions are needed, because the index can already be 4 while the last movie is still
  // there.
  ASSERT_TRUE(game.RunUntil([&] { return title->GetLogoIndex() >= 4 && !GetMoviePlayer().HasMovie(); }, 400));
  EXPECT_TRUE(GetMouseCursor().IsVisible());
  ASSERT_TRUE(game.ClickObject("titleback"));
  ASSERT_TRUE(game.RunUntil([&] { return game.CurrentNode() == 2; }, 5));
}

class SignInScreenTest : public testing::Test {
 protected:
  // A save of slot `slot` made in `node`, written before the game starts.
  void WriteSlot(int slot, int node, const std::function<void()>& state = {}) {
    // The save is made from the global game state, so that state is reset, filled by `state`,
    // written and reset again. The second reset keeps the prepared values from reaching the game
    // directly; it has to get them from the file.
    GetSaveGameManager().ResetGame();
    if (state) state();
    Write(slot, SaveGameLayout::WriteGameState(node).GetBytes());
    GetSaveGameManager().ResetGame();
  }
  void Write(int slot, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps bytes that look like line ends from being changed on Windows. The name
    // comes from the save manager, so the game finds the file under the slot's number.
    std::ofstream file(std::filesystem::path(game_.GetWorkFolder()) / SaveGameManager::GetFileName(slot),
                       std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  bool SlotFileExists(int slot) const {
    return std::filesystem::exists(std::filesystem::path(game_.GetWorkFolder()) / SaveGameManager::GetFileName(slot));
  }

  SignInScreen* Start() {
    if (!game_.Start("signin")) return nullptr;
    game_.RunFrames(2);
    return Screen();
  }
  // Asks the node manager at each call, so it also serves after a return from another node; null
  // while another screen is current.
  static SignInScreen* Screen() { return dynamic_cast<SignInScreen*>(GetNodeManager().GetNode()); }

  bool Visible(const std::string& name) const { return game_.IsObjectVisible(name); }
  bool Playing(const std::string& name) const {
    GameNode* node = GetNodeManager().GetNode();
    // A sound that is not found counts as not playing, so false alone does not prove that the name
    // is right. The greeting test therefore also expects each of its cues to play at some point.
    GameSound* sound = node ? node->GetSounds().FindByName(name) : nullptr;
    return sound && sound->IsPlaying();
  }
  int Sequence(const std::string& name) const {
    auto* sprite = dynamic_cast<SpriteObject*>(game_.FindObject(name));
    // -1 stands for a missing object or one that is no sprite. The tests expect 0 or more, so
    // either case fails the comparison.
    return sprite ? sprite->GetSequence() : -1;
  }
  void MoveOnto(const std::string& name) {
    GenericObject* object = game_.FindObject(name);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_NE(object, nullptr) << name;
    const Qel::Box3 bounds = object->GetBounds();
    game_.MoveMouse((bounds.x1 + bounds.x2) / 2, (bounds.y1 + bounds.y2) / 2);
  }

  QelTest::GameDriver game_;
};

TEST_F(SignInScreenTest, SlotsShowWhatTheirFilesHold) {
  WriteSlot(1, 7);
  WriteSlot(5, 2);
  WriteSlot(2, -1);  // a node that names no room
  std::vector<uint8_t> bad = SaveGameLayout::WriteGameState(30).GetBytes();
  // This changed byte makes the game refuse the file of slot 3, although its length is whole. Slot
  // 4 gets 0xDB in the same place and is accepted even though it is cut to 200 bytes.
  bad[3] = 0xDC;
  Write(3, bad);
  // Copied before `bad` is changed for slot 4; the end of the test compares the file kept aside
  // with it.
  const std::vector<uint8_t> refused = bad;
  bad[3] = 0xDB;
  bad.resize(200);
  Write(4, bad);
  SignInScreen* screen = Start();
  ASSERT_NE(screen, nullptr);

  // A short file is a save (it loads with zeros for what is missing).
  for (int slot = 0; slot < 6; ++slot) {
    // Slot 0 has no file and slot 3 a refused one, so both count as empty. Each slot has two
    // objects, such as "c3u" for used and "c3uu" for empty, and exactly one of the two may show.
    const bool used = slot == 1 || slot == 2 || slot == 4 || slot == 5;
    const std::string number = std::to_string(slot);
    EXPECT_EQ(Visible("c" + number + "u"), used) << slot;
    EXPECT_EQ(Visible("c" + number + "uu"), !used) << slot;
  }
  for (const char* hidden :
       {"playbut", "deletebut", "portrait", "screenshot", "fakescreen", "fakeportrait", "cheatbut"}) {
    EXPECT_FALSE(Visible(hidden)) << hidden;
  }

  // A slot saved in node 7 shows that room's picture.
  ASSERT_TRUE(game_.ClickObject("c1u"));
  EXPECT_EQ(screen->GetSelectedSlot(), 1);
  EXPECT_EQ(GetSaveGameManager().GetCurrentSlot(), 1);
  for (const char* shown : {"playbut", "deletebut", "portrait", "screenshot", "fakescreen", "fakeportrait"}) {
    EXPECT_TRUE(Visible(shown)) << shown;
  }
  EXPECT_EQ(Sequence("portrait"), 1);
  EXPECT_EQ(Sequence("screenshot"), 3);

  // Saved below node 4, or in a node that names no room: no picture.
  for (const char* slot : {"c5u", "c2u"}) {
    // Slot 5 was saved in node 2 and slot 2 in node -1. Both can still be played, so a missing
    // picture does not mean an unusable slot.
    ASSERT_TRUE(game_.ClickObject(slot));
    EXPECT_TRUE(Visible("playbut")) << slot;
    EXPECT_FALSE(Visible("screenshot")) << slot;
    EXPECT_FALSE(Visible("fakescreen")) << slot;
  }

  // A refused file is an empty slot whose file can still be deleted, and play
  // starts a new game.
  ASSERT_TRUE(game_.ClickObject("c3uu"));
  EXPECT_TRUE(Visible("playbut"));
  EXPECT_TRUE(Visible("deletebut"));
  // A slot without a file offers no delete.
  ASSERT_TRUE(game_.ClickObject("c0uu"));
  EXPECT_FALSE(Visible("deletebut"));
  // Slot 0 was chosen in between, so slot 3 has to be chosen again before play is clicked.
  ASSERT_TRUE(game_.ClickObject("c3uu"));
  ASSERT_TRUE(game_.ClickObject("playbut"));
  EXPECT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 4; }, 5));
  EXPECT_EQ(GetSaveGameManager().GetCurrentSlot(), 3);
  // A new game: the first room, not the refused file's node 30, begins the ocean thread.
  EXPECT_EQ(GetProgressState().thread, ProgressState::kOceanThread);
  EXPECT_EQ(GetProgressState().oceanLastNode, 4);

  // Its first save keeps the refused file beside the slot.
  const std::filesystem::path folder(game_.GetWorkFolder());
  // The game is in node 4 now, so the new save holds 4 where the refused file was made with 30.
  // The old bytes must survive unchanged under the added ".bad".
  ASSERT_TRUE(GetSaveGameManager().Save());
  EXPECT_EQ(QelTest::ReadFileBytes((folder / "SaveGame3.sav.bad").string()), refused);
  EXPECT_EQ(GetSaveGameManager().PeekNodeId(3), 4);
}

TEST_F(SignInScreenTest, PlayingASavedSlotGoesOnInItsThreadsLastRoom) {
  // The lambda runs between the two resets in WriteSlot, so once the game starts, the tank thread
  // and the keys exist only in the file of slot 0.
  WriteSlot(0, 35, [] {
    GetProgressState().thread = ProgressState::kTankThread;
    GetProgressState().tankLastNode = 35;
    GetInventory().AddItem(InventoryItem::kKeys);
  });
  SignInScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  // Entering the screen resets the game.
  EXPECT_EQ(GetProgressState().thread, ProgressState::kNoThread);
  ASSERT_TRUE(game_.ClickObject("c0u"));
  ASSERT_TRUE(game_.ClickObject("playbut"));
  EXPECT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 35; }, 5));
  EXPECT_TRUE(GetProgressState().IsTankThread());
  EXPECT_TRUE(GetInventory().Owns(InventoryItem::kKeys));
  EXPECT_EQ(GetSaveGameManager().GetCurrentSlot(), 0);
}

TEST_F(SignInScreenTest, DeletingASlotAsksFirst) {
  WriteSlot(2, 30);
  SignInScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(game_.ClickObject("c2u"));
  ASSERT_TRUE(game_.ClickObject("deletebut"));
  ASSERT_TRUE(screen->IsConfirmShowing());
  EXPECT_EQ(screen->GetConfirmDialog()->GetPromptCue(), SignInScreen::kDeleteCue);
  // The dialog gets a few frames before one of its buttons is clicked; the other tests with
  // dialogs do the same.
  game_.RunFrames(3);
  ASSERT_TRUE(game_.ClickObject("confirmOverlayDialogNoBut"));
  EXPECT_FALSE(screen->IsConfirmShowing());
  EXPECT_TRUE(SlotFileExists(2));
  EXPECT_EQ(screen->GetSelectedSlot(), 2);

  ASSERT_TRUE(game_.ClickObject("deletebut"));
  game_.RunFrames(3);
  ASSERT_TRUE(game_.ClickObject("confirmOverlayDialogYesBut"));
  EXPECT_FALSE(SlotFileExists(2));
  // -1 stands for no slot chosen, in the screen as well as in the save manager; a 2 left in either
  // would still point at the slot just emptied.
  EXPECT_EQ(screen->GetSelectedSlot(), -1);
  EXPECT_EQ(GetSaveGameManager().GetCurrentSlot(), -1);
  EXPECT_TRUE(Visible("c2uu"));
  EXPECT_FALSE(Visible("c2u"));
  EXPECT_FALSE(Visible("playbut"));
}

TEST_F(SignInScreenTest, AFileThatIsNoSaveGameCanBeDeletedOnlyByThePlayer) {
  std::vector<uint8_t> bad = SaveGameLayout::WriteGameState(30).GetBytes();
  bad[3] = 0xDC;
  Write(4, bad);
  SignInScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  // The slot shows as empty, yet offers its file for deletion; "no" keeps it.
  EXPECT_TRUE(Visible("c4uu"));
  ASSERT_TRUE(game_.ClickObject("c4uu"));
  ASSERT_TRUE(Visible("deletebut"));
  ASSERT_TRUE(game_.ClickObject("deletebut"));
  ASSERT_TRUE(screen->IsConfirmShowing());
  game_.RunFrames(3);
  ASSERT_TRUE(game_.ClickObject("confirmOverlayDialogNoBut"));
  EXPECT_TRUE(SlotFileExists(4));
  EXPECT_EQ(QelTest::ReadFileBytes((std::filesystem::path(game_.GetWorkFolder()) / "SaveGame4.sav").string()), bad);

  // Saving into the slot keeps the file aside first.
  ASSERT_TRUE(GetSaveGameManager().Save());
  const std::filesystem::path kept = std::filesystem::path(game_.GetWorkFolder()) / "SaveGame4.sav.bad";
  EXPECT_EQ(QelTest::ReadFileBytes(kept.string()), bad);
  // Save has put a good file into the slot, so the refused one is written back for the second
  // half. This happens behind the screen's back, so RefreshSlots has to look at the files again
  // before the slot is chosen.
  Write(4, bad);
  screen->RefreshSlots();
  screen->SelectSlot(4);

  // "Yes" removes the slot's file; the copy kept aside stays.
  ASSERT_TRUE(game_.ClickObject("deletebut"));
  game_.RunFrames(3);
  ASSERT_TRUE(game_.ClickObject("confirmOverlayDialogYesBut"));
  EXPECT_FALSE(SlotFileExists(4));
  EXPECT_TRUE(std::filesystem::exists(kept));
  EXPECT_EQ(screen->GetSelectedSlot(), -1);
  EXPECT_TRUE(Visible("c4uu"));
  EXPECT_FALSE(Visible("deletebut"));
}

TEST_F(SignInScreenTest, TheCaptionsChoiceHoldsAfterLeaving) {
  // Set before Start, so the screen comes up with captions on, which is sequence 1 of the toggle;
  // sequence 0 shows them off.
  game_.SetOption("ccon", "1");
  game_.SetOption("cheatmode", TULI_CHEAT_PHRASE);
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(Sequence("ccOnOff"), 1);
  ASSERT_TRUE(game_.ClickObject("ccOnOff"));
  EXPECT_FALSE(CaptionsEnabled());
  EXPECT_EQ(Sequence("ccOnOff"), 0);
  // The cheat button shows with a chosen slot and leads to the test screen.
  ASSERT_TRUE(game_.ClickObject("c0uu"));
  ASSERT_TRUE(Visible("cheatbut"));
  ASSERT_TRUE(game_.ClickObject("cheatbut"));
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 99; }, 5));
  // Read while the test screen is current, and the toggle is checked again after the return, so
  // the choice must not depend on staying on the sign-in screen.
  EXPECT_FALSE(CaptionsEnabled());

  GetNodeManager().RequestNode(Node::kSignIn);
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 2; }, 5));
  EXPECT_EQ(Sequence("ccOnOff"), 0);
  ASSERT_TRUE(game_.ClickObject("ccOnOff"));
  EXPECT_TRUE(CaptionsEnabled());
  // The slot chosen before is chosen again.
  EXPECT_EQ(Screen()->GetSelectedSlot(), 0);
}

TEST_F(SignInScreenTest, TheGreetingPlaysOnceAndEachHintOncePerVisit) {
  SignInScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetHintCue(), SignInScreen::kGreetingCue);
  EXPECT_TRUE(Playing("26060"));
  // The greeting is not cut off by a hint.
  MoveOnto("exitbut");
  game_.RunFrames(3);
  EXPECT_TRUE(Playing("26060"));
  // The mouse still rests on the exit button, so its hint, 28010, follows once the greeting is
  // over. The cue goes back to 0 when that hint ends as well.
  ASSERT_TRUE(game_.RunUntil([&] { return Playing("28010"); }, 240));
  ASSERT_TRUE(game_.RunUntil([&] { return screen->GetHintCue() == 0; }, 240));
  // Twenty more frames on the same button show that its hint is not repeated until the mouse has
  // left.
  game_.RunFrames(20);
  EXPECT_FALSE(Playing("28010"));

  // After leaving the buttons, each speaks again; another button cuts a
  // playing hint short.
  game_.MoveMouse(400, 300);
  game_.RunFrames(2);
  MoveOnto("ccOnOff");
  game_.RunFrames(2);
  EXPECT_TRUE(Playing("26090"));
  MoveOnto("exitbut");
  game_.RunFrames(2);
  EXPECT_FALSE(Playing("26090"));
  EXPECT_TRUE(Playing("28010"));

  // Back from another screen: no greeting.
  GetNodeManager().RequestNode(Node::kTest);
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 99; }, 5));
  // Takes the mouse off the exit button before the return, where it would otherwise still rest.
  game_.MoveMouse(400, 10);
  GetNodeManager().RequestNode(Node::kSignIn);
  ASSERT_TRUE(game_.RunUntil([&] { return game_.CurrentNode() == 2; }, 5));
  game_.RunFrames(2);
  EXPECT_NE(Screen()->GetHintCue(), SignInScreen::kGreetingCue);
  EXPECT_FALSE(Playing("26060"));
}

TEST_F(SignInScreenTest, EscapeAndTheExitButtonAskToEndTheProgram) {
  SignInScreen* screen = Start();
  ASSERT_NE(screen, nullptr);
  game_.PressKey("Escape");
  ASSERT_TRUE(screen->IsQuitDialogShowing());
  EXPECT_EQ(screen->GetQuitDialog()->GetPromptCue(), SignInScreen::kQuitCue);
  game_.RunFrames(3);
  ASSERT_TRUE(game_.ClickObject("quitOverlayDialogNoBut"));
  // Still false after the first round, which shows that Escape alone does not end the program.
  // "No" has to come before "Yes", as the request is expected to stand after the latter.
  EXPECT_FALSE(game_.IsQuitRequested());
  ASSERT_TRUE(game_.ClickObject("exitbut"));
  ASSERT_TRUE(screen->IsQuitDialogShowing());
  game_.RunFrames(3);
  ASSERT_TRUE(game_.ClickObject("quitOverlayDialogYesBut"));
  EXPECT_TRUE(game_.IsQuitRequested());
}

}  // namespace

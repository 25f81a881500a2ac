// HUD panels, overlays and the yes/no dialog's spoken question, in the
// running game.
#include <gtest/gtest.h>

#include <memory>

#include "game/framework/hud/Hud.h"
#include "game/framework/hud/Overlay.h"
#include "game/framework/hud/YesNoDialog.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/services/CCSound.h"
#include "game/framework/services/MouseCursor.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Each test starts the real game through the driver, builds its panels, spots and dialogs beside
// it or takes the node's own quit dialog, then reads back hit tests, sound state and caption text.
// Hotspot checks go through the mouse position the driver sets, so frames run between moving the
// mouse and asking. The dialog checks follow the order SetPrompt, Show, Hide, since voice and
// caption start only with Show. PlainOverlay does nothing when shown or hidden, which leaves the
// hotspot answer to the Overlay base class.
class PlainOverlay : public Overlay {
 public:
  PlainOverlay() : Overlay("plain") {}
  void Show() override {}
  void Hide() override {}
};

}  // namespace

class HudOverlayTest : public testing::Test {
 protected:
  // Options go in before Start. A failed ASSERT here makes gtest skip the test body, so no test
  // runs against a game that did not start.
  void SetUp() override {
    game_.SetOption("ccon", "1");
    ASSERT_TRUE(game_.Start("test"));
    game_.RunFrames(2);
  }

  // A clickable spot of 100 by 100 at (600, 400).
  static std::unique_ptr<Clickable> Spot(const char* name) {
    auto spot = std::make_unique<Clickable>(name, "blank", SpriteObject::kApplicationClock);
    spot->SetPosition(600.0f, 400.0f);
    spot->SetHotspotSize(100, 100);
    spot->SetRolloverCursor(1);
    return spot;
  }

  QelTest::GameDriver game_;
};

TEST_F(HudOverlayTest, AHiddenHudHasNoHotspotsAnOverlayAlwaysHas) {
  Hud hud("test");
  auto hudSpot = Spot("hudSpot");
  hud.AddObject(hudSpot.get());
  PlainOverlay overlay;
  auto overlaySpot = Spot("overlaySpot");
  overlay.AddObject(overlaySpot.get());

  // This is the middle of both spots, which cover 600 to 700 by 400 to 500.
  game_.MoveMouse(650, 450);
  game_.RunFrames(2);
  EXPECT_TRUE(hud.IsMouseOverHotspot());
  EXPECT_TRUE(overlay.IsMouseOverHotspot());  // never shown

  EXPECT_TRUE(hud.Show());  // already visible: true, nothing changes
  EXPECT_TRUE(hud.IsVisible());
  // Show and Hide both return whether the HUD was visible before the call: true here, then false
  // for the second Hide and false for the Show that brings it back.
  EXPECT_TRUE(hud.Hide());
  EXPECT_FALSE(hud.IsMouseOverHotspot());
  EXPECT_FALSE(hud.Hide());  // already hidden
  EXPECT_FALSE(hud.Show());
  EXPECT_TRUE(hud.IsMouseOverHotspot());

  game_.MoveMouse(100, 100);
  game_.RunFrames(2);
  EXPECT_FALSE(overlay.IsMouseOverHotspot());
  // The spots were declared after their containers and so die before them; taking them out first
  // leaves no container with a pointer to a dead object.
  hud.RemoveObject(hudSpot.get());
  overlay.RemoveObject(overlaySpot.get());
}

TEST_F(HudOverlayTest, AQuestionWithAMissingVoiceSpeaksThePlaceholderWithItsCaption) {
  YesNoDialog dialog("confirmOverlay", "DialogBox", "Tuli_yes", "Tuli_no");
  // No voice exists under this name, so the placeholder sound stands in, while the caption for
  // 27970 is still the right question.
  dialog.SetPrompt("27970", "ZORB_4242", 27970);
  ASSERT_NE(dialog.GetPrompt(), nullptr);
  EXPECT_EQ(dialog.GetPrompt()->GetResource(), "placeholder");
  dialog.Show();
  EXPECT_TRUE(dialog.GetPrompt()->IsPlaying());
  EXPECT_TRUE(dialog.GetCaptionText()->IsShown());
  EXPECT_EQ(dialog.GetCaptionText()->GetText(), "Do you want to stop playing now?");
  dialog.Hide();
  EXPECT_FALSE(dialog.GetPrompt()->IsPlaying());
  EXPECT_FALSE(dialog.GetCaptionText()->IsShown());
}

TEST_F(HudOverlayTest, ANewPromptStopsTheOldOneFirst) {
  YesNoDialog dialog("yesNoOverlay", "DialogBox", "Tuli_yes", "Tuli_no");
  dialog.SetPrompt("27970", "ZORB_27970", 27970);
  dialog.Show();
  // Keeps hold of the first sound, so it can still be asked whether it plays after SetPrompt has
  // put another in its place.
  const Qel::SoundPtr old = dialog.GetPrompt()->GetSoundPtr();
  ASSERT_TRUE(old->IsPlaying());
  dialog.SetPrompt("28000", "ZORB_28000", 28000);
  EXPECT_FALSE(old->IsPlaying());
  // A new prompt stays silent even though the dialog was already shown; it takes another Show to
  // speak it.
  EXPECT_FALSE(dialog.GetPrompt()->IsPlaying());
  dialog.Show();
  EXPECT_TRUE(dialog.GetPrompt()->IsPlaying());
  EXPECT_EQ(dialog.GetCaptionText()->GetText(), "Do you want to go to the replay screen?");
}

TEST_F(HudOverlayTest, TheOverlaysCaptionRunsOnTheApplicationClockWhileTheGameIsPaused) {
  GameNode* node = GetNodeManager().GetNode();
  ASSERT_NE(node, nullptr);
  node->AskQuit("27970", "ZORB_27970", 27970);
  YesNoDialog* dialog = node->GetQuitDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->GetCaptionText()->IsShown());
  // The question (under two seconds) and half a second more, with the game
  // clock stopped.
  ASSERT_TRUE(game_.RunUntil([&] { return !dialog->GetCaptionText()->IsShown(); }, 180));
  // The caption goes away by itself, but the dialog stays open until it is answered or closed.
  EXPECT_TRUE(node->IsQuitDialogShowing());
  node->CloseQuitDialog();
}

// How a node routes input to its overlay, HUD and objects, and its quit
// question; on a recording node shown in the running game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/EventCodes.h"
#include "QelSDK/src/foundation/EventManager.h"
#include "QelSDK/src/foundation/IEventListener.h"
#include "game/app/WinApp.h"
#include "game/framework/hud/Hud.h"
#include "game/framework/hud/Overlay.h"
#include "game/framework/hud/YesNoDialog.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/nodes/ScreenNode.h"
#include "game/framework/objects/Clickable.h"
#include "game/framework/objects/EmitterClickPoint.h"
#include "game/framework/objects/MultiStateClickPoint.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/GameClock.h"
#include "game/framework/shell/GameEventCodes.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

// Recording versions of the HUD, overlay, button and node write each call they receive into this
// shared list, and the tests compare it with the input they send. What a recorder returns decides
// whether it counts as the taker, so each test can see where a key or click stops. The fixture
// puts the recording node into a running game, and input then comes from the driver's keys and
// clicks as it would from a player. The list is global, so it is cleared before each test, and
// again within a test where the same call would otherwise match twice.
std::vector<std::string> gCalls;

// Listens to object events for as long as it lives and counts the clicked ones. The destructor has
// to unregister it, or the event manager would keep a pointer to a dead listener.
class ObjectEventRecorderForEmitter : public Qel::IEventListener {
 public:
  ObjectEventRecorderForEmitter() { Qel::GetEventManager()->AddListener(GameEventCategory::kObject, this); }
  ~ObjectEventRecorderForEmitter() override { Qel::GetEventManager()->RemoveListener(this); }
  void OnEvent(int, int code, std::intptr_t) override { clicks += code == ObjectEvent::kClicked ? 1 : 0; }
  int clicks = 0;
};

class RecordingHud : public Hud {
 public:
  RecordingHud() : Hud("test") {}
  // Takes only 'H' (72), so any other key travels on to the objects and the node.
  bool OnChar(int key) override {
    gCalls.push_back("hud char " + std::to_string(key));
    return key == 'H';
  }
  bool OnMouseUp(const MouseInputRecord& record) override {
    gCalls.push_back("hud up");
    // Claims releases in the leftmost 100 pixels, which lets a test check that a claimed release
    // still reaches the node.
    return record.x < 100;
  }
  bool OnObjectClicked(GenericObject* object) override {
    gCalls.push_back("hud clicked " + object->GetName());
    return takeClicks;
  }
  bool takeClicks = false;
};

class RecordingOverlay : public Overlay {
 public:
  RecordingOverlay() : Overlay("rec") {}
  void Show() override { gCalls.push_back("overlay show"); }
  void Hide() override { gCalls.push_back("overlay hide"); }
  // Never takes a key. When nothing behind the overlay hears one, that is due to the routing and
  // not to this return value.
  bool OnChar(int key) override {
    gCalls.push_back("overlay char " + std::to_string(key));
    return false;
  }
};

class KeyTaker : public Clickable {
 public:
  using Clickable::Clickable;
  // Takes only 'O' (79), which makes the button the middle stop between HUD and node.
  bool OnChar(int key) override {
    gCalls.push_back("object char " + std::to_string(key));
    return key == 'O';
  }
};

template <typename Base>
class RecordingNode : public Base {
 public:
  // The base class enters first and leaves last, so the button is added to a node already set up
  // and removed before the node is torn down.
  void Enter() override {
    Base::Enter();
    button = std::make_unique<KeyTaker>("button", "Tuli_yes");
    button->SetPositionAndZ(0.0f, 0.0f, 5);  // the art lies at (260, 330)
    button->SetRolloverCursor(1);
    this->AddObject(button.get());
  }
  void Leave() override {
    this->RemoveObject(button.get());
    Base::Leave();
  }
  // These handlers record and do not call the base class, so a recorded call shows that the input
  // arrived and has no further effect.
  void OnChar(int key) override { gCalls.push_back("node char " + std::to_string(key)); }
  void OnMouseUp(const MouseInputRecord&) override { gCalls.push_back("node up"); }
  void OnObjectClicked(GenericObject* object) override { gCalls.push_back("node clicked " + object->GetName()); }
  void OnQuitConfirmed() override { gCalls.push_back("node quit confirmed"); }

  std::unique_ptr<KeyTaker> button;
};

// Runs the same setup for any node type. The node manager creates the node through the factory,
// and node_ only borrows it, which is why the cast to Node is valid and why it must not be deleted
// here.
template <typename Node>
class RoutingTest : public testing::Test {
 protected:
  void SetUp() override {
    gCalls.clear();
    game_.SetOption("graphics", "1");
    ASSERT_TRUE(game_.Start("test"));
    game_.RunFrames(1);
    GetNodeManager().AdoptNode(98, [] { return std::make_unique<Node>(); });
    node_ = static_cast<Node*>(GetNodeManager().GetNode());
    game_.RunFrames(1);
  }
  void TearDown() override { game_.Stop(); }
  // Looks for an exact match anywhere in the list; neither the order of calls nor their number is
  // checked.
  bool Called(const std::string& call) const {
    for (const std::string& c : gCalls) {
      if (c == call) return true;
    }
    return false;
  }

  QelTest::GameDriver game_;
  Node* node_ = nullptr;
};

using GameNodeRouting = RoutingTest<RecordingNode<GameNode>>;
using ScreenNodeRouting = RoutingTest<RecordingNode<ScreenNode>>;

TEST_F(GameNodeRouting, KeysStopAtTheirFirstTaker) {
  RecordingHud hud;
  node_->SetHud(&hud);
  game_.PressKey("h");  // letters arrive as upper-case characters
  EXPECT_TRUE(Called("hud char 72"));
  EXPECT_FALSE(Called("object char 72"));
  EXPECT_FALSE(Called("node char 72"));
  // The HUD sees 'O' first and declines it, then the button takes it. 'X' (88) is declined by both
  // and so ends at the node.
  game_.PressKey("o");
  EXPECT_TRUE(Called("object char 79"));
  EXPECT_FALSE(Called("node char 79"));
  game_.PressKey("x");
  EXPECT_TRUE(Called("node char 88"));
  // The HUD lives on the test's stack while the node lives on until TearDown, so it must be
  // detached before the test returns.
  node_->RemoveHud(&hud);
}

TEST_F(GameNodeRouting, MouseButtonsAlwaysReachTheNode) {
  RecordingHud hud;
  node_->SetHud(&hud);
  // At x = 50 the HUD returns true for the release, yet the node records it too: for mouse buttons
  // the answer does not stop the routing.
  game_.Click(50, 50);  // the HUD takes it
  EXPECT_TRUE(Called("hud up"));
  EXPECT_TRUE(Called("node up"));
  gCalls.clear();
  game_.ClickObject("button");
  EXPECT_TRUE(Called("hud clicked button")) << "clicks are offered to the HUD first";
  EXPECT_TRUE(Called("node clicked button"));
  gCalls.clear();
  // For clicks on objects the answer does count: once the HUD returns true, the node no longer
  // hears of the click.
  hud.takeClicks = true;
  game_.ClickObject("button");
  EXPECT_TRUE(Called("hud clicked button"));
  EXPECT_FALSE(Called("node clicked button"));
  node_->RemoveHud(&hud);
}

TEST_F(GameNodeRouting, AnOverlayHoldsTheGameAndGetsAllInput) {
  RecordingHud hud;
  node_->SetHud(&hud);
  RecordingOverlay overlay;
  MouseCursor& cursor = GetMouseCursor();
  // An unusual cursor with input switched off, so the test can tell that showing the overlay
  // resets both and that hiding it brings back these very values.
  cursor.SetCursor(12);
  cursor.SetInputEnabled(false);
  node_->ShowOverlay(&overlay);
  EXPECT_TRUE(GetWinApp()->IsPaused());
  EXPECT_EQ(cursor.GetCursor(), 0);
  EXPECT_TRUE(cursor.MayClick());
  const int gameTime = GetGameClock()->GetTime();
  game_.PressKey("o");
  game_.ClickObject("button");
  EXPECT_TRUE(Called("overlay char 79"));
  EXPECT_FALSE(Called("object char 79"));
  EXPECT_FALSE(Called("hud char 79"));
  EXPECT_FALSE(Called("node clicked button"));
  EXPECT_FALSE(Called("node up"));
  // Frames went by for the key and the click, but the game clock stood still.
  EXPECT_EQ(GetGameClock()->GetTime(), gameTime);
  node_->HideOverlay(&overlay);
  EXPECT_FALSE(GetWinApp()->IsPaused());
  EXPECT_EQ(cursor.GetCursor(), 12);
  EXPECT_FALSE(cursor.IsInputEnabled());
  EXPECT_TRUE(Called("overlay show"));
  EXPECT_TRUE(Called("overlay hide"));
  // Hiding the overlay rightly restored the disabled input, so the test has to switch it on again
  // itself.
  cursor.SetInputEnabled(true);
  node_->RemoveHud(&hud);
}

TEST_F(GameNodeRouting, EscapeAsksToQuitAndOnlyYesQuits) {
  game_.PressKey("Escape");
  ASSERT_TRUE(node_->IsQuitDialogShowing());
  EXPECT_TRUE(GetWinApp()->IsPaused());
  YesNoDialog* dialog = node_->GetQuitDialog();
  ASSERT_NE(dialog, nullptr);
  // No: the dialog closes, nothing else.
  const Qel::Box3 no = dialog->GetNoButton()->GetBounds();
  // The middle of the button's bounds is sure to lie within them, wherever the dialog's art puts
  // the button.
  game_.Click((no.x1 + no.x2) / 2, (no.y1 + no.y2) / 2);
  EXPECT_FALSE(node_->IsQuitDialogShowing());
  EXPECT_FALSE(GetWinApp()->IsPaused());
  EXPECT_FALSE(game_.IsQuitRequested());
  EXPECT_FALSE(Called("node quit confirmed"));
  // Escape again closes a showing dialog.
  game_.PressKey("Escape");
  ASSERT_TRUE(node_->IsQuitDialogShowing());
  game_.PressKey("Escape");
  EXPECT_FALSE(node_->IsQuitDialogShowing());
  // Yes: the node hears it, then the program ends.
  game_.PressKey("Escape");
  // Uses the pointer fetched at the first opening, so the test relies on the node keeping one
  // dialog and reopening it.
  const Qel::Box3 yes = dialog->GetYesButton()->GetBounds();
  game_.Click((yes.x1 + yes.x2) / 2, (yes.y1 + yes.y2) / 2);
  EXPECT_TRUE(Called("node quit confirmed"));
  EXPECT_TRUE(game_.IsQuitRequested());
}

// The same key that opens the quit question on a game node arrives here as character 27.
TEST_F(ScreenNodeRouting, EscapeOnAScreenIsAPlainCharacter) {
  game_.PressKey("Escape");
  EXPECT_FALSE(node_->IsQuitDialogShowing());
  EXPECT_TRUE(Called("node char 27"));
}

TEST_F(GameNodeRouting, EventsForOtherSoundsAndNodesAreIgnored) {
  const std::string name = "nosuchsound";
  // The event's value is the address of a sound name. This name belongs to no sound the node waits
  // for, and the calls after it try a null name, an unhandled input event and an unknown category.
  node_->OnEvent(Qel::EventCategory::kSound, Qel::SoundEvent::kFinished, reinterpret_cast<std::intptr_t>(&name));
  node_->OnEvent(Qel::EventCategory::kSound, Qel::SoundEvent::kFinished, 0);
  node_->OnEvent(Qel::EventCategory::kInput, Qel::InputEvent::kDoubleClick, 0);
  node_->OnEvent(77, 1, 0);
  EXPECT_TRUE(gCalls.empty());
}

}  // namespace

namespace {

TEST_F(GameNodeRouting, EmitterEmitsOncePerIntervalAndBothClicksCount) {
  ObjectEventRecorderForEmitter events;
  EmitterClickPoint emitter("emitter", "Tuli_no");
  emitter.OnTxtLine("clickInterval", "1000");
  emitter.OnTxtLine("particleFiles", "Tuli_yes, DialogBox");
  // The commas inside the brackets do not split an entry: two bracketed pairs count as two
  // offsets.
  emitter.OnTxtLine("particleOffsets", "(5, 6) (7, 8)");
  EXPECT_EQ(emitter.GetParticleFileCount(), 2);
  EXPECT_EQ(emitter.GetOffsetCount(), 2);
  node_->AddObject(&emitter);
  game_.RunFrames(1);
  game_.ClickObject("emitter");
  game_.ClickObject("emitter");
  // The second click falls within the interval of 1000, so it adds no particle, but both clicks
  // are still sent out as events.
  EXPECT_EQ(emitter.GetParticleCount(), 1u);
  EXPECT_EQ(events.clicks, 2);
  // The particle joins the node's objects under a numbered name, starting at 000.
  EXPECT_NE(node_->FindObject("particle000"), nullptr);
  game_.RunFrames(70);  // past the interval
  game_.ClickObject("emitter");
  EXPECT_EQ(emitter.GetParticleCount(), 2u);
  node_->RemoveObject(&emitter);
}

// An interval below zero puts the next emission in the past: every click emits.
TEST_F(GameNodeRouting, EmitterWithAnIntervalBelowZeroEmitsOnEveryClick) {
  // The second value is the smallest 32-bit int, so reading it and adding it to the clock are
  // tried at the limit.
  for (const char* interval : {"-500", "-2147483648"}) {
    SCOPED_TRACE(interval);
    EmitterClickPoint emitter("emitter", "Tuli_no");
    emitter.OnTxtLine("clickInterval", interval);
    emitter.OnTxtLine("particleFiles", "Tuli_yes");
    EXPECT_EQ(emitter.GetClickInterval(), std::stoi(interval));
    node_->AddObject(&emitter);
    game_.RunFrames(1);
    game_.ClickObject("emitter");
    game_.ClickObject("emitter");
    game_.ClickObject("emitter");
    // A fresh emitter is made for each interval, so the count starts at zero and three clicks give
    // three.
    EXPECT_EQ(emitter.GetParticleCount(), 3u);
    EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
    node_->RemoveObject(&emitter);
  }
}

TEST_F(GameNodeRouting, MultiStateClickPointPlaysItsStatesInTurn) {
  MultiStateClickPoint point("shell", "Tuli_no");
  // Repeating the key adds a sound to the list instead of replacing the earlier one.
  point.OnTxtLine("changeStateSound", "first");
  point.OnTxtLine("changeStateSound", "second");
  EXPECT_EQ(point.GetStateSoundCount(), 2u);
  // Cursor and depth were not set above; these are the values the click point gives itself.
  EXPECT_EQ(point.GetRolloverCursor(), 1);
  EXPECT_EQ(point.GetZ(), 1);
  node_->AddObject(&point);
  game_.RunFrames(1);
  EXPECT_TRUE(point.IsEnabled());
  game_.ClickObject("shell");
  EXPECT_EQ(point.GetSequence(), 1);
  // The click moves the sequence on at once, but the point is checked for being disabled only
  // after a frame has run.
  game_.RunFrames(1);
  EXPECT_FALSE(point.IsEnabled()) << "odd sequences are the change animation";
  node_->RemoveObject(&point);
}

}  // namespace

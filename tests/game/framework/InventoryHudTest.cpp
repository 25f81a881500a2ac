// The inventory HUDs in a running room: their panel, holding and giving an
// item, the tank HUD's icon groups, the item lines, the flashing switch and
// the thread switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QelSDK/src/resources/DatabaseManager.h"
#include "game/framework/dialogue/DialoguePlayer.h"
#include "game/framework/hud/BelvanHud.h"
#include "game/framework/hud/ConvergedHud.h"
#include "game/framework/hud/TuliHud.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/services/GameSound.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/FatalError.h"
#include "game/framework/story/Inventory.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

// The test room, reporting what the HUD offers it.
class ItemRoom : public QelTest::TestRoom {
 public:
  explicit ItemRoom(int thread) : TestRoom(thread) { playEntrances = false; }

  // Logs the offer as text, for example "2 at 400,100". The return value is true either way;
  // whether the item was used up is told only through consumed, and the room itself takes it out
  // of the inventory.
  bool UseItem(int item, int x, int y, bool* consumed) override {
    uses.push_back(std::to_string(item) + " at " + std::to_string(x) + "," + std::to_string(y));
    *consumed = consume;
    if (consume) GetInventory().RemoveItem(item);
    return true;
  }
  void OnThreadSwitch() override {
    if (switched) ++*switched;
  }

  std::vector<std::string> uses;
  bool consume = false;
  int* switched = nullptr;  // counts the thread switches; outlives the room
};

class InventoryHudTest : public testing::Test {
 protected:
  // Starts the game on the first call only, so a test can show several rooms in one run. The
  // factory hands the room over, and the returned pointer is just a view of the current node: the
  // next ShowNode replaces the room, and neither it nor its HUD may be used after that. Null means
  // that the start, the change of node or the cast failed.
  ItemRoom* Show(int thread, int node = 4) {
    if (!game_.IsRunning()) {
      if (!game_.Start("test")) return nullptr;
      game_.RunFrames(2);
    }
    if (!game_.ShowNode(node, [thread] { return std::make_unique<ItemRoom>(thread); })) return nullptr;
    return dynamic_cast<ItemRoom*>(GetNodeManager().GetNode());
  }

  // A null object counts as not shown, so expecting true also checks that the object exists.
  static bool Shown(const GenericObject* object) { return object && object->IsShown(); }

  // Looks only among the current room's sounds. Null means that there is no room or that no sound
  // of this name has been made in it, which is a stronger statement than a sound that isn't
  // playing.
  GameSound* Sound(const std::string& name) const {
    GameNode* node = GetNodeManager().GetNode();
    return node ? node->GetSounds().FindByName(name) : nullptr;
  }

  bool Playing(const std::string& name) const {
    GameSound* sound = Sound(name);
    return sound && sound->IsPlaying();
  }

  // The HUD's data is counted under two database names; adding them lets one comparison with 0
  // cover both.
  static int HudUseCount() {
    return Qel::GetDatabaseManager()->GetUseCount("universal", "Hud") +
           Qel::GetDatabaseManager()->GetUseCount("eng_usa", "Hud");
  }

  QelTest::GameDriver game_;
};

TEST_F(InventoryHudTest, TheOceanHudBuildsItsPanelOnce) {
  ItemRoom* room = Show(ProgressState::kOceanThread);
  ASSERT_NE(room, nullptr);
  BelvanHud* hud = room->CreateBelvanHud();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(room->GetHud(), hud);
  EXPECT_GT(HudUseCount(), 0);
  EXPECT_EQ(hud->GetName(), "BelvanHud");
  EXPECT_EQ(hud->GetExitButton()->GetName(), "BaseHudExitBut");
  EXPECT_EQ(hud->GetExitButton()->GetZ(), 9997);
  EXPECT_EQ(hud->GetReplayButton()->GetX(), 706.0f);
  EXPECT_EQ(hud->GetReplayButton()->GetY(), 524.0f);
  EXPECT_EQ(hud->GetBox()->GetZ(), 9994);
  EXPECT_EQ(hud->GetGiveItem()->GetZ(), 9998);
  EXPECT_FALSE(Shown(hud->GetGiveItem()));
  EXPECT_TRUE(Shown(hud->GetSwitchButton()));
  EXPECT_FALSE(Shown(hud->GetSwitchFlashButton()));
  ASSERT_EQ(hud->GetIcons().size(), 3u);
  EXPECT_EQ(hud->GetIcon(InventoryItem::kMask)->GetName(), "invmask");
  EXPECT_EQ(hud->GetIcon(InventoryItem::kBuddy)->GetZ(), 9996);
  // The pearl is a valid item, but this HUD has no icon for it, so callers of GetIcon must expect
  // null.
  EXPECT_EQ(hud->GetIcon(InventoryItem::kPearl), nullptr);
  // Nothing owned: no icon shows.
  for (const auto& icon : hud->GetIcons()) EXPECT_FALSE(Shown(icon.get())) << icon->GetName();

  // One room holds one HUD of whatever kind. The second request has to throw and leave the first
  // HUD in place, which the check after the block confirms.
  try {
    room->CreateTuliHud();
    ADD_FAILURE() << "a second HUD was made";
  } catch (const FatalError& error) {
    EXPECT_STREQ(error.what(), "Hud already exists in this room");
  }
  EXPECT_EQ(room->GetHud(), hud);

  // The HUD and its database go with the room.
  ASSERT_TRUE(game_.ShowNode(5, [] { return std::make_unique<ItemRoom>(1); }));
  // The room at node 5 makes no HUD of its own, so any use still counted here would be left over
  // from the previous room.
  EXPECT_EQ(HudUseCount(), 0);
}

TEST_F(InventoryHudTest, AnItemIsHeldUntilTheNextClickAndDescribedWhenNotUsed) {
  ItemRoom* room = Show(ProgressState::kOceanThread);
  ASSERT_NE(room, nullptr);
  BelvanHud* hud = room->CreateBelvanHud();
  GetInventory().AddItem(InventoryItem::kBuddy);
  // AddItem set lastPicked to the buddy. RefreshIcons acts on that value and clears it to kNone,
  // so that another refresh doesn't play the pick-up again.
  hud->RefreshIcons();
  Clickable* buddy = hud->GetIcon(InventoryItem::kBuddy);
  EXPECT_TRUE(Shown(buddy));
  // The pick-up: the sound and the icon's sequence 1, once.
  EXPECT_EQ(GetInventory().lastPicked, InventoryItem::kNone);
  EXPECT_EQ(buddy->GetSequence(), 1);
  EXPECT_TRUE(Playing("belvanpickup"));
  game_.RunFrames(30);

  ASSERT_TRUE(game_.ClickObject("invbuddy"));
  EXPECT_EQ(hud->GetHeldItem(), InventoryItem::kBuddy);
  EXPECT_FALSE(Shown(buddy));
  EXPECT_TRUE(Shown(hud->GetGiveItem()));
  EXPECT_EQ(hud->GetGiveItem()->GetRolloverCursor(), BelvanHud::kBuddyCursor);
  // While an item is held the panel's buttons are disabled, so a click on one of them counts as a
  // use of the item and not as a press.
  for (GameButton* button : {hud->GetExitButton(), hud->GetReplayButton(), hud->GetSwitchButton()}) {
    EXPECT_FALSE(button->IsEnabled()) << button->GetName();
  }
  game_.RunFrames(2);
  EXPECT_EQ(GetMouseCursor().GetCursor(), BelvanHud::kBuddyCursor);

  // The next click, even on the quit button, offers the item to the room.
  ASSERT_TRUE(game_.ClickObject("BaseHudExitBut"));
  EXPECT_FALSE(room->IsYesNoShowing());
  ASSERT_EQ(room->uses.size(), 1u);
  // Only the start of the entry is compared, because the position after it depends on where the
  // quit button lies.
  EXPECT_EQ(room->uses[0].rfind("2 at ", 0), 0u) << room->uses[0];
  // The room left consumed false, so the HUD speaks the item's line and puts the icon back.
  EXPECT_TRUE(Playing("hudSnd26341"));
  EXPECT_EQ(hud->GetHeldItem(), BaseHud::kNoItem);
  EXPECT_FALSE(Shown(hud->GetGiveItem()));
  EXPECT_TRUE(Shown(buddy));
  EXPECT_TRUE(hud->GetExitButton()->IsEnabled());
  // The line has to end first; otherwise the later check that it isn't playing could fail because
  // of this first use.
  ASSERT_TRUE(game_.RunUntil([&] { return !Playing("hudSnd26341"); }, 120));

  // Used by the room: no line, and the icon goes.
  room->consume = true;
  ASSERT_TRUE(game_.ClickObject("invbuddy"));
  game_.Click(400, 100);
  EXPECT_EQ(room->uses.size(), 2u);
  EXPECT_EQ(room->uses[1], "2 at 400,100");
  EXPECT_FALSE(Playing("hudSnd26341"));
  EXPECT_FALSE(Shown(buddy));
}

TEST_F(InventoryHudTest, TheTankHudHoldsGroupsAndStacksTheCharms) {
  ItemRoom* room = Show(ProgressState::kTankThread);
  ASSERT_NE(room, nullptr);
  Inventory& inventory = GetInventory();
  // These items are owned before the HUD is built. The Scuvell charm is left out on purpose, to be
  // picked up with the HUD already there.
  for (int item :
       {InventoryItem::kBracelet, InventoryItem::kGlorpoCharm, InventoryItem::kPebbleBag, InventoryItem::kKeys}) {
    inventory.AddItem(item);
  }
  TuliHud* hud = room->CreateTuliHud();
  Clickable* bracelet = hud->GetIcon(InventoryItem::kBracelet);
  Clickable* glorpo = hud->GetIcon(InventoryItem::kGlorpoCharm);
  Clickable* scuvell = hud->GetIcon(InventoryItem::kScuvellCharm);
  Clickable* bag = hud->GetIcon(InventoryItem::kPebbleBag);
  Clickable* square = hud->GetIcon(InventoryItem::kPebbleSquare);
  ASSERT_EQ(hud->GetIcons().size(), 19u);
  // A member of a group lies one step above its holder, so it's drawn over the bracelet or the bag
  // and takes the clicks there.
  EXPECT_EQ(glorpo->GetZ(), bracelet->GetZ() + 1);
  EXPECT_EQ(square->GetZ(), bag->GetZ() + 1);
  EXPECT_EQ(scuvell->GetSequence(), 0);

  // The Scuvell charm under the Glorpo charm.
  inventory.AddItem(InventoryItem::kScuvellCharm);
  hud->RefreshIcons();
  // The pick-up runs sequence 3. LayoutIcons then settles the charm on sequence 2 and places the
  // Glorpo charm one step above it.
  EXPECT_EQ(scuvell->GetSequence(), 3);
  EXPECT_TRUE(Playing("tulipickup"));
  hud->LayoutIcons();
  EXPECT_EQ(scuvell->GetSequence(), 2);
  EXPECT_EQ(glorpo->GetZ(), scuvell->GetZ() + 1);

  // A charm holds the bracelet: the group hides, every icon is disabled.
  game_.RunFrames(5);
  ASSERT_TRUE(game_.ClickObject("invGlorpoCharm"));
  EXPECT_EQ(hud->GetHeldItem(), InventoryItem::kBracelet);
  EXPECT_EQ(hud->GetGiveItem()->GetRolloverCursor(), TuliHud::kBraceletCursor);
  for (Clickable* icon : {bracelet, glorpo, scuvell}) EXPECT_FALSE(Shown(icon)) << icon->GetName();
  EXPECT_TRUE(Shown(bag));
  // Disabling covers all 19 icons, including the bag that is still visible, so a second item can't
  // be taken while one is held.
  for (const auto& icon : hud->GetIcons()) EXPECT_FALSE(icon->IsEnabled()) << icon->GetName();
  game_.Click(400, 100);
  // The charm was clicked, but the room is offered item 3, the bracelet. It isn't consumed, so the
  // whole group returns and the icons are enabled again.
  EXPECT_EQ(room->uses.back().rfind("3 at", 0), 0u);
  for (Clickable* icon : {bracelet, glorpo, scuvell}) EXPECT_TRUE(Shown(icon)) << icon->GetName();
  for (const auto& icon : hud->GetIcons()) EXPECT_TRUE(icon->IsEnabled()) << icon->GetName();

  // A pebble picked up while the bag is held waits hidden for the bag.
  ASSERT_TRUE(game_.ClickObject("invPebbleBag"));
  EXPECT_EQ(hud->GetHeldItem(), InventoryItem::kPebbleBag);
  // The bag's icon is hidden while held, so showing the pebble now would leave it floating alone.
  // It appears when the click gives the bag back.
  inventory.AddItem(InventoryItem::kPebbleSquare);
  hud->RefreshIcons();
  EXPECT_FALSE(Shown(square));
  game_.Click(400, 100);
  EXPECT_TRUE(Shown(square));

  // The keys are held alone.
  ASSERT_TRUE(game_.ClickObject("invKeys"));
  EXPECT_EQ(hud->GetHeldItem(), InventoryItem::kKeys);
  EXPECT_EQ(hud->GetGiveItem()->GetRolloverCursor(), TuliHud::kKeysCursor);
  EXPECT_TRUE(Shown(bracelet));
  EXPECT_FALSE(Shown(hud->GetIcon(InventoryItem::kKeys)));
}

TEST_F(InventoryHudTest, TheBraceletsLineFollowsTheCharms) {
  ItemRoom* room = Show(ProgressState::kTankThread);
  ASSERT_NE(room, nullptr);
  TuliHud* hud = room->CreateTuliHud();
  Inventory& inventory = GetInventory();
  for (int item = InventoryItem::kPufkaCharm; item < InventoryItem::kZaeCharm; ++item) inventory.AddItem(item);
  hud->SpeakItem(InventoryItem::kBracelet);
  EXPECT_TRUE(Playing("hudSnd26360"));
  inventory.AddItem(InventoryItem::kZaeCharm);
  hud->SpeakItem(InventoryItem::kBracelet);
  EXPECT_TRUE(Playing("hudSnd26370"));
  GetProgressState().charmsGiven = 1;
  hud->SpeakItem(InventoryItem::kBracelet);
  EXPECT_TRUE(Playing("hudSnd26380"));
  // Items without a line say nothing.
  hud->SpeakItem(InventoryItem::kPufkaCharm);
  EXPECT_EQ(Sound("hudSnd26330"), nullptr);

  // Nothing is said over the room's dialogue.
  room->PlayConversation(1);
  room->StartDialogue(Mouth::kNormal, DialogueControl::kPlayer);
  // Without this check the silence below would prove nothing, as the line is held back only while
  // dialogue plays.
  ASSERT_TRUE(room->GetDialoguePlayer()->IsPlaying());
  hud->SpeakItem(InventoryItem::kKeys);
  EXPECT_EQ(Sound("hudSnd26390"), nullptr);
}

TEST_F(InventoryHudTest, AnArmedSwitchFlashesForFourSecondsEveryInterval) {
  ItemRoom* room = Show(ProgressState::kOceanThread);
  ASSERT_NE(room, nullptr);
  BelvanHud* hud = room->CreateBelvanHud();
  // Arming starts the wait, not the flash: after 30 frames the normal button still shows, and the
  // flash button replaces it only later.
  hud->SetSwitchBlinkInterval(1000);
  EXPECT_TRUE(hud->IsFlashArmed());
  game_.RunFrames(30);
  EXPECT_FALSE(hud->IsFlashing());
  ASSERT_TRUE(game_.RunUntil([&] { return hud->IsFlashing(); }, 60));
  EXPECT_TRUE(Shown(hud->GetSwitchFlashButton()));
  EXPECT_FALSE(Shown(hud->GetSwitchButton()));
  // Ignored while flashing.
  hud->SetSwitchBlinkInterval(0);
  EXPECT_TRUE(hud->IsFlashArmed());
  // The flash must outlast these 200 frames and then end by itself. The next one follows without a
  // new call, because the switch stays armed.
  game_.RunFrames(200);
  EXPECT_TRUE(hud->IsFlashing());
  ASSERT_TRUE(game_.RunUntil([&] { return !hud->IsFlashing(); }, 60));
  EXPECT_TRUE(Shown(hud->GetSwitchButton()));
  ASSERT_TRUE(game_.RunUntil([&] { return hud->IsFlashing(); }, 70));

  // Hidden for good: no flashing brings it back, and arming is ignored.
  hud->HideSwitchButton();
  EXPECT_FALSE(Shown(hud->GetSwitchButton()));
  // The button was hidden in the middle of a flash, so the flash has to be ended as well. The
  // interval remaining at 1000 afterwards shows that the call with 500 was ignored.
  hud->HideSwitchFlash();
  hud->SetSwitchBlinkInterval(500);
  EXPECT_EQ(hud->GetFlashInterval(), 1000);
  game_.RunFrames(400);
  EXPECT_FALSE(Shown(hud->GetSwitchButton()));
  EXPECT_FALSE(Shown(hud->GetSwitchFlashButton()));
}

TEST_F(InventoryHudTest, TheSwitchGoesToTheOtherThreadsLastRoom) {
  // Tuli's switch tells the room, then leads to the ocean thread's last room.
  int switches = 0;
  ItemRoom* room = Show(ProgressState::kTankThread, Node::kLusa1);
  ASSERT_NE(room, nullptr);
  room->switched = &switches;
  room->CreateTuliHud();
  // The two values differ so that the destination tells which one was read: the tank thread's own
  // value would lead back to the room already showing.
  GetProgressState().oceanLastNode = Node::kLusa2;
  GetProgressState().tankLastNode = Node::kLusa1;
  game_.RunFrames(2);
  ASSERT_TRUE(game_.ClickObject("hudSwitchBut"));
  // The room is told during the click itself, while the change of node comes only with the frames
  // run below.
  EXPECT_EQ(switches, 1);
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetCurrentId() != Node::kLusa1; }, 5));
  EXPECT_EQ(GetNodeManager().GetCurrentId(), Node::kLusa2);
  EXPECT_EQ(GetNodeManager().GetPreviousId(), Node::kLusa1);

  // Belvan's switch leads to the tank thread's last room.
  room = Show(ProgressState::kOceanThread, Node::kLusa1);
  ASSERT_NE(room, nullptr);
  room->CreateBelvanHud();
  // From the ocean side the tank thread's value counts, so a new destination is set to tell this
  // switch from the first.
  GetProgressState().tankLastNode = Node::kPufka;
  game_.RunFrames(2);
  ASSERT_TRUE(game_.ClickObject("hudSwitchBut"));
  ASSERT_TRUE(game_.RunUntil([] { return GetNodeManager().GetCurrentId() != Node::kLusa1; }, 5));
  EXPECT_EQ(GetNodeManager().GetCurrentId(), Node::kPufka);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

TEST_F(InventoryHudTest, TheReplayButtonAsksItsQuestion) {
  ItemRoom* room = Show(ProgressState::kOceanThread);
  ASSERT_NE(room, nullptr);
  room->CreateBelvanHud();
  game_.RunFrames(2);
  ASSERT_TRUE(game_.ClickObject("BaseHudReplayBut"));
  EXPECT_TRUE(room->IsReplayQuestionPending());
  // The button only asks; the room stays at node 4 until there is an answer.
  EXPECT_EQ(GetNodeManager().GetCurrentId(), 4);
}

TEST_F(InventoryHudTest, TheConvergedHudShowsOnlyInTheHarbour) {
  ItemRoom* room = Show(ProgressState::kConvergedThread, 44);
  ASSERT_NE(room, nullptr);
  ConvergedHud* hud = room->CreateConvergedHud();
  EXPECT_FALSE(Shown(hud->GetBox()));
  EXPECT_FALSE(Shown(hud->GetIcon(InventoryItem::kAddress)));
  EXPECT_FALSE(hud->IsSwitchVisible());
  // The switch isn't visible in this room, so the request to arm the flash is ignored.
  hud->SetSwitchBlinkInterval(100);
  EXPECT_FALSE(hud->IsFlashArmed());

  // The first HUD went with its room, so hud has to be fetched again from the new one.
  room = Show(ProgressState::kOceanThread, Node::kPreCrabs);
  ASSERT_NE(room, nullptr);
  hud = room->CreateConvergedHud();
  int switched = 0;
  // Here a click on the switch calls this handler, which counts in a local variable.
  hud->SetSwitchHandler([&] { ++switched; });
  // Shown whether the address is owned or not.
  EXPECT_TRUE(Shown(hud->GetBox()));
  EXPECT_TRUE(Shown(hud->GetIcon(InventoryItem::kAddress)));
  EXPECT_TRUE(Shown(hud->GetSwitchButton()));
  game_.RunFrames(2);
  ASSERT_TRUE(game_.ClickObject("hudSwitchBut"));
  EXPECT_EQ(switched, 1);
  ASSERT_TRUE(game_.ClickObject("invaddress"));
  EXPECT_TRUE(Playing("hudSnd26340"));
}

}  // namespace

#pragma once
// Node 32 "bubbles" (tank thread): Bubbles the bubble-loving fish by a locked
// treasure chest. The Keys dropped on the chest send Tuli to the chest
// close-up (node 33); back with the right key the chest opens for good, the
// Keys go and the Bubbles charm is won. The open chest bursts bubbles now and
// then and shows a way out north ("fakeexit"). The Bubble given to Bubbles
// is traded for the Pearl. The room hides the cylinder pebble. What the room
// remembers is in RoomBubblesData.

#include "game/rooms/TankRoom.h"

class CCSound;
class Clickable;
class GameSound;

class RoomBubbles : public TankRoom {
 public:
  static constexpr int kChestBurstGapMs = 10000;
  static constexpr int kBubblesDepth = 8;
  static constexpr int kPebbleDepth = 5;
  // Tuli's frame of the pearl trade from which the pearl is in his fins.
  static constexpr int kPearlTakenFrame = 61;
  // Bubbles' frame of the chest burst on which he yells.
  static constexpr int kYellFrame = 27;

  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kKeysTalk = 1;         // conversation 40
  static constexpr int kToCloseUp = 2;        // kTuliGoesToChest
  static constexpr int kBackFromCloseUp = 3;  // kTuliBackFromChest (and the unlocking)
  static constexpr int kChestBurst = 4;       // kBubblesYellsAtBurst
  static constexpr int kCharmTalk = 5;        // conversation 42
  static constexpr int kCharmShown = 6;       // kBubblesShowsCharm
  static constexpr int kCharmHandover = 7;    // kTuliTakesCharm, kBubblesGivesCharm
  static constexpr int kPearlTalk = 8;        // conversation 20
  static constexpr int kPearlHandover = 9;    // kTuliTradesForPearl, kBubblesGivesPearl
  static constexpr int kWayOutTalk = 10;      // conversation 21
  static constexpr int kFree = 11;
  static constexpr int kRemark = 12;
  static constexpr int kLeaving = 13;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"swimmingIn", kSwimmingIn}, {"keysTalk", kKeysTalk},
                                              {"toCloseUp", kToCloseUp},   {"backFromCloseUp", kBackFromCloseUp},
                                              {"chestBurst", kChestBurst}, {"charmTalk", kCharmTalk},
                                              {"charmShown", kCharmShown}, {"charmHandover", kCharmHandover},
                                              {"pearlTalk", kPearlTalk},   {"pearlHandover", kPearlHandover},
                                              {"wayOutTalk", kWayOutTalk}, {"free", kFree},
                                              {"remark", kRemark},         {"leaving", kLeaving}};

  RoomBubbles();

  void Leave() override;
  bool UseItem(int item, int x, int y, bool* consumed) override;

 protected:
  void SetUpCast() override;
  void SetUpScene() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnSpecialEnded(GenericObject* body) override;
  bool ContinueAfterDialogue() override;
  void OnCharacterClicked(Speaker speaker) override;
  void OnFreeClick(GenericObject* object) override;
  void OnObjectSequenceEnded(GenericObject* object) override;
  void Skip() override;

 private:
  static constexpr int kBubblesSlot = 1;
  // The room's exits, by direction.
  static constexpr int kNorth = 0;
  static constexpr int kYellCue = 19800;

  // Conversations of "BubblesConv": Tuli's remarks from 0, Bubbles' from 10.
  static constexpr int kFirstTalk = 0;
  static constexpr int kChestLocked = 1;
  static constexpr int kCharmLadder = 2;  // has a charm, all charms, charms given, filter jammed
  static constexpr int kBubbleGiven = 20;
  static constexpr int kWayOutLine = 21;
  static constexpr int kChestFirstLook = 30;
  static constexpr int kPearlLocked = 31;
  static constexpr int kPearlUnlocked = 33;
  static constexpr int kKeysOnChest = 40;
  static constexpr int kWrongKey = 41;
  static constexpr int kChestOpened = 42;
  static constexpr int kPebbleConversations = 50;

  // Tuli's and Bubbles' specials: Tuli off to the chest's close-up and back,
  // Bubbles at a chest burst and when the chest opens, the charm shown and
  // handed over, the Bubble traded for the Pearl.
  static constexpr SpecialSequence kTuliGoesToChest{21};
  static constexpr SpecialSequence kTuliBackFromChest{22};
  static constexpr SpecialSequence kTuliTakesCharm{23};
  static constexpr SpecialSequence kTuliTradesForPearl{24};
  static constexpr SpecialSequence kBubblesSeesChestOpen{5};
  static constexpr SpecialSequence kBubblesShowsCharm{6};
  static constexpr SpecialSequence kBubblesGivesCharm{7};
  static constexpr SpecialSequence kBubblesYellsAtBurst{8};
  static constexpr SpecialSequence kBubblesGivesPearl{9};

  // The padlock jiggling when the chest is clicked.
  static constexpr int kLockJiggles = 1;
  // The chest's sequences: 1 a burst, 2 open, 3 the unlocking.
  static constexpr int kChestBurstSequence = 1;
  static constexpr int kChestOpenSequence = 2;
  static constexpr int kChestUnlockSequence = 3;

  // Tuli's way to the chest's close-up and back.
  static constexpr int kUnskippable[] = {RoomBubbles::kToCloseUp, RoomBubbles::kBackFromCloseUp};

  static const TankRoom::Setup kSetup;

  void PearlClicked();
  void ChestClicked();
  void WayOut();
  void ShowOpenChest();

  Clickable* bubbles_ = nullptr;
  GenericObject* bubblesHead_ = nullptr;
  GenericObject* chest_ = nullptr;
  GenericObject* lock_ = nullptr;
  GenericObject* pearl_ = nullptr;
  GenericObject* stream1_ = nullptr;
  GenericObject* stream2_ = nullptr;
  GenericObject* fakeExit_ = nullptr;
  GameSound* chestSound_ = nullptr;
  CCSound* yell_ = nullptr;
  int returnEnded_ = 0;  // counter C: the return's specials that ended
  bool yellFrameShown_ = false;
  int lastBurst_ = 0;
};

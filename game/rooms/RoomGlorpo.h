#pragma once
// Node 31 "glorpo" (tank thread): Glorpo the germ-fearing fish by the treasure
// chest and the diver figure, with Scuvell the cleaner shrimp in the
// background. Glorpo stays scared until Tuli brings the Message, then turns
// happy; the Calendar given to the happy Glorpo wins the Glorpo charm. The
// room hides the round pebble and shows what other rooms did: the unlocked
// chest bursts bubbles now and then, the freed diver figure bobs. What the
// room remembers is in RoomGlorpoData.

#include "game/rooms/TankRoom.h"

class Clickable;
class GameSound;

class RoomGlorpo : public TankRoom {
 public:
  static constexpr int kChestBurstGapMs = 10000;
  static constexpr int kDiverTop = -210;
  static constexpr int kDiverBottom = 0;
  static constexpr float kDiverSpeed = 16.0f;
  static constexpr int kBubblesDepth = 9;

  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kMessageTalk = 1;    // conversation 20
  static constexpr int kMessageTaken = 2;   // kTuliGivesMessage, kScaredGlorpoTakesMessage
  static constexpr int kGlorpoHappy = 3;    // conversation 21
  static constexpr int kCalendarTalk = 4;   // conversation 22
  static constexpr int kGlorpoShows = 5;    // kHappyGlorpoFetchesCharm
  static constexpr int kCharmHandover = 6;  // kTuliTakesCharm, kHappyGlorpoGivesCharm
  static constexpr int kFree = 7;
  static constexpr int kRemark = 8;
  static constexpr int kLeaving = 9;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"swimmingIn", kSwimmingIn},
                                              {"messageTalk", kMessageTalk},
                                              {"messageTaken", kMessageTaken},
                                              {"glorpoHappy", kGlorpoHappy},
                                              {"calendarTalk", kCalendarTalk},
                                              {"glorpoShows", kGlorpoShows},
                                              {"charmHandover", kCharmHandover},
                                              {"free", kFree},
                                              {"remark", kRemark},
                                              {"leaving", kLeaving}};

  RoomGlorpo();

  bool UseItem(int item, int x, int y, bool* consumed) override;

 protected:
  void SetUpCast() override;
  void SetUpScene() override;
  void OnFrame() override;
  void OnSpecialEnded(GenericObject* body) override;
  bool ContinueAfterDialogue() override;
  void OnCharacterClicked(Speaker speaker) override;
  void Skip() override;

 private:
  static constexpr int kScaredSlot = 1;
  static constexpr int kHappySlot = 2;
  // The Message given to the scared Glorpo; the happy one fetches the charm
  // and hands it over, Tuli in front of him.
  static constexpr SpecialSequence kTuliGivesMessage{21};
  static constexpr SpecialSequence kTuliTakesCharm{22};
  static constexpr SpecialSequence kScaredGlorpoTakesMessage{5};
  static constexpr SpecialSequence kHappyGlorpoFetchesCharm{5};
  static constexpr SpecialSequence kHappyGlorpoGivesCharm{6};
  static constexpr float kGlorpoDrop = 50.0f;

  // Conversations of "GlorpoConv": Tuli's remarks from 0, Glorpo's from 10.
  static constexpr int kFirstTalk = 0;
  static constexpr int kScaredAgain = 1;
  static constexpr int kHappyAgain = 2;
  static constexpr int kCharmLadder = 3;  // has a charm, all charms, charms given, filter jammed
  static constexpr int kMessageGiven = 20;
  static constexpr int kGlorpoCheers = 21;
  static constexpr int kCalendarGiven = 22;
  static constexpr int kPebbleConversations = 30;

  static const TankRoom::Setup kSetup;

  // The happy Glorpo (slot 2), unless the room has one already.
  void MakeHappyGlorpo(Visibility visibility);
  // The scared Glorpo gives way to the happy one.
  void SwapToHappy();
  void ChestBurst();

  Clickable* scared_ = nullptr;
  GenericObject* scaredHead_ = nullptr;
  Clickable* happy_ = nullptr;
  GenericObject* happyHead_ = nullptr;
  GenericObject* bubbles_ = nullptr;
  GenericObject* scuvell_ = nullptr;
  GenericObject* chest_ = nullptr;
  GenericObject* chestStream_ = nullptr;
  GenericObject* diver_ = nullptr;
  int messageEnded_ = 0;  // the Message scene's specials that ended
  int lastBurst_ = 0;
};

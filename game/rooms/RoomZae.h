#pragma once
// Node 37 "zae" (tank thread): Zae the fish is sad until Tuli brings her the
// Pearl; she then turns happy, puts the pearl up and gives the Zae charm.
// Once Ostra has told Tuli about the frond and the pearl was given, Tuli may
// take the frond. Pufka stands by without a word. The room hides the diamond
// pebble. What the room remembers is in RoomZaeData.

#include "game/rooms/TankRoom.h"

class Clickable;
class GameSound;

class RoomZae : public TankRoom {
 public:
  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kPearlGiven = 1;     // kTuliGivesPearl, kZaePutsPearlUp
  static constexpr int kPearlTalk = 2;      // conversation 30
  static constexpr int kZaeReaches = 3;     // kZaeFetchesCharm
  static constexpr int kCharmHandover = 4;  // kTuliTakesCharm, kZaeGivesCharm
  static constexpr int kFrondTalk = 5;      // conversation 23
  static constexpr int kFrondTaken = 6;     // kTuliTakesFrond
  static constexpr int kFree = 7;
  static constexpr int kRemark = 8;
  static constexpr int kLeaving = 9;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"swimmingIn", kSwimmingIn},
                                              {"pearlGiven", kPearlGiven},
                                              {"pearlTalk", kPearlTalk},
                                              {"zaeReaches", kZaeReaches},
                                              {"charmHandover", kCharmHandover},
                                              {"frondTalk", kFrondTalk},
                                              {"frondTaken", kFrondTaken},
                                              {"free", kFree},
                                              {"remark", kRemark},
                                              {"leaving", kLeaving}};

  // The happy Zae's frame past which the pearl sits in its place, and Tuli's
  // past which the frond comes loose.
  static constexpr int kPearlUpFrame = 97;
  static constexpr int kFrondLooseFrame = 14;

  RoomZae();

  bool UseItem(int item, int x, int y, bool* consumed) override;

 protected:
  void SetUpCast() override;
  void SetUpScene() override;
  void OnFrame() override;
  void OnSpecialEnded(GenericObject* body) override;
  bool ContinueAfterDialogue() override;
  void OnCharacterClicked(Speaker speaker) override;
  void OnFreeClick(GenericObject* object) override;
  void OnObjectSequenceEnded(GenericObject* object) override;
  void Skip() override;

 private:
  static constexpr int kSadSlot = 1;
  static constexpr int kHappySlot = 2;
  static constexpr int kPufkaSlot = 3;
  // The Pearl given to Zae, who puts it up; she fetches the charm and hands
  // it over, Tuli in front of her; the frond taken.
  static constexpr SpecialSequence kTuliGivesPearl{21};
  static constexpr SpecialSequence kTuliTakesCharm{22};
  static constexpr SpecialSequence kTuliTakesFrond{23};
  static constexpr SpecialSequence kZaePutsPearlUp{21};
  static constexpr SpecialSequence kZaeFetchesCharm{22};
  static constexpr SpecialSequence kZaeGivesCharm{23};
  static constexpr float kZaeRise = -45.0f;

  // Conversations of "ZaeConv": Tuli's remarks from 0, Zae's from 10.
  static constexpr int kFirstTalk = 0;
  static constexpr int kStillSad = 1;
  static constexpr int kCharmLadder = 2;     // has a charm (Zae: happy again), all charms, charms given, filter jammed
  static constexpr int kFrondNotYet = 20;    // no hint yet, pearl not given
  static constexpr int kFrondNoHint = 21;    // no hint yet, pearl given
  static constexpr int kFrondStillSad = 22;  // hint heard, pearl not given
  static constexpr int kFrondGiven = 23;
  static constexpr int kPearlThanks = 30;
  static constexpr int kPearlLooked = 31;
  static constexpr int kPebbleConversations = 40;

  // The first rung of the charm ladder here is the happy-again remark.
  static const TankRoom::Setup kSetup;

  // The happy Zae (slot 2), unless the room has one already.
  void MakeHappyZae(Visibility visibility);
  void FrondClicked();

  Clickable* sad_ = nullptr;
  GenericObject* sadHead_ = nullptr;
  Clickable* happy_ = nullptr;
  GenericObject* happyHead_ = nullptr;
  GenericObject* pearl_ = nullptr;
  GenericObject* frond_ = nullptr;
  GameSound* pearlSound_ = nullptr;
  int pearlEnded_ = 0;  // the pearl scene's specials that ended
};

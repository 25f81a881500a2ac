#pragma once
// Node 37 "zae" (tank thread): Zae the fish is sad until Tuli brings her the
// Pearl; she then turns happy, puts the pearl up and gives the Zae charm.
// Once Ostra has told Tuli about the frond and the pearl was given, Tuli may
// take the frond. Pufka stands by without a word. The room hides the diamond
// pebble. What the room remembers is in RoomZaeData.

#include "game/framework/hud/HiddenPebble.h"
#include "game/framework/nodes/StoryRoom.h"

class Clickable;
class GameSound;
class TuliHud;

class RoomZae : public StoryRoom {
 public:
  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kPearlGiven = 1;   // Tuli's and happy Zae's special 21
  static constexpr int kPearlTalk = 2;    // conversation 30
  static constexpr int kZaeReaches = 3;   // happy Zae's special 22
  static constexpr int kCharmHandover = 4;  // Tuli's special 22, Zae's 23
  static constexpr int kFrondTalk = 5;    // conversation 23
  static constexpr int kFrondTaken = 6;   // Tuli's special 23
  static constexpr int kFree = 7;
  static constexpr int kRemark = 8;
  static constexpr int kLeaving = 9;

  // The happy Zae's frame past which the pearl sits in its place, and Tuli's
  // past which the frond comes loose.
  static constexpr int kPearlUpFrame = 97;
  static constexpr int kFrondLooseFrame = 14;

  RoomZae();

  void Enter() override;
  void Leave() override;
  void OnTxtLine(const char* key, const char* value) override;
  bool UseItem(int item, int x, int y, bool* consumed) override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnSkip() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;
  void OnObjectSequenceEnded(GenericObject* object) override;

 private:
  // The happy Zae (slot 2), made hidden when the room has none yet.
  void MakeHappyZae(bool hidden);
  void Remark(bool tuli);
  void FrondClicked();
  void Skip();

  Clickable* tuli_ = nullptr;
  Clickable* sad_ = nullptr;
  GenericObject* sadHead_ = nullptr;
  Clickable* happy_ = nullptr;
  GenericObject* happyHead_ = nullptr;
  GenericObject* pearl_ = nullptr;
  GenericObject* frond_ = nullptr;
  GameSound* pearlSound_ = nullptr;
  TuliHud* hud_ = nullptr;
  int handoverEnded_ = 0;  // counter A: the charm scene's specials that ended
  int pearlEnded_ = 0;     // counter B: the pearl scene's specials that ended
  int tuliDepth_ = 0;
  HiddenPebble pebble_;
};

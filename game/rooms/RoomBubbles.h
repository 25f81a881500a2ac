#pragma once
// Node 32 "bubbles" (tank thread): Bubbles the bubble-loving fish by a locked
// treasure chest. The Keys dropped on the chest send Tuli to the chest
// close-up (node 33); back with the right key the chest opens for good, the
// Keys go and the Bubbles charm is won. The open chest bursts bubbles now and
// then and shows a way out north ("fakeexit"). The Bubble given to Bubbles
// is traded for the Pearl. The room hides the cylinder pebble. What the room
// remembers is in RoomBubblesData.

#include "game/framework/hud/HiddenPebble.h"
#include "game/framework/nodes/StoryRoom.h"

class CCSound;
class Clickable;
class GameSound;
class TuliHud;

class RoomBubbles : public StoryRoom {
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
  static constexpr int kKeysTalk = 1;        // conversation 40
  static constexpr int kToCloseUp = 2;       // Tuli's special 21
  static constexpr int kBackFromCloseUp = 3; // Tuli's special 22 (and the unlocking)
  static constexpr int kChestBurst = 4;      // Bubbles' special 8
  static constexpr int kCharmTalk = 5;       // conversation 42
  static constexpr int kCharmShown = 6;      // Bubbles' special 6
  static constexpr int kCharmHandover = 7;   // Tuli's special 23, Bubbles' 7
  static constexpr int kPearlTalk = 8;       // conversation 20
  static constexpr int kPearlHandover = 9;   // Tuli's special 24, Bubbles' 9
  static constexpr int kWayOutTalk = 10;     // conversation 21
  static constexpr int kFree = 11;
  static constexpr int kRemark = 12;
  static constexpr int kLeaving = 13;

  RoomBubbles();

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
  void Remark(bool tuli);
  void PearlClicked();
  void ChestClicked();
  void WayOut();
  void ShowOpenChest();
  void PlayOnce(const char* name, const char* resource);
  void Skip();
  static int GameTime();

  Clickable* tuli_ = nullptr;
  Clickable* bubbles_ = nullptr;
  GenericObject* bubblesHead_ = nullptr;
  TuliHud* hud_ = nullptr;
  GenericObject* chest_ = nullptr;
  GenericObject* lock_ = nullptr;
  GenericObject* pearl_ = nullptr;
  GenericObject* stream1_ = nullptr;
  GenericObject* stream2_ = nullptr;
  GenericObject* fakeExit_ = nullptr;
  GameSound* chestSound_ = nullptr;
  CCSound* yell_ = nullptr;
  int charmEnded_ = 0;   // counter A: the charm handover's specials that ended
  int pearlEnded_ = 0;   // counter B: the pearl trade's specials that ended
  int returnEnded_ = 0;  // counter C: the return's specials that ended
  bool yellFrameShown_ = false;
  int lastBurst_ = 0;
  HiddenPebble pebble_;
};

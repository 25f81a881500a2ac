#pragma once
// Node 39 "ostra" (tank thread): Ostra the starfish sticks to the glass and
// peels herself off to talk. She tells Tuli about Zae's frond, hands over
// the Calendar once Glorpo has had his Message, and trades the Frond for the
// Ostra charm. The background shows the later pictures once the charms are
// given and once the filter is jammed. What the room remembers is in
// RoomOstraData.

#include "game/framework/nodes/StoryRoom.h"

class Clickable;
class GameSound;
class TuliHud;

class RoomOstra : public StoryRoom {
 public:
  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kPeeling = 1;       // Ostra's special 21 before a remark
  static constexpr int kSticking = 2;      // Ostra's special 24 after it
  static constexpr int kFrondGiven = 3;    // Tuli's special 22
  static constexpr int kOstraTakes = 4;    // Ostra's special 21
  static constexpr int kFrondTalk = 5;     // conversation 30
  static constexpr int kOstraReaches = 6;  // Ostra's special 22
  static constexpr int kCharmHandover = 7;  // Ostra's special 23, Tuli's 21
  static constexpr int kThanksTalk = 8;    // conversation 31
  static constexpr int kFree = 9;
  static constexpr int kRemark = 10;
  static constexpr int kLeaving = 11;

  // Tuli's frame past which the frond is in Ostra's reach.
  static constexpr int kFrondHandedFrame = 33;

  RoomOstra() = default;

  void Enter() override;
  void Leave() override;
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

 private:
  // Queues the remark of Tuli, Ostra or the calendar.
  void QueueRemark(GenericObject* object);
  void Peel();
  void StickBack();
  void Skip();

  GenericObject* background_ = nullptr;
  Clickable* tuli_ = nullptr;
  Clickable* ostra_ = nullptr;
  GenericObject* calendar_ = nullptr;
  GenericObject* frond_ = nullptr;
  TuliHud* hud_ = nullptr;
  GameSound* peel_ = nullptr;
  GameSound* unpeel_ = nullptr;
  bool peeled_ = false;
  int handoverEnded_ = 0;  // the charm scene's specials that ended
};

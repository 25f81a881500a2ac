#pragma once
// Node 39 "ostra" (tank thread): Ostra the starfish sticks to the glass and
// peels herself off to talk. She tells Tuli about Zae's frond, hands over
// the Calendar once Glorpo has had his Message, and trades the Frond for the
// Ostra charm. The background shows the later pictures once the charms are
// given and once the filter is jammed. What the room remembers is in
// RoomOstraData.

#include "game/rooms/TankRoom.h"

class Clickable;
class GameSound;

class RoomOstra : public TankRoom {
 public:
  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kPeeling = 1;        // kOstraPeelsOff before a remark
  static constexpr int kSticking = 2;       // kOstraSticksBack after it
  static constexpr int kFrondGiven = 3;     // kTuliGivesFrond
  static constexpr int kOstraTakes = 4;     // kOstraPeelsOff to take it
  static constexpr int kFrondTalk = 5;      // conversation 30
  static constexpr int kOstraReaches = 6;   // kOstraFetchesCharm
  static constexpr int kCharmHandover = 7;  // kOstraHandsOverCharm, kTuliTakesCharm
  static constexpr int kThanksTalk = 8;     // conversation 31
  static constexpr int kFree = 9;
  static constexpr int kRemark = 10;
  static constexpr int kLeaving = 11;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"swimmingIn", kSwimmingIn},
                                              {"peeling", kPeeling},
                                              {"sticking", kSticking},
                                              {"frondGiven", kFrondGiven},
                                              {"ostraTakes", kOstraTakes},
                                              {"frondTalk", kFrondTalk},
                                              {"ostraReaches", kOstraReaches},
                                              {"charmHandover", kCharmHandover},
                                              {"thanksTalk", kThanksTalk},
                                              {"free", kFree},
                                              {"remark", kRemark},
                                              {"leaving", kLeaving}};

  // Tuli's frame past which the frond is in Ostra's reach.
  static constexpr int kFrondHandedFrame = 33;

  RoomOstra();

  bool UseItem(int item, int x, int y, bool* consumed) override;

 protected:
  void SetUpCast() override;
  void SetUpScene() override;
  void OnFrame() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnDialogueFinished() override;
  bool ContinueAfterDialogue() override;
  void OnCharacterClicked(Speaker speaker) override;
  void OnFreeClick(GenericObject* object) override;
  void Skip() override;

 private:
  static constexpr int kOstraSlot = 1;
  // Ostra peels off the glass to talk (also to take the Frond) and sticks
  // back; the Frond given; she fetches her charm and hands it over.
  static constexpr SpecialSequence kOstraPeelsOff{21};
  static constexpr SpecialSequence kOstraFetchesCharm{22};
  static constexpr SpecialSequence kOstraHandsOverCharm{23};
  static constexpr SpecialSequence kOstraSticksBack{24};
  static constexpr SpecialSequence kTuliTakesCharm{21};
  static constexpr SpecialSequence kTuliGivesFrond{22};

  // Conversations of "OstraConv": Tuli's remarks from 0, Ostra's from 10, the
  // calendar's from 20.
  static constexpr int kFirstTalk = 0;
  static constexpr int kFrondHint = 1;
  static constexpr int kHasCharm = 2;
  static constexpr int kCharmsGiven = 3;
  static constexpr int kFilterJammed = 4;
  static constexpr int kCalendarFirst = 20;
  static constexpr int kCalendarNotYet = 21;
  static constexpr int kCalendarGiven = 22;
  static constexpr int kCalendarLater = 23;
  static constexpr int kCalendarCharmsGiven = 24;
  static constexpr int kCalendarJammed = 25;
  static constexpr int kFrondThanks = 30;
  static constexpr int kCharmThanks = 31;

  // Ostra hides no pebble; her charm remarks follow her own ladder.
  static const TankRoom::Setup kSetup;

  // Queues the remark of Tuli or Ostra.
  void QueueRemark(Speaker speaker);
  // Queues the calendar's remark.
  void QueueCalendarRemark();
  void Peel();
  void StickBack();

  GenericObject* background_ = nullptr;
  Clickable* ostra_ = nullptr;
  GenericObject* calendar_ = nullptr;
  GenericObject* frond_ = nullptr;
  GameSound* peel_ = nullptr;
  GameSound* unpeel_ = nullptr;
  bool peeled_ = false;
  int handoverEnded_ = 0;  // the charm scene's specials that ended
};

#pragma once
// Node 35 "scuvell" (tank thread): Scuvell the cleaner shrimp by the diver
// figure, whose keys are stuck. Once Scuvell has told about them, the keys or
// the diver send Tuli to the diver close-up puzzle (node 36); back with the
// puzzle solved, the diver is free and bobs, the keys fall and the Scuvell
// charm is won; then the keys can be taken. Scuvell also hands over the
// Message once Glorpo's first talk has been heard, and fiddles at the stuck
// diver now and then. The room hides the pyramid pebble. What the room
// remembers is in RoomScuvellData.

#include "game/rooms/TankRoom.h"

class Clickable;
class GameTimer;

class RoomScuvell : public TankRoom {
 public:
  static constexpr int kDiverTop = -300;
  static constexpr int kDiverBottom = 0;
  static constexpr float kDiverSpeed = 16.0f;
  static constexpr int kKeysDepth = 2;
  static constexpr int kTuliBehindDepth = 3;
  static constexpr int kTuliDepth = 12;
  // Tuli's frame of taking the keys from which they are in his fins.
  static constexpr int kKeysTakenFrame = 26;
  // Scuvell's fiddling waits 5 to 15 seconds.
  static constexpr int kFixMinMs = 5000;
  static constexpr int kFixSpreadMs = 10000;

  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kFiddling = 1;        // kScuvellFiddles
  static constexpr int kPuzzleTalk = 2;      // conversation 31
  static constexpr int kToPuzzle = 3;        // kTuliGoesToDiver
  static constexpr int kBackFromPuzzle = 4;  // kTuliBackFromDiver
  static constexpr int kMessageTalk = 5;     // conversation 40
  static constexpr int kMessageReach = 6;    // kTuliReachesForMessage
  static constexpr int kMessageTake = 7;     // kTuliTakesMessage, kScuvellHandsOverMessage
  static constexpr int kMessageThanks = 8;   // kTuliHoldsMessage, conversation 41
  static constexpr int kMessageStow = 9;     // kTuliStowsMessage
  static constexpr int kCharmTalk = 10;      // conversation 33
  static constexpr int kCharmShown = 11;     // kScuvellShowsCharm
  static constexpr int kCharmHandover = 12;  // kTuliTakesCharm, kScuvellHandsOverCharm
  static constexpr int kKeysTalk = 13;       // conversation 21
  static constexpr int kKeysTaken = 14;      // kTuliTakesKeys
  static constexpr int kFree = 15;
  static constexpr int kRemark = 16;
  static constexpr int kLeaving = 17;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"swimmingIn", kSwimmingIn},
                                              {"fiddling", kFiddling},
                                              {"puzzleTalk", kPuzzleTalk},
                                              {"toPuzzle", kToPuzzle},
                                              {"backFromPuzzle", kBackFromPuzzle},
                                              {"messageTalk", kMessageTalk},
                                              {"messageReach", kMessageReach},
                                              {"messageTake", kMessageTake},
                                              {"messageThanks", kMessageThanks},
                                              {"messageStow", kMessageStow},
                                              {"charmTalk", kCharmTalk},
                                              {"charmShown", kCharmShown},
                                              {"charmHandover", kCharmHandover},
                                              {"keysTalk", kKeysTalk},
                                              {"keysTaken", kKeysTaken},
                                              {"free", kFree},
                                              {"remark", kRemark},
                                              {"leaving", kLeaving}};

  RoomScuvell();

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
  void OnTimerFired(GameTimer* timer) override;
  void Skip() override;

 private:
  static constexpr int kScuvellSlot = 1;
  // Tuli off to the diver's close-up and back; the Message reached for, taken
  // from Scuvell, held through the thanks and stowed; the charm shown and
  // handed over; the keys taken. Scuvell fiddles at the diver now and then.
  static constexpr SpecialSequence kTuliGoesToDiver{21};
  static constexpr SpecialSequence kTuliBackFromDiver{22};
  static constexpr SpecialSequence kTuliTakesKeys{23};
  static constexpr SpecialSequence kTuliTakesCharm{24};
  static constexpr SpecialSequence kTuliReachesForMessage{25};
  static constexpr SpecialSequence kTuliTakesMessage{26};
  static constexpr SpecialSequence kTuliHoldsMessage{27};
  static constexpr SpecialSequence kTuliStowsMessage{28};
  static constexpr SpecialSequence kScuvellFiddles{21};
  static constexpr SpecialSequence kScuvellShowsCharm{22};
  static constexpr SpecialSequence kScuvellHandsOverCharm{23};
  static constexpr SpecialSequence kScuvellHandsOverMessage{26};
  // The freed diver's sequence; the keys falling from him, and lying fallen.
  static constexpr int kDiverFreed = 1;
  static constexpr int kKeysFalling = 1;
  static constexpr int kKeysFallen = 2;

  // Conversations of "ScuvellConv": Tuli's remarks from 0, Scuvell's from 10.
  static constexpr int kFirstTalk = 0;
  static constexpr int kDiverStuck = 1;
  static constexpr int kCharmLadder = 2;  // has a charm, all charms, charms given, filter jammed
  static constexpr int kKeysTold = 11;
  static constexpr int kTakeKeys = 21;
  static constexpr int kKeysForScuvell = 22;
  static constexpr int kKeysFirstLook = 30;
  static constexpr int kToThePuzzle = 31;
  static constexpr int kPuzzleUnsolved = 32;
  static constexpr int kPuzzleSolved = 33;
  static constexpr int kMirta = 34;
  static constexpr int kMessageGiven = 40;
  static constexpr int kMessageThanksTalk = 41;
  static constexpr int kPebbleConversations = 50;

  // Tuli's way back from the diver's puzzle.
  static constexpr int kUnskippable[] = {RoomScuvell::kBackFromPuzzle};

  static const TankRoom::Setup kSetup;

  void FreeDiver();
  void HandOverMessage();
  bool MessagePending() const;
  // Where the keys were clicked: on themselves, or on the stuck diver.
  enum class KeysClick { kOnKeys, kOnDiver };
  void KeysClicked(KeysClick click);
  void RestartFixTimer();

  Clickable* scuvell_ = nullptr;
  GenericObject* diver_ = nullptr;
  GenericObject* diverGame_ = nullptr;
  GenericObject* keys_ = nullptr;
  GenericObject* fakeKeys_ = nullptr;
  GenericObject* mirta_ = nullptr;
  GameTimer* fixTimer_ = nullptr;
  bool keysStowed_ = false;  // the taken keys are out of the scene
};

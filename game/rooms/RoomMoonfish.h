#pragma once
// Node 23 "moonfish" (ocean thread): Belvan and Lusa meet a school of
// moonfish that answers clicks by forming shapes. The third reaction opens
// the east way out ("eastexit"); its first use plays a short leaving scene.
// Until then a hint line repeats every "timertime" milliseconds without a
// click. What the room remembers is in gRoomMoonfishData.

#include "game/framework/nodes/StoryRoom.h"

class BaseHud;
class Clickable;
class GameTimer;

class RoomMoonfish : public StoryRoom {
 public:
  // The hint interval when the room data has no "timertime".
  static constexpr int kDefaultHintMs = 20000;
  static constexpr int kIntroCue = 14281;

  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kLeaving = 1;
  static constexpr int kFreePlay = 2;
  static constexpr int kWaitFirstClick = 4;
  static constexpr int kFirstReaction = 5;
  static constexpr int kWaitSecondClick = 6;
  static constexpr int kSecondReaction = 7;
  static constexpr int kWaitThirdClick = 8;
  static constexpr int kThirdReaction = 9;  // the east exit is open
  static constexpr int kThirdReactionTalk = 10;
  static constexpr int kThirdReactionPoint = 11;
  static constexpr int kExitScene = 12;  // the first-exit scene
  static constexpr int kExitSceneLusa = 13;
  static constexpr int kExitSceneSpeech = 14;
  static constexpr int kExitSceneLast = 15;
  static constexpr int kFormationShow = 16;  // a formation in free play
  static constexpr int kFormationSecond = 17;
  static constexpr int kFormationExchange = 18;
  static constexpr int kFormationThird = 19;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"swimmingIn", kSwimmingIn},
                                              {"leaving", kLeaving},
                                              {"freePlay", kFreePlay},
                                              {"waitFirstClick", kWaitFirstClick},
                                              {"firstReaction", kFirstReaction},
                                              {"waitSecondClick", kWaitSecondClick},
                                              {"secondReaction", kSecondReaction},
                                              {"waitThirdClick", kWaitThirdClick},
                                              {"thirdReaction", kThirdReaction},
                                              {"thirdReactionTalk", kThirdReactionTalk},
                                              {"thirdReactionPoint", kThirdReactionPoint},
                                              {"exitScene", kExitScene},
                                              {"exitSceneLusa", kExitSceneLusa},
                                              {"exitSceneSpeech", kExitSceneSpeech},
                                              {"exitSceneLast", kExitSceneLast},
                                              {"formationShow", kFormationShow},
                                              {"formationSecond", kFormationSecond},
                                              {"formationExchange", kFormationExchange},
                                              {"formationThird", kFormationThird}};

  void OnTxtLine(const char* key, const char* value) override;
  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

  int GetFormation() const { return formation_; }
  // The higher cue of a formation's line: part 0 the first speech, 1 the
  // second, 2 and 3 the exchange (Lusa, Belvan), 4 the third speech; the
  // other wording of each is 50 lower.
  static int FormationCue(int formation, int part);
  int GetHintInterval() const { return hintInterval_; }

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnSpecialEnded(GenericObject* body) override { OnLusaEvent(body); }
  void OnSpecialLooped(GenericObject* body) override { OnLusaEvent(body); }
  void OnDialogueFinished() override;
  void OnSpeechEnded() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;
  void OnObjectSequenceEnded(GenericObject* object) override;
  void OnTimerFired(GameTimer* timer) override;

 private:
  // The room's exits, by direction.
  static constexpr int kEast = 2;
  static constexpr int kSouthwest = 5;
  // Belvan's special of the leaving scene: his swim out to the east.
  static constexpr SpecialSequence kBelvanLeavingSequence{7};
  static constexpr SpecialSequence kLusaLeavingSequence{21};

  // The state the record calls for when no entrance is played.
  void Resume();
  void StartHint();
  void PlayMoonfish(int sequence);
  // A random formation (4, 7, 10 or 13) and its first speech.
  void DrawFormation();
  // Speech `part` of the formation: 0 first, 1 second, 4 third (2 and 3
  // are the exchange); an odd draw takes the cue 50 lower.
  void FormationSpeech(int part);
  void RestartHintOnClick();
  void OnLusaEvent(GenericObject* body);
  void Remark(int slot);

  int arrivals_ = 0;
  int formation_ = 0;
  int hintInterval_ = kDefaultHintMs;
  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  Clickable* moonfish_ = nullptr;
  Clickable* eastExit_ = nullptr;
  BaseHud* hud_ = nullptr;
  GameTimer* hintTimer_ = nullptr;
};

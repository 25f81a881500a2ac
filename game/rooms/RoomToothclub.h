#pragma once
// Node 6 "toothclub" (ocean thread): the shark support group. Belvan and
// Lusa meet three sharks, Grint (slot 3), Molo (slot 4) and the shark
// "anchor" (slot 2), who lies on the diver's mask. Dropping the Buddy on that
// shark sends a blenny out and the shark away; the mask can then be taken,
// which starts the scripted chase toward the first shark-chase room (node 8).
// What the room remembers is in gRoomToothclubData.

#include "game/framework/nodes/StoryRoom.h"

class Ambient;
class BelvanHud;
class Clickable;
class GameSound;
class SpriteObject;

class RoomToothclub : public StoryRoom {
 public:
  static constexpr int kMeetingMovie = 1;

  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kMovieShows = 1;  // the meeting movie
  static constexpr int kMeeting = 2;     // conversation 0
  static constexpr int kBlennyOut = 3;   // the blenny comes out of the Buddy
  static constexpr int kBlennyTalk = 4;  // conversation 42
  static constexpr int kSharkLeaves = 5;
  static constexpr int kMaskTaken = 6;  // conversation 60
  static constexpr int kChaseStarts = 7;
  static constexpr int kChaseTalk = 8;  // the chase's speech chain
  static constexpr int kChaseGrabs = 9;
  static constexpr int kChaseTurns = 10;
  static constexpr int kChaseGrint = 11;  // conversation 61
  static constexpr int kGrintChases = 12;
  static constexpr int kFree = 13;
  static constexpr int kRemark = 14;
  static constexpr int kLeaving = 15;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"swimmingIn", kSwimmingIn},   {"movieShows", kMovieShows},
                                              {"meeting", kMeeting},         {"blennyOut", kBlennyOut},
                                              {"blennyTalk", kBlennyTalk},   {"sharkLeaves", kSharkLeaves},
                                              {"maskTaken", kMaskTaken},     {"chaseStarts", kChaseStarts},
                                              {"chaseTalk", kChaseTalk},     {"chaseGrabs", kChaseGrabs},
                                              {"chaseTurns", kChaseTurns},   {"chaseGrint", kChaseGrint},
                                              {"grintChases", kGrintChases}, {"free", kFree},
                                              {"remark", kRemark},           {"leaving", kLeaving}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }
  bool UseItem(int item, int x, int y, bool* consumed) override;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnSkip() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnSpeechEnded() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;
  void OnObjectSequenceEnded(GenericObject* object) override;
  void OnStoryMovieEnded(const char* movieName) override;

 private:
  static constexpr int kBelvanSlot = 0;
  static constexpr int kLusaSlot = 1;
  static constexpr int kAnchorSlot = 2;
  static constexpr int kGrintSlot = 3;
  static constexpr int kMoloSlot = 4;
  // The room's exits, by direction.
  static constexpr int kNortheast = 1;
  // Until the first submarine room is known Molo lies across its way.
  static constexpr float kMoloShift = 85.0f;
  static constexpr SpecialSequence kAnchorLeavesSequence{5};
  // Molo's idle sequence played as a special, so that the Idle after it puts
  // him at his shifted place.
  static constexpr SpecialSequence kMoloRestsSequence{0};
  static constexpr int kChaseDepth = 20;
  static constexpr int kGrintChaseDepth = 15;
  // The chase's frame from which the mask is in the shark's mouth.
  static constexpr int kMaskGoneFrame = 4;

  void StartMusic();
  // Sets the chase off: node 8, with the shark back for a later visit.
  void EnterChase();
  void Say(int cue);
  void Remark(GenericObject* clicked);
  void Skip();

  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  Clickable* anchor_ = nullptr;
  Clickable* grint_ = nullptr;
  Clickable* molo_ = nullptr;
  Clickable* mask_ = nullptr;
  SpriteObject* buddy_ = nullptr;
  Ambient* chase_ = nullptr;
  Ambient* grintChase_ = nullptr;
  BelvanHud* hud_ = nullptr;
  GameSound* blennyLaugh_ = nullptr;
  bool lusaTalked_ = false;
  bool belvanTalked_ = false;
  // The cue of the chase line that plays as the current speech.
  int speechCue_ = 0;
};

#pragma once
// Node 4 "lusa1" (ocean thread), where the game opens: the start movie, then
// the scripted meeting of Belvan and Lusa, first near, then far away swimming
// through two arches, then near again. The far pair exists only for the
// opening; later visits show the near pair at once. What the room remembers
// is in gRoomLusa1Data.

#include "game/framework/nodes/StoryRoom.h"

class BelvanHud;
class Character;
class Clickable;
class TalkingHead;

class RoomLusa1 : public StoryRoom {
 public:
  static constexpr int kStartMovie = 0;

  // The script's states.
  static constexpr int kStartMovieShows = 0;
  static constexpr int kSwimmingIn = 1;
  static constexpr int kMeetingNear = 2;    // conversation 0
  static constexpr int kBelvanTurns = 3;    // kBelvanNearTurns
  static constexpr int kMeetingSecond = 4;  // conversation 1
  static constexpr int kFirstArch = 5;      // the far pair swims through an arch
  static constexpr int kMeetingFar = 6;     // conversation 2
  static constexpr int kSecondArch = 7;
  static constexpr int kMeetingLast = 8;  // conversation 3, near again
  static constexpr int kFree = 9;
  static constexpr int kRemark = 10;
  static constexpr int kLeaving = 11;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"startMovieShows", kStartMovieShows},
                                              {"swimmingIn", kSwimmingIn},
                                              {"meetingNear", kMeetingNear},
                                              {"belvanTurns", kBelvanTurns},
                                              {"meetingSecond", kMeetingSecond},
                                              {"firstArch", kFirstArch},
                                              {"meetingFar", kMeetingFar},
                                              {"secondArch", kSecondArch},
                                              {"meetingLast", kMeetingLast},
                                              {"free", kFree},
                                              {"remark", kRemark},
                                              {"leaving", kLeaving}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

 protected:
  void OnFirstFrame() override;
  void OnStoryMovieEnded(const char* movieName) override;
  void OnSkip() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;

 private:
  // Near Belvan greets Lusa as the meeting opens and turns after the first
  // talk; the far pair swims through the first arch, then the second.
  static constexpr SpecialSequence kBelvanNearGreets{21};
  static constexpr SpecialSequence kBelvanNearTurns{22};
  static constexpr SpecialSequence kFarThroughFirstArch{5};
  static constexpr SpecialSequence kFarThroughSecondArch{6};

  void StartMusic();
  // The near pair back, the far pair gone, free play.
  void SkipToFree();
  // The far character `slot` (2 or 3) of a body, or -1.
  int FarSlot(const GenericObject* body) const;
  void PlayArchSound(const char* name);

  Clickable* belvanNear_ = nullptr;
  Clickable* lusaNear_ = nullptr;
  Character* belvanFar_ = nullptr;
  TalkingHead* belvanFarHead_ = nullptr;
  Character* lusaFar_ = nullptr;
  TalkingHead* lusaFarHead_ = nullptr;
  BelvanHud* hud_ = nullptr;
  bool farArrived_[2] = {false, false};
};

#pragma once
// What the rooms inside the sunken submarine share (ocean thread): Belvan and
// Lusa with the ocean HUD, the databases "<Name>" and "SubSharedArt" (the art
// all submarine rooms share), files named "<Name>_Objs", "<Name>_Data",
// "<Name>_CC" and "<Name>_Conv", the music "subexplore_music", and their
// sound: a random submarine ambience played once on arrival ("subambient")
// and random hull creaks, one at a time.
//
// The script of a corridor room (the second and third sub rooms, the first
// and third halls) is the default here: it starts swimming in (state 0) when
// it has an entrance for the node the game came from, else free; the first
// arrival frees it; a click on Belvan or Lusa plays their conversation 0 or
// 1; Space skips a conversation; a click on an exit stops everything, puts
// both bodies at the end of their sequence and leaves. The other rooms
// change the parts that differ.

#include <string>

#include "game/framework/nodes/StoryRoom.h"

class BelvanHud;
class Clickable;
class GameSound;

class SubRoom : public StoryRoom {
 public:
  static constexpr int kEntering = 0;
  static constexpr int kBelvan = 0;
  static constexpr int kLusa = 1;
  // The states of the corridor rooms.
  static constexpr int kCorridorFree = 1;
  static constexpr int kCorridorTalking = 2;
  static constexpr int kCorridorLeaving = 3;
  // The corridor rooms' states by name, for the driver's scripts.
  static constexpr StateName kCorridorStateNames[] = {
      {"entering", kEntering}, {"free", kCorridorFree}, {"talking", kCorridorTalking}, {"leaving", kCorridorLeaving}};

  // A corridor room of this name (the second and third sub rooms and the
  // third hall are rows of the node table that name their files).
  explicit SubRoom(std::string name);

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kCorridorStateNames; }

  // The creak playing or last played, null before the first (for tests).
  GameSound* GetCreak() const { return creak_; }

 protected:
  // The room's name and the numbers of its free, talking and leaving states.
  SubRoom(std::string name, int freeState, int talkingState, int leavingState);

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnSkip() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;

  // The submarine ambience "subambient", one of four drawn, played once.
  void StartSubAmbience();
  // Swims both characters in (state 0) when the room has an entrance for the
  // node the game came from, else frees the room.
  void EnterOrFree();
  // Space, and the first step of an exit click: the dialogue stopped (its
  // end handled at once), both characters idle, the HUD's icons refreshed,
  // then FinishSkip.
  void SkipRoutine();
  // The last step of the skip: the room is free.
  virtual void FinishSkip();
  void SetFree();
  // 0 for Belvan's body, 1 for Lusa's, else -1.
  int SlotOf(const GenericObject* body) const;

  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  BelvanHud* hud_ = nullptr;

 private:
  std::string name_;
  int free_;
  int talking_;
  int leaving_;
  GameSound* creak_ = nullptr;
};

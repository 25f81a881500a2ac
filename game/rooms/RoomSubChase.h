#pragma once
// The shark chase through the sunken submarine (ocean thread), shared by the
// five chase rooms: nodes 8, 9 and 10 ("subchase1" to "subchase3"), the hall
// (11) and the torpedo room (12). It has no node of its own.
//
// Each room gives the player the time of its data key "grint_timer"
// (milliseconds). When that time has passed, or when the player clicks the
// object "wrong", the shark Grint roars (the captioned sound "grintroar"),
// shows up as the animation "<room>_GrintAnim", and Belvan and Lusa flee
// through the room's chase exit while they shout. Meanwhile a submarine
// ambience plays every 5 seconds and Belvan makes a remark every 8 seconds;
// a click on Belvan or Lusa asks for a remark. A click on an exit area leaves
// the room normally, so the player has to find the right way out first.
//
// The rooms write only their own script: set-up (EnterChase and the
// characters), their first frame (entrance, then RoomSubChase::OnFirstFrame)
// and their arrival dialogues (NoteArrival). What they remember is in
// RoomSubChaseData.
//
// The script's state, for the driver and tests, follows the chase:
// kFree, kArriving (the characters swim in: Space does nothing), kRoaring
// (Grint's roar), kChasedOut (Grint is there and the characters flee),
// kLeaving (an exit was clicked: Space does nothing).

#include <array>
#include <initializer_list>
#include <string>

#include "game/framework/nodes/StoryRoom.h"

class BelvanHud;
class GameSound;

class RoomSubChase : public StoryRoom {
 public:
  static constexpr int kFree = 0;
  static constexpr int kArriving = 1;
  static constexpr int kRoaring = 2;
  static constexpr int kChasedOut = 3;
  static constexpr int kLeaving = 4;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"free", kFree},
                                              {"arriving", kArriving},
                                              {"roaring", kRoaring},
                                              {"chasedOut", kChasedOut},
                                              {"leaving", kLeaving}};

  static constexpr int kAmbientMs = 5000;
  static constexpr int kRemarkMs = 8000;
  // The grint time of a room whose data has no "grint_timer" line.
  static constexpr int kDefaultGrintMs = 30000;

  // The voice cues of one room (0: none).
  struct Cues {
    int roar;
    std::array<int, 2> chaseOut;
    std::array<int, 2> belvanRemarks;  // an even draw takes the first
    std::array<int, 2> lusaRemarks;
  };

  RoomSubChase() = default;

  void OnTxtLine(const char* key, const char* value) override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }
  void Update() override;
  void OnChar(int keyCode) override;
  void OnSoundFinished(GameSound* sound) override;
  void OnObjectClicked(GenericObject* object) override;
  void OnSequenceEnd(GenericObject* object) override;
  void OnCustomEvent(int code, std::intptr_t data) override;

  int GetGrintTime() const { return grintTime_; }
  GenericObject* GetGrint() const { return grint_; }

 protected:
  // Set-up: the databases "SubSharedArt" and the room's own (`name`), the
  // objects "<name>_Objs", the data "<name>_Data" with captions "<name>_CC",
  // the ambient and bash sounds, and the chase clock started.
  void EnterChase(const std::string& name);
  // EnterChase's first steps alone (the databases and the objects), for a
  // room that builds part of its scene before it reads its data; FinishChase
  // reads the data and starts the chase clock.
  void MountChase(const std::string& name);
  void FinishChase();
  // Belvan (slot 0) and Lusa (slot 1) with their heads, leaving by exits,
  // listening and bobbing, and the ocean HUD. The chase exit's direction.
  void AddChaseCharacters(int chaseExit, const std::string& belvanPos = "", const std::string& lusaPos = "");
  void LeaveChase();

  // The first frame's music and bash sound; the rooms call it after their
  // own first-frame work.
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnSkip() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;
  void OnOtherSoundEnded(GameSound* sound) override;

  bool IsBusy() const;
  void StopScene();
  void GrintThreat();
  void GrintAttack();
  void GrintChaseOut();
  void BelvanRemark();
  void LusaRemark();
  void PlayAmbient();
  // Notes the arrival (CharacterArrived or SpecialEnded) of Belvan's or
  // Lusa's body; true when it was one of them and both are there.
  bool NoteArrival(GenericObject* body);
  // How a body arrived: by swimming in (CharacterArrived) or at the end of a
  // special (SpecialEnded).
  enum class Arrival { kSwamIn, kSpecialEnded };
  // The characters swim in; Space does nothing until the arrival dialogue.
  void SwimIn();
  // An arrival dialogue: the lines (slot 0 Belvan, 1 Lusa; cue) queued in
  // this order and started; the characters are there.
  struct Line {
    int slot;
    int cue;
  };
  void StartArrivalLines(std::initializer_list<Line> lines);

  const Cues* cues_ = nullptr;     // none: no roar, no lines
  bool finaleMusic_ = false;       // the finale music leads in
  bool bashStopsAtAttack_ = true;  // Grint's attack stops the bash sound
  bool waitingArrival_ = false;
  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  BelvanHud* hud_ = nullptr;
  GameSound* bash_ = nullptr;
  int grintTime_ = kDefaultGrintMs;

 private:
  void Remark(int slot, const std::array<int, 2>* cues);
  void SyncState();

  std::string grintSprite_;
  int chaseStart_ = -1;
  int ambientTime_ = 0;
  int remarkTime_ = 0;
  bool lusaArrived_ = false;
  bool belvanArrived_ = false;
  bool leaving_ = false;
  bool attackStarted_ = false;
  int chaseExit_ = 0;
  std::array<GameSound*, 4> ambients_{};
  GenericObject* grint_ = nullptr;
};

#pragma once
// Node 24 "jellyfish" (ocean thread): the trench in front of the jellyfish
// field. The first visit plays the trench movie; the jellyfish mass
// ("jellyfishmass") leads on east to the jellyfish-hopping game (node 25).
// The room has no script state: the arrival lines depend on whether the
// jellyfish game was won and where the pair came from, and clicks on Belvan
// and Lusa give a remark. What the room remembers is in gRoomJellyfishData.

#include <utility>

#include "game/framework/nodes/StoryRoom.h"

class BaseHud;
class Clickable;

class RoomJellyfish : public StoryRoom {
 public:
  static constexpr int kTrenchMovie = 6;
  // Lusa's depth while she waits behind the turtles' rescue, and in front.
  static constexpr int kLusaBehindDepth = 20;
  static constexpr int kLusaFrontDepth = 4;

  void OnTxtLine(const char* key, const char* value) override;
  void Enter() override;
  void Leave() override;

  // The "EnableBypass" key of the room data (read, without effect).
  int GetEnableBypass() const { return enableBypass_; }
  // The arrival lines (Belvan's cue, then Lusa's) for a draw of rand().
  static std::pair<int, int> ArrivalCues(bool gameWon, bool cameFromGameOrJammed, int draw);

 protected:
  void OnFirstFrame() override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;
  void OnStoryMovieEnded(const char* movieName) override;

 private:
  static constexpr int kBelvanSlot = 0;
  static constexpr int kLusaSlot = 1;
  // The room's exits, by direction.
  static constexpr int kEast = 2;

  void StartSounds();
  void ArrivalLines();
  void Remark(int slot);

  bool arrived_ = false;
  int enableBypass_ = 0;
  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  BaseHud* hud_ = nullptr;
};

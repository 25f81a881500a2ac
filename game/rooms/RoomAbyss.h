#pragma once
// Node 21 "abyss" (ocean thread): the dark abyss. A light-giving moonfish
// shows, and the way northeast opens, only once the angler chase (node 22)
// is won; the first return from that win plays the mask-reading movie. The
// way south stays closed until the torpedo chase room was reached. What the
// room remembers is in gRoomAbyssData.

#include "game/framework/nodes/StoryRoom.h"

class Ambient;
class BelvanHud;
class Clickable;

class RoomAbyss : public StoryRoom {
 public:
  static constexpr int kReadMaskMovie = 3;

  // The script's states.
  static constexpr int kSwimmingIn = 0;
  static constexpr int kMovieShows = 1;  // the mask-reading movie
  static constexpr int kFree = 2;
  static constexpr int kTalk = 3;
  static constexpr int kLeaving = 4;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"swimmingIn", kSwimmingIn},
                                              {"movieShows", kMovieShows},
                                              {"free", kFree},
                                              {"talk", kTalk},
                                              {"leaving", kLeaving}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

  // The remark of a click on Belvan (base 10) or Lusa (base 20): the first
  // step of the story not reached yet picks it.
  static int RemarkFor(int base);

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnStoryMovieEnded(const char* movieName) override;
  void OnCharacterArrived(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnExitClicked(GenericObject* hotspot) override;

 private:
  static constexpr int kBelvanSlot = 0;
  static constexpr int kLusaSlot = 1;
  // The room's exits, by direction.
  static constexpr int kNortheast = 1;
  static constexpr int kSouth = 4;
  static constexpr int kMoonfishDepth = 5;

  void StartMusic();
  void PlayEntrances();
  void SkipToFree();

  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  Ambient* moonfish_ = nullptr;
  BelvanHud* hud_ = nullptr;
  int arrivals_ = 0;
};

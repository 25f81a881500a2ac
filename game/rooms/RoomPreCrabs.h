#pragma once
// Node 43 "precrabs": the harbour where the ocean thread ends. Every visit
// starts with the movie of Belvan and Lusa coming out of the current; the
// pair looks about (their kLookAbout), talks with the crabs on the pier, and
// watches the movie of Tuli being taken. Afterwards Belvan and Lusa give
// remarks (the first one differs, see gRoomPreCrabsData), the three crabs
// snap when clicked, and groupers swim past now and then. The room shows the
// converged HUD, whose switch button (shown only here, flashing every 10 s
// once the pair has watched) plays the thread's last movie and starts the
// crab game (node 44). The room has no data file (no entrances or exits) and
// no ambient sound.

#include "game/framework/nodes/StoryRoom.h"

class Clickable;
class ConvergedHud;
class GameTimer;

class RoomPreCrabs : public StoryRoom {
 public:
  static constexpr int kArrivalMovie = 8;  // "ExitCurrent"
  static constexpr int kTakenMovie = 10;   // "BagTuliEnterMirta"
  static constexpr int kSwitchMovie = 12;  // "SpitSink"
  static constexpr int kSwitchFlashMs = 10000;
  // The groupers come by again 10 to 15 s after their last pass.
  static constexpr int kGrouperPauseMs = 10000;
  static constexpr int kGrouperSpreadMs = 5000;

  // The script's states.
  static constexpr int kArrivalMovieShows = 0;
  static constexpr int kArrivalSpecials = 1;  // Belvan's and Lusa's kLookAbout
  static constexpr int kArrivalTalk = 2;      // conversation 0
  static constexpr int kTakenMovieShows = 3;
  static constexpr int kSwitchMovieShows = 4;  // then the crab game
  static constexpr int kFree = 5;
  static constexpr int kRemark = 6;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"arrivalMovieShows", kArrivalMovieShows},
                                              {"arrivalSpecials", kArrivalSpecials},
                                              {"arrivalTalk", kArrivalTalk},
                                              {"takenMovieShows", kTakenMovieShows},
                                              {"switchMovieShows", kSwitchMovieShows},
                                              {"free", kFree},
                                              {"remark", kRemark}};

  RoomPreCrabs() = default;

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

  // The converged HUD's switch button: the thread's last movie, then the
  // crab game.
  void OnSwitchButton();

  GameTimer* GetGrouperTimer() const { return grouperTimer_; }

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnClicked(GenericObject* object) override;
  void OnObjectSequenceEnded(GenericObject* object) override;
  void OnTimerFired(GameTimer* timer) override;
  void OnStoryMovieEnded(const char* movieName) override;

 private:
  static constexpr int kBelvanSlot = 0;
  static constexpr int kLusaSlot = 1;
  static constexpr int kFirstCrabSlot = 2;
  static constexpr SpecialSequence kLookAbout{5};  // Belvan's and Lusa's special on arrival
  static constexpr int kSnap = 5;                  // a crab's snap

  void PlayTakenMovie();
  // The pair has watched: the switch flashes, the mouse is free, the music
  // plays.
  void BecomeFree();
  void CrabSnaps(int crab);

  int specialsEnded_ = 0;
  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  Clickable* crabs_[3] = {nullptr, nullptr, nullptr};
  ConvergedHud* hud_ = nullptr;
  GameTimer* grouperTimer_ = nullptr;
  GenericObject* groupers1_ = nullptr;
  GenericObject* groupers2_ = nullptr;
};

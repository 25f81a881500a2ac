#pragma once
// Node 47 "finale1" (converged thread): the escape-net movie, then Tuli
// coughs and comes round (kCoughs, then kComesRoundSpecial, which runs on
// into kHearsLusa, when Lusa's voice is heard, and back into his idle
// sequence), Belvan and
// Lusa appear, and the three heroes have their final conversation; then the
// credits (node 48). No HUD, no record. The room follows Tuli's sequences
// itself: their ends do not reach the character animators. Space skips the
// final conversation straight to the credits.

#include "game/framework/nodes/StoryRoom.h"

class Clickable;

class RoomFinale1 : public StoryRoom {
 public:
  static constexpr int kEscapeNetMovie = 11;

  // The steps of the script (the room's state).
  static constexpr int kMovie = 0;
  static constexpr int kCough = 1;
  static constexpr int kComesRound = 2;
  static constexpr int kTalk = 3;
  static constexpr int kDone = 4;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {
      {"movie", kMovie}, {"cough", kCough}, {"comesRound", kComesRound}, {"talk", kTalk}, {"done", kDone}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnDialogueFinished() override;
  void OnObjectSequenceEnded(GenericObject* object) override;
  void OnStoryMovieEnded(const char* movieName) override;

 private:
  static constexpr int kTuliSlot = 0;
  static constexpr int kBelvanSlot = 1;
  static constexpr int kLusaSlot = 2;
  // Tuli's sequences: his cough, his coming round (which runs on into hearing
  // Lusa) and his idle one.
  static constexpr SpecialSequence kCoughs{21};
  static constexpr SpecialSequence kComesRoundSpecial{22};
  static constexpr SpecialSequence kHearsLusa{23};
  static constexpr int kIdleSequence = 0;

  void Step(int step);

  Clickable* tuli_ = nullptr;
  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
};

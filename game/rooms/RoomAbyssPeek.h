#pragma once
// Node 20 "abysspeek" (ocean thread): a cut-scene at the edge of the abyss.
// The shark-escape movie, the diver's mask falling into the depth while
// Belvan and Lusa watch, one conversation, then on into the abyss (node 21).
// No HUD; Space goes on to the abyss at any point. Remembers nothing.

#include "game/framework/nodes/StoryRoom.h"

class Ambient;
class Clickable;

class RoomAbyssPeek : public StoryRoom {
 public:
  static constexpr int kEscapeMovie = 2;

  // The script's states.
  static constexpr int kMovieShows = 0;
  static constexpr int kMaskFalls = 1;
  static constexpr int kTalk = 2;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"movieShows", kMovieShows}, {"maskFalls", kMaskFalls}, {"talk", kTalk}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

 protected:
  void OnFirstFrame() override;
  void OnSkip() override;
  void OnStoryMovieEnded(const char* movieName) override;
  void OnSpecialEnded(GenericObject* body) override;
  void OnDialogueFinished() override;
  void OnObjectSequenceEnded(GenericObject* object) override;

 private:
  static constexpr int kBelvanSlot = 0;
  static constexpr int kLusaSlot = 1;
  static constexpr SpecialSequence kWatchSequence{5};
  // The falling mask is given no depth of its own: it keeps the one every
  // object starts with.
  static constexpr int kMaskDepth = 0;

  void GoToAbyss();

  Clickable* belvan_ = nullptr;
  Clickable* lusa_ = nullptr;
  Ambient* mask_ = nullptr;
  int specialsEnded_ = 0;
};

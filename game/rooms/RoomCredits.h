#pragma once
// Node 48 "credits" (converged thread, with the converged HUD): the finale
// movie, then the four credit pages "credits1" to "credits4" scroll up from
// below the screen while random voice lines (cues 25852 to 25855) follow one
// another; when the last page has left the top of the screen the game is
// saved in its slot and the sign-in screen (node 2) returns. No record.

#include <array>

#include "game/framework/nodes/StoryRoom.h"

class CCSound;
class GameSound;

class RoomCredits : public StoryRoom {
 public:
  static constexpr int kFinaleMovie = 13;
  static constexpr int kPageCount = 4;
  static constexpr int kFirstLineCue = 25852;
  // Pages start this far below the one before and scroll up at this speed.
  static constexpr int kPageGap = 100;
  static constexpr float kScrollSpeed = 60.0f;  // pixels per second

  // The steps of the script (the room's state).
  static constexpr int kMovie = 0;
  static constexpr int kScrolling = 1;
  static constexpr int kDone = 4;
  // The states by name, for the driver's scripts.
  static constexpr StateName kStateNames[] = {{"movie", kMovie}, {"scrolling", kScrolling}, {"done", kDone}};

  void Enter() override;
  void Leave() override;
  std::span<const StateName> GetStateNames() const override { return kStateNames; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnStoryMovieEnded(const char* movieName) override;
  void OnOtherSoundEnded(GameSound* sound) override;

 private:
  void Step(int step);
  bool IsLinePlaying() const;

  std::array<GenericObject*, kPageCount> pages_{};
  std::array<CCSound*, kPageCount> lines_{};
};

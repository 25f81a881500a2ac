#pragma once
// One bubble of the bubble-catch game: a clickable of the sprite
// "catch_bubbles" with its type (the sprite plays type x 3 while rising,
// type x 3 + 1 when caught, type x 3 + 2 when popped by an escape) and
// whether it was dealt with (caught or popped).

#include <string>

#include "game/framework/objects/Clickable.h"
#include "game/minigames/bubblecatch/RoomBubbleCatch.h"

class RoomBubbleCatch::Bubble : public Clickable {
 public:
  static constexpr const char* kSprite = "catch_bubbles";
  static constexpr int kRising = 0;
  static constexpr int kCaught = 1;
  static constexpr int kPopped = 2;
  static constexpr int kSequencesPerType = 3;

  explicit Bubble(const std::string& name) : Clickable(name, kSprite, kGameClock) {}

  int GetType() const { return type_; }
  bool IsDone() const { return done_; }
  // Plays the type's sequence of that stage (kRising, kCaught, kPopped).
  void Play(int type, int stage) {
    type_ = type;
    PlaySequence(type * kSequencesPerType + stage);
  }
  void SetDone(bool done) { done_ = done; }

 private:
  int type_ = kBig;
  bool done_ = false;
};

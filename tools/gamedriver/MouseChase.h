#pragma once
// A player's hand on the mouse that chases a thing on the screen by eye. The
// player has taken in what the screen showed `reactionMs` ago, so the hand
// aims at where the thing was drawn then (the middle of the part of it that
// was on the screen), and it moves the mouse at most `speed` pixels a second
// towards that point. While the thing was not to be seen then, the hand
// rests.
//
//   MouseChase hand(800, 300);          // 800 px/s, 0.3 s to react
//   hand.See(time, shown, bounds);      // after every frame: what it showed
//   hand.Move(time, x, y);              // before every frame: the mouse moves
//
// Times are the game's milliseconds and must not go back.

#include <deque>

class MouseChase {
 public:
  struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
  };
  static constexpr int kScreenWidth = 800;
  static constexpr int kScreenHeight = 600;

  MouseChase(int speed, int reactionMs);

  // The frame drawn at `timeMs` showed the thing with these bounds (or did
  // not show it at all); a thing wholly off the screen is not seen.
  void See(int timeMs, bool shown, const Box& bounds);
  // Moves the mouse at (x, y) towards the point aimed at for `timeMs`. A
  // mouse that something else moved is taken up where it is.
  void Move(int timeMs, int& x, int& y);

  int GetSpeed() const { return speed_; }
  int GetReactionMs() const { return reactionMs_; }

 private:
  struct Sighting {
    int timeMs;
    bool seen;
    float x;
    float y;
  };

  int speed_;
  int reactionMs_;
  std::deque<Sighting> sightings_;
  // Where the hand left the mouse, kept finer than a pixel.
  float handX_ = 0.0f;
  float handY_ = 0.0f;
  bool holding_ = false;
  int lastMoveMs_ = 0;
};

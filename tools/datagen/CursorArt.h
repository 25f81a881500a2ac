#pragma once
// The mouse cursor's shapes: the sprite "Cursor" with one sequence per cursor
// id. Each shape is a filled outline (light inside, a dark rim, so that it
// reads on any background) whose picture lies so that its point (an arrow's
// tip, the hand's finger, the middle of a round shape) is the sprite's origin,
// where the game puts the mouse position. The exit directions are arrows
// pointing that way; "deep" and "forward" and their sides are double
// chevrons; "hilightarrow", the shape over clickable things and characters,
// is a pointing hand; the held items show the item; "wait" is an hourglass;
// "clickpoint" is a ring around the point (22, 21) of its picture, the hot
// spot rooms give it. Shapes past the named ones are numbered badges.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/datagen/ArgbImage.h"

class CursorArt {
 public:
  // The number of shapes in the sprite (ids 0 to kShapeCount - 1).
  static constexpr int kShapeCount = 36;
  static constexpr int kSize = 32;

  // One shape's picture and where its point lies in it.
  struct Shape {
    ArgbImage picture{kSize, kSize};
    int pointX = 0;
    int pointY = 0;
  };
  static Shape Draw(int id);
  // The sprite file; empty with the reason in `error` when it cannot be written.
  static std::vector<uint8_t> WriteSprite(std::string* error);
};

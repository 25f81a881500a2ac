#pragma once
// What a generated sprite looks like: a shape of a size and colour with a
// label (the sprite's name unless given) written on it, and its sequences
// (frame count, frame duration, end mode, chaining); a sequence may add a
// note, small words on a dark tag at the bottom (what a character or a thing
// is doing, under who or what it is). Every frame differs a
// little (a bar at the bottom grows frame by frame) and every sequence has its
// own shade, so a test can tell them apart on screen. A seascape is a room's
// whole picture: water darkening towards a sandy floor with rocks, its label
// in the upper water. A way is a broad arrow pointing where it leads, its
// label on the arrow's shaft. A face is a talking head: a plate with a
// mouth, open as far as the sequence's mouth shape says, and no words.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SpriteSpec {
  enum class Shape { kBox, kEllipse, kArrow, kSeascape, kWay, kFace };
  static constexpr int kStop = 0;
  static constexpr int kHold = 1;
  static constexpr int kLoop = 2;
  static constexpr int kChain = 3;

  struct Sequence {
    int frames = 1;
    int durationMs = 100;
    int endMode = kHold;
    int next = -1;          // for kChain
    std::string label;      // replaces the sprite's label in this sequence when set
    bool blank = false;     // nothing drawn (an image that rests out of sight)
    std::string note = "";  // small words under the label, on a tag of their own

    // A picture that stays: one frame that loops, so it never ends (scenery
    // that a room's rules about ended sequences leave alone).
    static Sequence Still(std::string label = "") { return Sequence{1, 1000, kLoop, -1, std::move(label)}; }
    // A sequence that keeps the sprite's label and notes what it shows
    // ("waves" under "BELVAN").
    static Sequence Doing(int frames, int durationMs, int endMode, std::string note, int next = -1) {
      return Sequence{frames, durationMs, endMode, next, "", false, std::move(note)};
    }
  };

  std::string name;
  // Where the pictures lie in the sprite's own space (art that places itself,
  // such as dialog boxes and their buttons).
  int offsetX = 0;
  int offsetY = 0;
  int width = 64;
  int height = 32;
  Shape shape = Shape::kBox;
  // 0xAARRGGBB; an alpha below 255 makes a see-through thing (a rim and a
  // body of dots), alpha 0 a frame with nothing inside.
  uint32_t color = 0xFF3080C0u;
  std::string label;
  // The exit direction a way points (0 north, 2 east, 4 south, 6 west); the
  // diagonals point east (1, 3) or west (5, 7).
  int way = 2;
  // Where the label is written, centred on this part of the picture; without
  // a width the shape's own place for it (the middle, the seascape's upper
  // water, the way's shaft).
  struct Area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };
  Area labelArea;
  std::vector<Sequence> sequences{Sequence{}};
  // Also write the "_sdl" variant (colour-keyed, no alpha) for the renderer
  // without alpha blending.
  bool sdlVariant = true;
};

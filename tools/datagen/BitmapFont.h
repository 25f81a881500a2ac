#pragma once
// A small built-in 5 by 7 pixel font (letters without case, digits and the
// signs the generated texts use), drawn at a whole-number scale, so generated
// art looks the same on every machine. A character the font lacks draws as a
// box; HasGlyph tells them apart.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datagen/ArgbImage.h"

class BitmapFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;
  static constexpr int kAdvance = 6;
  static constexpr int kLineHeight = 9;
  // The largest scale a label is drawn at.
  static constexpr int kMaxScale = 4;

  // The seven rows of a glyph, bit 4 the leftmost pixel.
  static const uint8_t* Glyph(char c);
  static bool HasGlyph(char c);
  static int TextWidth(std::string_view text, int scale = 1) {
    return text.empty() ? 0 : (static_cast<int>(text.size()) * kAdvance - 1) * scale;
  }
  // Draws the text with its top-left at (x, y), clipped to the image.
  static void Draw(ArgbImage& image, int x, int y, std::string_view text, uint32_t argb, int scale = 1);
  // The text broken into lines at blanks so that each is at most `width`
  // pixels wide at `scale`; a word wider than that keeps a line of its own.
  static std::vector<std::string> Wrap(std::string_view text, int width, int scale);

  // Where a label goes on a picture: its lines and the scale they are drawn at.
  struct Label {
    std::vector<std::string> lines;
    int scale = 1;
    bool fits = false;  // every line lies inside the picture, with a margin
  };
  // The largest scale (up to kMaxScale) at which the wrapped text fits a
  // width by height picture; scale 1 (and fits false) when none does.
  static Label Fit(std::string_view text, int width, int height);
  // Draws a fitted label centred on (cx, cy), one line under the other.
  static void DrawLabel(ArgbImage& image, int cx, int cy, const Label& label, uint32_t argb);
};

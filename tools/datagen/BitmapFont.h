#pragma once
// A small built-in 5 by 7 pixel font (letters without case, digits and a few
// signs; other characters draw as a box), so generated art looks the same on
// every machine.

#include <cstdint>
#include <string_view>

#include "tools/datagen/ArgbImage.h"

class BitmapFont {
 public:
  static constexpr int kGlyphWidth = 5;
  static constexpr int kGlyphHeight = 7;
  static constexpr int kAdvance = 6;

  // The seven rows of a glyph, bit 4 the leftmost pixel.
  static const uint8_t* Glyph(char c);
  static int TextWidth(std::string_view text) { return static_cast<int>(text.size()) * kAdvance; }
  // Draws the text with its top-left at (x, y), clipped to the image.
  static void Draw(ArgbImage& image, int x, int y, std::string_view text, uint32_t argb);
  // Draws the text centred on (cx, cy).
  static void DrawCentred(ArgbImage& image, int cx, int cy, std::string_view text, uint32_t argb);
};

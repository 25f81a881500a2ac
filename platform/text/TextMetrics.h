#pragma once
// The measurements of a realised font, in pixels.

#include <cstdint>

namespace Platform {

struct TextMetrics {
  int32_t height = 0;           // ascent + descent: the height of one line
  int32_t ascent = 0;           // above the baseline
  int32_t descent = 0;          // below the baseline
  int32_t internalLeading = 0;  // height - the character height
  int32_t externalLeading = 0;  // extra space the font suggests between lines
  int32_t aveCharWidth = 0;
  int32_t maxCharWidth = 0;
  int32_t weight = 0;
  int32_t overhang = 0;  // extra width of a simulated bold face
  uint8_t italic = 0;
  uint8_t pitchAndFamily = 0;
  uint8_t charSet = 0;
};

}  // namespace Platform

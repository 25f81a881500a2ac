#pragma once
// One font realised at one pixel size: its metrics, the advance of every
// character and its anti-aliased glyph images, all cached as they are first
// needed. Instances are shared by every font object that asks for the same file,
// size and style, and are safe to use from several threads.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/ColorRef.h"
#include "platform/text/FontFile.h"
#include "platform/text/GdiRect.h"
#include "platform/text/LogFont.h"
#include "platform/text/TextMetrics.h"

namespace Platform {

class GdiBitmap;

class FontInstance {
 public:
  // Sizes beyond this em height are drawn at it.
  static constexpr int32_t kMaxPixelsPerEm = 512;

  // Opens the face of `file` (whose bytes are given) at the size and style of
  // `font`; null when the file is no usable font.
  static std::shared_ptr<FontInstance> Open(const FontFile& file, std::shared_ptr<const std::vector<uint8_t>> bytes,
                                            const LogFont& font);

  ~FontInstance();
  FontInstance(const FontInstance&) = delete;
  FontInstance& operator=(const FontInstance&) = delete;

  const TextMetrics& GetMetrics() const { return metrics_; }
  int32_t GetPixelsPerEm() const { return pixelsPerEm_; }
  const FontFile& GetFile() const { return file_; }

  // The advance of one character in pixels (the missing-glyph box for a
  // character the font lacks). Text is UTF-16: a surrogate pair is one character.
  int32_t GetAdvance(char32_t c);
  // The sum of the advances of a text.
  int32_t MeasureText(std::u16string_view text);
  // Draws a text with its first character's origin at (x, baseline), blending each
  // glyph's coverage over the bitmap in `color`, inside `clip`.
  void DrawText(GdiBitmap& target, int32_t x, int32_t baseline, std::u16string_view text, ColorRef color,
                const GdiRect& clip);

 private:
  struct Glyph;
  struct Impl;
  FontInstance();
  const Glyph& GlyphFor(char32_t c);  // with the instance's lock held

  FontFile file_;
  TextMetrics metrics_;
  int32_t pixelsPerEm_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace Platform

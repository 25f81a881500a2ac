/*
 * Opens a font face through FreeType from bytes held in memory, works out its pixel size and line
 * metrics, and turns characters into coverage images that are measured or blended into a bitmap.
 * Open finishes the setup before it returns the instance, and the text calls then fetch glyphs one
 * at a time through GlyphFor, which renders a character when its slot is empty. Two locks divide
 * the work: the library's mutex covers creating and closing faces, while the instance's mutex
 * covers the glyph caches and the face's single glyph slot.
 */
#include "platform/text/FontInstance.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GASP_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <mutex>
#include <unordered_map>

#include "platform/text/FreeTypeLibrary.h"
#include "platform/text/GdiBitmap.h"

namespace Platform {

struct FontInstance::Glyph {
  int32_t advance = 0;
  int32_t left = 0;  // from the pen position to the image's first column
  int32_t top = 0;   // from the baseline up to the image's first row
  int32_t width = 0;
  int32_t rows = 0;
  std::vector<uint8_t> coverage;  // width x rows, 0 (none) to 255 (full)
};

struct FontInstance::Impl {
  // Keeps the FreeType library alive until the destructor has closed the face.
  std::shared_ptr<FreeTypeLibrary> library;
  // FreeType reads a memory face straight from this buffer without copying it, so the bytes must
  // outlive the face.
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  FT_Face face = nullptr;
  bool monochrome = false;
  std::mutex mutex;
  // Characters below 256 are indexed directly and stay cached for the instance's life; the rest go
  // into the map, which is emptied when it is full.
  std::array<std::unique_ptr<Glyph>, 256> latin;
  std::unordered_map<char32_t, std::unique_ptr<Glyph>> others;
};

namespace {

constexpr size_t kMaxCachedOthers = 4096;

// v x ppem / upem, rounded half away from zero.
int32_t Scale(int64_t value, int32_t ppem, int32_t upem) {
  // Integer division truncates toward zero, so a negative product is negated, rounded and negated
  // back. For example 3 x 1 / 2 gives (3 + 1) / 2 = 2, and -3 x 1 / 2 gives -2.
  const int64_t product = value * ppem;
  const int64_t half = upem / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / upem : -((-product + half) / upem));
}

// a x b / c rounded, as the Windows helper computes it.
int32_t MulDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return 0;
  const int64_t product = a * b;
  const int64_t half = (c < 0 ? -c : c) / 2;
  return static_cast<int32_t>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

// Reads one character at i and moves i past it, by two units for a surrogate pair and otherwise by
// one; i must be below the text's size. The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
// 0x1F600.
char32_t NextCharacter(std::u16string_view text, size_t& i) {
  const char16_t unit = text[i++];
  if (unit >= 0xD800 && unit <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    const char16_t low = text[i++];
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
  }
  // An unpaired surrogate becomes the replacement character. One unit has been consumed, so the
  // unit after it is still read on its own.
  if (unit >= 0xD800 && unit <= 0xDFFF) return 0xFFFD;
  return unit;
}

// Mixes each 8-bit channel by weight; coverage must be 0 to 255, or the unsigned inverse wraps.
// Adding 127 rounds to nearest: 255 over 0 at coverage 128 gives (32640 + 127) / 255 = 128.
uint32_t Blend(uint32_t pixel, uint32_t color, uint32_t coverage) {
  const uint32_t inverse = 255 - coverage;
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t d = (pixel >> shift) & 0xFF;
    const uint32_t s = (color >> shift) & 0xFF;
    const uint32_t v = (s * coverage + d * inverse + 127) / 255;
    out |= v << shift;
  }
  return out;  // the top byte of drawn pixels is 0
}

}  // namespace

FontInstance::FontInstance() : impl_(std::make_unique<Impl>()) {}

FontInstance::~FontInstance() {
  // The face is null when opening it failed. It is closed here, before the members go, because it
  // still needs the library and the font bytes.
  if (impl_ && impl_->face && impl_->library) {
    std::lock_guard<std::mutex> lock(impl_->library->Mutex());
    FT_Done_Face(impl_->face);
  }
}

std::shared_ptr<FontInstance> FontInstance::Open(const FontFile& file,
                                                 std::shared_ptr<const std::vector<uint8_t>> bytes,
                                                 const LogFont& font) {
  std::shared_ptr<FreeTypeLibrary> library = FreeTypeLibrary::Get();
  if (!library || !bytes || bytes->empty()) return nullptr;

  std::shared_ptr<FontInstance> instance(new FontInstance());
  Impl& impl = *instance->impl_;
  impl.library = library;
  impl.bytes = std::move(bytes);
  {
    std::lock_guard<std::mutex> lock(library->Mutex());
    if (FT_New_Memory_Face(static_cast<FT_Library>(library->Handle()), impl.bytes->data(),
                           static_cast<FT_Long>(impl.bytes->size()), file.index, &impl.face) != 0) {
      // Left null so that the destructor does not try to close a face that was never opened.
      impl.face = nullptr;
      return nullptr;
    }
  }
  FT_Face face = impl.face;
  // Bitmap-only faces are refused, and so is an em of 0 units, which Scale would divide by. The
  // destructor closes the face on this and the later early returns.
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return nullptr;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);

  // The vertical metrics that decide the line height: the Windows ascent and
  // descent of the OS/2 table where there is one.
  const int32_t upem = face->units_per_EM;
  int32_t winAscent = face->ascender;
  // FreeType gives the descender as negative below the baseline, while the descent here is a
  // positive distance.
  int32_t winDescent = -face->descender;
  int32_t lineGap = face->height - (face->ascender - face->descender);
  int32_t averageWidth = 0;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  // FreeType marks a missing OS/2 table with version 0xFFFF. A table whose two values add up to 0
  // is passed over as well, which keeps the face's own ascender and descender.
  if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    winAscent = os2->usWinAscent;
    winDescent = os2->usWinDescent;
    averageWidth = os2->xAvgCharWidth;
  }
  // The part of the gap already taken up by a taller Windows cell is subtracted. With a gap of 67,
  // a Windows cell of 2300 and a header height of 2288, 67 - 12 = 55 units remain; a negative
  // result becomes 0 when the metrics are filled in.
  if (hhea) lineGap = hhea->Line_Gap - ((winAscent + winDescent) - (hhea->Ascender - hhea->Descender));
  if (winAscent + winDescent <= 0) {
    winAscent = static_cast<int32_t>(face->bbox.yMax);
    winDescent = static_cast<int32_t>(-face->bbox.yMin);
  }
  const int32_t cell = std::max(1, winAscent + winDescent);

  // Negative heights give the em size, positive ones the cell height.
  int32_t ppem;
  // Height -16 means an em of 16 pixels. Height 16 with 2048 units per em and a cell of 2288 gives
  // 32768 / 2288, rounded to 14. Height 0 counts as a cell of 16, and INT32_MIN is handled apart
  // because it cannot be negated.
  if (font.height < 0) {
    ppem = font.height == INT32_MIN ? kMaxPixelsPerEm : -font.height;
  } else {
    ppem = MulDiv(upem, font.height == 0 ? 16 : font.height, cell);
  }
  ppem = std::clamp(ppem, 1, kMaxPixelsPerEm);
  instance->pixelsPerEm_ = ppem;
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) return nullptr;

  TextMetrics& metrics = instance->metrics_;
  metrics.ascent = Scale(winAscent, ppem, upem);
  metrics.descent = Scale(winDescent, ppem, upem);
  // Adding the rounded parts keeps height equal to ascent plus descent. At 16 pixels and 2048
  // units, 1854 and 434 become 14 and 3, so the height is 17, although 2288 scaled at once would
  // give 18.
  metrics.height = metrics.ascent + metrics.descent;
  metrics.internalLeading = Scale(winAscent + winDescent - upem, ppem, upem);
  metrics.externalLeading = std::max(0, Scale(lineGap, ppem, upem));
  metrics.maxCharWidth = Scale(face->bbox.xMax - face->bbox.xMin, ppem, upem);
  metrics.weight = font.weight == 0 ? 400 : font.weight;
  metrics.italic = font.italic ? 1 : 0;
  metrics.pitchAndFamily = font.pitchAndFamily;
  metrics.charSet = font.charSet;
  // GlyphFor reads the simulated styles from here, so this has to be set before the GetAdvance
  // call below.
  instance->file_ = file;
  // Quality 3 asks for no anti-aliasing and 4 and 5 for smoothing; the default
  // qualities smooth as the font's own grey-scale table says, so small caption
  // sizes come out as crisp as they were designed (and free of colour-key fringes).
  if (font.quality == 3) {
    impl.monochrome = true;
  } else if (font.quality <= 2) {
    const FT_Int gasp = FT_Get_Gasp(face, static_cast<FT_UInt>(ppem));
    // A font without the table stays smoothed. The mode must be settled before GetAdvance is
    // called below, because that call caches a glyph rendered in it.
    impl.monochrome = gasp != FT_GASP_NO_TABLE && !(gasp & FT_GASP_DO_GRAY);
  }
  metrics.aveCharWidth = averageWidth > 0 ? Scale(averageWidth, ppem, upem) : instance->GetAdvance(U'x');
  if (file.syntheticBold) metrics.aveCharWidth += 1;
  return instance;
}

// Returns the cached glyph or renders and stores it. If loading fails, an empty glyph with advance
// 0 is stored, so it is not tried again while cached; if just the rendering fails, the advance is
// kept. The reference may die at the next call, which can empty the map, so callers finish with
// one glyph before asking for another.
const FontInstance::Glyph& FontInstance::GlyphFor(char32_t c) {
  Impl& impl = *impl_;
  std::unique_ptr<Glyph>* slot = nullptr;
  if (c < impl.latin.size()) {
    slot = &impl.latin[c];
  } else {
    if (impl.others.size() >= kMaxCachedOthers && !impl.others.count(c)) impl.others.clear();
    slot = &impl.others[c];
  }
  if (*slot) return **slot;

  auto glyph = std::make_unique<Glyph>();
  FT_Face face = impl.face;
  // Index 0, the font's missing-glyph shape, comes back for a character that the font lacks.
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | (impl.monochrome ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL)) ==
      0) {
    FT_GlyphSlot slotData = face->glyph;
    FT_Pos advance = slotData->advance.x;
    if (slotData->format == FT_GLYPH_FORMAT_OUTLINE) {
      if (file_.syntheticBold) {
        // The em height in 1/64 pixel, divided by 24: at 24 pixels, 1536 / 24 = 64 thickens the
        // outline by one pixel. The strokes grow horizontally, and the advance grows by one whole
        // pixel at every size.
        const FT_Pos strength = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
        FT_Outline_EmboldenXY(&slotData->outline, strength, 0);
        advance += 64;
      }
      if (file_.syntheticItalic) {
        // The matrix is in 16.16 fixed point: 0x366A is about 0.2126, so a point 10 pixels above
        // the baseline moves about 2.1 pixels right. The advance is unchanged.
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
        FT_Outline_Transform(&slotData->outline, &shear);
      }
    }
    // Rounds 1/64 pixels to whole ones: (650 + 32) >> 6 = 10.
    glyph->advance = static_cast<int32_t>((advance + 32) >> 6);
    if (FT_Render_Glyph(slotData, impl.monochrome ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bitmap = slotData->bitmap;
      glyph->left = slotData->bitmap_left;
      glyph->top = slotData->bitmap_top;
      glyph->width = static_cast<int32_t>(bitmap.width);
      glyph->rows = static_cast<int32_t>(bitmap.rows);
      glyph->coverage.assign(static_cast<size_t>(glyph->width) * static_cast<size_t>(glyph->rows), 0);
      for (int32_t y = 0; y < glyph->rows; ++y) {
        // The source rows are pitch bytes apart, which may include padding; the copy is packed at
        // one byte per pixel.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        uint8_t* out = glyph->coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(glyph->width);
        for (int32_t x = 0; x < glyph->width; ++x) {
          if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
            // Eight pixels share a byte, leftmost in the top bit: x = 10 tests bit 0x20 of byte 1.
            out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
          } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            out[x] = row[x];
          }
        }
      }
    }
  }
  *slot = std::move(glyph);
  return **slot;
}

int32_t FontInstance::GetAdvance(char32_t c) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return GlyphFor(c).advance;
}

int32_t FontInstance::MeasureText(std::u16string_view text) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  int64_t width = 0;
  // Calls GlyphFor rather than GetAdvance, which would lock the same non-recursive mutex again.
  for (size_t i = 0; i < text.size();) width += GlyphFor(NextCharacter(text, i)).advance;
  return static_cast<int32_t>(std::clamp<int64_t>(width, INT32_MIN, INT32_MAX));
}

void FontInstance::DrawText(GdiBitmap& target, int32_t x, int32_t baseline, std::u16string_view text, ColorRef color,
                            const GdiRect& clip) {
  const int32_t clipLeft = std::max(0, clip.left);
  const int32_t clipTop = std::max(0, clip.top);
  const int32_t clipRight = std::min(target.GetWidth(), clip.right);
  const int32_t clipBottom = std::min(target.GetHeight(), clip.bottom);
  if (clipLeft >= clipRight || clipTop >= clipBottom) return;
  const uint32_t pixelColor = ColorRefToPixel(color);

  std::lock_guard<std::mutex> lock(impl_->mutex);
  // 64-bit positions keep long texts and far-off origins from overflowing.
  int64_t pen = x;
  for (size_t i = 0; i < text.size();) {
    const Glyph& glyph = GlyphFor(NextCharacter(text, i));
    const int64_t left = pen + glyph.left;
    const int64_t top = int64_t{baseline} - glyph.top;
    const int64_t x0 = std::max<int64_t>(left, clipLeft);
    // A glyph outside the clip, or one without an image, leaves an empty range, so nothing is
    // drawn but the pen still advances.
    const int64_t x1 = std::min<int64_t>(left + glyph.width, clipRight);
    const int64_t y0 = std::max<int64_t>(top, clipTop);
    const int64_t y1 = std::min<int64_t>(top + glyph.rows, clipBottom);
    for (int64_t y = y0; y < y1; ++y) {
      uint32_t* row = target.Row(static_cast<int32_t>(y));
      // Rows clipped off the top are skipped: if the image starts at row 11 and the clip at 13,
      // reading begins at coverage row 2.
      const uint8_t* coverage = glyph.coverage.data() + static_cast<size_t>(y - top) * static_cast<size_t>(glyph.width);
      for (int64_t px = x0; px < x1; ++px) {
        const uint32_t amount = coverage[px - left];
        if (amount == 0) continue;
        row[px] = amount == 255 ? pixelColor : Blend(row[px], pixelColor, amount);
      }
    }
    pen += glyph.advance;
  }
}

}  // namespace Platform

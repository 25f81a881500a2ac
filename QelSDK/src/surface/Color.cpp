/*
 * Converts between 8-bit channels and packed pixels of a given format. Packing scales each channel
 * to the maximum of its field, shifts it into place and masks it; SetPixel does the reverse. Pack
 * and ConvertTo share PackChannels but treat indexed formats differently. The named colours are
 * function-local statics built from the same constructor.
 */
#include "QelSDK/src/surface/Color.h"

namespace Qel {
namespace {

// The field of one channel: its shift (moved down for channels wider than 8
// bits so that the top 8 bits carry the value) and its maximum.
struct Field {
  uint32_t shift;
  uint32_t max;
};

Field FieldOf(uint32_t mask, uint32_t shift, uint32_t bits) {
  if (mask == 0) return {0, 0};
  // A 10-bit mask 0x3FF00000 at shift 20 gives shift 18 and maximum 0xFFC; the two extra low bits
  // are cut by the mask in PackChannels. A channel too near bit 0 stops at shift 0, as the
  // unsigned subtraction would wrap.
  if (bits > 8) shift = shift >= bits - 8 ? shift - (bits - 8) : 0;
  return {shift, mask >> shift};
}

}  // namespace

uint32_t Color::PackChannel(uint32_t value, uint32_t max) {
  // This is value * max / 255 rounded, done in integers: 128 into a 5-bit field (max 31) is 8191 /
  // 510 = 16. The 64-bit product leaves room for wide fields.
  return static_cast<uint32_t>((2ull * value * max + 255ull) / 510ull);
}

uint8_t Color::UnpackChannel(uint32_t field, uint32_t max) {
  if (max == 0) return 0;
  // Field 16 of 31 gives 8191 / 62 = 132, so a value of 128 does not survive a trip through 5
  // bits. A field above max is held at 255.
  const uint64_t value = (uint64_t{max} + 510ull * field) / (2ull * max);
  return static_cast<uint8_t>(value > 255 ? 255 : value);
}

uint32_t Color::PackChannels(const PixelFormat& format) const {
  uint32_t pixel = 0;
  auto put = [&pixel](uint8_t value, uint32_t mask, uint32_t shift, uint32_t bits) {
    const Field field = FieldOf(mask, shift, bits);
    if (field.max == 0) return;
    pixel |= (PackChannel(value, field.max) << field.shift) & mask;
  };
  put(red_, format.GetRedMask(), format.GetRedShift(), format.GetRedBits());
  put(green_, format.GetGreenMask(), format.GetGreenShift(), format.GetGreenBits());
  put(blue_, format.GetBlueMask(), format.GetBlueShift(), format.GetBlueBits());
  put(alpha_, format.GetAlphaMask(), format.GetAlphaShift(), format.GetAlphaBits());
  return pixel;
}

void Color::SetPixel(const PixelFormat& format, uint32_t pixel) {
  pixel_ = pixel;
  // The pixel of an indexed format has no channel masks to read, so the channels are cleared while
  // the pixel stays stored.
  if (format.IsIndexed()) {
    red_ = green_ = blue_ = alpha_ = 0;
    return;
  }
  auto get = [pixel](uint32_t mask, uint32_t shift) -> uint8_t {
    if (mask == 0) return 0;
    const uint32_t max = mask >> shift;
    return UnpackChannel((pixel & mask) >> shift, max);
  };
  red_ = get(format.GetRedMask(), format.GetRedShift());
  green_ = get(format.GetGreenMask(), format.GetGreenShift());
  blue_ = get(format.GetBlueMask(), format.GetBlueShift());
  // Without an alpha channel the colour counts as opaque; get would return 0 for the empty mask
  // and make it transparent.
  alpha_ = format.HasAlpha() ? get(format.GetAlphaMask(), format.GetAlphaShift()) : 255;
}

void Color::Pack(const PixelFormat& format) {
  if (!format.IsIndexed()) pixel_ = PackChannels(format);
}

Color Color::ConvertTo(const PixelFormat& format) const {
  Color result = *this;
  // Unlike Pack, an indexed target gives pixel 0, because the copied pixel belongs to the old
  // format.
  result.pixel_ = format.IsIndexed() ? 0 : PackChannels(format);
  return result;
}

// Comparing with a named colour works in any format, since equality ignores the pixel. For the
// pixel itself in a format other than that of the first request, go through ConvertTo.
const Color& Color::Black(const PixelFormat& format) {
  static const Color color(format, 0, 0, 0, 255);
  return color;
}

const Color& Color::White(const PixelFormat& format) {
  static const Color color(format, 255, 255, 255, 255);
  return color;
}

const Color& Color::Magenta(const PixelFormat& format) {
  static const Color color(format, 255, 0, 255, 255);
  return color;
}

const Color& Color::Transparent(const PixelFormat& format) {
  static const Color color(format, 0, 0, 0, 0);
  return color;
}

const Color& Color::TransparentMagenta(const PixelFormat& format) {
  // Alpha 0 keeps this colour unequal to Magenta, because the comparison includes alpha.
  static const Color color(format, 255, 0, 255, 0);
  return color;
}

}  // namespace Qel

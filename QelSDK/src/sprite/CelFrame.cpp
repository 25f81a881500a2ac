/*
 * Collects cels into a frame and flattens them into one pixel buffer. Read passes its cels through
 * AddCel, which settles the depth and grows the size; DrawCels then gives each cel the part of the
 * target from its offset onwards. MakeImage composes at the stored depth and, for 8-bit frames,
 * makes a second pass that turns indices into colours. That pass relies on the count from DrawCels
 * to know which cels were drawn.
 */
#include "QelSDK/src/sprite/CelFrame.h"

#include <algorithm>

#include "base/ByteReader.h"

namespace Qel {
namespace {

constexpr uint32_t kTransparentMagenta = 0x00FF00FF;

// The target left for a cel at (x, y) of the whole frame's target.
CelTarget CelArea(const CelTarget& frame, int x, int y) {
  CelTarget area;
  area.pitch = frame.pitch;
  area.bitsPerPixel = frame.bitsPerPixel;
  area.width = std::max(0, frame.width - x);
  area.height = std::max(0, frame.height - y);
  // For example, at pitch 200 and 16 bits, a cel at (10, 3) starts at byte 3 * 200 + 10 * 2 = 620.
  const size_t offset = static_cast<size_t>(y) * static_cast<size_t>(frame.pitch) +
                        static_cast<size_t>(x) * static_cast<size_t>(frame.bitsPerPixel / 8);
  // subspan needs an offset inside the buffer; a cel starting beyond it gets a zero area, which
  // DrawCels skips.
  if (area.width == 0 || area.height == 0 || offset >= frame.pixels.size()) {
    area.width = 0;
    area.height = 0;
    return area;
  }
  area.pixels = frame.pixels.subspan(offset);
  return area;
}

}  // namespace

bool CelFrame::Read(SquishFile& file) {
  *this = CelFrame();
  uint8_t bytes[8];
  if (!file.Read(bytes, sizeof bytes)) return false;
  ByteReader reader(bytes, sizeof bytes);
  width_ = reader.U16();
  height_ = reader.U16();
  bitsPerPixel_ = reader.U16();
  is32Bit_ = bitsPerPixel_ == 32;
  const uint16_t count = reader.U16();
  for (uint16_t i = 0; i < count; ++i) {
    SpriteCel cel;
    if (!cel.Read(file)) return false;
    // The result is ignored: a cel of another depth is dropped and reading goes on with the next.
    AddCel(std::move(cel));
  }
  return true;
}

bool CelFrame::AddCel(SpriteCel cel) {
  if (bitsPerPixel_ == 0) {
    bitsPerPixel_ = cel.descriptor.bitsPerPixel;
    is32Bit_ = bitsPerPixel_ == 32;
  }
  if (cel.descriptor.bitsPerPixel != bitsPerPixel_) return false;
  width_ = std::max(width_, int{cel.x} + int{cel.descriptor.width});
  height_ = std::max(height_, int{cel.y} + int{cel.descriptor.height});
  cels_.push_back(std::move(cel));
  return true;
}

bool CelFrame::Compose(const CelTarget& target) const { return DrawCels(target) == cels_.size(); }

size_t CelFrame::DrawCels(const CelTarget& target) const {
  // Cels may overlap, but not without end: past the budget the rest is left out.
  const int64_t budget = kOverdrawLimit * std::max<int64_t>(1, int64_t{target.width} * target.height);
  int64_t drawn = 0;
  for (size_t i = 0; i < cels_.size(); ++i) {
    const SpriteCel& cel = cels_[i];
    const CelTarget area = CelArea(target, cel.x, cel.y);
    // A cel wholly outside counts as handled, so it does not make Compose fail.
    if (area.width == 0) continue;
    // The clipped area is added before drawing, so the cel that would pass the budget is not
    // drawn. A 100 x 50 target allows 16 * 5000 = 80000 pixels.
    drawn +=
        int64_t{std::min<int>(area.width, cel.descriptor.width)} * std::min<int>(area.height, cel.descriptor.height);
    // The cel stopped at is not counted, so MakeImage does not mark its area as covered, whatever
    // it drew.
    if (drawn > budget || !cel.DrawInto(area)) return i;
  }
  return cels_.size();
}

CelFrameImage CelFrame::MakeImage() const {
  CelFrameImage image;
  if (width_ < 1 || height_ < 1) return image;

  const CelPalette* palette = nullptr;
  int32_t key = -1;
  if (bitsPerPixel_ == 8) {
    for (const SpriteCel& cel : cels_) {
      // Palette and key are looked for separately and may come from different cels.
      if (!palette && cel.descriptor.GetPalette()) palette = cel.descriptor.GetPalette().get();
      if (key < 0 && cel.descriptor.HasKey()) key = cel.descriptor.packedKey;
    }
    if (!palette) return image;
  } else if (bitsPerPixel_ != 16 && bitsPerPixel_ != 32) {
    return image;
  }
  const int outputBits = bitsPerPixel_ == 16 ? 16 : 32;
  // Tested in 64 bits before anything is allocated, and on the output size: an 8-bit frame counts
  // four bytes a pixel. 8192 x 8192 at 32 bits meets the limit exactly and passes.
  if (int64_t{width_} * height_ * (outputBits / 8) > kMaxImageBytes) return image;

  CelTarget target;
  target.width = width_;
  target.height = height_;
  target.bitsPerPixel = bitsPerPixel_;
  target.pitch = width_ * bitsPerPixel_ / 8;
  std::vector<uint8_t> composed(static_cast<size_t>(target.pitch) * static_cast<size_t>(height_));
  target.pixels = composed;
  const size_t drawnCels = DrawCels(target);

  image.width = width_;
  image.height = height_;
  image.pitch = width_ * outputBits / 8;
  image.format = outputBits == 16 ? PixelFormat::A4R4G4B4 : PixelFormat::A8R8G8B8;
  image.sourceBitsPerPixel = bitsPerPixel_;
  // Only 8-bit frames have a palette here, so 16-bit and 32-bit samples leave as composed.
  if (!palette) {
    image.pixels = std::move(composed);
    return image;
  }
  // Indices to opaque colours, the key index to transparent magenta; pixels
  // that no drawn cel covers stay transparent (0).
  uint32_t colours[256];
  // GetEntry gives 0 past the table, so indices beyond a short palette become opaque black.
  for (size_t i = 0; i < 256; ++i) colours[i] = palette->GetEntry(i) | 0xFF000000u;
  if (key >= 0 && key < 256) colours[key] = kTransparentMagenta;
  image.pixels.resize(static_cast<size_t>(image.pitch) * static_cast<size_t>(height_));
  // An untouched pixel and a drawn index 0 both read 0 in composed; this map tells them apart.
  std::vector<uint8_t> covered(composed.size());
  const auto frameWidth = static_cast<size_t>(width_);
  for (size_t i = 0; i < drawnCels; ++i) {
    const SpriteCel& cel = cels_[i];
    const size_t right = std::min<size_t>(frameWidth, size_t{cel.x} + cel.descriptor.width);
    const size_t bottom = std::min<size_t>(static_cast<size_t>(height_), size_t{cel.y} + cel.descriptor.height);
    // Keeps the unsigned right - cel.x from wrapping, and skips cels without area.
    if (right <= cel.x || bottom <= cel.y) continue;
    for (size_t row = cel.y; row < bottom; ++row) {
      std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(row * frameWidth + cel.x), right - cel.x, uint8_t{1});
    }
  }
  uint8_t* out = image.pixels.data();
  // 8-bit rows have no padding, so i numbers the pixels in both buffers while out moves four bytes
  // for each.
  for (size_t i = 0; i < composed.size(); ++i, out += 4) {
    if (!covered[i]) continue;
    const uint32_t colour = colours[composed[i]];
    out[0] = static_cast<uint8_t>(colour);
    out[1] = static_cast<uint8_t>(colour >> 8);
    out[2] = static_cast<uint8_t>(colour >> 16);
    out[3] = static_cast<uint8_t>(colour >> 24);
  }
  return image;
}

}  // namespace Qel

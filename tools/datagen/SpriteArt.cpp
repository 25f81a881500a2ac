#include "tools/datagen/SpriteArt.h"

#include <algorithm>

#include "tools/datagen/BitmapFont.h"
#include "tools/spritewriter/SpriteWriter.h"

namespace {

uint32_t Shade(uint32_t argb, int step) {
  auto channel = [&](int shift) {
    const int value = static_cast<int>((argb >> shift) & 0xFF) - step * 28;
    return static_cast<uint32_t>(std::clamp(value, 0, 255)) << shift;
  };
  return (argb & 0xFF000000u) | channel(16) | channel(8) | channel(0);
}

bool Inside(const SpriteSpec& spec, int x, int y) {
  const int w = spec.width;
  const int h = spec.height;
  switch (spec.shape) {
    case SpriteSpec::Shape::kEllipse: {
      const double dx = (x + 0.5 - w / 2.0) / (w / 2.0);
      const double dy = (y + 0.5 - h / 2.0) / (h / 2.0);
      return dx * dx + dy * dy <= 1.0;
    }
    case SpriteSpec::Shape::kArrow:
      // A pointer with its tip at the top-left corner.
      return x <= y * w / std::max(h, 1) && y < h && x < w;
    case SpriteSpec::Shape::kBox:
    default:
      return true;
  }
}

}  // namespace

ArgbImage SpriteArt::DrawFrame(const SpriteSpec& spec, int sequence, int frame, bool withAlpha) {
  ArgbImage image(spec.width, spec.height);
  if (spec.sequences[static_cast<size_t>(sequence)].blank) return image;
  const uint32_t fill = Shade(spec.color, sequence % 4);
  // Alpha art has a soft edge of half-transparent pixels; the colour-keyed
  // art keeps every drawn pixel opaque.
  const uint32_t edge = withAlpha ? ((fill & 0x00FFFFFFu) | 0x80000000u) : 0xFF202020u;
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x) {
      if (!Inside(spec, x, y)) continue;
      const bool border = !Inside(spec, x - 1, y) || !Inside(spec, x + 1, y) || !Inside(spec, x, y - 1) ||
                          !Inside(spec, x, y + 1) || x == 0 || y == 0 || x == spec.width - 1 || y == spec.height - 1;
      image.Set(x, y, border ? edge : fill);
    }
  }
  const SpriteSpec::Sequence& seq = spec.sequences[static_cast<size_t>(sequence)];
  const std::string& label = !seq.label.empty() ? seq.label : (!spec.label.empty() ? spec.label : spec.name);
  if (spec.shape != SpriteSpec::Shape::kArrow) {
    BitmapFont::DrawCentred(image, spec.width / 2, spec.height / 2, label, 0xFF000000u);
  }
  if (seq.frames > 1 && spec.shape == SpriteSpec::Shape::kBox && spec.height >= 8) {
    const int length = (spec.width - 4) * (frame + 1) / seq.frames;
    for (int x = 2; x < 2 + length; ++x) image.Set(x, spec.height - 3, 0xFFFFFFFFu);
  }
  return image;
}

std::vector<uint8_t> SpriteArt::WriteSprite(const SpriteSpec& spec, bool withAlpha, std::string* error) {
  Qel::SpriteWriter::Description description;
  description.defaultDuration = 0;
  for (size_t s = 0; s < spec.sequences.size(); ++s) {
    const SpriteSpec::Sequence& seq = spec.sequences[s];
    Qel::SpriteWriter::Animation animation;
    animation.endMode = seq.endMode;
    animation.next = seq.next;
    for (int f = 0; f < seq.frames; ++f) {
      ArgbImage picture = DrawFrame(spec, static_cast<int>(s), f, withAlpha);
      Qel::SpriteWriter::Image image;
      image.x = spec.offsetX;
      image.y = spec.offsetY;
      image.width = picture.GetWidth();
      image.height = picture.GetHeight();
      image.argb = picture.Pixels();
      image.format = withAlpha ? Qel::PixelFormat::A8R8G8B8 : Qel::PixelFormat::R5G6B5;
      description.images.push_back(std::move(image));
      Qel::SpriteWriter::Frame frame;
      frame.image = static_cast<int>(description.images.size());
      frame.durationDelta = seq.durationMs;
      animation.frames.push_back(frame);
    }
    description.animations.push_back(std::move(animation));
  }
  return Qel::SpriteWriter::Write(description, error);
}

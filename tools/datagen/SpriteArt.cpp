#include "tools/datagen/SpriteArt.h"

#include <algorithm>
#include <cmath>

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

// A way's picture seen as an arrow pointing east: the length it points along,
// its breadth across, the head's length and the shaft's breadth.
struct WayFrame {
  int length;
  int breadth;
  int head;
  int shaft;
};

bool PointsAlongY(const SpriteSpec& spec) { return spec.way == 0 || spec.way == 4; }
bool PointsBack(const SpriteSpec& spec) { return spec.way == 0 || spec.way >= 5; }

WayFrame WayFrameOf(const SpriteSpec& spec) {
  const int length = PointsAlongY(spec) ? spec.height : spec.width;
  const int breadth = PointsAlongY(spec) ? spec.width : spec.height;
  return WayFrame{length, breadth, std::min(breadth / 2, length / 3), breadth * 16 / 25};
}

bool InsideWay(const SpriteSpec& spec, int x, int y) {
  const WayFrame frame = WayFrameOf(spec);
  int along = PointsAlongY(spec) ? y : x;
  const int across = PointsAlongY(spec) ? x : y;
  if (PointsBack(spec)) along = frame.length - 1 - along;
  if (along < 0 || along >= frame.length || across < 0 || across >= frame.breadth) return false;
  const double off = std::abs(across + 0.5 - frame.breadth / 2.0);
  const int shaftEnd = frame.length - frame.head;
  if (along < shaftEnd) return off <= frame.shaft / 2.0;
  return off <= frame.breadth / 2.0 * (frame.length - (along + 0.5)) / std::max(frame.head, 1);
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
    case SpriteSpec::Shape::kWay:
      return InsideWay(spec, x, y);
    case SpriteSpec::Shape::kBox:
    default:
      return true;
  }
}

// Black words on light colours, light ones on dark colours.
uint32_t InkOn(uint32_t fill) {
  const int r = static_cast<int>((fill >> 16) & 0xFF);
  const int g = static_cast<int>((fill >> 8) & 0xFF);
  const int b = static_cast<int>(fill & 0xFF);
  return r * 299 + g * 587 + b * 114 < 100 * 1000 ? 0xFFF0F0E0u : 0xFF000000u;
}

// Water lighter near the surface and darker near the floor, a sandy floor
// with a wavy edge and a few rocks: every row of the water has its own colour,
// so the picture is never one flat colour.
void DrawSeascape(ArgbImage& image, uint32_t color) {
  const int w = image.GetWidth();
  const int h = image.GetHeight();
  auto mix = [](uint32_t a, uint32_t b, double t) {
    auto channel = [&](int shift) {
      const double va = (a >> shift) & 0xFF;
      const double vb = (b >> shift) & 0xFF;
      return static_cast<uint32_t>(std::clamp(va + (vb - va) * t, 0.0, 255.0) + 0.5) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
  };
  const uint32_t surface = mix(color, 0xFFFFFFFFu, 0.35);
  const uint32_t deep = mix(color, 0xFF000000u, 0.45);
  const uint32_t sand = mix(color, 0xFFC8B48Cu, 0.6);
  const uint32_t sandDeep = mix(sand, 0xFF000000u, 0.3);
  const int floorLine = h * 4 / 5;
  std::vector<int> floorAt(static_cast<size_t>(w));
  for (int x = 0; x < w; ++x) {
    floorAt[static_cast<size_t>(x)] =
        floorLine + static_cast<int>(std::lround(h / 60.0 * std::sin(x / 53.0) + h / 120.0 * std::sin(x / 17.0)));
  }
  for (int y = 0; y < h; ++y) {
    const uint32_t water = mix(surface, deep, static_cast<double>(y) / std::max(floorLine, 1));
    const uint32_t ground = mix(sand, sandDeep, static_cast<double>(y - floorLine) / std::max(h - floorLine, 1));
    for (int x = 0; x < w; ++x) image.Set(x, y, y < floorAt[static_cast<size_t>(x)] ? water : ground);
  }
  // Rocks on the floor: darker half-ellipses with a lighter top.
  const uint32_t rock = mix(color, 0xFF404040u, 0.6);
  const uint32_t rockTop = mix(rock, 0xFFFFFFFFu, 0.25);
  const double rocks[][3] = {{0.12, 0.09, 0.07}, {0.47, 0.06, 0.05}, {0.83, 0.11, 0.08}};
  for (const auto& r : rocks) {
    const double cx = r[0] * w;
    const double rx = r[1] * w;
    const double ry = r[2] * h;
    const double base = floorLine + h / 30.0;
    for (int y = static_cast<int>(base - ry); y <= static_cast<int>(base); ++y) {
      for (int x = static_cast<int>(cx - rx); x <= static_cast<int>(cx + rx); ++x) {
        const double dx = (x - cx) / rx;
        const double dy = (y - base) / ry;
        if (dx * dx + dy * dy <= 1.0) image.Set(x, y, dy < -0.7 ? rockTop : rock);
      }
    }
  }
}

// Ordered dots (a 4 by 4 Bayer pattern): whether the pixel is one of the
// share alpha / 256 of the pixels that a see-through body covers.
bool Covers(uint32_t alpha, int x, int y) {
  static constexpr uint32_t kOrder[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return alpha > kOrder[y & 3][x & 3] * 16 + 8;
}

// Whether a shape carries words (an arrow pointer and a face carry none).
bool CarriesWords(const SpriteSpec& spec) {
  return spec.shape != SpriteSpec::Shape::kArrow && spec.shape != SpriteSpec::Shape::kFace;
}

// A note's tag: light words at the font's own size on a dark plate at the
// bottom of the label's area, with a margin of two pixels around the words.
constexpr int kTagMargin = 2;
constexpr uint32_t kTagFill = 0xFF182028u;
constexpr uint32_t kTagInk = 0xFFF0F0E0u;

struct Layout {
  SpriteSpec::Area name;  // where the label is fitted
  SpriteSpec::Area tag;   // the note's plate; no width without a note
  std::vector<std::string> noteLines;
};

Layout LayoutOf(const SpriteSpec& spec, int sequence) {
  const SpriteSpec::Area area = SpriteArt::LabelArea(spec);
  Layout layout{area, {}, {}};
  const std::string& note = SpriteArt::NoteOf(spec, sequence);
  if (note.empty()) return layout;
  layout.noteLines = BitmapFont::Wrap(note, area.width - 2 * kTagMargin, 1);
  if (layout.noteLines.empty()) return layout;
  int widest = 0;
  for (const std::string& line : layout.noteLines) widest = std::max(widest, BitmapFont::TextWidth(line));
  const int lines = static_cast<int>(layout.noteLines.size());
  const int width = widest + 2 * kTagMargin;
  const int height = (lines - 1) * BitmapFont::kLineHeight + BitmapFont::kGlyphHeight + 2 * kTagMargin;
  layout.tag = {area.x + (area.width - width) / 2, area.y + area.height - height, width, height};
  layout.name.height = std::max(0, area.height - height - 1);
  return layout;
}

void DrawTag(ArgbImage& image, const Layout& layout) {
  const SpriteSpec::Area& tag = layout.tag;
  for (int y = tag.y; y < tag.y + tag.height; ++y) {
    for (int x = tag.x; x < tag.x + tag.width; ++x) image.Set(x, y, kTagFill);
  }
  int y = tag.y + kTagMargin;
  for (const std::string& line : layout.noteLines) {
    BitmapFont::Draw(image, tag.x + (tag.width - BitmapFont::TextWidth(line)) / 2, y, line, kTagInk);
    y += BitmapFont::kLineHeight;
  }
}

// A talking head's mouth for a mouth shape: closed, then opening wider over
// three steps and closing again as the shapes count on, under two eyes.
void DrawFace(ArgbImage& image, int sequence) {
  constexpr uint32_t kDark = 0xFF200808u;
  const int w = image.GetWidth();
  const int h = image.GetHeight();
  const int step = sequence % 31 % 6;
  const int open = std::min(step, 6 - step);
  for (int eye : {w / 3, w - w / 3 - 1}) {
    for (int y = h / 5; y < h / 5 + 2; ++y) {
      for (int x = eye - 1; x < eye + 1; ++x) image.Set(x, y, kDark);
    }
  }
  const double cx = w / 2.0;
  const double cy = h * 0.65;
  const double rx = w * 0.3;
  const double ry = 0.5 + open * h / 12.0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) image.Set(x, y, kDark);
    }
  }
}

}  // namespace

ArgbImage SpriteArt::DrawFrame(const SpriteSpec& spec, int sequence, int frame, bool withAlpha) {
  ArgbImage image(spec.width, spec.height);
  if (spec.sequences[static_cast<size_t>(sequence)].blank) return image;
  const uint32_t fill = Shade(spec.color, sequence % 4);
  const SpriteSpec::Sequence& seq = spec.sequences[static_cast<size_t>(sequence)];
  const std::string& label = LabelOf(spec, sequence);
  const Layout layout = LayoutOf(spec, sequence);
  const SpriteSpec::Area& area = layout.name;
  const int cx = area.x + area.width / 2;
  const int cy = area.y + area.height / 2;
  if (spec.shape == SpriteSpec::Shape::kSeascape) {
    DrawSeascape(image, fill);
    // The room's name in the upper water, below the things that hang from the
    // top, light on a dark shadow.
    const BitmapFont::Label fitted = BitmapFont::Fit(label, area.width, area.height);
    BitmapFont::DrawLabel(image, cx + fitted.scale, cy + fitted.scale, fitted, 0xFF000000u);
    BitmapFont::DrawLabel(image, cx, cy, fitted, 0xFFF0F0E0u);
    return image;
  }
  // Alpha art has a soft edge of half-transparent pixels; the colour-keyed
  // art keeps every drawn pixel opaque. A see-through thing (a colour with
  // alpha below 255) is drawn the same in both: an opaque rim of its colour
  // and a body of opaque dots that covers as much of it as its alpha says,
  // the rest the colour key. So it reads without alpha blending too, where
  // its colour is drawn as it stands: with alpha 0 that would be a solid box.
  const uint32_t alpha = fill >> 24;
  const bool seeThrough = alpha < 0xFFu;
  const uint32_t opaque = fill | 0xFF000000u;
  uint32_t edge = withAlpha ? ((fill & 0x00FFFFFFu) | 0x80000000u) : 0xFF202020u;
  if (seeThrough) edge = opaque;
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x) {
      if (!Inside(spec, x, y)) continue;
      const bool border = !Inside(spec, x - 1, y) || !Inside(spec, x + 1, y) || !Inside(spec, x, y - 1) ||
                          !Inside(spec, x, y + 1) || x == 0 || y == 0 || x == spec.width - 1 || y == spec.height - 1;
      if (border) {
        image.Set(x, y, edge);
      } else if (!seeThrough) {
        image.Set(x, y, fill);
      } else if (Covers(alpha, x, y)) {
        image.Set(x, y, opaque);
      }
    }
  }
  if (spec.shape == SpriteSpec::Shape::kFace) DrawFace(image, sequence);
  if (CarriesWords(spec)) {
    BitmapFont::DrawLabel(image, cx, cy, BitmapFont::Fit(label, area.width, area.height), InkOn(fill));
    if (layout.tag.width > 0) DrawTag(image, layout);
  }
  if (seq.frames > 1 && spec.shape == SpriteSpec::Shape::kBox && spec.height >= 8) {
    const int length = (spec.width - 4) * (frame + 1) / seq.frames;
    for (int x = 2; x < 2 + length; ++x) image.Set(x, spec.height - 3, 0xFFFFFFFFu);
  }
  return image;
}

const std::string& SpriteArt::LabelOf(const SpriteSpec& spec, int sequence) {
  const SpriteSpec::Sequence& seq = spec.sequences[static_cast<size_t>(sequence)];
  return !seq.label.empty() ? seq.label : (!spec.label.empty() ? spec.label : spec.name);
}

const std::string& SpriteArt::NoteOf(const SpriteSpec& spec, int sequence) {
  return spec.sequences[static_cast<size_t>(sequence)].note;
}

SpriteSpec::Area SpriteArt::LabelArea(const SpriteSpec& spec) {
  if (spec.labelArea.width > 0) return spec.labelArea;
  switch (spec.shape) {
    case SpriteSpec::Shape::kSeascape:
      return {0, spec.height / 5 - spec.height / 8, spec.width, spec.height / 4};
    case SpriteSpec::Shape::kWay: {
      const WayFrame frame = WayFrameOf(spec);
      const int shaftLength = frame.length - frame.head;
      const int start = PointsBack(spec) ? frame.head : 0;
      const int side = (frame.breadth - frame.shaft) / 2;
      return PointsAlongY(spec) ? SpriteSpec::Area{side, start, frame.shaft, shaftLength}
                                : SpriteSpec::Area{start, side, shaftLength, frame.shaft};
    }
    default:
      return {0, 0, spec.width, spec.height};
  }
}

SpriteSpec::Area SpriteArt::LabelBounds(const SpriteSpec& spec, int sequence) {
  if (!CarriesWords(spec) || spec.sequences[static_cast<size_t>(sequence)].blank) return {};
  const Layout layout = LayoutOf(spec, sequence);
  const SpriteSpec::Area& area = layout.name;
  const BitmapFont::Label fitted = BitmapFont::Fit(LabelOf(spec, sequence), area.width, area.height);
  int widest = 0;
  for (const std::string& line : fitted.lines) widest = std::max(widest, BitmapFont::TextWidth(line, fitted.scale));
  SpriteSpec::Area bounds;
  if (widest > 0) {
    const int lines = static_cast<int>(fitted.lines.size());
    const int tall = ((lines - 1) * BitmapFont::kLineHeight + BitmapFont::kGlyphHeight) * fitted.scale;
    // The seascape's words cast a shadow down and to the right.
    const int shadow = spec.shape == SpriteSpec::Shape::kSeascape ? fitted.scale : 0;
    bounds = {area.x + area.width / 2 - widest / 2, area.y + area.height / 2 - tall / 2, widest + shadow,
              tall + shadow};
  }
  const SpriteSpec::Area& tag = layout.tag;
  if (tag.width == 0) return bounds;
  if (bounds.width == 0) return tag;
  const int left = std::min(bounds.x, tag.x);
  const int top = std::min(bounds.y, tag.y);
  const int right = std::max(bounds.x + bounds.width, tag.x + tag.width);
  const int bottom = std::max(bounds.y + bounds.height, tag.y + tag.height);
  return {left, top, right - left, bottom - top};
}

std::string SpriteArt::CheckLabels(const SpriteSpec& spec) {
  if (!CarriesWords(spec)) return "";
  const std::string size = std::to_string(spec.width) + " by " + std::to_string(spec.height) + " picture";
  for (size_t s = 0; s < spec.sequences.size(); ++s) {
    if (spec.sequences[s].blank) continue;
    const std::string& label = LabelOf(spec, static_cast<int>(s));
    const std::string& note = NoteOf(spec, static_cast<int>(s));
    for (const std::string* words : {&label, &note}) {
      for (char c : *words) {
        if (!BitmapFont::HasGlyph(c)) return "label '" + *words + "': the font has no '" + std::string(1, c) + "'";
      }
    }
    const SpriteSpec::Area area = LabelArea(spec);
    const Layout layout = LayoutOf(spec, static_cast<int>(s));
    if (area.x < 0 || area.y < 0 || area.x + area.width > spec.width || area.y + area.height > spec.height ||
        !BitmapFont::Fit(label, layout.name.width, layout.name.height).fits) {
      return "label '" + label + "' does not fit its " + size + (note.empty() ? "" : " above its note");
    }
    if (!note.empty() && (layout.tag.width > area.width || layout.tag.height * 2 > area.height)) {
      return "note '" + note + "' does not fit its " + size;
    }
  }
  return "";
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

#include "tools/datagen/CursorArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "tools/datagen/BitmapFont.h"
#include "tools/spritewriter/SpriteWriter.h"

namespace {

constexpr int kSize = CursorArt::kSize;
constexpr uint32_t kRim = 0xFF101010u;
constexpr uint32_t kDetail = 0xFF303030u;

// Which pixels of a shape are covered.
using Mask = std::array<bool, kSize * kSize>;
using Point = std::pair<double, double>;

void Plot(Mask& mask, int x, int y) {
  if (x >= 0 && y >= 0 && x < kSize && y < kSize) mask[static_cast<size_t>(y * kSize + x)] = true;
}

bool At(const Mask& mask, int x, int y) {
  return x >= 0 && y >= 0 && x < kSize && y < kSize && mask[static_cast<size_t>(y * kSize + x)];
}

// Pixels whose centres lie inside the polygon (even-odd rule).
void Polygon(Mask& mask, const std::vector<Point>& points) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      bool inside = false;
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) inside = !inside;
      }
      if (inside) Plot(mask, x, y);
    }
  }
}

// An ellipse's pixels between the inner radii (0 for a full one) and the outer ones.
void Ring(Mask& mask, double cx, double cy, double rx, double ry, double innerFraction = 0.0) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      const double d = dx * dx + dy * dy;
      if (d <= 1.0 && d >= innerFraction * innerFraction) Plot(mask, x, y);
    }
  }
}

void Disc(Mask& mask, double cx, double cy, double r) { Ring(mask, cx, cy, r, r); }

// A stroke of a width between two points, with round ends.
void Line(Mask& mask, Point a, Point b, double width) {
  const double dx = b.first - a.first;
  const double dy = b.second - a.second;
  const double length = std::max(std::hypot(dx, dy), 1e-6);
  const double nx = -dy / length * width / 2;
  const double ny = dx / length * width / 2;
  Polygon(mask, {{a.first + nx, a.second + ny},
                 {b.first + nx, b.second + ny},
                 {b.first - nx, b.second - ny},
                 {a.first - nx, a.second - ny}});
  Disc(mask, a.first, a.second, width / 2);
  Disc(mask, b.first, b.second, width / 2);
}

void Rect(Mask& mask, double left, double top, double right, double bottom) {
  Polygon(mask, {{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

// The points turned by `turns` eighths of a circle, clockwise, about the middle.
std::vector<Point> Turned(const std::vector<Point>& points, int turns) {
  const double angle = turns * std::numbers::pi / 4;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double m = kSize / 2.0;
  std::vector<Point> out;
  for (const auto& [x, y] : points) out.emplace_back(m + (x - m) * c - (y - m) * s, m + (x - m) * s + (y - m) * c);
  return out;
}

// Paints the covered pixels in `fill` with a dark rim around them.
void Paint(ArgbImage& picture, const Mask& mask, uint32_t fill) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (At(mask, x, y)) {
        picture.Set(x, y, fill);
        continue;
      }
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy) {
        for (int dx = -1; dx <= 1 && !touches; ++dx) touches = At(mask, x + dx, y + dy);
      }
      if (touches) picture.Set(x, y, kRim);
    }
  }
}

// Paints details (lines inside a shape) without a rim.
void Detail(ArgbImage& picture, const Mask& mask, uint32_t color = kDetail) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (At(mask, x, y)) picture.Set(x, y, color);
    }
  }
}

// A big arrow pointing north with its tip at (16, 2), turned to the direction.
CursorArt::Shape DirectionArrow(int direction) {
  CursorArt::Shape shape;
  Mask mask{};
  const std::vector<Point> arrow = {{16, 2}, {29, 15}, {21, 15}, {21, 29}, {11, 29}, {11, 15}, {3, 15}};
  Polygon(mask, Turned(arrow, direction));
  Paint(shape.picture, mask, 0xFFFFD040u);
  const Point tip = Turned({{16, 2.5}}, direction)[0];
  shape.pointX = static_cast<int>(std::lround(tip.first - 0.5));
  shape.pointY = static_cast<int>(std::lround(tip.second - 0.5));
  return shape;
}

// Two chevrons one behind the other, pointing north, turned to the direction:
// the way on into the depth or forward.
CursorArt::Shape DoubleChevron(int direction, uint32_t fill) {
  CursorArt::Shape shape;
  Mask mask{};
  for (double y : {3.0, 14.0}) {
    const std::vector<Point> chevron = {{16, y}, {29, y + 12}, {23, y + 15}, {16, y + 8}, {9, y + 15}, {3, y + 12}};
    Polygon(mask, Turned(chevron, direction));
  }
  Paint(shape.picture, mask, fill);
  const Point tip = Turned({{16, 3.5}}, direction)[0];
  shape.pointX = static_cast<int>(std::lround(tip.first - 0.5));
  shape.pointY = static_cast<int>(std::lround(tip.second - 0.5));
  return shape;
}

// A round shape whose point is its middle.
CursorArt::Shape Centred() {
  CursorArt::Shape shape;
  shape.pointX = kSize / 2;
  shape.pointY = kSize / 2;
  return shape;
}

CursorArt::Shape Pointer() {
  CursorArt::Shape shape;
  Mask mask{};
  Polygon(mask, {{1, 1}, {1, 22}, {6, 17}, {10, 26}, {14, 24}, {10, 16}, {17, 16}});
  Paint(shape.picture, mask, 0xFFFFFFFFu);
  shape.pointX = 1;
  shape.pointY = 1;
  return shape;
}

// A hand pointing up with its first finger, the fingertip its point.
CursorArt::Shape Hand() {
  CursorArt::Shape shape;
  Mask mask{};
  Line(mask, {11, 3}, {11, 15}, 5);                                     // the first finger
  for (double x : {15.5, 19.5, 23.0}) Line(mask, {x, 14}, {x, 17}, 4);  // the bent ones
  Rect(mask, 9, 15, 25, 27);                                            // the palm
  Disc(mask, 17, 25, 8);
  Line(mask, {9, 21}, {4, 15}, 4.5);  // the thumb
  Paint(shape.picture, mask, 0xFFFFE8A0u);
  Mask lines{};
  for (double x : {13.5, 17.5, 21.2}) Line(lines, {x, 17}, {x, 19}, 0.8);
  Detail(shape.picture, lines);
  shape.pointX = 11;
  shape.pointY = 1;
  return shape;
}

CursorArt::Shape Net() {
  CursorArt::Shape shape;
  shape.pointX = 12;
  shape.pointY = 12;
  Mask mask{};
  Ring(mask, 12, 12, 10.5, 10.5, 0.75);
  Line(mask, {19, 19}, {29, 29}, 4);
  Paint(shape.picture, mask, 0xFFC08040u);
  Mask mesh{};
  for (double v : {8.5, 12.5, 16.5}) {
    Line(mesh, {v, 4}, {v, 20}, 1.0);
    Line(mesh, {4, v}, {20, v}, 1.0);
  }
  Mask inside{};
  Disc(inside, 12, 12, 7.9);
  for (size_t i = 0; i < mesh.size(); ++i) mesh[i] = mesh[i] && inside[i];
  Detail(shape.picture, mesh, 0xFFE0E0E0u);
  return shape;
}

CursorArt::Shape Hourglass() {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Polygon(mask, {{7, 4}, {25, 4}, {17.5, 16}, {25, 28}, {7, 28}, {14.5, 16}});
  Rect(mask, 4, 1, 28, 4);
  Rect(mask, 4, 28, 28, 31);
  Paint(shape.picture, mask, 0xFFF0E0B0u);
  Mask sand{};
  Polygon(sand, {{10, 8}, {22, 8}, {16, 15}});
  Polygon(sand, {{16, 20}, {22, 27}, {10, 27}});
  Detail(shape.picture, sand, 0xFFC09040u);
  return shape;
}

CursorArt::Shape Envelope() {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Rect(mask, 2, 7, 30, 25);
  Paint(shape.picture, mask, 0xFFF8F8F0u);
  Mask flap{};
  Line(flap, {3, 8}, {16, 17}, 1.2);
  Line(flap, {29, 8}, {16, 17}, 1.2);
  Detail(shape.picture, flap);
  return shape;
}

CursorArt::Shape Ball(uint32_t fill, uint32_t shine, double radius) {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Disc(mask, 16, 16, radius);
  Paint(shape.picture, mask, fill);
  Mask spot{};
  Disc(spot, 16 - radius / 2.5, 16 - radius / 2.5, radius / 4);
  Detail(shape.picture, spot, shine);
  return shape;
}

CursorArt::Shape Key() {
  CursorArt::Shape shape;
  shape.pointX = 9;
  shape.pointY = 9;
  Mask mask{};
  Disc(mask, 9, 9, 7.5);
  Line(mask, {13, 13}, {28, 28}, 4);
  Line(mask, {24, 24}, {20, 28}, 3.5);
  Line(mask, {20, 20}, {16, 24}, 3.5);
  Paint(shape.picture, mask, 0xFFF0C040u);
  Mask hole{};
  Disc(hole, 8, 8, 2.8);
  Detail(shape.picture, hole);
  return shape;
}

CursorArt::Shape Bracelet() {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Ring(mask, 16, 16, 12, 12, 0.62);
  for (int i = 0; i < 6; ++i) {
    const double a = i * std::numbers::pi / 3;
    Disc(mask, 16 + 10 * std::cos(a), 16 + 10 * std::sin(a), 3.2);
  }
  Paint(shape.picture, mask, 0xFFE0C060u);
  Mask beads{};
  for (int i = 0; i < 6; ++i) {
    const double a = i * std::numbers::pi / 3;
    Disc(beads, 16 + 10 * std::cos(a), 16 + 10 * std::sin(a), 1.8);
  }
  Detail(shape.picture, beads, 0xFFE05050u);
  return shape;
}

CursorArt::Shape Calendar() {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Rect(mask, 4, 4, 28, 29);
  Paint(shape.picture, mask, 0xFFF8F8F0u);
  Mask top{};
  Rect(top, 4, 4, 28, 10);
  Detail(shape.picture, top, 0xFFD04040u);
  Mask grid{};
  for (double y : {14.0, 19.0, 24.0}) {
    for (double x : {8.0, 13.0, 18.0, 23.0}) Rect(grid, x, y, x + 2, y + 2);
  }
  Detail(shape.picture, grid);
  return shape;
}

CursorArt::Shape Bag() {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Disc(mask, 16, 20, 10);
  Polygon(mask, {{11, 6}, {21, 6}, {18, 12}, {14, 12}});
  Paint(shape.picture, mask, 0xFFB08050u);
  Mask tie{};
  Line(tie, {12, 12}, {20, 12}, 1.5);
  Detail(shape.picture, tie);
  return shape;
}

CursorArt::Shape Fish() {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Ring(mask, 13, 16, 10, 6.5);
  Polygon(mask, {{21, 16}, {30, 8}, {30, 24}});
  Paint(shape.picture, mask, 0xFF60C0F0u);
  Mask eye{};
  Disc(eye, 8, 14, 1.6);
  Detail(shape.picture, eye);
  return shape;
}

CursorArt::Shape Leaf() {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Line(mask, {7, 27}, {25, 5}, 9);
  Paint(shape.picture, mask, 0xFF50C050u);
  Mask vein{};
  Line(vein, {6, 28}, {24, 6}, 1.2);
  Detail(shape.picture, vein, 0xFF206020u);
  return shape;
}

CursorArt::Shape DivingMask() {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Line(mask, {6, 16}, {26, 16}, 14);
  Paint(shape.picture, mask, 0xFF4080E0u);
  Mask lenses{};
  Ring(lenses, 10.5, 16, 4, 4.5);
  Ring(lenses, 21.5, 16, 4, 4.5);
  Detail(shape.picture, lenses, 0xFFC0E8FFu);
  return shape;
}

CursorArt::Shape Card() {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Rect(mask, 2, 8, 30, 26);
  Paint(shape.picture, mask, 0xFFF0E8D0u);
  Mask lines{};
  for (double y : {13.0, 17.0, 21.0}) Line(lines, {6, y}, {y == 21.0 ? 18.0 : 26.0, y}, 1.2);
  Detail(shape.picture, lines);
  return shape;
}

// A ring around (22, 21) with ticks pointing at it.
CursorArt::Shape ClickPoint() {
  CursorArt::Shape shape;
  shape.pointX = 22;
  shape.pointY = 21;
  Mask mask{};
  Ring(mask, 22.5, 21.5, 7, 7, 0.6);
  Line(mask, {22.5, 11}, {22.5, 13}, 2);
  Line(mask, {22.5, 30}, {22.5, 31}, 2);
  Line(mask, {12, 21.5}, {14, 21.5}, 2);
  Line(mask, {31, 21.5}, {31.5, 21.5}, 2);
  Paint(shape.picture, mask, 0xFFFFFFFFu);
  return shape;
}

// A round badge with the shape's number on it.
CursorArt::Shape Badge(int id) {
  CursorArt::Shape shape = Centred();
  Mask mask{};
  Disc(mask, 16, 16, 12);
  Paint(shape.picture, mask, 0xFFD0D0FFu);
  const std::string number = std::to_string(id);
  BitmapFont::Draw(shape.picture, 16 - BitmapFont::TextWidth(number) / 2, 13, number, kDetail);
  return shape;
}

}  // namespace

CursorArt::Shape CursorArt::Draw(int id) {
  switch (id) {
    case 0:  // "arrow"
      return Pointer();
    case 1:  // "hilightarrow"
      return Hand();
    case 2:  // "north" ... "northwest", 9
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      return DirectionArrow(id - 2);
    case 10:  // "net"
      return Net();
    case 11:  // "deep"
      return DoubleChevron(4, 0xFF60A0FFu);
    case 12:  // "wait"
      return Hourglass();
    case 13:  // "message"
      return Envelope();
    case 14:  // "bubble"
      return Ball(0xFFB0E0FFu, 0xFFFFFFFFu, 11);
    case 15:  // "pearl"
      return Ball(0xFFF4F0F0u, 0xFFFFFFFFu, 8);
    case 16:  // "keys"
      return Key();
    case 17:  // "forward"
      return DoubleChevron(0, 0xFF80F080u);
    case 18:  // "bracelet"
      return Bracelet();
    case 19:  // "calendar"
      return Calendar();
    case 20:  // "pebblebag"
      return Bag();
    case 21:  // "buddy"
      return Fish();
    case 22:  // "frond"
      return Leaf();
    case 23:  // "mask"
      return DivingMask();
    case 24:  // "address"
      return Card();
    case 25:  // "deepleft"
      return DoubleChevron(5, 0xFF60A0FFu);
    case 26:  // "deepright"
      return DoubleChevron(3, 0xFF60A0FFu);
    case 27:  // "forwardleft"
      return DoubleChevron(7, 0xFF80F080u);
    case 28:  // "forwardright"
      return DoubleChevron(1, 0xFF80F080u);
    case 29:  // "clickpoint"
      return ClickPoint();
    default:
      return Badge(id);
  }
}

std::vector<uint8_t> CursorArt::WriteSprite(std::string* error) {
  Qel::SpriteWriter::Description description;
  description.defaultDuration = 0;
  for (int id = 0; id < kShapeCount; ++id) {
    Shape shape = Draw(id);
    Qel::SpriteWriter::Image image;
    // The point of the shape at the sprite's origin; "clickpoint" keeps its
    // picture at the origin, rooms move it by its hot spot.
    image.x = id == 29 ? 0 : -shape.pointX;
    image.y = id == 29 ? 0 : -shape.pointY;
    image.width = kSize;
    image.height = kSize;
    image.argb = shape.picture.Pixels();
    image.format = Qel::PixelFormat::A8R8G8B8;
    description.images.push_back(std::move(image));
    Qel::SpriteWriter::Animation animation;
    animation.endMode = Qel::SpriteWriter::Animation::kHold;
    Qel::SpriteWriter::Frame frame;
    frame.image = static_cast<int>(description.images.size());
    frame.durationDelta = 100;
    animation.frames.push_back(frame);
    description.animations.push_back(std::move(animation));
  }
  return Qel::SpriteWriter::Write(description, error);
}

/*
 * Draws each mouse pointer shape from plain geometry and packs the shapes into one sprite.
 * CursorArt::Draw picks a builder by id; the builder marks covered pixels in a Mask, Paint turns
 * that mask into a filled body with a rim, and Detail then lays inner lines over it. Detail has to
 * come after Paint, which would cover it otherwise. Each shape also carries its point, the pixel
 * that does the pointing, and WriteSprite uses it to place the picture.
 */
#include "tools/datagen/CursorArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <numbers>
#include <string>
#include <utility>

#include "tools/datagen/BitmapFont.h"
#include "tools/spritewriter/SpriteWriter.h"

namespace {

// The builders below use fixed coordinates that do not scale with this size: changing it would
// move the middle used by Turned and Centred, but not the drawings.
constexpr int kSize = CursorArt::kSize;
constexpr uint32_t kRim = 0xFF101010u;
constexpr uint32_t kDetail = 0xFF303030u;

// Which pixels of a shape are covered.
using Mask = std::array<bool, kSize * kSize>;
using Point = std::pair<double, double>;

// Pixels off the picture are dropped. The index runs row by row, as in ArgbImage.
void Plot(Mask& mask, int x, int y) {
  if (x >= 0 && y >= 0 && x < kSize && y < kSize) mask[static_cast<size_t>(y * kSize + x)] = true;
}

// Outside the picture counts as not covered, so Paint can ask for the neighbours of an edge pixel
// without a check of its own.
bool At(const Mask& mask, int x, int y) {
  return x >= 0 && y >= 0 && x < kSize && y < kSize && mask[static_cast<size_t>(y * kSize + x)];
}

// Pixels whose centres lie inside the polygon (even-odd rule).
void Polygon(Mask& mask, const std::vector<Point>& points) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Testing the centre makes whole-number edges exact: from 2 to 30 covers columns 2 to 29,
      // since 29.5 is inside and 30.5 is not.
      const double px = x + 0.5;
      const double py = y + 0.5;
      bool inside = false;
      // j trails i by one and starts at the last point, so the closing edge is tested too and
      // callers need not repeat the first point.
      for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        // Only an edge whose ends lie on different sides of py can flip the state. That leaves out
        // level edges, so yj - yi is not zero in the division, and a corner shared by two edges is
        // not counted twice.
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
      // Dividing by the radii turns the ellipse into a circle of radius 1, so d is a squared
      // distance in that scale.
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      const double d = dx * dx + dy * dy;
      // The fraction is squared because d is: 0.75 with a radius of 10.5 leaves a hole of radius
      // 7.875.
      if (d <= 1.0 && d >= innerFraction * innerFraction) Plot(mask, x, y);
    }
  }
}

void Disc(Mask& mask, double cx, double cy, double r) { Ring(mask, cx, cy, r, r); }

// A stroke of a width between two points, with round ends.
void Line(Mask& mask, Point a, Point b, double width) {
  const double dx = b.first - a.first;
  const double dy = b.second - a.second;
  // The lower bound keeps the division below defined when both points are the same; the polygon
  // then has no area and the two end discs make a dot.
  const double length = std::max(std::hypot(dx, dy), 1e-6);
  // Half the width, at right angles to the stroke. From (6, 16) to (26, 16) at width 14 this is
  // (0, 7), so the body spans y 9 to 23.
  const double nx = -dy / length * width / 2;
  const double ny = dx / length * width / 2;
  Polygon(mask, {{a.first + nx, a.second + ny},
                 {b.first + nx, b.second + ny},
                 {b.first - nx, b.second - ny},
                 {a.first - nx, a.second - ny}});
  // The round ends reach half a width beyond the given points, which counts when a stroke has to
  // stay inside a shape.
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
  // With y running down, this rotation looks clockwise. About a middle of (16, 16), two turns take
  // (16, 2) at the top to (30, 16) at the right.
  for (const auto& [x, y] : points) out.emplace_back(m + (x - m) * c - (y - m) * s, m + (x - m) * s + (y - m) * c);
  return out;
}

// Paints the covered pixels in `fill` with a dark rim around them.
void Paint(ArgbImage& picture, const Mask& mask, uint32_t fill) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (At(mask, x, y)) {
        // The body's own pixels keep the fill; the rim goes on uncovered pixels only, so it makes
        // the shape one pixel larger on each side and also lines its holes.
        picture.Set(x, y, fill);
        continue;
      }
      // Looks at the eight neighbours in the mask, not in the picture, so a rim pixel just painted
      // does not grow a rim of its own.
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
  // Overwrites whatever is there and does not clip to the body, so a drawing that strays outside
  // it shows.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (At(mask, x, y)) picture.Set(x, y, color);
    }
  }
}

// A shape drawn pointing north with its tip at (16, tipY), turned to the
// direction, its tip the point.
CursorArt::Shape PointingShape(const std::vector<std::vector<Point>>& polygons, double tipY, int direction,
                               uint32_t fill) {
  CursorArt::Shape shape;
  // The braces clear the mask; without them its pixels would start with undefined values.
  Mask mask{};
  // The corners are turned before filling, not the finished pixels, so slanted shapes come out
  // without gaps. Plot only adds pixels, so overlapping polygons join.
  for (const std::vector<Point>& polygon : polygons) Polygon(mask, Turned(polygon, direction));
  Paint(shape.picture, mask, fill);
  // The half takes the tip to the middle of its pixel row before turning, and the lines below take
  // it off again to get back to a pixel. For tipY 2, direction 0 gives the point (16, 2), and two
  // turns put it in column 29.
  const Point tip = Turned({{16, tipY + 0.5}}, direction)[0];
  shape.pointX = static_cast<int>(std::lround(tip.first - 0.5));
  shape.pointY = static_cast<int>(std::lround(tip.second - 0.5));
  return shape;
}

// A big arrow: the way out of an exit.
CursorArt::Shape DirectionArrow(int direction) {
  // The 2 after the outline repeats the y of its first corner, the tip; change both together or
  // the point leaves the tip.
  return PointingShape({{{16, 2}, {29, 15}, {21, 15}, {21, 29}, {11, 29}, {11, 15}, {3, 15}}}, 2, direction,
                       0xFFFFD040u);
}

// Two chevrons one behind the other: the way on into the depth or forward.
CursorArt::Shape DoubleChevron(int direction, uint32_t fill) {
  std::vector<std::vector<Point>> chevrons;
  // Each y is the tip of one chevron. In the middle the first ends at 3 + 8 = 11 and the second
  // starts at 14, which leaves room for both rims.
  for (double y : {3.0, 14.0}) {
    chevrons.push_back({{16, y}, {29, y + 12}, {23, y + 15}, {16, y + 8}, {9, y + 15}, {3, y + 12}});
  }
  return PointingShape(chevrons, 3, direction, fill);
}

// Draws onto a mask.
using Drawing = std::function<void(Mask&)>;
// Details drawn inside a shape in one colour.
struct Layer {
  uint32_t color;
  Drawing draw;
};

// A shape whose point is (x, y) of its picture: its body in `fill` with a
// dark rim, then its details.
CursorArt::Shape Compose(int x, int y, uint32_t fill, const Drawing& body, std::initializer_list<Layer> details = {}) {
  CursorArt::Shape shape;
  shape.pointX = x;
  shape.pointY = y;
  Mask mask{};
  body(mask);
  Paint(shape.picture, mask, fill);
  for (const Layer& layer : details) {
    // A fresh mask for each layer, or a later layer would repaint the earlier ones in its own
    // colour. Layers are painted in list order, the last on top.
    Mask detail{};
    layer.draw(detail);
    Detail(shape.picture, detail, layer.color);
  }
  return shape;
}

// A shape whose point is its middle.
CursorArt::Shape Centred(uint32_t fill, const Drawing& body, std::initializer_list<Layer> details = {}) {
  return Compose(kSize / 2, kSize / 2, fill, body, details);
}

CursorArt::Shape Pointer() {
  // The tip is at (1, 1) rather than (0, 0) so that the rim has row 0 and column 0 to go in.
  return Compose(1, 1, 0xFFFFFFFFu, [](Mask& m) {
    Polygon(m, {{1, 1}, {1, 22}, {6, 17}, {10, 26}, {14, 24}, {10, 16}, {17, 16}});
  });
}

// A hand pointing up with its first finger, the fingertip its point.
CursorArt::Shape Hand() {
  return Compose(11, 1, 0xFFFFE8A0u,
                 [](Mask& m) {
                   // All parts go into one mask, so the rim follows the outline of the whole hand
                   // and not each finger. This finger's round end reaches up to y 0.5, which makes
                   // row 1 its first filled row and the place of the point.
                   Line(m, {11, 3}, {11, 15}, 5);                                     // the first finger
                   for (double x : {15.5, 19.5, 23.0}) Line(m, {x, 14}, {x, 17}, 4);  // the bent ones
                   Rect(m, 9, 15, 25, 27);                                            // the palm
                   Disc(m, 17, 25, 8);
                   Line(m, {9, 21}, {4, 15}, 4.5);  // the thumb
                 },
                 {{kDetail, [](Mask& m) {
                     // Creases that part the fingers, which have merged in the mask. A width of
                     // 0.8 is enough to take in one column's centre: 21.2 spans 20.8 to 21.6 and
                     // fills column 21.
                     for (double x : {13.5, 17.5, 21.2}) Line(m, {x, 17}, {x, 19}, 0.8);
                   }}});
}

CursorArt::Shape Net() {
  // The point is the middle of the hoop, not the end of the handle.
  return Compose(12, 12, 0xFFC08040u,
                 [](Mask& m) {
                   Ring(m, 12, 12, 10.5, 10.5, 0.75);
                   Line(m, {19, 19}, {29, 29}, 4);
                 },
                 {{0xFFE0E0E0u, [](Mask& m) {
                     // The strings are drawn longer than the hole and then cut to this disc, whose
                     // radius is about that of the hole, so they do not run over the hoop.
                     Mask inside{};
                     Disc(inside, 12, 12, 7.9);
                     for (double v : {8.5, 12.5, 16.5}) {
                       Line(m, {v, 4}, {v, 20}, 1.0);
                       Line(m, {4, v}, {20, v}, 1.0);
                     }
                     for (size_t i = 0; i < m.size(); ++i) m[i] = m[i] && inside[i];
                   }}});
}

CursorArt::Shape Hourglass() {
  return Centred(0xFFF0E0B0u,
                 [](Mask& m) {
                   // One outline that narrows to 3 pixels at y 16. The sand has to keep inside it:
                   // at y 8 the glass runs from 9.5 to 25 - 2.5 = 22.5, and the sand from 10 to
                   // 22.
                   Polygon(m, {{7, 4}, {25, 4}, {17.5, 16}, {25, 28}, {7, 28}, {14.5, 16}});
                   Rect(m, 4, 1, 28, 4);
                   Rect(m, 4, 28, 28, 31);
                 },
                 {{0xFFC09040u, [](Mask& m) {
                     Polygon(m, {{10, 8}, {22, 8}, {16, 15}});
                     Polygon(m, {{16, 20}, {22, 27}, {10, 27}});
                   }}});
}

CursorArt::Shape Envelope() {
  return Centred(0xFFF8F8F0u, [](Mask& m) { Rect(m, 2, 7, 30, 25); }, {{kDetail, [](Mask& m) {
                                                                          // The two strokes meet at (16, 17) and form the
                                                                          // flap.
                                                                          Line(m, {3, 8}, {16, 17}, 1.2);
                                                                          Line(m, {29, 8}, {16, 17}, 1.2);
                                                                        }}});
}

CursorArt::Shape Ball(uint32_t fill, uint32_t shine, double radius) {
  // The highlight's place and size follow the radius, up and to the left: radius 11 puts a spot of
  // radius 2.75 at (11.6, 11.6).
  return Centred(fill, [radius](Mask& m) { Disc(m, 16, 16, radius); },
                 {{shine, [radius](Mask& m) { Disc(m, 16 - radius / 2.5, 16 - radius / 2.5, radius / 4); }}});
}

CursorArt::Shape Key() {
  return Compose(9, 9, 0xFFF0C040u,
                 [](Mask& m) {
                   Disc(m, 9, 9, 7.5);
                   // The shaft runs down the diagonal and the two teeth leave it at right angles.
                   // The hole in the head is a dark detail, not a transparent opening.
                   Line(m, {13, 13}, {28, 28}, 4);
                   Line(m, {24, 24}, {20, 28}, 3.5);
                   Line(m, {20, 20}, {16, 24}, 3.5);
                 },
                 {{kDetail, [](Mask& m) { Disc(m, 8, 8, 2.8); }}});
}

// Discs of a radius on a ring of six around the middle.
void Beads(Mask& m, double radius) {
  for (int i = 0; i < 6; ++i) {
    const double a = i * std::numbers::pi / 3;
    Disc(m, 16 + 10 * std::cos(a), 16 + 10 * std::sin(a), radius);
  }
}

CursorArt::Shape Bracelet() {
  return Centred(0xFFE0C060u,
                 [](Mask& m) {
                   Ring(m, 16, 16, 12, 12, 0.62);
                   // The beads are drawn twice: here at 3.2 they bulge out of the band and take
                   // part in the rim, and below at 1.8 they leave a border of the band's colour
                   // around each.
                   Beads(m, 3.2);
                 },
                 {{0xFFE05050u, [](Mask& m) { Beads(m, 1.8); }}});
}

CursorArt::Shape Calendar() {
  return Centred(0xFFF8F8F0u, [](Mask& m) { Rect(m, 4, 4, 28, 29); },
                 {{0xFFD04040u, [](Mask& m) { Rect(m, 4, 4, 28, 10); }}, {kDetail, [](Mask& m) {
                                                                            // Three rows of four day marks, each 2 by 2 pixels,
                                                                            // below the red header.
                                                                            for (double y : {14.0, 19.0, 24.0}) {
                                                                              for (double x : {8.0, 13.0, 18.0, 23.0})
                                                                                Rect(m, x, y, x + 2, y + 2);
                                                                            }
                                                                          }}});
}

CursorArt::Shape Bag() {
  return Centred(0xFFB08050u,
                 [](Mask& m) {
                   Disc(m, 16, 20, 10);
                   Polygon(m, {{11, 6}, {21, 6}, {18, 12}, {14, 12}});
                 },
                 {{kDetail, [](Mask& m) {
                     Line(m, {12, 12}, {20, 12}, 1.5);
                   }}});
}

CursorArt::Shape Fish() {
  return Centred(0xFF60C0F0u,
                 [](Mask& m) {
                   Ring(m, 13, 16, 10, 6.5);
                   // The tail starts at x 21, inside the body that ends at 23, so the two join
                   // without a rim between them.
                   Polygon(m, {{21, 16}, {30, 8}, {30, 24}});
                 },
                 {{kDetail, [](Mask& m) { Disc(m, 8, 14, 1.6); }}});
}

CursorArt::Shape Leaf() {
  return Centred(0xFF50C050u,
                 [](Mask& m) {
                   Line(m, {7, 27}, {25, 5}, 9);
                 },
                 {{0xFF206020u, [](Mask& m) {
                     Line(m, {6, 28}, {24, 6}, 1.2);
                   }}});
}

CursorArt::Shape DivingMask() {
  return Centred(0xFF4080E0u,
                 [](Mask& m) {
                   Line(m, {6, 16}, {26, 16}, 14);
                 },
                 {{0xFFC0E8FFu, [](Mask& m) {
                     Ring(m, 10.5, 16, 4, 4.5);
                     Ring(m, 21.5, 16, 4, 4.5);
                   }}});
}

CursorArt::Shape Card() {
  return Centred(0xFFF0E8D0u, [](Mask& m) { Rect(m, 2, 8, 30, 26); },
                 {{kDetail, [](Mask& m) {
                     // The last line stops at 18 instead of 26. Comparing with 21.0 is exact
                     // because y comes straight from the list.
                     for (double y : {13.0, 17.0, 21.0}) Line(m, {6, y}, {y == 21.0 ? 18.0 : 26.0, y}, 1.2);
                   }}});
}

// A ring around (22, 21) with ticks pointing at it.
CursorArt::Shape ClickPoint() {
  return Compose(22, 21, 0xFFFFFFFFu, [](Mask& m) {
    // The centre (22.5, 21.5) is the middle of the pixel (22, 21) given as the point, so the ring
    // lies evenly around it.
    Ring(m, 22.5, 21.5, 7, 7, 0.6);
    Line(m, {22.5, 11}, {22.5, 13}, 2);
    Line(m, {22.5, 30}, {22.5, 31}, 2);
    Line(m, {12, 21.5}, {14, 21.5}, 2);
    Line(m, {31, 21.5}, {31.5, 21.5}, 2);
  });
}

// A round badge with the shape's number on it.
CursorArt::Shape Badge(int id) {
  CursorArt::Shape shape = Centred(0xFFD0D0FFu, [](Mask& m) { Disc(m, 16, 16, 12); });
  const std::string number = std::to_string(id);
  // Centres the number: one digit is 5 wide and starts at 16 - 2 = 14, two are 11 wide and start
  // at 16 - 5 = 11. Rows 13 to 19 hold the glyphs.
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
      // Ids 2 to 9 become 0 to 7 eighths clockwise from north, so 3 is northeast and 9 northwest.
      return DirectionArrow(id - 2);
    case 10:  // "net"
      return Net();
    case 11:  // "deep"
      // Four eighths point straight down; ids 25 and 26 use 5 for down left and 3 for down right.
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
      // An id without a drawing of its own still gets a picture, told apart by its number.
      return Badge(id);
  }
}

std::vector<uint8_t> CursorArt::WriteSprite(std::string* error) {
  Qel::SpriteWriter::Description description;
  description.defaultDuration = 0;
  // Each pass adds one image and one animation, so an animation's index equals its shape's id;
  // skipping an id would shift those after it.
  for (int id = 0; id < kShapeCount; ++id) {
    Shape shape = Draw(id);
    Qel::SpriteWriter::Image image;
    // The point of the shape at the sprite's origin; "clickpoint" keeps its
    // picture at the origin, rooms move it by its hot spot.
    image.x = id == 29 ? 0 : -shape.pointX;
    // Negative, so that the point lands on the origin: the hand, with its point at (11, 1), is
    // placed at (-11, -1).
    image.y = id == 29 ? 0 : -shape.pointY;
    image.width = kSize;
    image.height = kSize;
    image.argb = shape.picture.Pixels();
    image.format = Qel::PixelFormat::A8R8G8B8;
    description.images.push_back(std::move(image));
    Qel::SpriteWriter::Animation animation;
    animation.endMode = Qel::SpriteWriter::Animation::kHold;
    Qel::SpriteWriter::Frame frame;
    // Taken after the image was added, so frames count images from 1: shape 0 uses image 1.
    frame.image = static_cast<int>(description.images.size());
    frame.durationDelta = 100;
    animation.frames.push_back(frame);
    description.animations.push_back(std::move(animation));
  }
  return Qel::SpriteWriter::Write(description, error);
}

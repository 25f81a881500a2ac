// The generated data's art and voices as a player meets them: labels that fit
// their pictures in a font that has every sign the texts use, pictures that
// read the same with and without alpha blending, cursor shapes that tell
// their meaning apart, and voice lines that last long enough to read their
// captions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "base/ByteReader.h"
#include "tools/datagen/BitmapFont.h"
#include "tools/datagen/CursorArt.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/SpriteArt.h"
#include "tools/datagen/StoryArt.h"

namespace {

SpriteSpec Labelled(const std::string& label, int width, int height) {
  SpriteSpec spec;
  spec.name = "Button";
  spec.width = width;
  spec.height = height;
  spec.label = label;
  return spec;
}

TEST(GeneratedLabelTest, ALabelThatWouldBeCutOffOrDrawnAsBoxesIsRefused) {
  const struct {
    const char* label;
    int width;
    int height;
    bool accepted;
  } cases[] = {
      {"to Belvan", 70, 50, true},           // one line on the switch button
      {"SwitchToBelvanBut", 70, 50, false},  // a word wider than the button
      {"Yes or no?", 400, 200, true},
      {"100% [node 99]! Tuli's (yes)", 200, 40, true},
      {"pebble", 30, 24, false},
      {"peb", 30, 24, true},
      {"one two three four five", 40, 20, false},  // wraps onto more lines than fit
      {"caf\xc3\xa9", 200, 40, false},             // no glyph for the accent
      {"a~b", 200, 40, false},
  };
  for (const auto& c : cases) {
    DataSet data;
    EXPECT_EQ(data.AddSprite(DataSet::kUniversal, "Test", Labelled(c.label, c.width, c.height)), c.accepted) << c.label;
    EXPECT_EQ(data.GetErrors().empty(), c.accepted) << c.label;
  }
}

TEST(GeneratedLabelTest, EachSignOfTheGameTextsHasAGlyphOfItsOwn) {
  const std::string signs = "'%![]?,()-.:/";
  std::vector<std::vector<uint8_t>> seen;
  for (char c : signs) {
    EXPECT_TRUE(BitmapFont::HasGlyph(c)) << c;
    const uint8_t* rows = BitmapFont::Glyph(c);
    std::vector<uint8_t> glyph(rows, rows + BitmapFont::kGlyphHeight);
    for (const auto& other : seen) EXPECT_NE(glyph, other) << c << " looks like another sign";
    seen.push_back(glyph);
  }
  EXPECT_FALSE(BitmapFont::HasGlyph('~'));
}

TEST(GeneratedLabelTest, ALabelGrowsToItsPictureAndWrapsAtBlanks) {
  const BitmapFont::Label room = BitmapFont::Fit("THE SCOOP", 800, 150);
  EXPECT_TRUE(room.fits);
  EXPECT_EQ(room.scale, BitmapFont::kMaxScale);
  EXPECT_EQ(room.lines, (std::vector<std::string>{"THE SCOOP"}));
  const BitmapFont::Label quit = BitmapFont::Fit("quit", 80, 50);
  EXPECT_TRUE(quit.fits);
  EXPECT_EQ(quit.scale, 3);
  const BitmapFont::Label question = BitmapFont::Fit("Do you want to quit?", 100, 60);
  EXPECT_TRUE(question.fits);
  ASSERT_GT(question.lines.size(), 1u);
  for (const std::string& line : question.lines) {
    EXPECT_LE(BitmapFont::TextWidth(line, question.scale), 98) << line;
  }
}

// The middle of a shape's drawn pixels, relative to its point.
void Centroid(const CursorArt::Shape& shape, double& dx, double& dy, int& count) {
  double sx = 0;
  double sy = 0;
  count = 0;
  for (int y = 0; y < CursorArt::kSize; ++y) {
    for (int x = 0; x < CursorArt::kSize; ++x) {
      if ((shape.picture.Get(x, y) >> 24) == 0) continue;
      sx += x;
      sy += y;
      ++count;
    }
  }
  dx = count ? sx / count - shape.pointX : 0;
  dy = count ? sy / count - shape.pointY : 0;
}

// Without alpha blending a picture is drawn with its colour key alone: every
// pixel shows its colour as it stands unless it is the key (magenta, alpha 0).
// So a generated picture holds opaque pixels and the key, and only the soft
// rim of opaque art is half transparent (it shows its own colour then). A
// see-through thing covers its body with opaque dots, as much of it as its
// alpha says, and is framed by an opaque rim.
TEST(GeneratedArtTest, EveryPictureReadsTheSameWithoutAlphaBlending) {
  struct Case {
    const char* what;
    uint32_t color;
    SpriteSpec::Shape shape;
    bool blank;
    double bodyCovered;  // the share of the body's pixels drawn
  };
  const Case cases[] = {
      {"opaque box", 0xFF3080C0u, SpriteSpec::Shape::kBox, false, 1.0},
      {"opaque ellipse", 0xFFE0A040u, SpriteSpec::Shape::kEllipse, false, 1.0},
      {"frame with nothing inside (alpha 0)", 0x00000000u, SpriteSpec::Shape::kBox, false, 0.0},
      {"faint click area", 0x20FFFFFFu, SpriteSpec::Shape::kBox, false, 2.0 / 16},
      {"light circle", 0x60FFF0A0u, SpriteSpec::Shape::kEllipse, false, 6.0 / 16},
      {"foreground", 0xC0403020u, SpriteSpec::Shape::kBox, false, 12.0 / 16},
      {"blank sequence", 0xFF3080C0u, SpriteSpec::Shape::kBox, true, 0.0},
  };
  for (const Case& c : cases) {
    for (const bool withAlpha : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (withAlpha ? ", alpha art" : ", colour-keyed art"));
      SpriteSpec spec;
      spec.name = "Thing";
      spec.width = 64;
      spec.height = 48;
      spec.shape = c.shape;
      spec.color = c.color;
      spec.label = " ";
      spec.sequences = {SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, " ", c.blank}};
      const ArgbImage picture = SpriteArt::DrawFrame(spec, 0, 0, withAlpha);
      const bool opaqueArt = (c.color >> 24) == 0xFF;
      int body = 0;
      int covered = 0;
      int rim = 0;
      int unreadable = 0;
      std::string firstUnreadable;
      for (int y = 0; y < spec.height; ++y) {
        for (int x = 0; x < spec.width; ++x) {
          const uint32_t argb = picture.Get(x, y);
          const uint32_t alpha = argb >> 24;
          const bool key = argb == ArgbImage::kTransparent;
          const bool atEdge =
              x == 0 || y == 0 || x == spec.width - 1 || y == spec.height - 1 ||
              picture.Get(x - 1, y) == ArgbImage::kTransparent || picture.Get(x + 1, y) == ArgbImage::kTransparent ||
              picture.Get(x, y - 1) == ArgbImage::kTransparent || picture.Get(x, y + 1) == ArgbImage::kTransparent;
          const bool softRim = withAlpha && opaqueArt && alpha == 0x80 && atEdge;
          if (!key && alpha != 0xFF && !softRim && unreadable++ == 0) {
            firstUnreadable = std::to_string(x) + "," + std::to_string(y) + ": alpha " + std::to_string(alpha);
          }
          // The body: inside the picture's rim (and for the ellipse inside
          // the shape, well away from its edge).
          const double dx = (x + 0.5 - spec.width / 2.0) / (spec.width / 2.0);
          const double dy = (y + 0.5 - spec.height / 2.0) / (spec.height / 2.0);
          const bool inBody = x > 0 && y > 0 && x < spec.width - 1 && y < spec.height - 1 &&
                              (c.shape != SpriteSpec::Shape::kEllipse || dx * dx + dy * dy < 0.8);
          if (inBody) {
            ++body;
            if (!key) ++covered;
          } else if (!key && c.shape == SpriteSpec::Shape::kBox) {
            ++rim;
          }
        }
      }
      EXPECT_EQ(unreadable, 0) << "pixels that are neither opaque nor the key, the first at " << firstUnreadable;
      EXPECT_NEAR(static_cast<double>(covered) / body, c.bodyCovered, 1.0 / 32);
      // A frame or a see-through thing keeps its outline.
      if (c.shape == SpriteSpec::Shape::kBox && !c.blank) {
        EXPECT_EQ(rim, 2 * (spec.width + spec.height) - 4);
      }
    }
  }
}

TEST(CursorArtTest, EveryShapeIsItsOwnAndReadable) {
  std::vector<std::vector<uint32_t>> pictures;
  for (int id = 0; id < CursorArt::kShapeCount; ++id) {
    const CursorArt::Shape shape = CursorArt::Draw(id);
    for (size_t other = 0; other < pictures.size(); ++other) {
      EXPECT_NE(shape.picture.Pixels(), pictures[other]) << "shapes " << other << " and " << id;
    }
    pictures.push_back(shape.picture.Pixels());
    int light = 0;
    int rim = 0;
    for (uint32_t argb : shape.picture.Pixels()) {
      if ((argb >> 24) == 0) continue;
      const int brightness = static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
      (brightness < 150 ? rim : light) += 1;
    }
    EXPECT_GT(light, 60) << "shape " << id << " is too small to see";
    EXPECT_GT(rim, 20) << "shape " << id << " has no dark rim";
    EXPECT_GE(shape.pointX, 0);
    EXPECT_GE(shape.pointY, 0);
    EXPECT_LT(shape.pointX, CursorArt::kSize);
    EXPECT_LT(shape.pointY, CursorArt::kSize);
  }
}

TEST(CursorArtTest, TheExitShapesPointTheWayOfTheirExit) {
  // "north" (2) to "northwest" (9): the point leads, the body trails behind it.
  for (int direction = 0; direction < 8; ++direction) {
    const double angle = direction * 3.14159265358979 / 4;
    const double wayX = std::sin(angle);
    const double wayY = -std::cos(angle);
    double dx = 0;
    double dy = 0;
    int count = 0;
    Centroid(CursorArt::Draw(2 + direction), dx, dy, count);
    const double length = std::hypot(dx, dy);
    ASSERT_GT(length, 4.0) << "direction " << direction;
    EXPECT_LT((dx * wayX + dy * wayY) / length, -0.95) << "direction " << direction;
  }
}

TEST(CursorArtTest, TheClickPointRingsItsHotSpotAndTheHandPointsUp) {
  const CursorArt::Shape ring = CursorArt::Draw(29);
  EXPECT_EQ(ring.pointX, 22);
  EXPECT_EQ(ring.pointY, 21);
  EXPECT_EQ(ring.picture.Get(22, 21) >> 24, 0u) << "the point itself stays clear";
  for (const auto& [x, y] : {std::pair{22, 14}, {22, 28}, {15, 21}, {29, 21}}) {
    EXPECT_NE(ring.picture.Get(x, y) >> 24, 0u) << x << "," << y;
  }
  // The finger is the hand's highest part, and the hand lies below it.
  const CursorArt::Shape hand = CursorArt::Draw(1);
  double dx = 0;
  double dy = 0;
  int count = 0;
  Centroid(hand, dx, dy, count);
  EXPECT_GT(dy, 8.0);
  for (int x = 0; x < CursorArt::kSize; ++x) {
    for (int y = 0; y < hand.pointY; ++y) {
      const uint32_t argb = hand.picture.Get(x, y);
      if ((argb >> 24) != 0) {
        EXPECT_EQ(argb, 0xFF101010u) << "above the fingertip only its rim";
      }
    }
  }
}

// The length in milliseconds of a generated 16-bit mono voice file (-1 when it
// is too short to tell).
int VoiceMs(const std::vector<uint8_t>& wav) {
  Qel::ByteReader reader(wav);
  if (!reader.Seek(40)) return -1;
  const uint32_t dataBytes = reader.U32();
  return reader.Ok() ? static_cast<int>(dataBytes / 2 * 1000 / 22050) : -1;
}

// The number of mouth codes of a lip-sync track (-1 when it is too short).
int TrackCodes(const std::vector<uint8_t>& track) {
  Qel::ByteReader reader(track);
  reader.Skip(4);
  const uint32_t count = reader.U32();
  return reader.Ok() ? static_cast<int>(count) : -1;
}

TEST(GeneratedVoiceTest, ALineLastsAsLongAsItsCaptionTakesToRead) {
  const struct {
    int cue;
    std::string text;
    int ms;
  } cases[] = {
      {1, "Hi!", 1500},
      {2, std::string(25, 'a'), 1500},
      {3, std::string(26, 'a'), 1560},
      {4, "The filter is jammed! Time to tell the others.", 46 * 60},
  };
  QelTest::TempFolder folder;
  DataSet data;
  data.SetForm(DataSet::kLanguage, "Test", DataSet::Form::kFolder);
  for (const auto& c : cases) StoryArt::AddVoice(data, "Test", c.cue, c.text);
  ASSERT_TRUE(data.Write(folder.Path().string()));
  for (const auto& c : cases) {
    const std::string base = folder / ("resources/eng_usa/Test/ZORB_" + std::to_string(c.cue));
    EXPECT_NEAR(VoiceMs(QelTest::ReadFileBytes(base + ".wav")), c.ms, 1) << c.text;
    // The lip-sync track covers the line, a code every 40 ms.
    EXPECT_EQ(TrackCodes(QelTest::ReadFileBytes(base + ".snc")), c.ms / 40) << c.text;
  }
}

}  // namespace

/*
 * Checks the qel sprite command in its three forms: printing a sprite file as JSON, exporting one
 * image as PNG, and building a sprite file from a text description. The input files are made on
 * the spot, current ones by SpriteWriter from the TwoFrames description and version-4 ones by
 * LegacySpriteWriter through OldFile. Each is written to a temporary folder and passed to the tool
 * by path, and exported images are read back with PngImage. The last test calls SpriteWriter
 * directly with descriptions it must refuse.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "tests/support/LegacySpriteWriter.h"
#include "tests/tools/QelToolRun.h"
#include "tools/qel/PngImage.h"
#include "tools/qel/QelTool.h"
#include "tools/spritewriter/SpriteWriter.h"

namespace {

using namespace Qel;
using QelTest::QelToolRun;
using QelTest::RunQelTool;

// A small valid sprite with one animation of two frames. Its values are chosen at the edges: a
// negative position, the colour key, an event with quotes and a duration that would fall below
// zero.
SpriteWriter::Description TwoFrames() {
  SpriteWriter::Description d;
  d.defaultDuration = 100;
  SpriteWriter::Image image;
  image.x = 3;
  image.y = -4;
  image.width = 2;
  image.height = 2;
  // Opaque red, magenta (the colour key), half-transparent green and opaque blue, row by row.
  image.argb = {0xFFFF0000, 0xFFFF00FF, 0x8000FF00, 0xFF0000FF};
  d.images.push_back(image);
  // The first image was copied into the list, so changing the format here affects the second one
  // alone.
  image.format = PixelFormat::R5G6B5;
  image.compress = false;
  d.images.push_back(image);
  SpriteWriter::Animation a;
  a.durationDelta = -20;
  a.endMode = SpriteWriter::Animation::kChain;
  // The animation chains to itself: animations count from 0, whereas the image numbers in the
  // frames count from 1.
  a.next = 0;
  a.frames = {{1, 50, "say \"hi\"", 0, 0}, {2, -200, "", 100, 400}};
  d.animations.push_back(a);
  return d;
}

// Durations are printed resolved: default + animation delta + frame delta, not below 0. The first
// frame gives 100 - 20 + 50 = 130. The second gives 100 - 20 - 200 = -120 and is printed as 0.
TEST(QelSpriteCommand, PrintsTheParsedFileAsJson) {
  QelTest::TempFolder folder;
  const std::string path = folder.Write("fish.qela", SpriteWriter::Write(TwoFrames()));
  const QelToolRun r = RunQelTool({"sprite", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "{\"version\": 7, \"defaultDuration\": 100, \"animations\": [{\"endMode\": 3, \"next\": 0, \"frames\": "
            "[{\"image\": 1, \"duration\": 130, \"event\": \"say \\\"hi\\\"\", \"pauseMin\": 0, \"pauseMax\": 0}, "
            "{\"image\": 2, \"duration\": 0, \"event\": \"\", \"pauseMin\": 100, \"pauseMax\": 400}]}], "
            "\"images\": [{\"x\": 3, \"y\": -4, \"width\": 2, \"height\": 2, \"format\": \"A8R8G8B8\"}, "
            "{\"x\": 3, \"y\": -4, \"width\": 2, \"height\": 2, \"format\": \"R5G6B5\"}]}\n");
}

// Both images hold the same picture, once with an alpha channel and once as R5G6B5 without one.
// The key must come out transparent from both, so it cannot depend on stored alpha.
TEST(QelSpriteCommand, ExportsImagesWithTheKeyTransparent) {
  QelTest::TempFolder folder;
  const std::string path = folder.Write("fish.qela", SpriteWriter::Write(TwoFrames()));
  for (const char* index : {"1", "2"}) {
    const std::string png = folder / (std::string("image") + index + ".png");
    const QelToolRun r = RunQelTool({"sprite", "--png", index, png, path});
    ASSERT_EQ(r.status, 0) << r.err;
    PngImage image;
    std::string error;
    ASSERT_TRUE(image.Read(png, &error)) << error;
    ASSERT_EQ(image.width, 2);
    ASSERT_EQ(image.height, 2);
    // Full red and full blue survive the 5-bit channels exactly. The half-transparent pixel at
    // index 2 is left out, because R5G6B5 cannot hold its alpha.
    EXPECT_EQ(image.argb[0], 0xFFFF0000u) << index;
    EXPECT_EQ(image.argb[1] >> 24, 0u) << index;  // magenta: the colour key
    EXPECT_EQ(image.argb[3], 0xFF0000FFu) << index;
  }
  // Image numbers run from 1, so 3 is past the end of two images. That is a failure of the request
  // on this file; a number that does not parse is a usage error.
  EXPECT_EQ(RunQelTool({"sprite", "--png", "3", folder / "x.png", path}).status, QelTool::kExitFailed);
  EXPECT_EQ(RunQelTool({"sprite", "--png", "zero", folder / "x.png", path}).status, QelTool::kExitUsage);
}

// A version-4 file: a 32-bit run-length frame, an 8-bit paletted one and a
// third frame; cut, the file ends inside the third frame's cel header, so that
// frame's cel has its size and depth but no pixel data: the frame is its size
// of transparent black.
std::vector<uint8_t> OldFile(bool cut) {
  QelTest::LegacySpriteWriter::Sprite sprite;
  sprite.version = 4;
  sprite.animations = {{1, 2, 3}};
  // One placement for each frame, in frame order; they reappear as x and y of the listed images.
  sprite.placements = {{1, 2}, {-3, 4}, {0, 0}};
  QelTest::LegacySpriteWriter::Cel colour;
  colour.width = 3;
  colour.height = 1;
  colour.bitsPerPixel = 32;
  colour.format = 64;
  colour.runLength = true;
  colour.pixels = {0xFFFF0000, 0x00FF00FF, 0xFF0000FF};
  QelTest::LegacySpriteWriter::Cel indexed;
  indexed.width = 2;
  indexed.height = 2;
  indexed.bitsPerPixel = 8;
  indexed.format = 1;
  indexed.palette = {0x00112233, 0x00FF00FF};
  indexed.keyed = true;
  // The key is given as a colour, and it equals palette entry 1, so pixels with index 1 are the
  // transparent ones.
  indexed.key = {0xFF, 0x00, 0xFF, 0x00};
  indexed.pixels = {0, 1, 1, 0};
  sprite.frames = {{3, 1, 32, {colour}}, {2, 2, 8, {indexed}}, {3, 1, 32, {colour}}};
  std::vector<uint8_t> bytes = QelTest::LegacySpriteWriter::Write(sprite);
  if (cut) {
    // The third frame's cel is the last thing in the file. Encoding the same cel alone gives its
    // length, and the file is cut to keep the first 5 bytes of it.
    Qel::ByteWriter cel;
    QelTest::LegacySpriteWriter::WriteCel(cel, colour);
    bytes.resize(bytes.size() - cel.Size() + 5);
  }
  return bytes;
}

// Works on the cut file, so the listing must still show three images with their sizes and
// positions. The 8-bit frame is listed as A8R8G8B8 like the others, since old frames are converted
// when they are loaded.
TEST(QelSpriteCommand, OldFilesShowTheirImages) {
  QelTest::TempFolder folder;
  const std::string path = folder.Write("old.qela", OldFile(true));
  QelToolRun r = RunQelTool({"sprite", path});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"version\": 4"), std::string::npos);
  EXPECT_NE(r.out.find("\"images\": [{\"x\": 1, \"y\": 2, \"width\": 3, \"height\": 1, \"format\": \"A8R8G8B8\"}, "
                       "{\"x\": -3, \"y\": 4, \"width\": 2, \"height\": 2, \"format\": \"A8R8G8B8\"}, "
                       "{\"x\": 0, \"y\": 0, \"width\": 3, \"height\": 1, \"format\": \"A8R8G8B8\"}]"),
            std::string::npos)
      << r.out;

  const std::string first = folder / "first.png";
  r = RunQelTool({"sprite", "--png", "1", first, path});
  ASSERT_EQ(r.status, 0) << r.err;
  PngImage png;
  std::string error;
  ASSERT_TRUE(png.Read(first, &error)) << error;
  ASSERT_EQ(png.width, 3);
  EXPECT_EQ(png.argb[0], 0xFFFF0000u);
  // Just the alpha is compared for transparent pixels; the colour beneath is left open.
  EXPECT_EQ(png.argb[1] >> 24, 0u);
  EXPECT_EQ(png.argb[2], 0xFF0000FFu);

  const std::string second = folder / "second.png";
  r = RunQelTool({"sprite", "--png", "2", second, path});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(png.Read(second, &error)) << error;
  ASSERT_EQ(png.width, 2);
  // The palette entry is 0x00112233; its zero top byte does not mean transparent, and the pixel
  // comes out opaque.
  EXPECT_EQ(png.argb[0], 0xFF112233u);
  EXPECT_EQ(png.argb[1] >> 24, 0u);  // the key index

  const std::string third = folder / "third.png";
  r = RunQelTool({"sprite", "--png", "3", third, path});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(png.Read(third, &error)) << error;
  ASSERT_EQ(png.width, 3);
  // Three pixels, all 0: the width survived the cut, the pixel data did not.
  EXPECT_EQ(png.argb, std::vector<uint32_t>(3, 0u));
  EXPECT_EQ(RunQelTool({"sprite", "--png", "4", folder / "x.png", path}).status, QelTool::kExitFailed);
  const std::string sound = folder.Write("sound.qela", OldFile(false));
  // With the file left whole the same third image exports too, so the cut alone accounts for the
  // blank picture above.
  EXPECT_EQ(RunQelTool({"sprite", "--png", "3", folder / "x.png", sound}).status, 0);
}

// Listing and exporting must agree that the file is damaged. A path that does not exist is
// kExitFailed instead, and a missing argument is a usage error.
TEST(QelSpriteCommand, DamagedFilesExitWithStatusTwo) {
  QelTest::TempFolder folder;
  auto bytes = SpriteWriter::Write(TwoFrames());
  // Cut inside the animation records: a file cut only inside its images loads
  // what it holds, as the game loads it.
  bytes.resize(12);
  const std::string path = folder.Write("cut.qela", bytes);
  const QelToolRun r = RunQelTool({"sprite", path});
  EXPECT_EQ(r.status, QelTool::kExitDamaged);
  EXPECT_NE(r.err.find("damaged sprite file"), std::string::npos);
  EXPECT_EQ(RunQelTool({"sprite", "--png", "1", folder / "x.png", path}).status, QelTool::kExitDamaged);
  EXPECT_EQ(RunQelTool({"sprite", folder / "missing.qela"}).status, QelTool::kExitFailed);
  EXPECT_EQ(RunQelTool({"sprite"}).status, QelTool::kExitUsage);
}

// Takes a description through --build and lists the result, so parser, writer and reader are
// checked together.
TEST(QelSpriteCommand, BuildsFromADescriptionAndPngImages) {
  QelTest::TempFolder folder;
  PngImage png;
  png.width = 3;
  png.height = 1;
  png.argb = {0xFF102030, 0xFFFF00FF, 0x80405060};
  std::string error;
  ASSERT_TRUE(png.Write(folder / "a.png", &error)) << error;
  // The image is named without a folder and lies beside the description. The first frame lasts 80
  // + 5 = 85; the second adds its own delta, 80 + 5 - 5 = 80, and has no event.
  folder.Write("fish.txt",
               "# a fish\n"
               "default 80\n"
               "image a.png at 10 20 format A4R4G4B4 raw\n"
               "animation end chain 0 delta 5 name swim\n"
               "frame 1 event \"[splash]\" pause 10 20\n"
               "frame 1 delta -5\n");
  const std::string out = folder / "fish.qela";
  QelToolRun r = RunQelTool({"sprite", "--build", folder / "fish.txt", out});
  ASSERT_EQ(r.status, 0) << r.err;
  r = RunQelTool({"sprite", out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"defaultDuration\": 80"), std::string::npos);
  EXPECT_NE(r.out.find("{\"image\": 1, \"duration\": 85, \"event\": \"[splash]\", \"pauseMin\": 10, \"pauseMax\": 20}"),
            std::string::npos);
  EXPECT_NE(r.out.find("\"duration\": 80, \"event\": \"\""), std::string::npos);
  EXPECT_NE(r.out.find("{\"x\": 10, \"y\": 20, \"width\": 3, \"height\": 1, \"format\": \"A4R4G4B4\"}"),
            std::string::npos);

  // A description that does not parse counts as damaged input, not as wrong usage.
  folder.Write("bad.txt", "animation end sideways\n");
  EXPECT_EQ(RunQelTool({"sprite", "--build", folder / "bad.txt", out}).status, QelTool::kExitDamaged);
}

// Write reports a refusal by returning no bytes, and it fills the error text. Each case starts
// again from the valid description, so one change alone causes the refusal.
TEST(SpriteWriter, RefusesWhatTheFileCannotHold) {
  std::string error;
  auto d = TwoFrames();
  // Leaves 3 pixels for a 2 x 2 image.
  d.images[0].argb.pop_back();
  EXPECT_TRUE(SpriteWriter::Write(d, &error).empty());
  EXPECT_FALSE(error.empty());

  d = TwoFrames();
  // There is one animation, so 0 is the one valid target of the chain.
  d.animations[0].next = 5;
  EXPECT_TRUE(SpriteWriter::Write(d, &error).empty());

  d = TwoFrames();
  // One character more than an unsigned byte can count.
  d.animations[0].frames[0].event = std::string(256, 'x');
  EXPECT_TRUE(SpriteWriter::Write(d, &error).empty());

  d = TwoFrames();
  // Paletted images can be read from old files, but a description with this format is refused.
  d.images[0].format = PixelFormat::Indexed8;
  EXPECT_TRUE(SpriteWriter::Write(d, &error).empty());

  d = TwoFrames();
  // Above 32767, the largest signed 16-bit value.
  d.defaultDuration = 40000;
  EXPECT_TRUE(SpriteWriter::Write(d, &error).empty());
}

}  // namespace

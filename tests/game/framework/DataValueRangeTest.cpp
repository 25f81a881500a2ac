// Numbers at and beyond the ranges of data values, key by key: the node plays
// on with the value read as the game reads it (held at the end of its range
// where nothing beyond would show), or, where no reading is sound, the game
// ends with the error naming the room, the file and the key. Each case lays
// one changed file of the generated data over the data set (a folder
// database under the hard-disk root, searched first), shows the node for a
// few frames and two clicks, and checks what the value became.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "QelSDK/src/foundation/AsciiCase.h"
#include "QelSDK/src/headless/TempFolder.h"
#include "QelSDK/src/scene/StaticText.h"
#include "QelSDK/src/text/WinTextBox.h"
#include "game/framework/nodes/ExitList.h"
#include "game/framework/nodes/GameNode.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/nodes/RoomNode.h"
#include "game/framework/objects/EmitterClickPoint.h"
#include "game/framework/objects/GenericObject.h"
#include "game/framework/objects/SimpleClickPoint.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/objects/TextObject.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/NodeNames.h"
#include "tests/support/GeneratedFile.h"
#include "tools/gamedriver/GameDriver.h"
#include "tools/gamedriver/TestRoom.h"

namespace {

// The tests' own room (tools/gamedriver/TestRoom.h), shown as node 4.
constexpr const char* kTestRoom = "testroom";
constexpr int kTestRoomId = 4;

// Where the probe objects sit: over the test screen's pearl.
constexpr int kProbeX = 400;
constexpr int kProbeY = 300;

// A text object and an emitting click point for the object keys.
const std::string kTextProbe = "[text Probe none]\r\nx = 100\r\ny = 500\r\nz = 40\r\ntext = probe\r\n";
const std::string kEmitterProbe =
    "[emitterclickpoint Probe TestPearl]\r\nx = 400\r\ny = 300\r\nz = 50\r\nparticleFiles = TestFish\r\n";
const std::string kClickPointProbe =
    "[simpleclickpoint Probe TestPearl]\r\nx = 400\r\ny = 300\r\nz = 50\r\nidlePos = 400 300\r\n";

struct RangeCase {
  const char* what;
  const char* node;  // a node name, or kTestRoom
  const char* file;  // the data file as the node names it
  // "key = value" replaces the first line of that key (or is added when the
  // file has none); text ending in a line end is added at the end.
  std::string change;
  // Empty: the node plays on; else the start of the error the game ends with.
  std::string error;
  // What the value became, checked while the node plays.
  std::function<void(QelTest::GameDriver&)> check;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.what; }

GenericObject* Probe() { return GetNodeManager().GetNode()->FindObject("Probe"); }

template <typename T>
T* ProbeAs() {
  return dynamic_cast<T*>(Probe());
}

Qel::StaticText* ProbeText() {
  auto* text = ProbeAs<TextObject>();
  return text ? dynamic_cast<Qel::StaticText*>(text->GetDrawable().get()) : nullptr;
}

const ExitList* RoomExits() {
  auto* room = dynamic_cast<RoomNode*>(GetNodeManager().GetNode());
  return room ? &room->GetExits() : nullptr;
}

std::string Changed(const std::string& text, const std::string& change) {
  if (!change.empty() && change.back() == '\n') return text + change;
  const std::string key = Qel::ToLowerAscii(change.substr(0, change.find_first_of(" =")));
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string::npos) end = text.size();
    const size_t start = text.find_first_not_of(" \t", begin);
    if (start < end && Qel::ToLowerAscii(text.substr(start, key.size())) == key &&
        text.find_first_of(" \t=", start) == start + key.size()) {
      return text.substr(0, begin) + change + text.substr(end);
    }
    begin = end + 1;
  }
  return text + "\r\n" + change + "\r\n";
}

class DataValueRangeTest : public testing::TestWithParam<RangeCase> {
 protected:
  void SetUp() override {
    for (QelTest::GeneratedFile& file : QelTest::ListGeneratedFiles(data_, "txt")) {
      if (Qel::EqualsNoCase(file.Stem(), GetParam().file)) source_ = std::move(file);
    }
    ASSERT_FALSE(source_.name.empty()) << "no generated file " << GetParam().file;
    const std::string text(source_.bytes.begin(), source_.bytes.end());
    overlay_.Write("universal/" + source_.database + "/" + source_.name, Changed(text, GetParam().change));
    game_.UseData(data_);
    game_.SetOption("graphics", "0");
    game_.SetOption("hdpath", overlay_.Path().string());
    game_.SetOption("cdpath", data_ + "/resources");
  }

  // Shows the case's node; false when the game ended on the way.
  bool Show() {
    const RangeCase& c = GetParam();
    if (std::string(c.node) == kTestRoom) {
      if (!game_.Start("test")) return false;
      game_.RunFrames(1);
      return game_.ShowNode(kTestRoomId, [] { return std::make_unique<QelTest::TestRoom>(); });
    }
    if (!game_.Start(c.node)) return false;
    game_.RunFrames(1);
    return GetNodeManager().GetCurrentId() == NodeStringToID(c.node);
  }

  std::string data_ = QelTest::GameDriver::PrivateDataFolder();
  QelTest::TempFolder overlay_;
  QelTest::GeneratedFile source_;
  QelTest::GameDriver game_;
};

TEST_P(DataValueRangeTest, PlaysWithTheValueAsReadOrEndsWithTheNamedError) {
  const RangeCase& c = GetParam();
  const bool shown = Show();
  if (shown) {
    game_.RunFrames(2);
    game_.Click(kProbeX, kProbeY);
    game_.Click(kProbeX, kProbeY);
    game_.RunFrames(2);
  }
  if (!c.error.empty()) {
    ASSERT_TRUE(game_.Failed()) << c.what << ": played on";
    EXPECT_EQ(game_.GetFailure().rfind(c.error, 0), 0u) << c.what << ": " << game_.GetFailure();
    return;
  }
  ASSERT_TRUE(shown && !game_.Failed()) << c.what << ": " << game_.GetFailure();
  if (c.check) c.check(game_);
}

const RangeCase kCases[] = {
    // A click point's interval: the next emission falls due at once when
    // below zero, and practically never when enormous.
    {"an emitter's interval below zero emits on every click", "test", "TestObjs",
     kEmitterProbe + "clickInterval = -1000\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(ProbeAs<EmitterClickPoint>(), nullptr);
       EXPECT_EQ(ProbeAs<EmitterClickPoint>()->GetParticleCount(), 2u);
     }},
    {"an emitter's least interval", "test", "TestObjs", kEmitterProbe + "clickInterval = -2147483648\r\n", "", nullptr},
    {"an emitter's greatest interval emits once", "test", "TestObjs", kEmitterProbe + "clickInterval = 2147483647\r\n",
     "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(ProbeAs<EmitterClickPoint>(), nullptr);
       EXPECT_EQ(ProbeAs<EmitterClickPoint>()->GetParticleCount(), 1u);
     }},
    {"particle offsets beyond any screen are held at the positions' range", "test", "TestObjs",
     kEmitterProbe + "particleOffsets = 2147483647 -2147483648\r\n", "",
     [](QelTest::GameDriver&) {
       GenericObject* particle = nullptr;
       for (GenericObject* object : GetNodeManager().GetNode()->GetObjects()) {
         if (object->GetName().rfind("particle", 0) == 0) particle = object;
       }
       ASSERT_NE(particle, nullptr);
       EXPECT_EQ(particle->GetX(), 400.0f + 32767.0f);
       EXPECT_EQ(particle->GetY(), 300.0f - 32767.0f);
     }},
    // Text boxes: any width, height and size; no width or height shows nothing.
    {"a text width below zero", "test", "TestObjs", kTextProbe + "width = -5\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(ProbeText(), nullptr);
       EXPECT_EQ(ProbeText()->GetTextBox()->GetWidth(), -5);
     }},
    {"the least text width", "test", "TestObjs", kTextProbe + "width = -2147483648\r\n", "", nullptr},
    {"the greatest text width", "test", "TestObjs", kTextProbe + "width = 2147483647\r\n", "", nullptr},
    {"a text height below zero", "test", "TestObjs", kTextProbe + "height = -1\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(ProbeText(), nullptr);
       EXPECT_EQ(ProbeText()->GetVisibleHeight(), -1);
       EXPECT_EQ(ProbeText()->GetPageCount(), 0);
       ProbeText()->ScrollPages(1);
       EXPECT_EQ(ProbeText()->GetFirstLine(), 0);
     }},
    {"the least text height in the smallest font", "test", "TestObjs",
     kTextProbe + "size = 1\r\nheight = -2147483648\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(ProbeText(), nullptr);
       EXPECT_EQ(ProbeText()->GetPageCount(), 0);
       ProbeText()->ScrollPages(2);
       EXPECT_EQ(ProbeText()->GetFirstLine(), 0);
     }},
    {"a text size of zero takes the default height", "test", "TestObjs", kTextProbe + "size = 0\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(ProbeText(), nullptr);
       EXPECT_GT(ProbeText()->GetTextBox()->GetLineHeight(), 0);
     }},
    {"a text size below zero is a cell height", "test", "TestObjs", kTextProbe + "size = -40\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(ProbeText(), nullptr);
       EXPECT_EQ(ProbeText()->GetTextBox()->GetSize(), -40);
       EXPECT_GT(ProbeText()->GetTextBox()->GetLineHeight(), 30);
     }},
    {"the least text size", "test", "TestObjs", kTextProbe + "size = -2147483648\r\n", "", nullptr},
    {"the greatest text size", "test", "TestObjs", kTextProbe + "size = 2147483647\r\n", "", nullptr},
    // Depths only order objects: any depth stands.
    {"a depth beyond 32767 stays and orders", "test", "TestObjs", kTextProbe + "z = 40000\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(Probe(), nullptr);
       EXPECT_EQ(Probe()->GetZ(), 40000);
       EXPECT_EQ(GetNodeManager().GetNode()->GetObjects().GetAt(0), Probe()) << "the deepest object is first";
     }},
    {"the least depth", "test", "TestObjs", kEmitterProbe + "z = -2147483648\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(Probe(), nullptr);
       EXPECT_EQ(Probe()->GetZ(), -2147483648);
     }},
    {"the greatest depth", "test", "TestObjs", kEmitterProbe + "z = 2147483647\r\n", "", nullptr},
    // Positions, anchors and speeds are held at the ends of their ranges.
    {"a position beyond any screen", "test", "TestObjs", kTextProbe + "x = 1e30\r\ny = -2147483648\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(Probe(), nullptr);
       EXPECT_EQ(Probe()->GetX(), 32767.0f);
       EXPECT_EQ(Probe()->GetY(), -32767.0f);
     }},
    {"a speed beyond any screen", "test", "TestObjs", kTextProbe + "vx = -1e30\r\n", "", nullptr},
    {"an anchor beyond any screen", "test", "TestObjs", kEmitterProbe + "anchorx = 2147483647\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(Probe(), nullptr);
       EXPECT_EQ(Probe()->GetDrawable()->GetOrigin().x, 32767);
     }},
    {"the greatest hotspot covers the screen", "test", "TestObjs",
     kEmitterProbe + "x = 0\r\ny = 0\r\nhotspotWidth = 2147483647\r\nhotspotHeight = 2147483647\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(ProbeAs<SpriteObject>(), nullptr);
       EXPECT_TRUE(ProbeAs<SpriteObject>()->HitTest(799, 599));
     }},
    {"an idle place beyond any screen", "test", "TestObjs", kClickPointProbe + "idlePos = 99999 -99999\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(Probe(), nullptr);
       EXPECT_EQ(Probe()->GetX(), 32767.0f);
       EXPECT_EQ(Probe()->GetY(), -32767.0f);
     }},
    // Exits: a line without its three names is ignored before its numbers are read.
    {"an exit without names", kTestRoom, "TestRoomData", "exit = 99999999999 0 0 0 0\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(RoomExits(), nullptr);
       EXPECT_EQ(RoomExits()->GetCount(), 4u);
     }},
    {"an exit at the int limits", kTestRoom, "TestRoomData",
     "exit = 2147483647 -2147483648 2147483647 -2147483648 2147483647 test east east\r\n", "",
     [](QelTest::GameDriver&) {
       ASSERT_NE(RoomExits(), nullptr);
       ASSERT_EQ(RoomExits()->GetCount(), 5u);
       const Clickable* hotspot = RoomExits()->GetAt(4)->hotspot;
       EXPECT_EQ(hotspot->GetX(), 32767.0f);
       EXPECT_EQ(hotspot->GetY(), -32767.0f);
       EXPECT_EQ(hotspot->GetZ(), 2147483647);
       EXPECT_EQ(hotspot->GetHotspotSize(), Qel::Point(-2147483648, 2147483647));
     }},
    {"a character's placement beyond any screen", kTestRoom, "TestRoomTuliAnimPos",
     "idleDefault = 2147483647 -2147483648", "", nullptr},
    // Rooms' own times and places.
    {"Grint's greatest time", "subchase1", "SubChase1_Data", "grint_timer = 2147483647", "", nullptr},
    {"Grint's least time", "subchase1", "SubChase1_Data", "grint_timer = -2147483648", "", nullptr},
    {"the moonfish hint's greatest interval", "moonfish", "MoonfishData", "timertime = 2147483647", "", nullptr},
    {"a pebble's places beyond any screen", "bubbles", "BubblesData",
     "pebblepos = (99999, -99999) 2147483647 -2147483648 1e30 1e30", "", nullptr},
    // No sound reading: the scatter of the fish's leave times is a range of
    // random draws, and none is empty.
    {"a fish school without a scatter", "turnfish", "TurnfishData", "FishType = red 2 turnfish_red 4500 1500 0",
     "Room Turnfish: TurnfishData key 'fishtype' must lie between 1 and 86400000 (is 0)", nullptr},
};

// The case's description in CamelCase.
std::string CaseName(const testing::TestParamInfo<RangeCase>& info) {
  std::string name;
  bool upper = true;
  for (const char* c = info.param.what; *c; ++c) {
    const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
    if (letter) name += upper && *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 'a' + 'A') : *c;
    upper = !letter;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Keys, DataValueRangeTest, testing::ValuesIn(kCases), CaseName);

}  // namespace

// Story rooms on damaged data: an object a room's script needs is missing
// (the game ends with an error naming it; a room that can do without it
// plays on), a missing movie or voice line does not stop a room's script,
// and a hint interval that is not positive counts as missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "QelSDK/src/headless/TempFolder.h"
#include "game/framework/dialogue/DialoguePlayer.h"
#include "game/framework/nodes/NodeManager.h"
#include "game/framework/nodes/StoryRoom.h"
#include "game/framework/services/MoviePlayer.h"
#include "game/framework/story/NodeIds.h"
#include "game/framework/story/ProgressState.h"
#include "game/rooms/RoomMoonfish.h"
#include "game/rooms/RoomOstraData.h"
#include "tools/gamedriver/GameDriver.h"

namespace {

namespace fs = std::filesystem;

// A copy of the generated data set that a test may change.
class DataCopy {
 public:
  // fs::copy throws when it fails, so a test does not begin on a half-copied data set. Each
  // DataCopy has its own folder, which keeps one test's edits out of the next test's data and out
  // of the shared source.
  DataCopy() { fs::copy(QelTest::GameDriver::PrivateDataFolder(), folder_.Path(), fs::copy_options::recursive); }
  std::string Path() const { return folder_.Path().string(); }

  // Drops the "[type name ...]" section of an object file and its lines.
  bool DropObject(const std::string& objectFile, const std::string& name) {
    // Works line by line: a line with '[' in its first column is a header and decides whether it
    // and the lines up to the next header are kept. False means that the file could not be opened
    // or that no header had the name, so callers assert on the result.
    const fs::path path = folder_.Path() / objectFile;
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream kept;
    std::string line;
    bool dropping = false;
    bool dropped = false;
    while (std::getline(in, line)) {
      if (!line.empty() && line[0] == '[') {
        // The header is split at whitespace after its bracket: "[sprite brom 12]" gives type
        // "sprite" and object "brom". A blank must follow the name, because "[sprite brom]" would
        // give "brom]", which does not equal "brom".
        std::istringstream words(line.substr(1));
        std::string type, object;
        words >> type >> object;
        // Set afresh at each header, so the next section with another name is kept again, and
        // several sections of the same name are dropped together. The comparison is exact, upper
        // and lower case included.
        dropping = object == name;
        dropped = dropped || dropping;
      }
      if (!dropping) kept << line << '\n';
    }
    // The same path is opened for writing next, so the reading stream lets go of it first; the
    // kept text is already complete in memory.
    in.close();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a game reads it. The file is rewritten even when nothing matched, and a last
    // line without a line end gains one.
    std::ofstream(path, std::ios::trunc) << kept.str();
    return dropped;
  }

  // fs::remove returns false for a file that is not there, so a test that asserts on this result
  // notices a wrong path instead of passing on undamaged data.
  bool Remove(const std::string& file) { return fs::remove(folder_.Path() / file); }

  // Replaces the first line of a text file that starts with `prefix`.
  bool ReplaceLine(const std::string& file, const std::string& prefix, const std::string& line) {
    const fs::path path = folder_.Path() / file;
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream kept;
    std::string text;
    bool replaced = false;
    while (std::getline(in, text)) {
      // rfind with position 0 can match only at the start of the line, which makes this a
      // starts-with test: "timertime" finds "timertime = 3000" but not " timertime = 3000". After
      // the first hit, `replaced` lets later matches through unchanged.
      if (!replaced && text.rfind(prefix, 0) == 0) {
        kept << line << '\n';
        replaced = true;
      } else {
        kept << text << '\n';
      }
    }
    in.close();
    std::ofstream(path, std::ios::trunc) << kept.str();
    return replaced;
  }

 private:
  QelTest::TempFolder folder_;
};

// Null when there is no current node or when it is not a StoryRoom, so the tests assert on the
// result before they use it.
StoryRoom* CurrentStoryRoom() { return dynamic_cast<StoryRoom*>(GetNodeManager().GetNode()); }

// One row of the tables below: the name passed to GameDriver::Start, the object file relative to
// the data folder, and the object as the second word of its section header.
struct MissingObjectCase {
  const char* node;
  const char* objectFile;
  const char* object;
};

class StoryRoomMissingObjectTest : public testing::TestWithParam<MissingObjectCase> {};

TEST_P(StoryRoomMissingObjectTest, EndsTheGameWithAnErrorNamingTheObject) {
  const MissingObjectCase& c = GetParam();
  DataCopy data;
  ASSERT_TRUE(data.DropObject(c.objectFile, c.object)) << c.objectFile;
  QelTest::GameDriver game;
  game.UseData(data.Path());
  // The result of Start is left unchecked, because the missing object may stop the game there
  // already; the failure is asserted after the frames have had their chance.
  game.Start(c.node);
  game.RunFrames(3);
  ASSERT_TRUE(game.Failed()) << c.node;
  // The quotes are part of the searched text, so for "lusa" a message about 'lusaNear' does not
  // count.
  EXPECT_NE(game.GetFailure().find(std::string("no object '") + c.object + "'"), std::string::npos)
      << game.GetFailure();
  EXPECT_FALSE(game.IsRunning());
}

INSTANTIATE_TEST_SUITE_P(
    Rooms, StoryRoomMissingObjectTest,
    testing::Values(MissingObjectCase{"moonfish", "resources/eng_usa/Moonfish/MoonfishObjs.txt", "Moonfish"},
                    MissingObjectCase{"moonfish", "resources/eng_usa/Moonfish/MoonfishObjs.txt", "eastexit"},
                    MissingObjectCase{"lusa1", "resources/eng_usa/MeetingLusa1/Lusa1Objs.txt", "lusaNear"},
                    MissingObjectCase{"lusa2", "resources/eng_usa/MeetingLusa2/Lusa2Objs.txt", "belvan"},
                    MissingObjectCase{"tutorial", "resources/eng_usa/Tutorial/TutorialObjs.txt", "brom"},
                    MissingObjectCase{"objectives", "resources/eng_usa/Objectives/ObjectivesObjs.txt", "tuli"},
                    MissingObjectCase{"toothclub", "resources/eng_usa/Toothclub/ToothclubObjs.txt", "anchor"},
                    MissingObjectCase{"toothclub", "resources/eng_usa/Toothclub/ToothclubObjs.txt", "mask"},
                    MissingObjectCase{"toothclub", "resources/eng_usa/Toothclub/ToothclubObjs.txt", "buddy"},
                    MissingObjectCase{"buddy", "resources/eng_usa/Buddy/BuddyObjs.txt", "blenny"},
                    MissingObjectCase{"subchase1", "resources/eng_usa/SubChase1/SubChase1_Objs.txt", "belvan"},
                    MissingObjectCase{"subchase3", "resources/eng_usa/SubChase3/SubChase3_Objs.txt", "lusa"},
                    MissingObjectCase{"sub1", "resources/eng_usa/Sub1/Sub1_Objs.txt", "lusa"},
                    MissingObjectCase{"sub2", "resources/eng_usa/Sub2/Sub2_Objs.txt", "belvan"},
                    MissingObjectCase{"subhall2", "resources/eng_usa/SubHall2/SubHall2_Objs.txt", "buddy"},
                    MissingObjectCase{"abysspeek", "resources/eng_usa/AbyssPeek/AbyssPeekObjs.txt", "lusa"},
                    MissingObjectCase{"abyss", "resources/eng_usa/Abyss/AbyssObjs.txt", "belvan"},
                    MissingObjectCase{"volcano", "resources/eng_usa/Volcano/VolcanoObjs.txt", "brom"},
                    MissingObjectCase{"volcano", "resources/eng_usa/Volcano/VolcanoObjs.txt", "fakefilterexit"},
                    MissingObjectCase{"enterfilter", "resources/eng_usa/EnterFilter/EnterFilterObjs.txt", "tuli"},
                    MissingObjectCase{"chestcu", "resources/eng_usa/ChestCU/ChestCUObjs.txt", "holes"},
                    MissingObjectCase{"jellyfish", "resources/eng_usa/Jellyfish/JellyfishObjs.txt", "lusa"},
                    MissingObjectCase{"turtles", "resources/eng_usa/Turtles/TurtlesObjs.txt", "torvo"},
                    MissingObjectCase{"turtles", "resources/eng_usa/Turtles/TurtlesObjs.txt", "vortex"},
                    MissingObjectCase{"precrabs", "resources/eng_usa/PreCrabs/PreCrabsObjs.txt", "lusa"},
                    MissingObjectCase{"precrabs", "resources/eng_usa/PreCrabs/PreCrabsObjs.txt", "crab3"},
                    MissingObjectCase{"precrabs", "resources/eng_usa/PreCrabs/PreCrabsObjs.txt", "groupers1"},
                    MissingObjectCase{"precrabs", "resources/eng_usa/PreCrabs/PreCrabsObjs.txt", "groupers2"},
                    MissingObjectCase{"pufka", "resources/eng_usa/Pufka/PufkaObjs.txt", "pufka"},
                    MissingObjectCase{"pufka", "resources/eng_usa/Pufka/PufkaObjs.txt", "brom"},
                    MissingObjectCase{"glorpo", "resources/eng_usa/Glorpo/GlorpoObjs.txt", "tuli"},
                    MissingObjectCase{"glorpo", "resources/eng_usa/Glorpo/GlorpoObjs.txt", "cheststream"},
                    MissingObjectCase{"glorpo", "resources/eng_usa/Glorpo/GlorpoObjs.txt", "scuvell"},
                    MissingObjectCase{"bubbles", "resources/eng_usa/Bubbles/BubblesObjs.txt", "fakeexit"},
                    MissingObjectCase{"bubbles", "resources/eng_usa/Bubbles/BubblesObjs.txt", "cheststream2"},
                    MissingObjectCase{"scuvell", "resources/eng_usa/Scuvell/ScuvellObjs.txt", "divergame"},
                    MissingObjectCase{"scuvell", "resources/eng_usa/Scuvell/ScuvellObjs.txt", "scuvell"},
                    MissingObjectCase{"zae", "resources/eng_usa/Zae/ZaeObjs.txt", "pufka"},
                    MissingObjectCase{"zae", "resources/eng_usa/Zae/ZaeObjs.txt", "pearl"},
                    MissingObjectCase{"zae", "resources/eng_usa/Zae/ZaeObjs.txt", "frond"},
                    MissingObjectCase{"ostra", "resources/eng_usa/Ostra/OstraObjs.txt", "ostra"},
                    MissingObjectCase{"ostra", "resources/eng_usa/Ostra/OstraObjs.txt", "frond"},
                    MissingObjectCase{"scoop", "resources/eng_usa/scoop/scoopobjs.txt", "scoop"},
                    MissingObjectCase{"scoop", "resources/eng_usa/scoop/scoopobjs.txt", "grouper1"},
                    MissingObjectCase{"scoop", "resources/eng_usa/scoop/scoopobjs.txt", "grouper2"},
                    MissingObjectCase{"scoop", "resources/eng_usa/scoop/scoopobjs.txt", "tuli"},
                    MissingObjectCase{"scoop", "resources/eng_usa/scoop/scoopobjs.txt", "lusa"},
                    MissingObjectCase{"finale1", "resources/eng_usa/finale1/Finale1objs.txt", "tuli"},
                    MissingObjectCase{"finale1", "resources/eng_usa/finale1/Finale1objs.txt", "belvan"},
                    MissingObjectCase{"credits", "resources/eng_usa/credits/creditsobjs.txt", "credits1"},
                    MissingObjectCase{"credits", "resources/eng_usa/credits/creditsobjs.txt", "credits4"}),
    [](const testing::TestParamInfo<MissingObjectCase>& param) {
      // Test names must be unique within a suite, and "toothclub" alone would come up three times;
      // joined with the object it gives "toothclub_anchor", "toothclub_mask" and
      // "toothclub_buddy". Both parts must be made of letters, digits or underscores to be valid
      // in a GoogleTest name.
      return std::string(param.param.node) + "_" + param.param.object;
    });

// Objects a script only looks for when it needs them: a room without them
// plays on.
class StoryRoomOptionalObjectTest : public testing::TestWithParam<MissingObjectCase> {};

TEST_P(StoryRoomOptionalObjectTest, TheRoomPlaysOnWithoutIt) {
  const MissingObjectCase& c = GetParam();
  DataCopy data;
  // Matters more here than in the test above: with a mistyped object the data would stay whole,
  // and the test would pass without having tested anything.
  ASSERT_TRUE(data.DropObject(c.objectFile, c.object)) << c.objectFile;
  QelTest::GameDriver game;
  game.UseData(data.Path());
  ASSERT_TRUE(game.Start(c.node)) << game.GetFailure();
  game.RunFrames(3);
  // This click gives the script its occasion to look for the dropped object, so each row's room
  // needs a "belvan" that can be clicked. The three frames after it let a late failure show.
  ASSERT_TRUE(game.ClickObject("belvan")) << c.node;
  game.RunFrames(3);
  EXPECT_FALSE(game.Failed()) << game.GetFailure();
}

// Without a name function GoogleTest numbers these rows from 0, so their order decides what a
// failing row is called.
INSTANTIATE_TEST_SUITE_P(
    Rooms, StoryRoomOptionalObjectTest,
    testing::Values(MissingObjectCase{"subchase1", "resources/eng_usa/SubChase1/SubChase1_Objs.txt", "wrong"},
                    MissingObjectCase{"subchase1", "resources/eng_usa/SubChase1/SubChase1_Objs.txt", "hatch"},
                    MissingObjectCase{"subchase2", "resources/eng_usa/SubChase2/SubChase2_Objs.txt", "wrong"},
                    MissingObjectCase{"sub1", "resources/eng_usa/Sub1/Sub1_Objs.txt", "hatch"}));

// Rooms that do without an object the data lacks.
class StoryRoomWithoutObjectTest : public testing::Test {
 protected:
  // The game started on `node` with `object` dropped from the object file;
  // false when it did not get through its first frames.
  bool StartWithout(const char* objectFile, const char* object, const char* node) {
    if (!data_.DropObject(objectFile, object)) return false;
    game_.UseData(data_.Path());
    // The chain stops at the first step that fails. RunFrames has to report the full 3 frames; a
    // smaller count means that the run was cut short.
    return game_.Start(node) && game_.RunFrames(3) == 3 && !game_.Failed();
  }

  // Declared before the driver and therefore destroyed after it, so the folder outlives the game
  // that reads from it. The tests with local variables keep the same order.
  DataCopy data_;
  QelTest::GameDriver game_;
};

// The torpedo room's scene without "lusa", whose end would lead on: the
// mouse stays blocked, and Space still goes on to the abyss.
TEST_F(StoryRoomWithoutObjectTest, TheTorpedoRoomWithoutLusaStillLeavesOnSpace) {
  ASSERT_TRUE(StartWithout("resources/eng_usa/SubTorpedo/SubTorpedo_Objs.txt", "lusa", "subtorpedo"))
      << game_.GetFailure();
  // Thirty frames without input show that the room does not leave by itself, so the change of node
  // below comes from the key.
  game_.RunFrames(30);
  EXPECT_EQ(game_.CurrentNode(), Node::kSubTorpedo);
  ASSERT_TRUE(game_.PressKey("Space"));
  ASSERT_TRUE(game_.RunUntil([this] { return game_.CurrentNode() == Node::kAbyss; }, 10));
  EXPECT_EQ(GetProgressState().oceanCameFrom, Node::kSubTorpedo);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

// Ostra's room without "calendar", which only clicks are compared with: the
// remarks of Tuli and Ostra go on as ever.
TEST_F(StoryRoomWithoutObjectTest, OstrasRoomWithoutTheCalendarPlaysOn) {
  ASSERT_TRUE(StartWithout("resources/eng_usa/Ostra/OstraObjs.txt", "calendar", "ostra")) << game_.GetFailure();
  StoryRoom* room = CurrentStoryRoom();
  ASSERT_NE(room, nullptr);
  ASSERT_TRUE(game_.ClickObject("ostra"));
  // The order of the two waits matters: "not playing" already holds before the first line, so the
  // talk has to begin before its end can be awaited. Both lambdas hold the raw room pointer, so
  // the node must not change meanwhile.
  ASSERT_TRUE(game_.RunUntil([room] { return room->GetDialoguePlayer()->IsPlaying(); }, 300));
  ASSERT_TRUE(game_.RunUntil([room] { return !room->GetDialoguePlayer()->IsPlaying(); }, 1200));
  game_.RunFrames(60);
  EXPECT_EQ(gRoomOstraData.ostraMet, 1);
  EXPECT_FALSE(game_.Failed()) << game_.GetFailure();
}

TEST(StoryRoomMissingMediaTest, AMissingStartMovieLetsTheOpeningGoOn) {
  DataCopy data;
  ASSERT_TRUE(data.Remove("resources/universal/Movies/StartGame.bik"));
  QelTest::GameDriver game;
  game.UseData(data.Path());
  ASSERT_TRUE(game.Start("lusa1"));
  game.RunFrames(2);
  StoryRoom* room = CurrentStoryRoom();
  ASSERT_NE(room, nullptr);
  // Later states count as well, since the script may already have run on beyond 2 when the
  // condition is checked.
  EXPECT_TRUE(game.RunUntil([&] { return room->GetState() >= 2; }, 30)) << room->GetState();
  EXPECT_FALSE(GetMoviePlayer().HasMovie());
  EXPECT_FALSE(game.Failed());
}

TEST(StoryRoomMissingMediaTest, MissingVoiceLinesStillEndTheirLines) {
  DataCopy data;
  const fs::path voices = fs::path(data.Path()) / "resources/eng_usa/MeetingLusa1";
  int removed = 0;
  for (const auto& entry : fs::directory_iterator(voices)) {
    if (entry.path().extension() == ".wav") removed += fs::remove(entry.path()) ? 1 : 0;
  }
  // Guards against a folder without voice files, where the test would pass without having taken
  // anything away. Only the exact extension ".wav" is counted; a ".WAV" file would stay.
  ASSERT_GT(removed, 0);
  QelTest::GameDriver game;
  game.UseData(data.Path());
  ASSERT_TRUE(game.Start("lusa1"));
  game.RunFrames(2);
  StoryRoom* room = CurrentStoryRoom();
  ASSERT_NE(room, nullptr);
  // The whole opening meeting talks; without its voices it still reaches free play.
  EXPECT_TRUE(game.RunUntil([&] { return room->GetState() == 9; }, 3000)) << room->GetState();
  EXPECT_FALSE(game.Failed());
}

struct HintIntervalCase {
  const char* line;
  int interval;
};

class MoonfishHintIntervalTest : public testing::TestWithParam<HintIntervalCase> {};

TEST_P(MoonfishHintIntervalTest, TakesAPositiveTimertimeElseTheDefault) {
  const HintIntervalCase& c = GetParam();
  DataCopy data;
  // The new line need not begin with the searched prefix: "; no interval" takes the key out of the
  // file altogether.
  ASSERT_TRUE(data.ReplaceLine("resources/eng_usa/Moonfish/MoonfishData.txt", "timertime", c.line));
  QelTest::GameDriver game;
  game.UseData(data.Path());
  ASSERT_TRUE(game.Start("moonfish"));
  game.RunFrames(2);
  auto* room = dynamic_cast<RoomMoonfish*>(GetNodeManager().GetNode());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->GetHintInterval(), c.interval) << c.line;
  // No entrance from the test start: the room waits for the first click,
  // and the hint does not come back before its interval.
  EXPECT_EQ(room->GetState(), RoomMoonfish::kWaitFirstClick);
  // An interval of 0 or less, taken literally, would be over at once, so five frames are enough to
  // show a hint that comes too early.
  game.RunFrames(5);
  EXPECT_EQ(room->GetSpeechCue(), 0) << c.line;
  EXPECT_FALSE(game.Failed());
}

// 3000 is positive and is kept. 0 and -250 are numbers but not positive, "soon" is no number, and
// the last row has no key, so these four end at kDefaultHintMs.
INSTANTIATE_TEST_SUITE_P(Lines, MoonfishHintIntervalTest,
                         testing::Values(HintIntervalCase{"timertime = 3000", 3000},
                                         HintIntervalCase{"timertime = 0", RoomMoonfish::kDefaultHintMs},
                                         HintIntervalCase{"timertime = -250", RoomMoonfish::kDefaultHintMs},
                                         HintIntervalCase{"timertime = soon", RoomMoonfish::kDefaultHintMs},
                                         HintIntervalCase{"; no interval", RoomMoonfish::kDefaultHintMs}));

}  // namespace

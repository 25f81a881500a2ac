// The generated data's art and voices as a player meets them: labels that fit
// their pictures in a font that has every sign the texts use and read as
// words (no object's name, a title of its own for every room, the ways out
// as arrows that say so, titles that nothing covers), pictures that read the
// same with and without alpha blending, cursor shapes that tell
// their meaning apart, and voice lines that last long enough to read their
// captions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "QelSDK/src/headless/TempFolder.h"
#include "base/ByteReader.h"
#include "game/framework/story/NodeIds.h"
#include "game/minigames/jellyfish/JFGameField.h"
#include "tools/datagen/BitmapFont.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/CursorArt.h"
#include "tools/datagen/DataSet.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/SpriteArt.h"
#include "tools/datagen/StoryArt.h"

namespace {

// Sets only the size and the label; whatever else a spec holds stays at its defaults, so a refusal
// in the tests below comes from the text or its room.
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
    // A new set for each case, because errors stay in the set: one refused label would make the
    // later accepted ones look refused as well.
    DataSet data;
    EXPECT_EQ(data.AddSprite(DataSet::kUniversal, "Test", Labelled(c.label, c.width, c.height)), c.accepted) << c.label;
    EXPECT_EQ(data.GetErrors().empty(), c.accepted) << c.label;
  }
}

// Compares each glyph's rows with those of the signs before it, so every pair is compared once. A
// glyph copied from another sign as a placeholder fails here although HasGlyph says yes.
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
  // The picture has room for more than the largest scale, so this pins the upper limit, while
  // "quit" below pins a scale that the picture's size decides.
  EXPECT_EQ(room.scale, BitmapFont::kMaxScale);
  EXPECT_EQ(room.lines, (std::vector<std::string>{"THE SCOOP"}));
  const BitmapFont::Label quit = BitmapFont::Fit("quit", 80, 50);
  EXPECT_TRUE(quit.fits);
  EXPECT_EQ(quit.scale, 3);
  const BitmapFont::Label question = BitmapFont::Fit("Do you want to quit?", 100, 60);
  EXPECT_TRUE(question.fits);
  ASSERT_GT(question.lines.size(), 1u);
  for (const std::string& line : question.lines) {
    // The picture is 100 wide, and a line may take 98 of it: one pixel stays free at either side.
    EXPECT_LE(BitmapFont::TextWidth(line, question.scale), 98) << line;
  }
}

// The whole generated data set (its sprites noted, not drawn), made once for
// the tests that read it.
const DataSet& Generated() {
  // Built on the first call and kept until the program ends, so the pointers that FindSprite and
  // FindFile hand out stay valid. NoteSpritesOnly has to come before AddAllTables, since it
  // decides how the sprites added there are treated.
  static const DataSet data = [] {
    DataSet made;
    made.NoteSpritesOnly(true);
    AddAllTables(made);
    return made;
  }();
  return data;
}

// Names are compared exactly, upper and lower case included. The first match wins, and a null
// pointer means that there is none.
const DataSet::AddedSprite* FindSprite(const std::string& database, const std::string& name) {
  for (const DataSet::AddedSprite& sprite : Generated().GetSprites()) {
    if (sprite.database == database && sprite.spec.name == name) return &sprite;
  }
  return nullptr;
}

// A sprite a room's objects show: from its own database, the art the
// submarine rooms share, or the global one.
const DataSet::AddedSprite* SpriteOfRoom(const std::string& database, const std::string& name) {
  // The order matters: a sprite in the room's own database hides one of the same name in the
  // shared databases.
  for (const std::string& from : {database, std::string("SubSharedArt"), std::string("Global")}) {
    if (const DataSet::AddedSprite* sprite = FindSprite(from, name)) return sprite;
  }
  return nullptr;
}

std::string Lower(std::string text) {
  // The cast keeps bytes above 0x7F from reaching tolower as negative numbers, for which its
  // result is undefined.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string TextOf(const std::string& database, const std::string& fileName) {
  const std::vector<uint8_t>* bytes = Generated().FindFile(DataSet::kLanguage, database, fileName);
  // A missing file reads like an empty one, so a loop over its lines does nothing. Tests that use
  // it therefore also check how many things they found.
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

// The sequence has to be a valid index of the spec. An arrow or a face answers before the index is
// used.
bool DrawsWords(const SpriteSpec& spec, int sequence) {
  return spec.shape != SpriteSpec::Shape::kArrow && spec.shape != SpriteSpec::Shape::kFace &&
         !spec.sequences[static_cast<size_t>(sequence)].blank;
}

// Why a label reads as an object's name in the data rather than as words a
// player reads ("" when it reads as words).
std::string NameLike(const std::string& label) {
  // An underscore counts only with a letter or digit beside it, so "[_]" passes. The three checks
  // run in order and the first hit gives the reason: "rtc_grouper1" is reported for its underscore
  // and not for its number.
  static const std::regex underscored("[A-Za-z0-9]_|_[A-Za-z0-9]");
  // A small letter directly before a capital marks the joint, as in "StartGame". "Sq" and words in
  // capitals have no such place.
  static const std::regex joinedWords("[a-z][A-Z]");
  // A digit counts only when it touches a letter: "torvo2" is found, while "1 mi" and "3!" are
  // not.
  static const std::regex numbered("[A-Za-z][0-9]|[0-9][A-Za-z]");
  if (std::regex_search(label, underscored)) return "words joined by an underscore";
  if (std::regex_search(label, joinedWords)) return "words run together";
  if (std::regex_search(label, numbered)) return "a name with a number stuck to it";
  return "";
}

TEST(GeneratedLabelTest, ALabelThatReadsAsAnObjectsNameIsFound) {
  const struct {
    const char* label;
    bool nameLike;
  } cases[] = {
      {"Angler_exit", true}, {"DiverCUExit", true},     {"rtc_grouper1", true}, {"StartGame", true},
      {"torvo2", true},      {"exit", false},           {"PLAY AGAIN", false},  {"1 mi", false},
      {"[_]", false},        {"Saving Lusa", false},    {"0%", false},          {"3!", false},
      {"Sq", false},         {"BUBBLES' CHEST", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!NameLike(c.label).empty(), c.nameLike) << c.label;
}

TEST(GeneratedLabelTest, EveryLabelReadsAsWords) {
  // Checked first because a sprite the set refused might be absent from the list below, and its
  // bad label would then go unnoticed.
  ASSERT_TRUE(Generated().GetErrors().empty()) << Generated().GetErrors().front();
  for (const DataSet::AddedSprite& sprite : Generated().GetSprites()) {
    for (size_t s = 0; s < sprite.spec.sequences.size(); ++s) {
      if (!DrawsWords(sprite.spec, static_cast<int>(s))) continue;
      // The label and the note are judged apart, so joining them cannot create or hide a pattern.
      // An empty note passes.
      for (const std::string& words : {SpriteArt::LabelOf(sprite.spec, static_cast<int>(s)),
                                       SpriteArt::NoteOf(sprite.spec, static_cast<int>(s))}) {
        EXPECT_EQ(NameLike(words), "") << sprite.database << "/" << sprite.spec.name << " sequence " << s << ": '"
                                       << words << "'";
      }
    }
  }
}

TEST(GeneratedLabelTest, EveryRoomHasATitleOfItsOwn) {
  std::map<std::string, std::string> titles;  // title -> the backdrop that shows it
  for (const DataSet::AddedSprite& sprite : Generated().GetSprites()) {
    if (sprite.spec.shape != SpriteSpec::Shape::kSeascape) continue;
    const std::string title = SpriteArt::LabelOf(sprite.spec, 0);
    // When the title is already there, emplace leaves the old entry alone and returns it, which
    // lets the message name both backdrops.
    const auto [at, added] = titles.emplace(title, sprite.database + "/" + sprite.spec.name);
    EXPECT_TRUE(added) << "'" << title << "' is the title of " << at->second << " and " << sprite.database << "/"
                       << sprite.spec.name;
  }
  // Keeps the test from passing on a set with few backdrops or none.
  EXPECT_GT(titles.size(), 45u);
}

// The things an object file places: each entry's sprite where the file puts it.
struct Placed {
  std::string name;
  std::string sprite;
  SpriteSpec::Area area;
  std::string kind = "";
  int z = 0;
};

// Reads the file line by line: a header in brackets opens an entry, and the x, y and z lines after
// it belong to that entry until the next header. An object at x = 100 whose sprite has an offset
// of 5 gets an area that starts at 105. Other lines are passed over.
std::vector<Placed> PlacedObjects(const std::string& database, const std::string& objectFile) {
  std::vector<Placed> placed;
  std::istringstream lines(TextOf(database, objectFile));
  std::string line;
  int x = 0;
  int y = 0;
  int z = 0;
  // Completes the entry opened last, whose coordinates are known only when the next header or the
  // end of the file is reached. At the first header there is nothing to complete yet.
  auto finish = [&] {
    if (placed.empty()) return;
    Placed& last = placed.back();
    const DataSet::AddedSprite* sprite = SpriteOfRoom(database, last.sprite);
    if (sprite) {
      last.area = {x + sprite->spec.offsetX, y + sprite->spec.offsetY, sprite->spec.width, sprite->spec.height};
    }
    last.z = z;
  };
  // The kind, the name and the sprite are three words without blanks. The trailing blanks in both
  // patterns also take up the carriage return that getline leaves on the line.
  static const std::regex header(R"(\[(\S+) (\S+) (\S+)\]\s*)");
  static const std::regex coordinate(R"(([xyz]) = (-?\d+)\s*)");
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_match(line, match, header)) {
      // Has to run before the new entry is added, because it writes to the last one in the list.
      finish();
      placed.push_back(Placed{match[2], match[3], {}, Lower(match[1]), 0});
      // An entry may leave out a coordinate, which then counts as 0; without the reset it would
      // inherit the value of the object before.
      x = 0;
      y = 0;
      z = 0;
    } else if (std::regex_match(line, match, coordinate)) {
      (match[1] == "x" ? x : match[1] == "y" ? y : z) = std::stoi(match[2]);
    }
  }
  // No header follows the last entry, so it is completed here.
  finish();
  return placed;
}

bool Overlap(const SpriteSpec::Area& a, const SpriteSpec::Area& b) {
  // The right and bottom edges do not belong to a box: one from 0 to 10 and one from 10 to 20
  // touch without overlapping, since 10 < 10 fails.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Where a sprite that places itself lies on the screen.
SpriteSpec::Area PlacedBySprite(const std::string& database, const std::string& name) {
  const DataSet::AddedSprite* sprite = FindSprite(database, name);
  if (!sprite) return {};
  return {sprite->spec.offsetX, sprite->spec.offsetY, sprite->spec.width, sprite->spec.height};
}

TEST(GeneratedLabelTest, TheTitlesOfScreensAndGamesAreNotCovered) {
  // What the rooms place themselves besides their object files: the caption
  // bar at the top, the exit button (art that places itself), the sign-in
  // screen's large portrait at (402, 66), the credit pages scrolling up the
  // right side of the screen, the bubble catch's score displays at (100, 75)
  // and (100, 130), the diver's five by five gears from "gridpos" 200 90,
  // "tilesize" 80, "tilegap" 4.
  const SpriteSpec::Area captionBar = PlacedBySprite("Global", "ccBar");
  ASSERT_GT(captionBar.width, 0);
  const SpriteSpec& large = FindSprite("SignIn", "signInLrgPortraits")->spec;
  const SpriteSpec& page = FindSprite("credits", "credits_Page1")->spec;
  const SpriteSpec& score = FindSprite("BubbleCatch", "catch_score")->spec;
  // Each row gives a room's files and the boxes that its object file does not tell. The gears
  // measure 5 * 84 - 4 = 416 pixels each way: five tiles of 80 with a gap of 4 after all but the
  // last. The credit page begins at 800 minus its width, flush with the right edge.
  const struct {
    const char* database;
    const char* objectFile;
    const char* backdrop;
    std::vector<SpriteSpec::Area> placedByTheRoom;
  } rooms[] = {
      {"SignIn",
       "SignInObjs.txt",
       "SignInBack",
       {captionBar, PlacedBySprite("Global", "QuitToSignInBut"), {402, 66, large.width, large.height}}},
      {"ReplayScreen", "ReplayObjs.txt", "ReplayBack", {captionBar, PlacedBySprite("ReplayScreen", "quittosigninbut")}},
      {"credits", "creditsobjs.txt", "creditsBack", {captionBar, {800 - page.width, 0, page.width, 600}}},
      {"BubbleCatch",
       "CatchObjs.txt",
       "CatchBack",
       {captionBar, {100, 75, score.width, score.height}, {100, 130, score.width, score.height}}},
      {"DiverCU", "DiverCUObjs.txt", "DiverCUBack", {captionBar, {200, 90, 5 * 84 - 4, 5 * 84 - 4}}},
      {"TikiSequence", "TikiSequenceObjs.txt", "TikiSequenceBack", {captionBar}},
      {"ChestCU", "ChestCUObjs.txt", "ChestCUBack", {captionBar}},
  };
  for (const auto& room : rooms) {
    const DataSet::AddedSprite* back = FindSprite(room.database, room.backdrop);
    ASSERT_NE(back, nullptr) << room.backdrop;
    const SpriteSpec::Area title = SpriteArt::LabelBounds(back->spec, 0);
    // A title without extent could not be covered by most things, so the test insists that there
    // is one.
    ASSERT_GT(title.width, 0) << room.backdrop;
    const std::vector<Placed> placed = PlacedObjects(room.database, room.objectFile);
    // One entry alone could be just the backdrop, which would leave nothing to compare.
    ASSERT_GT(placed.size(), 1u) << room.objectFile;
    for (const Placed& object : placed) {
      // The backdrop carries the title itself and would always overlap it.
      if (object.sprite == room.backdrop) continue;
      // An object whose sprite is missing has an empty area, which could slip through the overlap
      // check unseen.
      EXPECT_GT(object.area.width, 0) << room.database << ": no sprite for " << object.name;
      EXPECT_FALSE(Overlap(title, object.area)) << room.database << ": '" << object.name << "' covers the title";
    }
    for (const SpriteSpec::Area& area : room.placedByTheRoom) {
      EXPECT_GT(area.width, 0) << room.database;
      EXPECT_FALSE(Overlap(title, area)) << room.database << ": something at " << area.x << "," << area.y
                                         << " covers the title";
    }
  }
}

TEST(GeneratedLabelTest, ALevelDisplaysWordsStayClearOfItsDigits) {
  // The games draw a display's digits from 38 pixels down its background.
  for (const auto& [database, name] : {std::pair{"Angler", "angler_level"},
                                       {"BubbleCatch", "catch_level"},
                                       {"JellyfishGame", "jelly_level"},
                                       {"ridecurrent", "rtc_level"},
                                       {"TikiSequence", "tiki_level"},
                                       {"Turnfish", "turn_level"}}) {
    const DataSet::AddedSprite* background = FindSprite(database, name);
    ASSERT_NE(background, nullptr) << name;
    // The bounds are relative to the background's top, as is the 38 that they are compared with.
    const SpriteSpec::Area words = SpriteArt::LabelBounds(background->spec, 0);
    EXPECT_GT(words.width, 0) << name;
    EXPECT_LE(words.y + words.height, 38) << name;
  }
}

TEST(GeneratedLabelTest, TheWaysOutOfAGameOrACloseUpAreArrowsThatSaySo) {
  // (database, object file, object, the word it says)
  const struct {
    const char* database;
    const char* objectFile;
    const char* object;
    const char* word;
  } ways[] = {
      {"Angler", "AnglerObjs.txt", "exitbut", "exit"},
      {"Angler", "AnglerObjs.txt", "replaybut", "back"},
      {"BubbleCatch", "CatchObjs.txt", "exitbut", "exit"},
      {"BubbleCatch", "CatchObjs.txt", "replaybut", "back"},
      {"DiverCU", "DiverCUObjs.txt", "exitbut", "exit"},
      {"DiverCU", "DiverCUObjs.txt", "replaybut", "back"},
      {"ridecurrent", "RideCurrentObjs.txt", "exitbut", "exit"},
      {"ridecurrent", "RideCurrentObjs.txt", "replaybut", "back"},
      {"JellyfishGame", "JellyfishGameObjs.txt", "exitbut", "exit"},
      {"TikiSequence", "TikiSequenceObjs.txt", "exitbut", "exit"},
      {"Turnfish", "TurnfishObjs.txt", "replaybut", "back"},
      {"CrabGame", "CrabGameObjs.txt", "exitbut", "exit"},
      {"Filter", "RoomFilterObjs.txt", "exitbut", "exit"},
      {"Buddy", "BuddyObjs.txt", "exitbut", "exit"},
      {"ChestCU", "ChestCUObjs.txt", "exitbut", "exit"},
      {"Moonfish", "MoonfishObjs.txt", "eastexit", "exit"},
  };
  // Looks up the object in the room's file, then its sprite in the room's own database only: a
  // shared sprite would not do here. Shape and word are checked for the sprite, the place on the
  // screen for the object.
  for (const auto& way : ways) {
    const std::vector<Placed> placed = PlacedObjects(way.database, way.objectFile);
    const auto object =
        std::find_if(placed.begin(), placed.end(), [&](const Placed& p) { return p.name == way.object; });
    ASSERT_NE(object, placed.end()) << way.database << "/" << way.object;
    const DataSet::AddedSprite* sprite = FindSprite(way.database, object->sprite);
    ASSERT_NE(sprite, nullptr) << object->sprite;
    EXPECT_EQ(sprite->spec.shape, SpriteSpec::Shape::kWay) << object->sprite;
    // Runs over all sequences, so the word may not change when the button is pointed at or
    // pressed.
    for (size_t s = 0; s < sprite->spec.sequences.size(); ++s) {
      EXPECT_EQ(Lower(SpriteArt::LabelOf(sprite->spec, static_cast<int>(s))), way.word) << object->sprite;
    }
    // The whole arrow is on the screen.
    EXPECT_GE(object->area.x, 0) << object->sprite;
    EXPECT_GE(object->area.y, 0) << object->sprite;
    EXPECT_LE(object->area.x + object->area.width, 800) << object->sprite;
    EXPECT_LE(object->area.y + object->area.height, 600) << object->sprite;
  }
}

TEST(GeneratedLabelTest, AWayIsAnArrowWithItsWordsOnTheShaft) {
  // The directions count in eighths of a turn, clockwise from up, so these are up, right, down and
  // left. The vertical ones are 60 by 110, the others 110 by 60.
  for (int way : {0, 2, 4, 6}) {
    const SpriteSpec arrow =
        StoryArt::Way("Way", 0xFFA0A040u, way % 4 == 0 ? 60 : 110, way % 4 == 0 ? 110 : 60, way, "exit");
    const ArgbImage picture = SpriteArt::DrawFrame(arrow, 0, 0, true);
    // The tip: the middle of the side the arrow points to is drawn, its
    // corners are not; the tail's side is drawn across the shaft only.
    const int w = arrow.width - 1;
    const int h = arrow.height - 1;
    // Indexed by half the direction: top, right, bottom, left. The points lie one pixel inside the
    // picture's edge, and the tail is the entry two further on.
    const int tipX[] = {w / 2, w - 1, w / 2, 1};
    const int tipY[] = {1, h / 2, h - 1, h / 2};
    const int i = way / 2;
    const int tail = (i + 2) % 4;
    EXPECT_NE(picture.Get(tipX[i], tipY[i]) >> 24, 0u) << "way " << way;
    EXPECT_NE(picture.Get(tipX[tail], tipY[tail]) >> 24, 0u) << "way " << way;
    const bool alongY = way % 4 == 0;
    // A corner shares the tip's row or column but lies at the very side of the picture. For the
    // way to the right, 110 by 60, the tip is (108, 29) and its corner (108, 0); the tail is (1,
    // 29) with the corner (1, 0).
    const int cornerX = alongY ? 0 : tipX[i];
    const int cornerY = alongY ? tipY[i] : 0;
    const int tailCornerX = alongY ? 0 : tipX[tail];
    const int tailCornerY = alongY ? tipY[tail] : 0;
    EXPECT_EQ(picture.Get(cornerX, cornerY) >> 24, 0u) << "way " << way;
    EXPECT_EQ(picture.Get(tailCornerX, tailCornerY) >> 24, 0u) << "way " << way;
    // The words lie on the arrow, inside its shaft.
    const SpriteSpec::Area words = SpriteArt::LabelBounds(arrow, 0);
    ASSERT_GT(words.width, 0) << "way " << way;
    // Tests the whole box of the words and not only their ink, so the arrow has to be wide enough
    // behind the gaps between letters too.
    for (int y = words.y; y < words.y + words.height; ++y) {
      for (int x = words.x; x < words.x + words.width; ++x) {
        ASSERT_NE(picture.Get(x, y) >> 24, 0u) << "way " << way << " at " << x << "," << y;
      }
    }
  }
}

TEST(GeneratedLabelTest, ASavedSlotShowsTheTitleOfItsRoom) {
  const DataSet::AddedSprite* shots = FindSprite("SignIn", "SignInScreenshots");
  ASSERT_NE(shots, nullptr);
  // The sign-in screen shows sequence "node - 4" for a slot saved in a node.
  ASSERT_EQ(shots->spec.sequences.size(), static_cast<size_t>(Node::kCredits - Node::kLusa1 + 1));
  // Collects the titles the backdrops really draw, so the slots are compared with the generated
  // rooms and not with a second list kept by hand.
  std::set<std::string> titles;
  for (const DataSet::AddedSprite& sprite : Generated().GetSprites()) {
    if (sprite.spec.shape == SpriteSpec::Shape::kSeascape) titles.insert(SpriteArt::LabelOf(sprite.spec, 0));
  }
  std::set<std::string> shown;
  for (size_t s = 0; s < shots->spec.sequences.size(); ++s) {
    // Each label has to be new among the slots and has to begin some backdrop's title: rfind with
    // position 0 looks at the start only. A word from the middle of a title is not accepted.
    const std::string label = SpriteArt::LabelOf(shots->spec, static_cast<int>(s));
    EXPECT_TRUE(shown.insert(label).second) << "node " << s + 4 << " shows '" << label << "' as another one does";
    // A room's title, or the start of it where a room has several pictures.
    const bool known =
        std::any_of(titles.begin(), titles.end(), [&](const std::string& title) { return title.rfind(label, 0) == 0; });
    EXPECT_TRUE(known) << "node " << s + 4 << " shows '" << label << "', no room's title";
  }
  const struct {
    int node;
    const char* database;
    const char* backdrop;
  } rooms[] = {{Node::kLusa1, "MeetingLusa1", "Lusa1Back"}, {Node::kBuddy, "Buddy", "BuddyBack"},
               {Node::kSub1, "Sub1", "Sub1Back"},           {Node::kTurtles, "Turtles", "TurtlesBack"},
               {Node::kAngler, "Angler", "AnglerBack"},     {Node::kOstra, "Ostra", "ostraBKG1"},
               {Node::kCredits, "credits", "creditsBack"}};
  // The loop above would also accept the right titles in the wrong order. These rooms fix the
  // order at the first node, the last one and some between; the index is the node less kLusa1.
  for (const auto& room : rooms) {
    const DataSet::AddedSprite* back = FindSprite(room.database, room.backdrop);
    ASSERT_NE(back, nullptr) << room.backdrop;
    EXPECT_EQ(SpriteArt::LabelOf(shots->spec, room.node - Node::kLusa1), SpriteArt::LabelOf(back->spec, 0))
        << "node " << room.node;
  }
}

// Sprites and sequences count the slots from 0 and the labels from 1, so "char0" has to show 1.
// The large portraits use the slot as their sequence, and an unused slot may show no number at
// all.
TEST(GeneratedLabelTest, TheSlotsCountFromOneAndThePickedOneShowsLarge) {
  const DataSet::AddedSprite* large = FindSprite("SignIn", "signInLrgPortraits");
  ASSERT_NE(large, nullptr);
  ASSERT_EQ(large->spec.sequences.size(), 6u);
  static const std::regex number("[0-9]+");
  for (int slot = 0; slot < 6; ++slot) {
    const DataSet::AddedSprite* portrait = FindSprite("SignIn", "char" + std::to_string(slot));
    const DataSet::AddedSprite* unused = FindSprite("SignIn", "char" + std::to_string(slot) + "unused");
    ASSERT_NE(portrait, nullptr);
    ASSERT_NE(unused, nullptr);
    const std::string label = SpriteArt::LabelOf(portrait->spec, 0);
    std::smatch match;
    // Takes the first run of digits in the label, wherever it stands.
    ASSERT_TRUE(std::regex_search(label, match, number)) << label;
    EXPECT_EQ(std::stoi(match[0]), slot + 1) << label;
    EXPECT_EQ(SpriteArt::LabelOf(large->spec, slot), label);
    const std::string free = SpriteArt::LabelOf(unused->spec, 0);
    EXPECT_FALSE(std::regex_search(free, number)) << free;
  }
}

TEST(GeneratedLabelTest, TheRiderWearsTheNameTheRideTalksTo) {
  const DataSet::AddedSprite* rider = FindSprite("ridecurrent", "rtc_belvan");
  ASSERT_NE(rider, nullptr);
  const std::string name = SpriteArt::LabelOf(rider->spec, 0);
  const std::string captions = TextOf("ridecurrent", "RideCurrent_CC.txt");
  // The line break before the cue and the blank after it make this the whole number at the start
  // of a line, not part of a longer one.
  const size_t intro = captions.find("\n16040 ");
  ASSERT_NE(intro, std::string::npos);
  // Starts after the line break and stops before the carriage return, which leaves the cue, the
  // speaker and the words.
  const std::string line = captions.substr(intro + 1, captions.find('\r', intro) - intro - 1);
  // The comma and the exclamation mark make it the name of the one spoken to: a mention elsewhere
  // in the line is not enough.
  EXPECT_NE(line.find(", " + name + "!"), std::string::npos) << "'" << line << "' said to " << name;
  // The one who follows is the other one.
  const DataSet::AddedSprite* follower = FindSprite("ridecurrent", "rtc_lusa");
  ASSERT_NE(follower, nullptr);
  EXPECT_NE(SpriteArt::LabelOf(follower->spec, 0), name);
}

TEST(GeneratedLabelTest, TheMovieThumbnailsShowTitlesOfTheirOwn) {
  const DataSet::AddedSprite* thumbs = FindSprite("ReplayScreen", "ReplayThumbs");
  ASSERT_NE(thumbs, nullptr);
  ASSERT_EQ(thumbs->spec.sequences.size(), 14u);
  std::set<std::string> titles;
  for (size_t s = 0; s < thumbs->spec.sequences.size(); ++s) {
    const std::string title = SpriteArt::LabelOf(thumbs->spec, static_cast<int>(s));
    // The insertion fails when an earlier thumbnail has the same title.
    EXPECT_TRUE(titles.insert(title).second) << title;
    EXPECT_EQ(NameLike(title), "") << title;
    // Large enough to read: at least twice the font's own size.
    EXPECT_GE(BitmapFont::Fit(title, thumbs->spec.width, thumbs->spec.height).scale, 2) << title;
  }
}

// The notes have tighter limits than the labels: the tag with its wrapped lines may take up no
// more than half the picture's height, so that the name keeps its room. The label is short and the
// same throughout, which leaves the note to decide the case.
TEST(GeneratedLabelTest, ANoteThatDoesNotFitOrLacksASignIsRefused) {
  const struct {
    const char* note;
    int width;
    int height;
    bool accepted;
  } cases[] = {
      {"waves", 88, 60, true},
      {"takes the charm", 88, 60, true},               // wraps onto a second line of the tag
      {"somersaults", 50, 30, false},                  // a word wider than the picture
      {"one two three four five six", 88, 30, false},  // a tag taller than half the picture
      {"caf\xc3\xa9", 88, 60, false},                  // no glyph for the accent
  };
  for (const auto& c : cases) {
    SpriteSpec spec = Labelled("Lusa", c.width, c.height);
    // The note belongs to a sequence and not to the sprite, so the spec gets a single sequence
    // that carries it.
    spec.sequences = {SpriteSpec::Sequence::Doing(1, 100, SpriteSpec::kHold, c.note)};
    DataSet data;
    EXPECT_EQ(data.AddSprite(DataSet::kUniversal, "Test", spec), c.accepted) << c.note;
  }
}

// The rows of a picture that hold any pixel of the colour.
std::set<int> RowsWith(const ArgbImage& picture, uint32_t argb) {
  std::set<int> rows;
  for (int y = 0; y < picture.GetHeight(); ++y) {
    for (int x = 0; x < picture.GetWidth(); ++x) {
      if (picture.Get(x, y) == argb) rows.insert(y);
    }
  }
  return rows;
}

TEST(GeneratedLabelTest, TheNameLeadsAndItsNoteSitsBelowOnAnOpaqueTag) {
  const SpriteSpec body = StoryArt::Body("Test_Belvan", Cast::kBelvan, {StoryArt::Special("waves")});
  // The place at which this body's one special pose ends up among its sequences. The assertion
  // below stops the test if the poses are ever numbered differently, before the wrong picture is
  // judged.
  const int waves = 21;
  ASSERT_EQ(SpriteArt::NoteOf(body, waves), "waves");
  // For a sequence with a note the bounds take in the tag as well, so they reach down to the
  // picture's bottom edge. Sequence 0 has no note and gives the name alone.
  const SpriteSpec::Area all = SpriteArt::LabelBounds(body, waves);
  const SpriteSpec::Area name = SpriteArt::LabelBounds(body, 0);
  EXPECT_EQ(all.y + all.height, body.height) << "the tag lies at the bottom";
  // Both kinds of art are drawn, since without alpha blending a see-through tag would become a
  // pattern of dots behind the words.
  for (const bool withAlpha : {true, false}) {
    const ArgbImage idle = SpriteArt::DrawFrame(body, 0, 0, withAlpha);
    const ArgbImage waving = SpriteArt::DrawFrame(body, waves, 0, withAlpha);
    // The name's ink (dark on the light body) in the upper part, the tag's
    // light ink below all of it.
    const std::set<int> nameRows = RowsWith(waving, 0xFF000000u);
    const std::set<int> noteRows = RowsWith(waving, 0xFFF0F0E0u);
    ASSERT_FALSE(nameRows.empty());
    ASSERT_FALSE(noteRows.empty());
    // The lowest row of the name has to lie above the first row of the note, so the two never
    // share a row.
    EXPECT_LT(*nameRows.rbegin(), *noteRows.begin());
    // Every pixel of the tag's rows under the note's words is opaque.
    for (int y = *noteRows.begin() - 1; y <= *noteRows.rbegin() + 1; ++y) {
      // Checks 28 columns around the middle, and the rows from one above the note's ink to one
      // below it. The tag may be wider; this much of it lies behind even a short note.
      for (int x = body.width / 2 - 14; x < body.width / 2 + 14; ++x) {
        EXPECT_EQ(waving.Get(x, y) >> 24, 0xFFu) << x << "," << y << (withAlpha ? " alpha" : " keyed");
      }
    }
    // Without a note the name is written the same, as large.
    EXPECT_EQ(RowsWith(idle, 0xFF000000u).size(), nameRows.size());
    EXPECT_TRUE(RowsWith(idle, 0xFFF0F0E0u).empty());
  }
  // The bounds enclose the words alone. The 2 pixels give back the free one at either side, so Fit
  // gets the room in which this name was set.
  EXPECT_GE(BitmapFont::Fit("Belvan", name.width + 2, name.height + 2).scale, 2);
}

// The object files of the generated data set a child meets (not the tests'
// own rooms and screens): database and file name.
std::vector<std::pair<std::string, std::string>> ObjectFiles() {
  std::vector<std::pair<std::string, std::string>> files;
  // Leaves out databases whose names begin with "Test". The file names are compared in lower case
  // because the rooms write them differently, as in "SignInObjs.txt" and "creditsobjs.txt".
  for (const auto& [database, file] : Generated().ListFiles(DataSet::kLanguage)) {
    if (database.rfind("Test", 0) == 0) continue;
    if (Lower(file).find("objs.txt") != std::string::npos) files.emplace_back(database, file);
  }
  return files;
}

// Joins the label and the note as a player reads them, in lower case, with a blank only when there
// is a note.
std::string WordsOf(const SpriteSpec& spec, int sequence) {
  const std::string note = SpriteArt::NoteOf(spec, sequence);
  return Lower(SpriteArt::LabelOf(spec, sequence) + (note.empty() ? "" : " " + note));
}

// The whole name has to match, apart from upper and lower case; a null pointer means that nobody
// in the cast is called so.
const Cast::Member* CastMemberCalled(const std::string& name) {
  for (const Cast::Member* member : Cast::kEveryone) {
    if (Lower(member->name) == Lower(name)) return member;
  }
  return nullptr;
}

TEST(GeneratedLabelTest, ACharacterWearsItsNameNotItsPose) {
  // The animator's poses, which are no words for a child.
  const std::set<std::string> poses = {"idle", "blink", "bored", "listen", "listening", "talk", "talking", "in", "out"};
  for (const DataSet::AddedSprite& sprite : Generated().GetSprites()) {
    if (sprite.database.rfind("Test", 0) == 0) continue;
    for (size_t s = 0; s < sprite.spec.sequences.size(); ++s) {
      if (!DrawsWords(sprite.spec, static_cast<int>(s))) continue;
      for (const std::string& words : {SpriteArt::LabelOf(sprite.spec, static_cast<int>(s)),
                                       SpriteArt::NoteOf(sprite.spec, static_cast<int>(s))}) {
        // Compares the complete text, so a note that merely contains "talk" is fine while one that
        // is just "talk" fails.
        EXPECT_EQ(poses.count(Lower(words)), 0u) << sprite.database << "/" << sprite.spec.name << " sequence " << s;
      }
    }
  }
  // (database, sprite, who): the characters of the object files, named after
  // whom they show, and those the rooms make themselves.
  std::vector<std::tuple<std::string, std::string, std::string>> characters = {
      {"MeetingLusa1", "Lusa1_BelvanFarAnim", "Belvan"},
      {"MeetingLusa1", "Lusa1_LusaFarAnim", "Lusa"},
      {"Toothclub", "chomp_getmask", "Grint"},
      {"Toothclub", "chomp_grintchase", "Grint"},
      {"SubChaseTorpedo", "SubChaseTorpedo_GrintAnim", "Grint"},
      {"SubTorpedo", "SubTorpedo_Lusa", "Lusa"},
      {"Angler", "anglnpc_belvan", "Belvan"},
      {"Angler", "anglnpc_lusa", "Lusa"},
      {"JellyfishGame", "jellyapc_belvan", "Belvan"},
      {"JellyfishGame", "jellyapc_lusa", "Lusa"},
      {"EnterFilter", "EnterFilter_Tuli", "Tuli"},
      {"Glorpo", "glorpo_glorposcared", "Glorpo"},
      {"Glorpo", "glorpo_glorpohappy", "Glorpo"},
      {"Glorpo", "Glorpo_Scuvell", "Scuvell"},
      {"Bubbles", "bubbles_bubblessad", "Bubbles"},
      {"Bubbles", "bubbles_bubbleshappy", "Bubbles"},
      {"Scuvell", "Scuvell_Mirta", "Mirta"},
      {"Zae", "Zae_ZaeSadAnim", "Zae"},
      {"Zae", "Zae_ZaeHappyAnim", "Zae"},
      {"CrabGame", "CrabGame_Tuli", "Tuli"},
      {"CrabGame", "CrabGame_Crab0", "Crab"},
      {"Turnfish", "Turnfish_Tuli", "Tuli"},
      {"Turnfish", "Turnfish_Belvan", "Belvan"},
  };
  size_t fromObjectFiles = 0;
  for (const auto& [database, file] : ObjectFiles()) {
    for (const Placed& object : PlacedObjects(database, file)) {
      // These three kinds are the ones that show somebody; buttons, backdrops and talking heads
      // are left to other tests.
      if (object.kind != "character" && object.kind != "npc" && object.kind != "player") continue;
      const Cast::Member* who = nullptr;
      for (const Cast::Member* member : Cast::kEveryone) {
        // The object's name only has to begin with a cast name, so "BelvanFar" would count as
        // Belvan. There is no break: if several names fit, the last one in the cast list is taken.
        if (Lower(object.name).rfind(Lower(member->name), 0) == 0) who = member;
      }
      ASSERT_NE(who, nullptr) << database << ": the character '" << object.name << "' is nobody of the cast";
      // Joins the list written out above, so both go through the same check below.
      characters.emplace_back(database, object.sprite, who->name);
      ++fromObjectFiles;
    }
  }
  // Fails if the object files were not found or their kinds no longer match, when the list written
  // by hand would otherwise be all that is tested.
  EXPECT_GT(fromObjectFiles, 60u);
  for (const auto& [database, name, who] : characters) {
    // Looks in the shared databases as well, because a room may show a character whose art it has
    // in common with others.
    const DataSet::AddedSprite* sprite = SpriteOfRoom(database, name);
    ASSERT_NE(sprite, nullptr) << database << "/" << name;
    for (size_t s = 0; s < sprite->spec.sequences.size(); ++s) {
      if (!DrawsWords(sprite->spec, static_cast<int>(s))) continue;
      // The label alone has to be the name, and in every sequence that draws words; what the
      // character is doing belongs in the note.
      EXPECT_EQ(Lower(SpriteArt::LabelOf(sprite->spec, static_cast<int>(s))), Lower(who))
          << database << "/" << name << " sequence " << s;
    }
  }
}

TEST(GeneratedLabelTest, EveryCaptionNamesItsSpeakerAsTheCharacterIsNamed) {
  size_t lines = 0;
  for (const auto& [database, file] : Generated().ListFiles(DataSet::kLanguage)) {
    // Caption files are known by the end of their names, "cc.txt" in any case, as in
    // "RideCurrent_CC.txt".
    if (database.rfind("Test", 0) == 0 || Lower(file).find("cc.txt") == std::string::npos) continue;
    std::istringstream text(TextOf(database, file));
    std::string line;
    while (std::getline(text, line)) {
      // What follows a semicolon is a remark and is cut off; without one the whole line is taken.
      // A line with fewer than two words left has no speaker and is skipped, so remarks and blank
      // lines are not counted.
      std::istringstream tokens(line.substr(0, line.find(';')));
      std::string cue;
      std::string speaker;
      if (!(tokens >> cue >> speaker)) continue;
      ++lines;
      EXPECT_NE(CastMemberCalled(speaker), nullptr) << database << "/" << file << ": " << line;
    }
  }
  // A floor on the lines read, so that captions which no longer parse cannot pass as captions
  // without mistakes.
  EXPECT_GT(lines, 500u);
}

TEST(GeneratedLabelTest, ATalkingHeadShowsAMouthThatMovesAndNoNumber) {
  size_t heads = 0;
  for (const auto& [database, file] : ObjectFiles()) {
    for (const Placed& object : PlacedObjects(database, file)) {
      if (object.kind != "talkinghead") continue;
      const DataSet::AddedSprite* sprite = SpriteOfRoom(database, object.sprite);
      ASSERT_NE(sprite, nullptr) << database << "/" << object.sprite;
      ++heads;
      EXPECT_EQ(sprite->spec.shape, SpriteSpec::Shape::kFace) << object.sprite;
      // Sequences 0 to 30 are the mouth shapes that the loop below goes through. None may have any
      // label bounds, since a number or name on the face would flicker as the mouth moves.
      ASSERT_GE(sprite->spec.sequences.size(), 31u) << object.sprite;
      for (int mouth = 0; mouth < 31; ++mouth) {
        EXPECT_EQ(SpriteArt::LabelBounds(sprite->spec, mouth).width, 0) << object.sprite << " mouth " << mouth;
      }
      // Shut at shape 0, open at shape 3.
      EXPECT_NE(SpriteArt::DrawFrame(sprite->spec, 0, 0, false).Pixels(),
                SpriteArt::DrawFrame(sprite->spec, 3, 0, false).Pixels())
          << object.sprite;
    }
  }
  // Shows that the kind is still recognised in the object files; with no heads found, the checks
  // above would never run.
  EXPECT_GT(heads, 50u);
}

TEST(GeneratedLabelTest, AFishTurnedInTimeReadsApartFromOneThatSwamOnTurned) {
  for (const char* colour : {"red", "green", "blue", "gold"}) {
    const DataSet::AddedSprite* fish = FindSprite("Turnfish", std::string("turnfish_") + colour);
    ASSERT_NE(fish, nullptr) << colour;
    // 1 swimming, 4 turned (counts for the school), 5 turned and swimming on.
    const std::string swimming = WordsOf(fish->spec, 1);
    const std::string turned = WordsOf(fish->spec, 4);
    const std::string swamOn = WordsOf(fish->spec, 5);
    EXPECT_NE(turned, swamOn) << colour;
    EXPECT_NE(turned, swimming) << colour;
    EXPECT_NE(swamOn, swimming) << colour;
    EXPECT_NE(swimming.find(colour), std::string::npos) << swimming;
  }
}

// The parts of the screen a tank room's HUD covers (Tuli's).
std::vector<SpriteSpec::Area> TuliHudAreas() {
  // This sprite does not carry its own place: the corner (706, 524) is written out and only the
  // size is looked up. The other areas come whole from their sprites' offsets.
  const DataSet::AddedSprite* replay = FindSprite("Hud", "ReplayBut");
  return {PlacedBySprite("Hud", "TuliInventoryBox"),
          PlacedBySprite("Global", "QuitToSignInBut"),
          PlacedBySprite("Hud", "SwitchToBelvanBut"),
          {706, 524, replay ? replay->spec.width : 0, replay ? replay->spec.height : 0}};
}

// What covers a room's picture: the objects of its object file above the
// backdrop, and the sprites that place themselves where the room puts them
// at (0, 0) (those the object file does not place).
std::vector<Placed> ThingsOfRoom(const std::string& database, const std::string& objectFile) {
  std::vector<Placed> things;
  std::set<std::string> placedByFile;
  for (const Placed& object : PlacedObjects(database, objectFile)) {
    // Noted before the kind is looked at, so the backdrop is remembered too and the second loop
    // does not add it as a thing that covers itself.
    placedByFile.insert(object.sprite);
    if (object.kind != "background") things.push_back(object);
  }
  for (const DataSet::AddedSprite& sprite : Generated().GetSprites()) {
    if (sprite.database != database || placedByFile.count(sprite.spec.name)) continue;
    if (sprite.spec.offsetX == 0 && sprite.spec.offsetY == 0) continue;
    things.push_back(Placed{sprite.spec.name, sprite.spec.name, PlacedBySprite(database, sprite.spec.name), "", 0});
  }
  return things;
}

// Collects the whole numbers of the text and pairs them in order: "fishpos = 120 80" gives the one
// point (120, 80). A number without a partner is dropped. Digits in the key would count as well
// and shift the pairs.
std::vector<std::pair<int, int>> Points(const std::string& text) {
  std::vector<std::pair<int, int>> points;
  static const std::regex number("-?[0-9]+");
  std::vector<int> values;
  for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
    values.push_back(std::stoi((*it)[0]));
  for (size_t i = 0; i + 1 < values.size(); i += 2) points.emplace_back(values[i], values[i + 1]);
  return points;
}

// The value of a key of a room's data file ("" when it has none).
std::string KeyOf(const std::string& database, const std::string& dataFile, const std::string& key) {
  std::istringstream lines(TextOf(database, dataFile));
  std::string line;
  while (std::getline(lines, line)) {
    // The line has to begin with the key, one blank and the equals sign, so a longer key that
    // starts the same way does not match. The first such line is used, and the value keeps the
    // blank after the sign.
    if (Lower(line).rfind(Lower(key) + " =", 0) == 0) return line.substr(line.find('=') + 1);
  }
  return "";
}

TEST(GeneratedLabelTest, AHiddenPebbleSaysWhatItIsAndLiesInView) {
  const struct {
    const char* database;
    const char* sprite;
    const char* objectFile;
    const char* dataFile;
    const char* backdrop;
  } rooms[] = {
      {"Pufka", "pufka_pebble", "PufkaObjs.txt", "PufkaData.txt", "PufkaBack"},
      {"Glorpo", "Glorpo_pebble", "GlorpoObjs.txt", "GlorpoData.txt", "GlorpoBack"},
      {"Bubbles", "Bubbles_pebble", "BubblesObjs.txt", "BubblesData.txt", "BubblesBack"},
      {"Scuvell", "Scuvell_pebble", "ScuvellObjs.txt", "ScuvellData.txt", "ScuvellBack"},
      {"Zae", "Zae_pebble", "ZaeObjs.txt", "ZaeData.txt", "ZaeBack"},
  };
  const SpriteSpec::Area captionBar = PlacedBySprite("Global", "ccBar");
  for (const auto& room : rooms) {
    const DataSet::AddedSprite* pebble = FindSprite(room.database, room.sprite);
    ASSERT_NE(pebble, nullptr) << room.sprite;
    // Every sequence has to contain the word, so that the pebble is still named while it is
    // pointed at or picked up.
    for (size_t s = 0; s < pebble->spec.sequences.size(); ++s) {
      EXPECT_NE(WordsOf(pebble->spec, static_cast<int>(s)).find("pebble"), std::string::npos)
          << room.sprite << " sequence " << s << ": '" << WordsOf(pebble->spec, static_cast<int>(s)) << "'";
    }
    const DataSet::AddedSprite* back = FindSprite(room.database, room.backdrop);
    ASSERT_NE(back, nullptr) << room.backdrop;
    // The pebble lies at depth 1, under everything but the backdrop.
    std::vector<Placed> covers = ThingsOfRoom(room.database, room.objectFile);
    // The HUD, the caption bar and the title are no objects of the room's file. They join the list
    // as boxes with a name, which the failure message prints.
    for (const SpriteSpec::Area& area : TuliHudAreas()) covers.push_back(Placed{"the HUD", "", area, "", 0});
    covers.push_back(Placed{"the caption bar", "", captionBar, "", 0});
    covers.push_back(Placed{"the title", "", SpriteArt::LabelBounds(back->spec, 0), "", 0});
    const auto places = Points(KeyOf(room.database, room.dataFile, "pebblepos"));
    // Exactly three places are expected. A misspelt key would give an empty text, no points, and a
    // loop that checks nothing.
    ASSERT_EQ(places.size(), 3u) << room.dataFile;
    for (const auto& [x, y] : places) {
      // The point in the data file is the pebble's top left corner; the whole picture from there
      // on has to lie within 800 by 600.
      const SpriteSpec::Area at{x, y, pebble->spec.width, pebble->spec.height};
      EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x + at.width <= 800 && at.y + at.height <= 600)
          << room.database << ": a pebble at " << x << "," << y << " is off the screen";
      for (const Placed& thing : covers) {
        EXPECT_FALSE(Overlap(at, thing.area))
            << room.database << ": '" << thing.name << "' covers the pebble at " << x << "," << y;
      }
    }
  }
}

TEST(GeneratedLabelTest, TheTurnFishTitleStaysClearOfTheFish) {
  const DataSet::AddedSprite* back = FindSprite("Turnfish", "TurnfishBack");
  const DataSet::AddedSprite* fish = FindSprite("Turnfish", "turnfish_red");
  ASSERT_NE(back, nullptr);
  ASSERT_NE(fish, nullptr);
  const SpriteSpec::Area title = SpriteArt::LabelBounds(back->spec, 0);
  ASSERT_GT(title.width, 0);
  EXPECT_FALSE(Overlap(title, PlacedBySprite("Global", "ccBar")));
  // The fish stay at their places (shifted by 50, 100) as they swim.
  std::istringstream lines(TextOf("Turnfish", "TurnfishData.txt"));
  std::string line;
  int places = 0;
  while (std::getline(lines, line)) {
    // Each fish has a line of its own, so KeyOf, which stops at the first match, would not do
    // here.
    if (line.rfind("fishpos =", 0) != 0) continue;
    const auto point = Points(line);
    ASSERT_EQ(point.size(), 1u) << line;
    ++places;
    // All colours are taken to be as large as the red fish. A place of 100 200 in the file becomes
    // a box that starts at (150, 300).
    const SpriteSpec::Area at{point[0].first + 50, point[0].second + 100, fish->spec.width, fish->spec.height};
    EXPECT_FALSE(Overlap(title, at)) << "a fish at " << at.x << "," << at.y << " crosses the title";
  }
  // Guards against a changed key, with which no fish would be compared at all.
  EXPECT_GE(places, 8);
  for (const Placed& object : ThingsOfRoom("Turnfish", "TurnfishObjs.txt")) {
    EXPECT_FALSE(Overlap(title, object.area)) << "'" << object.name << "' covers the title";
  }
}

TEST(GeneratedLabelTest, TheJellyfishFieldShowsItsTitleWhereNoFishHops) {
  const DataSet::AddedSprite* back = FindSprite("JellyfishGame", "JellyfishGameBack");
  const DataSet::AddedSprite* fish = FindSprite("JellyfishGame", "jellyapc_belvan");
  const DataSet::AddedSprite* sting = FindSprite("JellyfishGame", "jellynpc_shock_big");
  ASSERT_NE(back, nullptr);
  ASSERT_NE(fish, nullptr);
  ASSERT_NE(sting, nullptr);
  const std::string title = SpriteArt::LabelOf(back->spec, 0);
  // One sign a screen, above the jellyfish (depths 4 to 9) and the stings.
  constexpr int kDeepestJellyfish = 9;
  // A sign is known by what it says: scenery whose label equals the backdrop's title. The object's
  // name does not matter.
  std::vector<Placed> signs;
  for (const Placed& object : PlacedObjects("JellyfishGame", "JellyfishGameObjs.txt")) {
    const DataSet::AddedSprite* sprite = FindSprite("JellyfishGame", object.sprite);
    if (sprite && object.kind == "ambient" && SpriteArt::LabelOf(sprite->spec, 0) == title) signs.push_back(object);
  }
  ASSERT_EQ(signs.size(), static_cast<size_t>(JFGameField::kScreens));
  for (size_t screen = 0; screen < signs.size(); ++screen) {
    EXPECT_GT(signs[screen].z, kDeepestJellyfish);
    // The signs have to stand in the file from left to right, one screen width apart and at the
    // same height. Each is then at the same place in its own screen, which is why the first one
    // can speak for all of them further down.
    EXPECT_EQ(signs[screen].area.x, signs[0].area.x + JFGameField::kScreenWidth * static_cast<int>(screen));
    EXPECT_EQ(signs[screen].area.y, signs[0].area.y);
  }
  // Belvan and Lusa stand on the jellyfish and hop from one to the next (and
  // swim in from above the start): nowhere lower than where they stand.
  for (int i = 0; i < JFGameField::kCount; ++i) {
    // The jellyfish's position is the point at which a fish or a sting is placed; their sprites'
    // offsets then lead from that point to the top left corner.
    const int x = static_cast<int>(JFGameField::X(i));
    const int y = static_cast<int>(JFGameField::Y(i));
    const SpriteSpec::Area standing{x + fish->spec.offsetX, y + fish->spec.offsetY, fish->spec.width,
                                    fish->spec.height};
    const SpriteSpec::Area stung{x + sting->spec.offsetX, y + sting->spec.offsetY, sting->spec.width,
                                 sting->spec.height};
    // Compares with all signs and not only the one on the same screen, because a picture near a
    // screen's edge may reach into the next.
    for (const Placed& sign : signs) {
      EXPECT_FALSE(Overlap(sign.area, standing)) << "a fish on jellyfish " << i << " covers " << sign.name;
      EXPECT_FALSE(Overlap(sign.area, stung)) << "a sting on jellyfish " << i << " covers " << sign.name;
    }
  }
  // Clear of the ways out and the level display (at 700, 500) on the first
  // screen, whose place the others take as the view scrolls; the backdrop's
  // own title lies under it.
  const DataSet::AddedSprite* level = FindSprite("JellyfishGame", "jelly_level");
  ASSERT_NE(level, nullptr);
  std::vector<SpriteSpec::Area> fixed = {{700, 500, level->spec.width, level->spec.height},
                                         PlacedBySprite("Global", "ccBar")};
  for (const Placed& object : PlacedObjects("JellyfishGame", "JellyfishGameObjs.txt")) {
    // The ways out are found by their kind, so one that is added to the file later is checked too.
    if (object.kind == "gamebutton") fixed.push_back(object.area);
  }
  for (const SpriteSpec::Area& area : fixed) EXPECT_FALSE(Overlap(signs[0].area, area));
  const SpriteSpec::Area underneath = SpriteArt::LabelBounds(back->spec, 0);
  // The sign has to enclose the backdrop's title completely, or both would show and the title
  // would be read twice.
  EXPECT_TRUE(underneath.x >= signs[0].area.x && underneath.y >= signs[0].area.y &&
              underneath.x + underneath.width <= signs[0].area.x + signs[0].area.width &&
              underneath.y + underneath.height <= signs[0].area.y + signs[0].area.height);
}

TEST(GeneratedLabelTest, TheAnglersRocksAndFishLeaveItsDisplaysAndWaysOutInView) {
  const DataSet::AddedSprite* rock = FindSprite("Angler", "Angler_rocks");
  const DataSet::AddedSprite* level = FindSprite("Angler", "angler_level");
  ASSERT_NE(rock, nullptr);
  ASSERT_NE(level, nullptr);
  // The level display of replay mode at (650, 510), the progress and the ways out.
  std::vector<Placed> shown = {
      Placed{"the level display", "", {650, 510, level->spec.width, level->spec.height}, "", 0}};
  for (const Placed& object : PlacedObjects("Angler", "AnglerObjs.txt")) {
    if (object.kind != "background") shown.push_back(object);
  }
  // The display added by hand and at least three objects from the file: fewer would mean that the
  // file was not read as expected.
  ASSERT_GE(shown.size(), 4u);
  for (int map = 0; map < 10; ++map) {
    const std::string file = "AnglerMap" + std::to_string(map) + ".txt";
    std::istringstream lines(TextOf("Angler", file));
    std::string line;
    int rocks = 0;
    std::vector<Placed> fish;
    // Begins with the displays and ways out and gains this map's rocks. The fish are compared only
    // after the loop, since their lines may come before those of the rocks.
    std::vector<Placed> covered = shown;
    while (std::getline(lines, line)) {
      const auto point = Points(line);
      if (line.rfind("belvan =", 0) == 0 || line.rfind("lusa =", 0) == 0) {
        // The word before the first blank is both the name in the message and the end of the
        // sprite's name: "lusa" leads to "anglnpc_lusa".
        const std::string who = line.substr(0, line.find(' '));
        const DataSet::AddedSprite* sprite = FindSprite("Angler", "anglnpc_" + who);
        ASSERT_NE(sprite, nullptr) << who;
        fish.push_back(Placed{who, "", {point[0].first, point[0].second, sprite->spec.width, sprite->spec.height}});
      }
      if (line.rfind("obstacle =", 0) != 0) continue;
      ++rocks;
      ASSERT_FALSE(point.empty()) << line;
      covered.push_back(Placed{"a rock", "", {point[0].first, point[0].second, rock->spec.width, rock->spec.height}});
      // Rocks are compared with what is always shown but not with each other, so they may overlap
      // to form a larger one.
      for (const Placed& thing : shown) {
        EXPECT_FALSE(Overlap(covered.back().area, thing.area))
            << file << ": the rock at " << point[0].first << "," << point[0].second << " covers '" << thing.name << "'";
      }
    }
    EXPECT_GT(rocks, 0) << file;
    // Both fish have to have a starting place in every map.
    ASSERT_EQ(fish.size(), 2u) << file;
    for (const Placed& one : fish) {
      for (const Placed& thing : covered) {
        EXPECT_FALSE(Overlap(one.area, thing.area))
            << file << ": " << one.name << " starts under '" << thing.name << "'";
      }
    }
  }
}

TEST(GeneratedLabelTest, NoRoomsTitleIsCovered) {
  size_t rooms = 0;
  for (const auto& [database, file] : ObjectFiles()) {
    for (const Placed& background : PlacedObjects(database, file)) {
      const DataSet::AddedSprite* back = SpriteOfRoom(database, background.sprite);
      // Goes on only with backdrops that are seascapes, the shape that carries a room's title.
      // Anything else in the file is looked at as a thing that may cover it.
      if (background.kind != "background" || !back || back->spec.shape != SpriteSpec::Shape::kSeascape) continue;
      ++rooms;
      const SpriteSpec::Area title = SpriteArt::LabelBounds(back->spec, 0);
      // Takes the objects and the self-placed sprites alike. Two kinds are let through: those
      // whose sequences are all blank, and those that say the same as the backdrop.
      for (const Placed& thing : ThingsOfRoom(database, file)) {
        const DataSet::AddedSprite* sprite = SpriteOfRoom(database, thing.sprite);
        // A way out's click area draws nothing; a sign of the title shows it.
        if (sprite && (std::all_of(sprite->spec.sequences.begin(), sprite->spec.sequences.end(),
                                   [](const SpriteSpec::Sequence& s) { return s.blank; }) ||
                       SpriteArt::LabelOf(sprite->spec, 0) == SpriteArt::LabelOf(back->spec, 0))) {
          continue;
        }
        EXPECT_FALSE(Overlap(title, thing.area)) << database << ": '" << thing.name << "' covers the title";
      }
    }
  }
  // A floor on the rooms that were really compared, so that the conditions above cannot quietly
  // leave out most of them.
  EXPECT_GT(rooms, 40u);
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
  // An empty picture gives 0 instead of a division by zero; the count tells the caller which case
  // it is.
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
  // The expected share is the alpha in sixteenths. 0x60 is 96 of 256, so 6 of every 16 pixels of
  // the body are drawn, and 0xC0 gives 12 of 16. A blank sequence draws nothing, whatever its
  // colour.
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
      // A blank as the label keeps letters out of the picture, whose ink would otherwise be
      // counted as covered body.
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
          // The tests for the picture's border come first, so the neighbours are read only where
          // they exist. A pixel also lies at the edge when one of its four neighbours is the key,
          // which finds the ellipse's outline.
          const bool atEdge =
              x == 0 || y == 0 || x == spec.width - 1 || y == spec.height - 1 ||
              picture.Get(x - 1, y) == ArgbImage::kTransparent || picture.Get(x + 1, y) == ArgbImage::kTransparent ||
              picture.Get(x, y - 1) == ArgbImage::kTransparent || picture.Get(x, y + 1) == ArgbImage::kTransparent;
          const bool softRim = withAlpha && opaqueArt && alpha == 0x80 && atEdge;
          // The increment comes last in the condition, so only unreadable pixels are counted, and
          // the text is written for the first of them alone.
          if (!key && alpha != 0xFF && !softRim && unreadable++ == 0) {
            firstUnreadable = std::to_string(x) + "," + std::to_string(y) + ": alpha " + std::to_string(alpha);
          }
          // The body: inside the picture's rim (and for the ellipse inside
          // the shape, well away from its edge).
          const double dx = (x + 0.5 - spec.width / 2.0) / (spec.width / 2.0);
          // Pixel centres are measured from the middle in units of half the picture's size, so the
          // ellipse's edge lies at a sum of 1. The limit of 0.8 stops at about nine tenths of the
          // radius and leaves the soft rim out.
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
      // The tolerance is half of one sixteenth, so a pattern with one dot in sixteen too many or
      // too few fails, while uneven dots at the borders do not.
      EXPECT_NEAR(static_cast<double>(covered) / body, c.bodyCovered, 1.0 / 32);
      // A frame or a see-through thing keeps its outline.
      if (c.shape == SpriteSpec::Shape::kBox && !c.blank) {
        // The outline of a 64 by 48 box has 2 * 112 - 4 = 220 pixels, because each corner belongs
        // to two sides and is counted once.
        EXPECT_EQ(rim, 2 * (spec.width + spec.height) - 4);
      }
    }
  }
}

TEST(CursorArtTest, EveryShapeIsItsOwnAndReadable) {
  std::vector<std::vector<uint32_t>> pictures;
  for (int id = 0; id < CursorArt::kShapeCount; ++id) {
    const CursorArt::Shape shape = CursorArt::Draw(id);
    // The number of the earlier shape is also its id, so the message can name both.
    for (size_t other = 0; other < pictures.size(); ++other) {
      EXPECT_NE(shape.picture.Pixels(), pictures[other]) << "shapes " << other << " and " << id;
    }
    pictures.push_back(shape.picture.Pixels());
    int light = 0;
    int rim = 0;
    for (uint32_t argb : shape.picture.Pixels()) {
      if ((argb >> 24) == 0) continue;
      // The sum of the three channels, from 0 to 765. The rim's colour 0x101010 gives 48 and
      // counts as dark; anything from 150 up counts as light.
      const int brightness = static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
      (brightness < 150 ? rim : light) += 1;
    }
    EXPECT_GT(light, 60) << "shape " << id << " is too small to see";
    EXPECT_GT(rim, 20) << "shape " << id << " has no dark rim";
    // The point has to lie within the picture, since the other cursor tests measure from it.
    EXPECT_GE(shape.pointX, 0);
    EXPECT_GE(shape.pointY, 0);
    EXPECT_LT(shape.pointX, CursorArt::kSize);
    EXPECT_LT(shape.pointY, CursorArt::kSize);
  }
}

TEST(CursorArtTest, TheExitShapesPointTheWayOfTheirExit) {
  // "north" (2) to "northwest" (9): the point leads, the body trails behind it.
  for (int direction = 0; direction < 8; ++direction) {
    // Eighths of a turn, clockwise from north. The minus sign on the cosine is there because y
    // grows downwards: direction 0 gives (0, -1) and direction 2, east, gives (1, 0).
    const double angle = direction * 3.14159265358979 / 4;
    const double wayX = std::sin(angle);
    const double wayY = -std::cos(angle);
    double dx = 0;
    double dy = 0;
    int count = 0;
    Centroid(CursorArt::Draw(2 + direction), dx, dy, count);
    const double length = std::hypot(dx, dy);
    // Ensures that the middle lies clearly away from the point. Closer in, its direction would
    // mean little, and the division below needs a length above 0.
    ASSERT_GT(length, 4.0) << "direction " << direction;
    // This is the cosine of the angle between the way and the line from the point to the body's
    // middle. -1 is exactly behind the point, and -0.95 allows about 18 degrees to either side.
    EXPECT_LT((dx * wayX + dy * wayY) / length, -0.95) << "direction " << direction;
  }
}

TEST(CursorArtTest, TheClickPointRingsItsHotSpotAndTheHandPointsUp) {
  const CursorArt::Shape ring = CursorArt::Draw(29);
  EXPECT_EQ(ring.pointX, 22);
  EXPECT_EQ(ring.pointY, 21);
  EXPECT_EQ(ring.picture.Get(22, 21) >> 24, 0u) << "the point itself stays clear";
  // Seven pixels from the point in each of the four directions, where the ring has to be drawn.
  for (const auto& [x, y] : {std::pair{22, 14}, {22, 28}, {15, 21}, {29, 21}}) {
    EXPECT_NE(ring.picture.Get(x, y) >> 24, 0u) << x << "," << y;
  }
  // The finger is the hand's highest part, and the hand lies below it.
  const CursorArt::Shape hand = CursorArt::Draw(1);
  double dx = 0;
  double dy = 0;
  int count = 0;
  Centroid(hand, dx, dy, count);
  // The drawn pixels lie on average more than 8 rows below the point, so the hand hangs down from
  // the fingertip.
  EXPECT_GT(dy, 8.0);
  for (int x = 0; x < CursorArt::kSize; ++x) {
    // Searches all rows above the point across the full width, so no other part of the hand may
    // rise higher than the finger.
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
  // With a 16-byte format chunk the data size stands at byte 40: 12 for RIFF, 24 for the format
  // chunk and 4 for "data".
  if (!reader.Seek(40)) return -1;
  const uint32_t dataBytes = reader.U32();
  // Two bytes a sample at 22050 samples a second: 66150 bytes are 33075 samples, or 1500 ms. The
  // division rounds down.
  return reader.Ok() ? static_cast<int>(dataBytes / 2 * 1000 / 22050) : -1;
}

// The number of mouth codes of a lip-sync track (-1 when it is too short).
int TrackCodes(const std::vector<uint8_t>& track) {
  Qel::ByteReader reader(track);
  // The count of codes follows the first four bytes of the track.
  reader.Skip(4);
  const uint32_t count = reader.U32();
  return reader.Ok() ? static_cast<int>(count) : -1;
}

TEST(GeneratedVoiceTest, ALineLastsAsLongAsItsCaptionTakesToRead) {
  // A caption gets 60 ms a character but no less than 1500 ms in all. 25 characters come to
  // exactly that minimum, 26 to 1560; the last text has 46 characters and so lasts 2760 ms.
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
  // Has the database written as a folder, so that the voice and its track can be read below as
  // plain files.
  data.SetForm(DataSet::kLanguage, "Test", DataSet::Form::kFolder);
  for (const auto& c : cases) StoryArt::AddVoice(data, "Test", c.cue, c.text);
  ASSERT_TRUE(data.Write(folder.Path().string()));
  for (const auto& c : cases) {
    const std::string base = folder / ("resources/eng_usa/Test/ZORB_" + std::to_string(c.cue));
    // A difference of 1 ms is allowed, because a length in whole samples rarely comes to a whole
    // number of milliseconds.
    EXPECT_NEAR(VoiceMs(QelTest::ReadFileBytes(base + ".wav")), c.ms, 1) << c.text;
    // The lip-sync track covers the line, a code every 40 ms.
    EXPECT_EQ(TrackCodes(QelTest::ReadFileBytes(base + ".snc")), c.ms / 40) << c.text;
  }
}

}  // namespace

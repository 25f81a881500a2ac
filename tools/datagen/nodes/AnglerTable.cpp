// The angler chase (node 22), database "Angler": the dark field, Belvan and
// Lusa (8 heading sequences each, looping), the angler and the squid patrol
// fish (16 each), the light circle, three rock shapes ("Angler_rocks"), the
// progress display "anglerprogress" (ten segments that hold), the level
// display's digits and background, the exit and replay buttons; the tuning in
// "AnglerData", the ten maps "AnglerMap0" to "AnglerMap9", the captions
// "Angler_CC" with their voices (introductions, commentary, catches, cheers),
// the swim, turbo and danger sounds and the theme music. Art in universal,
// text and sound in eng_usa.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MiniGameArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Angler";

// A fish of the chase with its name on it, one looping sequence per heading.
std::vector<SpriteSpec::Sequence> Headings(int headings) {
  // Makes `headings` copies of one sequence, so the sprite looks the same in every heading and
  // only the sequence number differs. The count is what matters: 8 for Belvan and Lusa, 16 for the
  // angler and the squid.
  return std::vector<SpriteSpec::Sequence>(static_cast<size_t>(headings),
                                           SpriteSpec::Sequence::Doing(2, 150, SpriteSpec::kLoop, ""));
}

SpriteSpec Fish(const std::string& name, int headings, int width, int height, uint32_t color,
                const std::string& label) {
  // Thing is given no label, so the fish's name is set on the finished sprite afterwards.
  SpriteSpec fish = StoryArt::Thing(name, color, width, height, Headings(headings), SpriteSpec::Shape::kEllipse);
  fish.label = label;
  return fish;
}

// Makes one still sequence per label, in the order given, so a sequence's number is its label's
// index. The callers rely on this: digit 7 is sequence 7 and rock shape 2 is "reef". Reordering
// the labels changes what a number shows.
SpriteSpec Held(const std::string& name, int width, int height, uint32_t color, const std::vector<std::string>& labels,
                SpriteSpec::Shape shape = SpriteSpec::Shape::kBox) {
  SpriteSpec held;
  held.name = name;
  held.width = width;
  held.height = height;
  held.shape = shape;
  held.color = color;
  // Drops whatever sequences a new SpriteSpec starts with, so that the first label is sure to be
  // sequence 0.
  held.sequences.clear();
  for (const std::string& label : labels)
    held.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, label});
  return held;
}

// `shape` is a sequence number of "Angler_rocks": 0 "rock", 1 "rocks", 2 "reef". Keep it within 0
// to 2 unless a label is added there.
struct Rock {
  int x, y, shape;
};
// The start, the speed and the points to swim to, for the angler and the patrol fish alike. The
// start is separate from the points: a squid starts on its first point, the angler away from all
// of its own.
struct Route {
  int x, y, speed;
  std::vector<std::pair<int, int>> points;
};
// One level. Belvan's start is not here because MapText writes the same line for him in each map.
struct Map {
  int lusaX, lusaY;
  Route angler;
  std::vector<Rock> rocks;
  std::vector<Route> patrols;
};

// The count goes first, then the pairs: squidA gives "2 100 150 300 150". A route without points
// gives just "0".
std::string Points(const Route& route) {
  std::string text = std::to_string(route.points.size());
  for (const auto& [x, y] : route.points) text += " " + std::to_string(x) + " " + std::to_string(y);
  return text;
}

// `level` counts from 0 as in the file names, while the comment line in the text counts from 1, so
// "AnglerMap0" is headed "level 1".
std::string MapText(int level, const Map& map) {
  std::string text = "; angler chase, level " + std::to_string(level + 1) + "\r\n";
  text += "belvan = 150 385 120 240\r\n";
  text += "lusa = " + std::to_string(map.lusaX) + " " + std::to_string(map.lusaY) + " 60 120\r\n";
  const Route& a = map.angler;
  // The angler has two speeds, the second twice the first. Level 0 gives "angler = 420 300 70 140
  // 4 500 250 640 250 640 380 500 380".
  text += "angler = " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.speed) + " " +
          std::to_string(a.speed * 2) + " " + Points(a) + "\r\n";
  for (const Rock& rock : map.rocks) {
    text += "obstacle = " + std::to_string(rock.x) + " " + std::to_string(rock.y) + " " + std::to_string(rock.shape) +
            "\r\n";
  }
  // The same layout as the angler's line, but with 0 for the second speed: squidA gives
  // "patrolfish = 100 150 50 0 2 100 150 300 150". A level with no patrols writes no such lines.
  for (const Route& fish : map.patrols) {
    text += "patrolfish = " + std::to_string(fish.x) + " " + std::to_string(fish.y) + " " + std::to_string(fish.speed) +
            " 0 " + Points(fish) + "\r\n";
  }
  return text;
}

// Each level adds rocks and patrol fish; the angler's route runs near Lusa.
// The rocks, and Belvan and Lusa where they start, keep clear of the ways
// out, the progress and the level display (at 650, 510 in replay mode), which
// would be unreadable under them; each rock blocks two by two cells of the
// grid.
std::vector<Map> Maps() {
  // Three patrols that the levels pick from and copy. A change to one of them changes each level
  // that lists it.
  const Route squidA{100, 150, 50, {{100, 150}, {300, 150}}};
  const Route squidB{700, 520, 60, {{700, 520}, {450, 520}, {450, 420}}};
  const Route squidC{250, 420, 70, {{250, 420}, {250, 280}, {120, 280}}};
  // The values are matched to the fields of Map by position: Lusa's x and y, the angler's route,
  // the rocks, the patrols. Reordering the struct's fields would mix up numbers without an error
  // where the types still fit. The angler's speed rises by 5 every second level, from 70 to 90.
  return {
      {560, 200, {420, 300, 70, {{500, 250}, {640, 250}, {640, 380}, {500, 380}}}, {{150, 80, 0}, {550, 450, 1}}, {}},
      {600, 260, {400, 300, 70, {{520, 300}, {680, 300}, {600, 420}}}, {{150, 80, 0}, {300, 300, 2}}, {squidA}},
      {250, 200, {400, 300, 75, {{200, 300}, {300, 150}, {420, 250}}}, {{520, 60, 1}, {600, 400, 0}}, {squidB}},
      {650,
       150,
       {400, 350, 75, {{560, 200}, {700, 260}, {560, 300}}},
       {{200, 200, 2}, {350, 420, 1}},
       {squidA, squidB}},
      {300, 450, {450, 300, 80, {{300, 350}, {420, 480}, {220, 500}}}, {{520, 150, 0}, {150, 150, 1}}, {squidA}},
      {600,
       450,
       {400, 250, 80, {{520, 420}, {680, 480}, {600, 340}}},
       {{200, 300, 2}, {420, 100, 0}, {100, 420, 1}},
       {squidA, squidC}},
      {200,
       150,
       {400, 300, 85, {{150, 250}, {300, 120}, {320, 260}}},
       {{550, 300, 1}, {650, 100, 2}},
       {squidB, squidC}},
      {650,
       350,
       {350, 300, 85, {{560, 300}, {700, 420}, {580, 440}}},
       {{220, 120, 0}, {300, 380, 2}, {480, 60, 1}},
       {squidA, squidB}},
      {400,
       480,
       {400, 250, 90, {{300, 430}, {500, 520}, {420, 380}}},
       {{120, 200, 1}, {620, 180, 0}},
       {squidA, squidB, squidC}},
      {520,
       150,
       {300, 350, 90, {{450, 200}, {600, 120}, {600, 260}}},
       {{150, 100, 2}, {250, 420, 0}, {650, 400, 1}},
       {squidA, squidB, squidC}},
  };
}

}  // namespace

void AddAnglerTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("AnglerBack", 0xFF020812u, RoomTitle(Node::kAngler)));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Figure("anglnpc_belvan", Cast::kBelvan, 44, 30, Headings(8)));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Figure("anglnpc_lusa", Cast::kLusa, 44, 30, Headings(8)));
  data.AddSprite(DataSet::kUniversal, kDb, Fish("anglnpc_angler", 16, 70, 46, 0xFF607080u, "angler"));
  data.AddSprite(DataSet::kUniversal, kDb, Fish("anglnpc_squid", 16, 40, 40, 0xFF9060C0u, "squid"));
  // The circle is 220 across, twice the "LightRadious" of 110 in AnglerData. Change the two
  // together, or the light the player sees will not match the tuned radius.
  SpriteSpec light = Held("lightcircle", 220, 220, 0x60FFF0A0u, {" "}, SpriteSpec::Shape::kEllipse);
  // Held makes a still sequence, and this puts a two-frame loop in its place. Index 0 exists
  // because exactly one label was passed.
  light.sequences[0] = SpriteSpec::Sequence{2, 300, SpriteSpec::kLoop, -1, " "};
  data.AddSprite(DataSet::kUniversal, kDb, light);
  data.AddSprite(DataSet::kUniversal, kDb, Held("Angler_rocks", 90, 70, 0xFF404850u, {"rock", "rocks", "reef"}));
  std::vector<std::string> segments;
  // Segment i reads i times ten percent, so the ten run from "0%" to "90%" and the last one stands
  // for the final stretch.
  for (int i = 0; i < 10; ++i) segments.push_back(std::to_string(i * 10) + "%");
  data.AddSprite(DataSet::kUniversal, kDb, Held("anglerprogress", 200, 24, 0xFF30A060u, segments));
  std::vector<std::string> digits;
  for (int d = 0; d < 10; ++d) digits.push_back(std::to_string(d));
  data.AddSprite(DataSet::kUniversal, kDb, Held("numbers", 18, 24, 0xFFFFFFFFu, digits));
  SpriteSpec levelBack = Held("angler_level", 110, 70, 0xFF103050u, {"LEVEL"});
  // Changes the sprite in place, so it has to come before the sprite is added.
  MiniGameArt::LabelAboveDigits(levelBack);
  data.AddSprite(DataSet::kUniversal, kDb, levelBack);
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ExitButton("Angler_exit", 6));
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ReplayButton("Angler_replay", 6));

  // Extra lines for both button entries, kept in one string so that the two behave alike. Both
  // buttons also have the same place, 10, 490, and would cover each other if shown together.
  const std::string button = "rollovercursor = 1\r\nclicksound = buttondown\r\n";
  data.AddText(DataSet::kLanguage, kDb, "AnglerObjs.txt",
               "; the angler chase: the field, the progress and the buttons; the fish come from the maps\r\n" +
                   Object("background", "back", "AnglerBack", 0, 0, 0) +
                   Object("ambient", "anglerprogress", "anglerprogress", 20, 560, 20) +
                   Object("gamebutton", "exitbut", "Angler_exit", 10, 490, 30, button) +
                   Object("gamebutton", "replaybut", "Angler_replay", 10, 490, 30, button));
  // With a ratio of 1 per millisecond, a length of 2500 takes two and a half seconds of light.
  // Raising the ratio shortens a level and raising the length makes it longer. "StartLevel" counts
  // from 0, like the map files.
  data.AddText(DataSet::kLanguage, kDb, "AnglerData.txt",
               "; tuning of the angler chase: progress per millisecond in the light, the\r\n"
               "; game's length in milliseconds of light, the light and the chase radii\r\n"
               "ProgressRatio = 1\r\n"
               "gamelength = 2500\r\n"
               "LightRadious = 110\r\n"
               "BelvanRadious = 150\r\n"
               "LusaRadious = 450\r\n"
               "StartLevel = 0\r\n");
  // The place in the list becomes the number in the file name, so ten maps give "AnglerMap0" to
  // "AnglerMap9". Inserting a map renumbers all that follow it.
  const std::vector<Map> maps = Maps();
  for (size_t level = 0; level < maps.size(); ++level) {
    data.AddText(DataSet::kLanguage, kDb, "AnglerMap" + std::to_string(level) + ".txt",
                 MapText(static_cast<int>(level), maps[level]));
  }

  // This table writes no conversation text, so the number is the only handle on a line. New lines
  // need numbers of their own, and changing an old number cuts the line off from whatever asks for
  // it.
  StoryArt::AddLines(data, kDb, "Angler_CC",
                     {
                         {13910, "Lusa", "The address is on the mask, but it is too dark to read."},
                         {13920, "Belvan", "That angler fish carries a light."},
                         {13930, "Lusa", "If it swims close to me, I can read by its light."},
                         {13940, "Belvan", "I will lead it to you. Move me with the mouse."},
                         {13950, "Lusa", "Hold the button to swim fast for a moment."},
                         {13960, "Belvan", "And keep away from its teeth!"},
                         {14050, "Lusa", "Bring the light back to me."},
                         {14060, "Belvan", "I will lead the angler to you."},
                         {14070, "Lusa", "Hold the button to swim fast."},
                         {14080, "Belvan", "Here we go!"},
                         {14081, "Lusa", "It is so dark."},
                         {14082, "Lusa", "I cannot see a thing."},
                         {14083, "Lusa", "Where is that light?"},
                         {14084, "Lusa", "Belvan, are you there?"},
                         {14085, "Belvan", "I am here."},
                         {14086, "Lusa", "Then bring me the light."},
                         {14090, "Lusa", "The light is close!"},
                         {14100, "Lusa", "A little closer."},
                         {14110, "Lusa", "I can read it now."},
                         {14120, "Lusa", "Keep the light right here."},
                         {14130, "Lusa", "Almost done."},
                         {14140, "Lusa", "Nearly."},
                         {14150, "Lusa", "Bring it this way!"},
                         {14160, "Lusa", "Just a bit more."},
                         {14170, "Lusa", "I am waiting over here."},
                         {14180, "Belvan", "I am trying!"},
                         {14190, "Lusa", "Try harder, please."},
                         {14200, "Lusa", "Stay, angler, stay."},
                         {14210, "Lusa", "Oh!"},
                         {14220, "Lusa", "What was that?"},
                         {14230, "Belvan", "Only a squid."},
                         {14231, "Lusa", "We did it!"},
                         {14232, "Belvan", "Hooray!"},
                         {14233, "Lusa", "I read every word!"},
                         {14234, "Lusa", "Eek! Its teeth!"},
                         {14235, "Lusa", "Swim away!"},
                         {14236, "Lusa", "Too close!"},
                         {14237, "Belvan", "Ouch!"},
                         {14238, "Belvan", "It got me!"},
                         {14239, "Belvan", "Whoa, away from me!"},
                         {28060, "Lusa", "Belvan, bring the light."},
                         {28070, "Lusa", "Over here, Belvan."},
                     });
  // Seven variants of equal length whose last argument rises by 40, from 340 for "angler_move_1"
  // to 580 for "angler_move_7".
  for (int i = 1; i <= 7; ++i) StoryArt::AddSound(data, kDb, "angler_move_" + std::to_string(i), 180, 300 + 40 * i);
  StoryArt::AddSound(data, kDb, "turbo_fish", 400, 880);
  StoryArt::AddSound(data, kDb, "angler_danger", 800, 110);
  StoryArt::AddMusic(data, "Angler_theme_music", 1000, 131);
}

// The filter puzzle (node 41), database "Filter": Tuli (specials 23-27 throw
// the sphere, cylinder, cube, triangle and diamond pebbles, 28-32 follow each
// throw; all end) with his head and animation positions, the exit button,
// the art the room builds itself: the fan "filter_fan" (0 stopped, 1
// spinning), the shapes on it "filtOBA_Filtershapes" (0-4 a shape showing,
// looping; 5-9 after a throw, chained into 10-14, the shape leaving, which
// ends), the blur "filtOBA_blur" and the five pebbles (0 stuck in the fan
// and 2 bouncing off, both ending before Tuli's special after the throw
// does; 1 lying in place). The room's data: the entrance from the filter
// entry (node 40) and the exit north to the volcano room (node 38), which
// Tuli takes once the filter is jammed. Tuli's lines with captions and
// voices, the six sounds and the three music cues.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MiniGameArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Filter";
constexpr int kShapes = 5;

struct PebbleArt {
  const char* sprite;
  const char* label;
  uint32_t color;
};

constexpr PebbleArt kPebbles[kShapes] = {
    {"filter_sphere_pebble", "sphere", 0xFFD0D0D0u},   {"filter_cylinder_pebble", "cylinder", 0xFFC0A080u},
    {"filter_square_pebble", "cube", 0xFFB0B0A0u},     {"filter_triangle_pebble", "triangle", 0xFFA0C0A0u},
    {"filter_diamond_pebble", "diamond", 0xFFA0A0E0u},
};

// Tuli's throws and what follows them: each ends, the one after the throw
// later than the pebble's own sequence.
SpriteSpec Tuli() {
  std::vector<SpriteSpec::Sequence> specials = {StoryArt::Special("waves"), StoryArt::Special("nods")};
  for (const PebbleArt& pebble : kPebbles) specials.push_back(StoryArt::Special(std::string("throws ") + pebble.label));
  for (const PebbleArt& pebble : kPebbles)
    specials.push_back(StoryArt::Special(std::string("watches ") + pebble.label, 5));
  return StoryArt::Body("Filter_Tuli", Cast::kTuli, specials);
}

// The pebbles lie in a row below the fan; the room places them at (0, 0), so
// the art places itself.
SpriteSpec Pebble(int index) {
  SpriteSpec pebble;
  pebble.name = kPebbles[index].sprite;
  pebble.offsetX = 150 + index * 110;
  pebble.offsetY = 500;
  pebble.width = 50;
  pebble.height = 40;
  pebble.shape = SpriteSpec::Shape::kEllipse;
  pebble.color = kPebbles[index].color;
  pebble.label = kPebbles[index].label;
  pebble.sequences = {SpriteSpec::Sequence::Doing(3, 100, SpriteSpec::kStop, "stuck"),
                      SpriteSpec::Sequence::Doing(2, 400, SpriteSpec::kLoop, ""),
                      SpriteSpec::Sequence::Doing(3, 100, SpriteSpec::kStop, "bounces")};
  return pebble;
}

SpriteSpec Fan() {
  SpriteSpec fan;
  fan.name = "filter_fan";
  fan.offsetX = 380;
  fan.offsetY = 20;
  fan.width = 240;
  fan.height = 240;
  fan.shape = SpriteSpec::Shape::kEllipse;
  fan.color = 0xFF607080u;
  fan.label = "fan";
  fan.sequences = {SpriteSpec::Sequence::Doing(1, 100, SpriteSpec::kHold, "stopped"),
                   SpriteSpec::Sequence::Doing(4, 80, SpriteSpec::kLoop, "spins")};
  return fan;
}

SpriteSpec Shapes() {
  SpriteSpec shapes;
  shapes.name = "filtOBA_Filtershapes";
  shapes.width = 74;
  shapes.height = 74;
  shapes.color = 0xFFF0E060u;
  shapes.label = "shape";
  shapes.sequences.clear();
  for (const PebbleArt& pebble : kPebbles) {
    shapes.sequences.push_back(SpriteSpec::Sequence{2, 300, SpriteSpec::kLoop, -1, pebble.label});
  }
  for (int s = 0; s < kShapes; ++s) {
    SpriteSpec::Sequence thrown = SpriteSpec::Sequence::Doing(3, 100, SpriteSpec::kChain, "thrown at", s + 10);
    thrown.label = kPebbles[s].label;
    shapes.sequences.push_back(thrown);
  }
  for (const PebbleArt& pebble : kPebbles) {
    SpriteSpec::Sequence leaving = SpriteSpec::Sequence::Doing(5, 100, SpriteSpec::kStop, "goes away");
    leaving.label = pebble.label;
    shapes.sequences.push_back(leaving);
  }
  return shapes;
}

SpriteSpec Blur() {
  SpriteSpec blur;
  blur.name = "filtOBA_blur";
  blur.width = 74;
  blur.height = 74;
  blur.color = 0x60A0B0C0u;
  blur.label = " ";
  blur.sequences = {SpriteSpec::Sequence{2, 200, SpriteSpec::kLoop, -1, " "}};
  return blur;
}

}  // namespace

void AddFilterTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  // The title in the water left of the fan.
  SpriteSpec back = StoryArt::Backdrop("FilterBack", 0xFF203040u, RoomTitle(Node::kFilter));
  back.labelArea = {0, 40, 380, 120};
  data.AddSprite(DataSet::kUniversal, kDb, back);
  data.AddSprite(DataSet::kUniversal, kDb, Tuli());
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Filter_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, MiniGameArt::ExitButton("Filter_ExitBut", 2));
  data.AddSprite(DataSet::kUniversal, kDb, Fan());
  data.AddSprite(DataSet::kUniversal, kDb, Shapes());
  data.AddSprite(DataSet::kUniversal, kDb, Blur());
  for (int i = 0; i < kShapes; ++i) data.AddSprite(DataSet::kUniversal, kDb, Pebble(i));

  data.AddText(DataSet::kLanguage, kDb, "RoomFilterObjs.txt",
               Object("background", "back", "FilterBack", 0, 0, 0) +
                   Object("character", "Tuli", "Filter_Tuli", 200, 380, 20, StoryArt::kNoHand) +
                   Object("talkinghead", "Tulihead", "Filter_TuliHead", 200, 380, 21) +
                   Object("gamebutton", "exitbut", "Filter_ExitBut", 680, 530, 10,
                          "rollovercursor = 1\r\nclicksound = buttondown\r\n"));
  data.AddText(DataSet::kLanguage, kDb, "RoomFilterData.txt",
               "entrance = enterfilter south\r\n"
               "exit = 20 0 50 120 50 volcano north north\r\n");
  data.AddText(DataSet::kLanguage, kDb, "Filter_TuliAnimPos.txt",
               "idleDefault = 0 0\r\n"
               "idleTalking = 0 -4\r\n"
               "idleListening = 0 2\r\n"
               "swimInS = 0 80\r\n"
               "swimOutN = 0 -60\r\n");

  StoryArt::AddLines(
      data, kDb, "RoomFilterCC",
      {
          {24470, "Tuli", "The filter! If I throw the right pebble when its shape shows, it will stick."},
          {24490, "Tuli", "Back at the filter. Let's jam it."},
          {24500, "Tuli", "Watch the shapes on the fan."},
          {24510, "Tuli", "Click a pebble when its shape shows on the fan."},
          {24520, "Tuli", "Match the pebble to the shape."},
          {24530, "Tuli", "Quick, before the shape goes away!"},
          {24540, "Tuli", "Oops, that one bounced off."},
          {24560, "Tuli", "Wrong shape. Try again."},
          {24570, "Tuli", "It stuck! Four to go."},
          {24580, "Tuli", "One pebble in the fan!"},
          {24600, "Tuli", "Another one! Three to go."},
          {24610, "Tuli", "Two pebbles in!"},
          {24630, "Tuli", "Three in! Two to go."},
          {24640, "Tuli", "The fan is slowing down!"},
          {24660, "Tuli", "Only one left!"},
          {24670, "Tuli", "Four in! One more."},
          {24680, "Tuli", "Almost there!"},
          {24690, "Tuli", "The filter is jammed! Time to tell the others."},
      });
  StoryArt::AddSound(data, kDb, "final_thunk", 400, 90);
  StoryArt::AddSound(data, kDb, "filter_fan", 600, 120);
  StoryArt::AddSound(data, kDb, "pebble_hit", 150, 880);
  StoryArt::AddSound(data, kDb, "pebble_miss", 150, 330);
  StoryArt::AddSound(data, kDb, "tail_whip", 120, 550);
  StoryArt::AddSound(data, kDb, "fish_move_6", 200, 660);
  StoryArt::AddMusic(data, "filterjam_music_22k", 1000, 196);
  StoryArt::AddMusic(data, "filterjam_win_22k", 800, 392);
}

// The replay screen (node 3), database "ReplayScreen": the backdrop, the seven
// game buttons with the question marks of locked games in their places, the
// three movie thumbnails (one sequence per story movie, in the order of the
// replay progress, each with the movie's title), the page buttons "up" and
// "down" (arrows to the earlier and the later movies), the exit button's art
// (an arrow back) and the voiced hints with their captions "ReplayCC". The
// title sits above the buttons. Art in universal
// (archive), text and voices in eng_usa (folder). The story movies themselves
// come with the rooms that play them.
#include <string>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "ReplayScreen";

SpriteSpec Button(const std::string& name, int width, int height, uint32_t color, const std::string& label) {
  SpriteSpec spec;
  spec.name = name;
  spec.width = width;
  spec.height = height;
  spec.color = color;
  spec.label = label;
  // Normal, pressed and hover looks.
  spec.sequences.assign(3, SpriteSpec::Sequence{});
  return spec;
}

// The story movies' titles, in the order of the replay progress ("StartGame"
// to "Finale").
constexpr const char* kMovieTitles[] = {
    "The start",          "Meeting Grint",       "Escaping Grint",  "Reading the mask",
    "The initiation",     "The escape plan",     "The trench",      "Saving Lusa from the jelly",
    "Out of the current", "Clogging the filter", "Tuli in the bag", "Escaping the net",
    "Spat out",           "The finale"};

}  // namespace

void AddReplayScreenTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  SpriteSpec back = StoryArt::Backdrop("ReplayBack", 0xFF10405Au, RoomTitle(Node::kReplay));
  back.labelArea = {0, 44, 800, 44};
  data.AddSprite(DataSet::kUniversal, kDb, back);
  std::string objects = "; the replay screen\r\n" + Object("background", "back", "ReplayBack", 0, 0, 0);

  // Button, question mark, label; two rows.
  const struct {
    const char* button;
    const char* locked;
    const char* label;
  } games[] = {
      {"bubblesBut", "bubblesQ", "bubbles"}, {"turnfishBut", "turnfishQ", "turn-fish"},
      {"jellyBut", "jellyQ", "jelly"},       {"rtcBut", "rtcQ", "current"},
      {"tikiBut", "tikiQ", "tiki"},          {"diverBut", "diverQ", "diver"},
      {"anglerBut", "anglerQ", "angler"},
  };
  int i = 0;
  for (const auto& game : games) {
    const int x = 40 + (i % 4) * 180;
    const int y = 90 + (i / 4) * 120;
    data.AddSprite(DataSet::kUniversal, kDb,
                   Button(std::string("Replay_") + game.button, 140, 100, 0xFF40A060u, game.label));
    objects += Object("gamebutton", game.button, std::string("Replay_") + game.button, x, y, 5,
                      "rollovercursor = 1\r\nclicksound = buttondown\r\n");
    objects += Object("ambient", game.locked, "ReplayLocked", x, y, 5);
    ++i;
  }
  SpriteSpec locked;
  locked.name = "ReplayLocked";
  locked.width = 140;
  locked.height = 100;
  locked.color = 0xFF505060u;
  locked.label = "?";
  locked.sequences = {SpriteSpec::Sequence::Still()};
  data.AddSprite(DataSet::kUniversal, kDb, locked);

  SpriteSpec thumbs;
  thumbs.name = "ReplayThumbs";
  thumbs.width = 160;
  thumbs.height = 120;
  // Light enough that the darkest of the four shades of the sequences still
  // shows its black label.
  thumbs.color = 0xFFE0B080u;
  thumbs.sequences.clear();
  for (const char* title : kMovieTitles)
    thumbs.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, title});
  data.AddSprite(DataSet::kUniversal, kDb, thumbs);
  for (int k = 0; k < 3; ++k) {
    objects += Object("clickable", "movie" + std::to_string(k), "ReplayThumbs", 120 + k * 190, 340, 5,
                      "rollovercursor = 1\r\n");
  }
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Way("ReplayUp", 0xFFC0C040u, 90, 60, 6, "more", 3));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Way("ReplayDown", 0xFFC0C040u, 90, 60, 2, "more", 3));
  objects += Object("gamebutton", "up", "ReplayUp", 20, 370, 5, "rollovercursor = 1\r\nclicksound = buttondown\r\n");
  objects +=
      Object("gamebutton", "down", "ReplayDown", 690, 370, 5, "rollovercursor = 1\r\nclicksound = buttondown\r\n");
  data.AddText(DataSet::kLanguage, kDb, "ReplayObjs.txt", objects);

  // The exit button the screen makes itself; it places itself.
  SpriteSpec exit = StoryArt::Way("quittosigninbut", 0xFFC06040u, 110, 60, 6, StoryArt::kBackLabel, 3);
  exit.offsetX = 680;
  exit.offsetY = 530;
  data.AddSprite(DataSet::kUniversal, kDb, exit);

  StoryArt::AddLines(data, kDb, "ReplayCC",
                     {
                         {26200, "Tuli", "Pick a game to play again, or a movie to watch."},
                         {26210, "Tuli", "Watch this movie again."},
                         {26220, "Tuli", "See more movies."},
                         {26230, "Tuli", "Ride the current."},
                         {26250, "Tuli", "Escape the angler fish."},
                         {26270, "Tuli", "Catch the bubbles."},
                         {26290, "Tuli", "Copy the tiki pattern."},
                         {26310, "Tuli", "Turn the fish."},
                         {26321, "Tuli", "Free the diver."},
                         {26323, "Tuli", "Hop over the jellyfish."},
                     });
}

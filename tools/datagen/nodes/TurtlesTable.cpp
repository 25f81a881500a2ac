// The sea-turtles room (node 26), database "Turtles": Belvan (specials 21
// and 23 end), Lusa (special 21 ends) and the turtle Torvo (specials 21
// gesture, 22 settles and 23 turns, all ending) with their heads, the vortex
// "vortex" (the way northeast to the ride-the-current game, node 27, whose
// exit area lies off screen), the entrances from nodes 24, 25 and 27, the
// exits west to node 24, northeast to node 27 and east to the harbour
// (node 43; the room keeps it closed until the filter is jammed), captions
// and voices, the looping "turtle_rumble", the music and the rescue movie
// "SaveLusaFromJelly".
#include <string>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MovieArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

// Sprites, texts, captions and the rumble are all filed under this name; the music is added
// without a database and the rescue movie goes under "Movies".
constexpr const char* kDb = "Turtles";

// Makes the picture for the clickable "vortex" in TurtlesObjs.txt. That line finds it by the name
// "Turtles_Vortex", so both must change together. Its one sequence loops, since the vortex has no
// state in which it ends.
SpriteSpec Vortex() {
  SpriteSpec vortex;
  vortex.name = "Turtles_Vortex";
  vortex.width = 140;
  vortex.height = 140;
  vortex.shape = SpriteSpec::Shape::kEllipse;
  vortex.color = 0xC080C0FFu;
  vortex.label = "vortex";
  vortex.sequences = {SpriteSpec::Sequence::Doing(4, 150, SpriteSpec::kLoop, "spins")};
  return vortex;
}

}  // namespace

void AddTurtlesTable(DataSet& data) {
  using StoryArt::Object;
  using StoryArt::Special;
  // The two halves of the database are stored differently: the universal half, which takes the
  // sprites, is an archive, and the language half, which takes the text files, is a folder.
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("TurtlesBack", 0xFF0C4060u, RoomTitle(Node::kTurtles)));
  // The position in a list of specials gives the number the room plays it by, counted from 21:
  // "waves" is 21, "nods" 22 and "turns" 23. Add new ones at the end, as one put in the middle
  // would renumber those after it. The same holds for Lusa and Torvo.
  data.AddSprite(
      DataSet::kUniversal, kDb,
      StoryArt::Body("Turtles_Belvan", Cast::kBelvan, {Special("waves", 3), Special("nods", 2), Special("turns", 3)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Turtles_Lusa", Cast::kLusa, {Special("comes up", 4)}));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Turtles_Torvo", Cast::kTorvo,
                                {Special("waves a fin", 3), Special("settles", 2), Special("turns", 3)}, 140, 90));
  // Belvan, Lusa and Torvo are the three speakers of the lines below, so each needs a head as well
  // as a body.
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Turtles_BelvanHead", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Turtles_LusaHead", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Turtles_TorvoHead", Cast::kTorvo));
  data.AddSprite(DataSet::kUniversal, kDb, Vortex());

  // Each head repeats the position of its body and takes a last number one higher, as Torvo does
  // with 480, 300 and 18 against 19. Move a body and its head together.
  data.AddText(DataSet::kLanguage, kDb, "TurtlesObjs.txt",
               Object("background", "back", "TurtlesBack", 0, 0, 0) +
                   Object("character", "belvan", "Turtles_Belvan", 160, 380, 20) +
                   Object("talkinghead", "belvanhead", "Turtles_BelvanHead", 160, 380, 21) +
                   Object("character", "lusa", "Turtles_Lusa", 300, 400, 20) +
                   Object("talkinghead", "lusahead", "Turtles_LusaHead", 300, 400, 21) +
                   Object("character", "torvo", "Turtles_Torvo", 480, 300, 18) +
                   Object("talkinghead", "torvohead", "Turtles_TorvoHead", 480, 300, 19) +
                   Object("clickable", "vortex", "Turtles_Vortex", 620, 40, 10, "rollovercursor = 29\r\n"));

  // Entrances and exits need not pair up: the jellyfish game only leads in and "precrabs" only
  // leads out. The exit to the current is a 1 by 1 area at -100, -100.
  data.AddText(DataSet::kLanguage, kDb, "TurtlesData.txt",
               "entrance = jellyfish west\r\n"
               "entrance = jellyfishgame west\r\n"
               "entrance = ridecurrent northeast\r\n"
               "exit = 0 200 50 60 200 jellyfish west west\r\n"
               "; the way northeast is the vortex; its exit area lies off screen\r\n"
               "exit = -100 -100 50 1 1 ridecurrent northeast northeast\r\n"
               "exit = 740 220 50 60 200 precrabs east east\r\n");

  // The numbers leave a gap from 15660 to 15800, which the two loops below fill exactly; a new
  // line must not take a number from it. The list is not const because those loops append to it.
  std::vector<StoryArt::Line> lines = {
      {15500, "Belvan", "Lusa! Where are you?"},
      {15510, "Belvan", "Who are you?"},
      {15520, "Torvo", "I am Torvo. We turtles pulled you out of the jellyfish."},
      {15530, "Belvan", "And Lusa?"},
      {15540, "Torvo", "Your friend is safe."},
      {15550, "Torvo", "Look, here she comes."},
      {15560, "Lusa", "Belvan! The turtles saved us!"},
      {15570, "Torvo", "Welcome to the turtles' current."},
      {15580, "Belvan", "Thank you, Torvo."},
      {15590, "Torvo", "The vortex will carry you when the time comes."},
      {15630, "Torvo", "Back again, little ones?"},
      {15640, "Lusa", "Hello, Torvo!"},
      {15650, "Torvo", "Welcome back."},
      {15810, "Torvo", "The current is strong today."},
      {15820, "Torvo", "Turtles swim far."},
      {15830, "Torvo", "Be patient, little ones."},
      {15840, "Belvan", "The filter is jammed!"},
      {15850, "Belvan", "Tuli did it!"},
      {15860, "Belvan", "Now we can ride the vortex."},
      {15870, "Lusa", "The water is clearer."},
      {15880, "Lusa", "Let us go, Belvan."},
      {15890, "Lusa", "Torvo, take us along!"},
      {15900, "Belvan", "Yes, let us go."},
      {15910, "Torvo", "The way is open now."},
      {15920, "Torvo", "Ride the vortex, little ones."},
      {15930, "Torvo", "The harbour lies beyond the current."},
      {15940, "Torvo", "Hold on tight and ride!"},
      {15950, "Belvan", "Goodbye, Torvo!"},
      {15960, "Lusa", "Here we go!"},
  };
  // Belvan's remarks: three exchanges of Belvan, Torvo and Lusa.
  static const char* const kBelvan[] = {"Where does the vortex go?", "Can we swim in the vortex?",
                                        "The vortex is spinning."};
  // The three arrays are read with the same index, so entry 1 gives "Can we swim in the vortex?",
  // "Not yet, little one." and "Oh, please!". Keep them equally long and in step.
  static const char* const kTorvo[] = {"Far away, to the harbour.", "Not yet, little one.", "It never stops."};
  static const char* const kLusa[] = {"I want to see the harbour!", "Oh, please!", "It makes me dizzy."};
  for (int i = 0; i < 3; ++i) {
    lines.push_back({15660 + 30 * i, "Belvan", kBelvan[i]});
    lines.push_back({15670 + 30 * i, "Torvo", kTorvo[i]});
    lines.push_back({15680 + 30 * i, "Lusa", kLusa[i]});
  }
  // Lusa's remarks: three exchanges of Lusa and Belvan.
  static const char* const kLusaAsks[] = {"Torvo is so old.", "Look at his shell!", "Turtles are kind."};
  static const char* const kBelvanAnswers[] = {"And so wise.", "It is huge.", "They saved us."};
  for (int i = 0; i < 3; ++i) {
    lines.push_back({15750 + 20 * i, "Lusa", kLusaAsks[i]});
    lines.push_back({15760 + 20 * i, "Belvan", kBelvanAnswers[i]});
  }
  // This must come after both loops, or the remarks would be absent from the list handed over.
  StoryArt::AddLines(data, kDb, "TurtlesCC", lines);
  StoryArt::AddSound(data, kDb, "turtle_rumble", 900, 82);
  StoryArt::AddMusic(data, "pre-turtlesSFX_edit_22k", 1000, 247);
  // Only the length is set here and the other settings keep the defaults of MovieSpec. The form of
  // "Movies" is set in AddVolcanoTable.
  MovieSpec movie;
  movie.frames = 5;
  data.AddFile(DataSet::kUniversal, "Movies", "SaveLusaFromJelly.bik", MovieArt::Make(movie));
}

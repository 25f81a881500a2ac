// The second Lusa room (node 5), database "MeetingLusa2": Belvan and Lusa
// with their heads (the pointing special 21 ends), the conversations 0-4,
// captions and voices, the entrances from nodes 4, 6 and 20, and the exits
// west to node 4, northwest to node 6 and northeast to node 20 (the last two
// the room closes until the story opens them). Its music comes with node 4's.
#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

// Adds one room to the caller's DataSet in dependent layers: pictures, the object text that places
// them by name, the ways in and out, and the conversations, whose cue numbers lead to the spoken
// lines added last. These links are plain strings and numbers, so a change in one layer has to be
// carried into the next by hand. The room adds no music of its own.
constexpr const char* kDb = "MeetingLusa2";

}  // namespace

void AddLusa2Table(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("Lusa2Back", 0xFF105868u, RoomTitle(Node::kLusa2)));
  // The list in braces adds the pointing move to the body; without it the body would lack the
  // special sequence.
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body("Lusa2_Belvan", Cast::kBelvan, {StoryArt::Special("points", 4)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Lusa2_Lusa", Cast::kLusa, {StoryArt::Special("points", 5)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Lusa2_BelvanHead", Cast::kBelvan, true));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Lusa2_LusaHead", Cast::kLusa, true));

  // Every picture name here has to match one added above, and each head repeats its body's
  // position, one number higher (20 and 21).
  data.AddText(DataSet::kLanguage, kDb, "Lusa2Objs.txt",
               Object("background", "back", "Lusa2Back", 0, 0, 0) +
                   Object("character", "belvan", "Lusa2_Belvan", 260, 340, 20) +
                   Object("talkinghead", "belvanhead", "Lusa2_BelvanHead", 260, 340, 21) +
                   Object("character", "lusa", "Lusa2_Lusa", 460, 330, 20) +
                   Object("talkinghead", "lusahead", "Lusa2_LusaHead", 460, 330, 21));

  // Each neighbour has an entrance and an exit on the same side. An exit gives its corner first
  // and its size last: 580 + 220 = 800 ends at the right edge, and the west area starts at y 160,
  // 50 below the northwest one, which ends at 110, so the two do not overlap.
  data.AddText(DataSet::kLanguage, kDb, "Lusa2Data.txt",
               "entrance = lusa1 west\r\n"
               "entrance = toothclub northwest\r\n"
               "entrance = abysspeek northeast\r\n"
               "exit = 0 160 50 70 300 lusa1 west west\r\n"
               "exit = 0 0 50 220 110 toothclub northwest northwest\r\n"
               "exit = 580 0 50 220 110 abysspeek northeast northeast\r\n");

  data.AddText(DataSet::kLanguage, kDb, "Lusa2Conv.txt",
               "; 0 the first meeting, then remarks on Belvan (1, 3) and Lusa (2, 4)\r\n"
               "conversation = 0\r\n"
               "var = 1 lusa 10110\r\n"
               "var = 1 belvan 10111\r\n"
               "var = 1 lusa 10112\r\n"
               "conversation = 1\r\n"
               "var = 1 belvan 10120\r\n"
               "var = 2 belvan 10121\r\n"
               "conversation = 2\r\n"
               "var = 1 lusa 10130\r\n"
               "var = 2 lusa 10131\r\n"
               "conversation = 3\r\n"
               "var = 1 belvan 10140\r\n"
               "conversation = 4\r\n"
               "var = 1 lusa 10150\r\n");

  // These nine cues are just the nine used in the conversations. The speaker stands in both
  // places, as "lusa 10110" there and "Lusa" here, so change both when a line moves to the other
  // character.
  StoryArt::AddLines(data, kDb, "Lusa2CC",
                     {{10110, "Lusa", "Do you see the button up there?"},
                      {10111, "Belvan", "The one that blinks?"},
                      {10112, "Lusa", "Press it to visit Tuli in the tank!"},
                      {10120, "Belvan", "Where shall we go?"},
                      {10121, "Belvan", "Tuli needs us too."},
                      {10130, "Lusa", "Try the blinking button."},
                      {10131, "Lusa", "The reef is big."},
                      {10140, "Belvan", "The turtles know the way."},
                      {10150, "Lusa", "Let us find the filter."}});
}

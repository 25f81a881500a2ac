// The shark support-group room (node 6), database "Toothclub": Belvan and
// Lusa, the sharks Grint, Molo and "anchor" (its special 5, the swim away,
// ends) with their heads, the blenny "buddy" (0 comes out and 2 swims off
// end), the diver's "mask", the chase art the room builds itself
// ("chomp_getmask": 0, 2 and 3 end, 2 long enough for the mask to vanish
// from its fifth frame on; "chomp_grintchase": 0 ends), the conversations of
// "ChompConv", the chase lines, the blenny's laugh "blenny", captions and
// voices, the entrances from nodes 5 and 13, the exits southeast to node 5
// and northeast and north to node 13 (the north one the way in before the
// first submarine room is known), the music and the meeting movie
// "MeetGrint".
#include <string>
#include <utility>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MovieArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Toothclub";

// Fills in the common fields and replaces the sequence list as a whole. Shape, label and offsets
// keep their SpriteSpec defaults, so a caller that needs others sets them on the returned sprite,
// as the blenny does with its label.
SpriteSpec Plain(const std::string& name, uint32_t color, int width, int height,
                 const std::vector<SpriteSpec::Sequence>& sequences) {
  SpriteSpec sprite;
  sprite.name = name;
  sprite.width = width;
  sprite.height = height;
  sprite.color = color;
  sprite.sequences = sequences;
  return sprite;
}

// Molo's art places itself: his object stands at (0, 0), so the room can
// shift him by his base position (85 pixels right until the first submarine
// room is known).
SpriteSpec Placed(SpriteSpec sprite, int x, int y) {
  // Works on its own copy and overwrites any offset the sprite already had. Molo's body and head
  // must both go through here with the same numbers, or the head comes away from the body.
  sprite.offsetX = x;
  sprite.offsetY = y;
  return sprite;
}

// One conversation with its lines in speaking order. The pairs hold bare pointers to string
// literals, so text built at run time would have to outlive the table.
struct Talk {
  // Serves as the conversation number and also fixes the cues: the first line is 11000 + 10 * id.
  int id;
  std::vector<std::pair<const char*, const char*>> lines;  // speaker, text
};

}  // namespace

void AddToothclubTable(DataSet& data) {
  using StoryArt::Object;
  using Seq = SpriteSpec::Sequence;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("ToothclubBack", 0xFF183850u, RoomTitle(Node::kToothclub)));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Toothclub_Belvan", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Toothclub_Lusa", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Toothclub_Grint", Cast::kGrint, {}, 150, 80));
  // The 480, 300 here is Molo's real place in the room, since his object entries below stand at 0,
  // 0. The other characters work the other way round, with their place in the object file.
  data.AddSprite(DataSet::kUniversal, kDb,
                 Placed(StoryArt::Body("Toothclub_Molo", Cast::kMolo, {}, 130, 70), 480, 300));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Toothclub_Anchor", Cast::kAnchor, {}, 160, 90));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Toothclub_BelvanHead", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Toothclub_LusaHead", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Toothclub_GrintHead", Cast::kGrint));
  data.AddSprite(DataSet::kUniversal, kDb, Placed(StoryArt::Head("Toothclub_MoloHead", Cast::kMolo), 480, 300));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Toothclub_AnchorHead", Cast::kAnchor));
  // The blenny, too small for a note: what it does shows by its shade.
  SpriteSpec blenny = Plain("Toothclub_Buddy", 0xFF40C0E0u, 40, 24,
                            {Seq::Doing(4, 120, SpriteSpec::kStop, ""), Seq::Doing(2, 300, SpriteSpec::kLoop, ""),
                             Seq::Doing(4, 120, SpriteSpec::kStop, "")});
  // Plain leaves the label unset and the sequences above carry empty notes, so this is the only
  // text given to the sprite.
  blenny.label = "blenny";
  data.AddSprite(DataSet::kUniversal, kDb, blenny);
  data.AddSprite(DataSet::kUniversal, kDb,
                 Plain("Toothclub_Mask", 0xFFE0E0E0u, 60, 30, {Seq{1, 100, SpriteSpec::kHold, -1, "mask"}}));
  // Sequences 0, 2 and 3 stop while 1, 4 and 5 loop. The grab, 2, lasts 8 * 100 = 800 ms and its
  // fifth frame starts at 400 ms; cut below five frames, it would never reach the moment at which
  // the mask vanishes.
  data.AddSprite(
      DataSet::kUniversal, kDb,
      StoryArt::Figure(
          "chomp_getmask", Cast::kGrint, 260, 140,
          {Seq::Doing(4, 120, SpriteSpec::kStop, "turns"), Seq::Doing(2, 300, SpriteSpec::kLoop, "stares"),
           Seq::Doing(8, 100, SpriteSpec::kStop, "grabs the mask"), Seq::Doing(4, 120, SpriteSpec::kStop, "turns back"),
           Seq::Doing(2, 300, SpriteSpec::kLoop, "chews"), Seq::Doing(2, 200, SpriteSpec::kLoop, "flees")},
          SpriteSpec::Shape::kBox));
  // A single sequence of 6 * 120 = 720 ms that stops, so the chase has an end that can be waited
  // for. Like chomp_getmask, it has no entry in the object file below.
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Figure("chomp_grintchase", Cast::kGrint, 220, 120,
                                  {Seq::Doing(6, 120, SpriteSpec::kStop, "chases")}, SpriteSpec::Shape::kBox));

  // The z values carry the scene: the mask at 10 lies under the anchor shark at 14, whose 160 by
  // 90 body at 80, 210 covers it completely, and the blenny at 18 is above both. Heads share their
  // body's position, one z higher.
  data.AddText(DataSet::kLanguage, kDb, "ToothclubObjs.txt",
               Object("background", "back", "ToothclubBack", 0, 0, 0) +
                   Object("character", "belvan", "Toothclub_Belvan", 200, 380, 20) +
                   Object("talkinghead", "belvanhead", "Toothclub_BelvanHead", 200, 380, 21) +
                   Object("character", "lusa", "Toothclub_Lusa", 330, 400, 20) +
                   Object("talkinghead", "lusahead", "Toothclub_LusaHead", 330, 400, 21) +
                   Object("character", "grint", "Toothclub_Grint", 420, 150, 16) +
                   Object("talkinghead", "grinthead", "Toothclub_GrintHead", 420, 150, 17) +
                   Object("character", "molo", "Toothclub_Molo", 0, 0, 16) +
                   Object("talkinghead", "molohead", "Toothclub_MoloHead", 0, 0, 17) +
                   Object("clickable", "mask", "Toothclub_Mask", 120, 250, 10) +
                   Object("character", "anchor", "Toothclub_Anchor", 80, 210, 14) +
                   Object("talkinghead", "anchorhead", "Toothclub_AnchorHead", 80, 210, 15) +
                   Object("ambient", "buddy", "Toothclub_Buddy", 140, 230, 18));

  // The two eastern exits end at the right edge: 700 + 100 and 640 + 160 both make 800. The north
  // exit spans x 220 to 420, well clear of the northeast one, so the two ways to sub1 never
  // overlap.
  data.AddText(DataSet::kLanguage, kDb, "ToothclubData.txt",
               "entrance = lusa2 southeast\r\n"
               "entrance = sub1 northeast\r\n"
               "exit = 700 440 50 100 160 lusa2 southeast southeast\r\n"
               "exit = 640 0 50 160 100 sub1 northeast northeast\r\n"
               "; the way over the wreck's top into the first submarine room, open while\r\n"
               "; Molo keeps the northeast one closed\r\n"
               "exit = 220 0 50 200 70 sub1 north north\r\n");

  // Each id owns ten cue numbers, so a talk may have at most ten lines before it runs into the
  // cues of id + 1; the longest here has three. Speakers must be the lower-case object names and
  // start with a letter from a to z, because the loop below capitalises them by arithmetic.
  const std::vector<Talk> talks = {
      {0, {{"grint", "Welcome to the Tooth Club!"}, {"molo", "We are nice sharks."}, {"lusa", "Really?"}}},
      {10, {{"belvan", "Big teeth!"}}},
      {11, {{"belvan", "The mask is behind that shark."}}},
      {12, {{"belvan", "We got away from the chase."}}},
      {13, {{"belvan", "The turtles will not believe this."}}},
      {14, {{"belvan", "The mask is free now."}}},
      {20, {{"lusa", "That shark sleeps on the mask."}}},
      {21, {{"lusa", "Maybe a friend could wake him."}}},
      {22, {{"lusa", "Back at the club again."}}},
      {23, {{"lusa", "Let us be careful."}}},
      {24, {{"lusa", "The turtles were kinder."}}},
      {25, {{"lusa", "Quick, take the mask!"}}},
      {26, {{"lusa", "The shark is gone."}}},
      {30, {{"grint", "Fish are friends, not food."}}},
      {31, {{"grint", "No hard feelings."}}},
      {32, {{"grint", "Where did he go?"}}},
      {40, {{"anchor", "Zzz..."}}},
      {41, {{"anchor", "Go away."}}},
      {42, {{"anchor", "What is that tickling?"}, {"lusa", "A blenny!"}}},
      {50, {{"molo", "Welcome, little fish."}}},
      {51, {{"molo", "Back so soon?"}}},
      {52, {{"molo", "He ran off!"}}},
      {60, {{"belvan", "The diver's mask!"}, {"lusa", "Got it!"}}},
      {61, {{"grint", "Fish... food..."}, {"lusa", "Swim!"}}},
  };
  std::string conversations = "; the meeting (0), the remarks, the blenny (42) and the chase (60, 61)\r\n";
  std::vector<StoryArt::Line> lines;
  // Writes the conversation file and collects the captions in one pass, so both use the same cue
  // for a line. Adding a line in the middle of a talk shifts the cues of the lines after it.
  for (const Talk& talk : talks) {
    conversations += "conversation = " + std::to_string(talk.id) + "\r\n";
    // Talk 42 starts at 11000 + 420 = 11420, so the anchor speaks cue 11420 and Lusa answers with
    // 11421.
    int cue = 11000 + 10 * talk.id;
    for (const auto& [speaker, text] : talk.lines) {
      // The wording number is 1 throughout, so each conversation has a single version. The speaker
      // keeps its lower-case form here, matching the object entries.
      conversations += std::string("var = 1 ") + speaker + " " + std::to_string(cue) + "\r\n";
      // The copy is needed because speaker points to a literal, which must not be written to. Only
      // the first letter changes, "grint" becoming "Grint" for the caption.
      std::string name = speaker;
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      lines.push_back({cue, name, text});
      ++cue;
    }
  }
  data.AddText(DataSet::kLanguage, kDb, "ChompConv.txt", conversations);

  // These lines belong to no conversation, so they are added after ChompConv.txt is written and
  // reach only the captions and voices. They start above the last talk cue, 11611; a talk with id
  // 70 would begin at 11700 and clash with the first of them.
  lines.push_back({11700, "Grint", "Is that... a diver's mask?"});
  lines.push_back({11710, "Molo", "Divers!"});
  lines.push_back({11720, "Grint", "Give it here!"});
  lines.push_back({11730, "Lusa", "He took it!"});
  lines.push_back({11770, "Belvan", "Hey, that is ours!"});
  lines.push_back({11780, "Grint", "Mine now."});
  lines.push_back({11790, "Lusa", "Belvan, look at his eyes!"});
  lines.push_back({11860, "Belvan", "Swim, Lusa, swim!"});
  // Has to follow the last push_back, since it takes the talk lines and the chase lines together.
  StoryArt::AddLines(data, kDb, "ToothclubCC", lines);
  StoryArt::AddSound(data, kDb, "blenny", 900, 880);

  StoryArt::AddMusic(data, "tooth-club_theme_music", 1000, 294);
  MovieSpec movie;
  // Only the frame count is set; size and speed stay at the MovieSpec defaults.
  movie.frames = 5;
  // The movie goes into the shared "Movies" database, not this room's. Its form is set in
  // AddTitleScreenTable, not here.
  data.AddFile(DataSet::kUniversal, "Movies", "MeetGrint.bik", MovieArt::Make(movie));
}

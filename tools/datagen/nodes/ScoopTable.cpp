// The scoop room (node 45), database "scoop": Tuli (his sequence 16, the
// swim in from the southeast, brings him in), Belvan and Lusa (her sequence
// 7, the swim out east, takes her off) with their heads and animation
// positions, the diver's net "scoop" (0 comes down, 1 scoops; both end), the
// groupers "grouper1" and "grouper2" (each swims by once and ends), the exit
// north to the turn-fish game (node 46), captions and voices, the groupers'
// and the scoop's sounds and the two music cues. No entrance: nobody swims
// in when the room starts.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

// The one database name that the room's art, texts, voices and sounds are filed under; only the
// music is added without it.
constexpr const char* kDb = "scoop";

// The position in the list is the sequence number, so the coming down must stay first. It runs 4
// frames of 150 ms, 600 ms in all, and the scoop 5 frames, 750 ms.
SpriteSpec Net() {
  SpriteSpec net;
  net.name = "scoop_Net";
  net.width = 220;
  net.height = 160;
  // The top byte is alpha: C0 is about three quarters opaque, so the fish show through the net.
  net.color = 0xC0D0D0C0u;
  net.label = "net";
  net.sequences = {SpriteSpec::Sequence::Doing(4, 150, SpriteSpec::kStop, "comes down"),
                   SpriteSpec::Sequence::Doing(5, 150, SpriteSpec::kStop, "scoops")};
  return net;
}

// Both schools share this shape and one pass of 6 x 150 = 900 ms; only name and colour differ.
SpriteSpec Groupers(const std::string& name, uint32_t color) {
  SpriteSpec school;
  school.name = name;
  school.width = 160;
  school.height = 70;
  school.shape = SpriteSpec::Shape::kEllipse;
  school.color = color;
  school.label = "groupers";
  school.sequences = {SpriteSpec::Sequence::Doing(6, 150, SpriteSpec::kStop, "swim by")};
  return school;
}

// Builds one character's offsets, an "x y" pair per animation. Going north is 0 -60 and east 80 0,
// so y grows downwards and a start in the southeast needs both numbers positive. Only swimInSE
// varies between the characters.
std::string AnimPos(int swimInX, int swimInY) {
  return "idleDefault = 0 0\r\n"
         "idleTalking = 0 -4\r\n"
         "idleListening = 0 2\r\n"
         "swimInSE = " +
         std::to_string(swimInX) + " " + std::to_string(swimInY) +
         "\r\n"
         "swimOutN = 0 -60\r\n"
         "swimOutE = 80 0\r\n";
}

}  // namespace

// Adds the sprites first, then the object list that refers to them by name, then exit, offsets,
// lines and sounds. A sprite renamed here must be renamed in scoopobjs.txt too.
void AddScoopTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  // A folder, since sounds are opened as files.
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("scoopBack", 0xFF104868u, RoomTitle(Node::kScoop)));
  // No specials are passed for the bodies: sequences 16 and 7 belong to the standard set that Body
  // makes.
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("scoop_Tuli", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("scoop_Belvan", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("scoop_Lusa", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("scoop_TuliHead", Cast::kTuli));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("scoop_BelvanHead", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("scoop_LusaHead", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, Net());
  data.AddSprite(DataSet::kUniversal, kDb, Groupers("scoop_Grouper1", 0xFF708050u));
  data.AddSprite(DataSet::kUniversal, kDb, Groupers("scoop_Grouper2", 0xFF607040u));

  // The last number is the depth, higher in front: groupers at 12 pass behind the characters at
  // 20, and the net at 30 covers everyone. Each head has its body's x and y and lies one above it
  // at 21, so move both together.
  data.AddText(DataSet::kLanguage, kDb, "scoopobjs.txt",
               Object("background", "back", "scoopBack", 0, 0, 0) +
                   Object("character", "tuli", "scoop_Tuli", 420, 400, 20, StoryArt::kNoHand) +
                   Object("talkinghead", "tulihead", "scoop_TuliHead", 420, 400, 21) +
                   Object("character", "belvan", "scoop_Belvan", 180, 380, 20, StoryArt::kNoHand) +
                   Object("talkinghead", "belvanhead", "scoop_BelvanHead", 180, 380, 21) +
                   Object("character", "lusa", "scoop_Lusa", 300, 420, 20, StoryArt::kNoHand) +
                   Object("talkinghead", "lusahead", "scoop_LusaHead", 300, 420, 21) +
                   Object("ambient", "scoop", "scoop_Net", 540, 60, 30) +
                   Object("ambient", "grouper1", "scoop_Grouper1", 80, 160, 12) +
                   Object("ambient", "grouper2", "scoop_Grouper2", 520, 200, 12));

  data.AddText(DataSet::kLanguage, kDb, "scoopData.txt",
               "; nobody swims in: the room starts with the reunion\r\n"
               "exit = 300 0 50 200 60 turnfish north north\r\n");
  // The file name is the body sprite's name plus "AnimPos.txt". Tuli alone swims in, from 120
  // right and 80 down; the zeros leave the others without an offset.
  data.AddText(DataSet::kLanguage, kDb, "scoop_TuliAnimPos.txt", AnimPos(120, 80));
  data.AddText(DataSet::kLanguage, kDb, "scoop_BelvanAnimPos.txt", AnimPos(0, 0));
  data.AddText(DataSet::kLanguage, kDb, "scoop_LusaAnimPos.txt", AnimPos(0, 0));

  // The cue ties caption and voice together, so keep it when moving a line; the list is not in
  // numeric order (25260 stands before 25250).
  StoryArt::AddLines(data, kDb, "scoop_CC",
                     {
                         {27830, "Belvan", "Tuli! We found you!"},
                         {27840, "Lusa", "We came all the way from the ocean."},
                         {27850, "Tuli", "Belvan! Lusa! I got out of the tank!"},
                         {27880, "Tuli", "Look out! The diver's net!"},
                         {25230, "Belvan", "The groupers are caught."},
                         {25240, "Tuli", "We have to help them."},
                         {25260, "Tuli", "The net is turning the fish around."},
                         {25250, "Belvan", "How can we get them out?"},
                         {25280, "Tuli", "Follow me, up to the net."},
                         {25290, "Belvan", "Let us go!"},
                     });
  StoryArt::AddSound(data, kDb, "scoop_fishies", 600, 523);
  StoryArt::AddSound(data, kDb, "grouper_scoop", 500, 196);
  // AddMusic is not given the database, so the cue's own name must tell it from other rooms'
  // music.
  StoryArt::AddMusic(data, "scoop_part_1", 1000, 262);
  StoryArt::AddMusic(data, "scoop_theme", 1000, 294);
}

// The abyss (node 21), database "Abyss": Belvan and Lusa with their heads,
// the light-giving moonfish the room builds itself ("abyss_moonfish", and
// "abyss_moonfishSDL" for a display without alpha), the conversations of
// "AbyssConv" (0 the introduction, 1 and 2 after the angler chase, the
// remarks 10-15 and 20-25), captions and voices, the three music cues, the
// mask-reading movie "ReadMask", the entrances from nodes 5, 22 and 23 (none
// from node 20: the introduction plays at once) and the exits south to node
// 5, west to node 22 and northeast to node 23.
#include <string>
#include <vector>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MovieArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "Abyss";

// A loop of two frames, 400 each, makes the glow. The place, 560, 120, is held in the sprite
// itself because the moonfish has no entry in the object file that could give it one.
SpriteSpec Light(const std::string& name) {
  SpriteSpec light;
  light.name = name;
  light.width = 90;
  light.height = 60;
  light.shape = SpriteSpec::Shape::kEllipse;
  light.color = 0xC0F0F0A0u;
  light.label = "moonfish";
  light.sequences = {SpriteSpec::Sequence::Doing(2, 400, SpriteSpec::kLoop, "glows")};
  light.offsetX = 560;
  light.offsetY = 120;
  return light;
}

}  // namespace

void AddAbyssTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Backdrop("AbyssBack", 0xFF040C18u, RoomTitle(Node::kAbyss)));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Abyss_Belvan", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("Abyss_Lusa", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Abyss_BelvanHead", Cast::kBelvan, true));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("Abyss_LusaHead", Cast::kLusa, true));
  // The same picture under both names, so the moonfish looks the same whichever of them the room
  // picks. A change to Light reaches both.
  data.AddSprite(DataSet::kUniversal, kDb, Light("abyss_moonfish"));
  data.AddSprite(DataSet::kUniversal, kDb, Light("abyss_moonfishSDL"));

  data.AddText(DataSet::kLanguage, kDb, "AbyssObjs.txt",
               Object("background", "back", "AbyssBack", 0, 0, 0) +
                   Object("character", "belvan", "Abyss_Belvan", 260, 330, 20) +
                   Object("talkinghead", "belvanhead", "Abyss_BelvanHead", 260, 330, 21) +
                   Object("character", "lusa", "Abyss_Lusa", 450, 340, 20) +
                   Object("talkinghead", "lusahead", "Abyss_LusaHead", 450, 340, 21));
  // The names tie each way in to a way out: "lusa2" is node 5, "angler" node 22 and "moonfish"
  // node 23, with the same direction in both lines. Rename or turn one only together with its
  // partner.
  data.AddText(DataSet::kLanguage, kDb, "AbyssData.txt",
               "entrance = lusa2 south\r\n"
               "entrance = angler west\r\n"
               "entrance = moonfish northeast\r\n"
               "exit = 300 540 50 200 60 lusa2 south south\r\n"
               "exit = 0 200 50 60 200 angler west west\r\n"
               "exit = 680 0 50 120 120 moonfish northeast northeast\r\n");

  // The captions and the conversations are built side by side. A number after "lusa" or "belvan"
  // in a conversation has to be one of the caption numbers here, with the same speaker, or that
  // turn has no caption or voice.
  std::vector<StoryArt::Line> lines = {
      {13100, "Lusa", "It is so dark down here."},
      {13101, "Belvan", "Where did the mask go?"},
      {13110, "Lusa", "The angler was too fast."},
      {13120, "Lusa", "Now I can read the mask!"},
  };
  std::string conversations =
      "conversation = 0\r\n"
      "var = 1 lusa 13100\r\n"
      "var = 1 belvan 13101\r\n"
      "conversation = 1\r\n"
      "var = 1 lusa 13110\r\n"
      "conversation = 2\r\n"
      "var = 1 lusa 13120\r\n";
  // Six remarks for each speaker, in the order of their conversation numbers. The loop below
  // counts to a fixed 6, so a longer list needs that bound raised and a shorter one would be read
  // past its end.
  static const char* const kBelvan[] = {"The mask sank down here.",     "A light would help.",
                                        "That angler fish has a lamp.", "Let us follow the moonfish.",
                                        "The turtles are near.",        "We know the way now."};
  static const char* const kLusa[] = {"Stay close to me.",           "Something glows over there.",
                                      "We need the angler's light.", "The moonfish will guide us.",
                                      "Let us find the turtles.",    "Tuli is waiting."};
  // Each pass adds one remark per speaker, as a conversation and as a caption. For i = 2 Belvan
  // gets conversation 12 with caption 13220, "That angler fish has a lamp.", and Lusa gets
  // conversation 22 with caption 13320. There is room for ten remarks each: with an eleventh,
  // Belvan's numbers would run into Lusa's first, 20 and 13300.
  for (int i = 0; i < 6; ++i) {
    const int belvan = 13200 + 10 * i;
    const int lusa = 13300 + 10 * i;
    conversations += "conversation = " + std::to_string(10 + i) + "\r\nvar = 1 belvan " + std::to_string(belvan) +
                     "\r\nconversation = " + std::to_string(20 + i) + "\r\nvar = 1 lusa " + std::to_string(lusa) +
                     "\r\n";
    lines.push_back({belvan, "Belvan", kBelvan[i]});
    lines.push_back({lusa, "Lusa", kLusa[i]});
  }
  // Written only after the loop, when both the text and the list of lines are complete.
  data.AddText(DataSet::kLanguage, kDb, "AbyssConv.txt", conversations);
  StoryArt::AddLines(data, kDb, "AbyssCC", lines);

  StoryArt::AddMusic(data, "abyss_music", 1000, 147);
  StoryArt::AddMusic(data, "abyss_music1", 1000, 156);
  StoryArt::AddMusic(data, "abyss_music2", 1000, 165);
  // The movie goes into "Movies" and not into this room's database.
  MovieSpec movie;
  movie.frames = 5;
  data.AddFile(DataSet::kUniversal, "Movies", "ReadMask.bik", MovieArt::Make(movie));
}

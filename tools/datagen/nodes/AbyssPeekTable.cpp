// The abyss-peek cut-scene (node 20), database "AbyssPeek": Belvan and Lusa
// (special 5, watching the mask fall, ends) with their heads, the falling
// mask the room builds itself ("AbyssPeek_mask", and "AbyssPeek_maskSDL"
// for a display without alpha; 0 ends), the sound "abyss_mask", the
// conversation 0, captions and voices, the music and the shark-escape movie
// "EscapeGrint". Its data file has no entrances or exits: the room always
// goes on to the abyss.
#include <string>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/Cast.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/MovieArt.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "AbyssPeek";

SpriteSpec FallingMask(const std::string& name) {
  SpriteSpec mask;
  mask.name = name;
  mask.width = 60;
  mask.height = 30;
  mask.color = 0xFFE0E0E0u;
  mask.label = "mask";
  mask.sequences = {SpriteSpec::Sequence::Doing(6, 120, SpriteSpec::kStop, "falls")};
  mask.offsetX = 380;
  mask.offsetY = 200;
  return mask;
}

}  // namespace

void AddAbyssPeekTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Backdrop("AbyssPeekBack", 0xFF081828u, RoomTitle(Node::kAbyssPeek)));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("AbyssPeek_Belvan", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body("AbyssPeek_Lusa", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("AbyssPeek_BelvanHead", Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("AbyssPeek_LusaHead", Cast::kLusa));
  data.AddSprite(DataSet::kUniversal, kDb, FallingMask("AbyssPeek_mask"));
  data.AddSprite(DataSet::kUniversal, kDb, FallingMask("AbyssPeek_maskSDL"));

  data.AddText(DataSet::kLanguage, kDb, "AbyssPeekObjs.txt",
               Object("background", "back", "AbyssPeekBack", 0, 0, 0) +
                   Object("character", "belvan", "AbyssPeek_Belvan", 240, 300, 20, StoryArt::kNoHand) +
                   Object("talkinghead", "belvanhead", "AbyssPeek_BelvanHead", 240, 300, 21) +
                   Object("character", "lusa", "AbyssPeek_Lusa", 470, 310, 20, StoryArt::kNoHand) +
                   Object("talkinghead", "lusahead", "AbyssPeek_LusaHead", 470, 310, 21));
  data.AddText(DataSet::kLanguage, kDb, "AbyssPeekData.txt",
               "; no entrances or exits: the scene ends in the abyss\r\n");
  data.AddText(DataSet::kLanguage, kDb, "AbyssPeekConv.txt",
               "conversation = 0\r\n"
               "var = 1 lusa 13000\r\n"
               "var = 1 belvan 13001\r\n");
  StoryArt::AddLines(data, kDb, "AbyssPeekCC",
                     {{13000, "Lusa", "The mask! It fell into the abyss."}, {13001, "Belvan", "Then down we go."}});
  StoryArt::AddSound(data, kDb, "abyss_mask", 700, 196);
  StoryArt::AddMusic(data, "abysspeek_music", 1000, 175);
  MovieSpec movie;
  movie.frames = 5;
  data.AddFile(DataSet::kUniversal, "Movies", "EscapeGrint.bik", MovieArt::Make(movie));
}

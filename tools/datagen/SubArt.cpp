/*
 * Fills the shared submarine art database and lays out the database of a room with Belvan and
 * Lusa. AddSharedArt supplies the bodies and heads, and the object text written by AddRoom refers
 * to them by sprite name, so a room needs both. AddRoom derives its sprite and file names from the
 * room's name and puts the backdrop in universal and the texts in the language set. Prop only
 * builds and returns a sprite; its caller has to add it to a database.
 */
#include "tools/datagen/SubArt.h"

#include "tools/datagen/Cast.h"

namespace SubArt {

namespace {

constexpr const char* kDb = "SubSharedArt";

}  // namespace

void AddSharedArt(DataSet& data) {
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Body(kBelvan, Cast::kBelvan));
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Body(kLusa, Cast::kLusa,
                                {StoryArt::Special("into the buddy room", 4), StoryArt::Special("out of it", 4)}));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("SubShared_BelvanHead", Cast::kBelvan, true));
  data.AddSprite(DataSet::kUniversal, kDb, StoryArt::Head("SubShared_LusaHead", Cast::kLusa, true));
  // The last argument climbs with the number: "subm_sfxambient01" to "04" get 80, 90, 100 and 110,
  // and the creaks 130, 150, 170 and 190.
  for (int i = 1; i <= 4; ++i) {
    StoryArt::AddSound(data, kDb, "subm_sfxambient0" + std::to_string(i), 1500, 70 + 10 * i);
    StoryArt::AddSound(data, kDb, "sub_creak_0" + std::to_string(i), 250, 110 + 20 * i);
  }
}

SpriteSpec Prop(const std::string& name, int width, int height, uint32_t color, const std::string& label,
                const std::vector<SpriteSpec::Sequence>& sequences) {
  SpriteSpec prop;
  prop.name = name;
  prop.width = width;
  prop.height = height;
  prop.color = color;
  prop.label = label;
  prop.sequences = sequences;
  return prop;
}

void AddRoom(DataSet& data, const Room& room) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, room.name, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, room.name, DataSet::Form::kFolder);
  data.AddSprite(DataSet::kUniversal, room.name, StoryArt::Backdrop(room.name + "Back", room.color, room.label));
  // Each head has its body's position and the next higher last number, 21 over 20. Move a body and
  // its head together. The room's own entries come last.
  data.AddText(DataSet::kLanguage, room.name, room.name + "_Objs.txt",
               Object("background", "back", room.name + "Back", 0, 0, 0) +
                   Object("character", "belvan", kBelvan, 280, 330, 20) +
                   Object("talkinghead", "belvanhead", "SubShared_BelvanHead", 280, 330, 21) +
                   Object("character", "lusa", kLusa, 460, 340, 20) +
                   Object("talkinghead", "lusahead", "SubShared_LusaHead", 460, 340, 21) + room.objects);
  data.AddText(DataSet::kLanguage, room.name, room.name + "_Data.txt", room.roomData);
  StoryArt::AddConversations(data, room.name, room.name + "_Conv", room.name + "_CC", room.convComment, room.talks);
}

}  // namespace SubArt

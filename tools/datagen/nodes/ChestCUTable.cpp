// The chest close-up (node 33), database "ChestCU": the lock "holes" (one
// sequence per key hole, 0-4), the five keys "key0" to "key4" (on screen
// counted from 1, as the holes are), the way back "exitbut", and the two
// captioned lines one of which the room says on entry (19090, 19120). No data
// file: the room reads only its captions. The title sits above the lock.
#include <string>

#include "game/framework/story/NodeIds.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/RoomTitle.h"
#include "tools/datagen/StoryArt.h"

namespace {

constexpr const char* kDb = "ChestCU";

}  // namespace

void AddChestCUTable(DataSet& data) {
  using StoryArt::Object;
  data.SetForm(DataSet::kUniversal, kDb, DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, kDb, DataSet::Form::kFolder);

  SpriteSpec back = StoryArt::Backdrop("ChestCUBack", 0xFF604020u, RoomTitle(Node::kChestCU));
  back.labelArea = {0, 44, 800, 70};
  data.AddSprite(DataSet::kUniversal, kDb, back);
  SpriteSpec holes;
  holes.name = "ChestCU_Holes";
  holes.width = 240;
  holes.height = 120;
  holes.color = 0xFFA08060u;
  holes.sequences.clear();
  for (int hole = 0; hole < 5; ++hole) {
    holes.sequences.push_back(SpriteSpec::Sequence{1, 100, SpriteSpec::kHold, -1, "hole " + std::to_string(hole + 1)});
  }
  data.AddSprite(DataSet::kUniversal, kDb, holes);
  std::string objects =
      Object("background", "back", "ChestCUBack", 0, 0, 0) + Object("ambient", "holes", "ChestCU_Holes", 280, 120, 10);
  for (int key = 0; key < 5; ++key) {
    SpriteSpec sprite;
    sprite.name = "ChestCU_Key" + std::to_string(key);
    sprite.width = 60;
    sprite.height = 120;
    sprite.color = 0xFFD0B040u - static_cast<uint32_t>(key) * 0x00101000u;
    sprite.label = "key " + std::to_string(key + 1);
    data.AddSprite(DataSet::kUniversal, kDb, sprite);
    objects += Object("clickable", "key" + std::to_string(key), sprite.name, 160 + key * 100, 360, 20,
                      "rollovercursor = 29\r\n");
  }
  // The way back to the chest points east, as its cursor does.
  data.AddSprite(DataSet::kUniversal, kDb,
                 StoryArt::Way("ChestCU_ExitBut", 0xFF80A0C0u, 110, 60, 2, StoryArt::kExitLabel));
  objects += Object("clickable", "exitbut", "ChestCU_ExitBut", 20, 530, 30, "rollovercursor = 4\r\n");
  data.AddText(DataSet::kLanguage, kDb, "ChestCUObjs.txt", objects);

  StoryArt::AddLines(data, kDb, "ChestCUCC",
                     {{19090, "Tuli", "Which key fits the lock?"}, {19120, "Tuli", "Look closely at the key hole."}});
}

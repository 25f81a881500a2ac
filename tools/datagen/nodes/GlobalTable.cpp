// The databases every node shares: "Global" with the mouse cursor, the caption
// bar and the yes/no dialog art (universal, archive) and its language part
// (eng_usa, folder).
#include <string>

#include "game/framework/textdata/CursorFromName.h"
#include "tools/datagen/DataTables.h"

void AddGlobalTable(DataSet& data) {
  data.SetForm(DataSet::kUniversal, "Global", DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, "Global", DataSet::Form::kFolder);

  // One sequence per cursor id; "clickpoint" is a ring around its hot spot.
  // Shapes past the named ones are reached by number (an exit's cursor "35").
  constexpr int kCursorShapes = 36;
  SpriteSpec cursor;
  cursor.name = "Cursor";
  cursor.width = 16;
  cursor.height = 24;
  cursor.shape = SpriteSpec::Shape::kArrow;
  cursor.color = 0xFFFFFFFFu;
  cursor.sequences.clear();
  for (int id = 0; id < kCursorShapes; ++id) {
    SpriteSpec::Sequence sequence;
    const char* name = CursorName(id);
    sequence.label = name ? name : "shape " + std::to_string(id);
    cursor.sequences.push_back(sequence);
  }
  cursor.sdlVariant = false;
  data.AddSprite(DataSet::kUniversal, "Global", cursor);

  SpriteSpec bar;
  bar.name = "ccBar";
  bar.width = 800;
  bar.height = 40;
  bar.color = 0xC0000000u;
  bar.label = "captions";
  data.AddSprite(DataSet::kUniversal, "Global", bar);

  SpriteSpec box;
  box.name = "DialogBox";
  box.width = 400;
  box.height = 200;
  box.color = 0xFF4060A0u;
  box.offsetX = 200;
  box.offsetY = 200;
  data.AddSprite(DataSet::kUniversal, "Global", box);

  for (const char* name : {"Tuli_yes", "Tuli_no"}) {
    SpriteSpec button;
    button.name = name;
    button.width = 80;
    button.height = 40;
    button.shape = SpriteSpec::Shape::kEllipse;
    const bool yes = std::string(name) == "Tuli_yes";
    button.color = yes ? 0xFF40C040u : 0xFFC04040u;
    // The dialog's buttons place themselves on the box.
    button.offsetX = yes ? 260 : 460;
    button.offsetY = 330;
    button.sequences = {SpriteSpec::Sequence{}, SpriteSpec::Sequence{}, SpriteSpec::Sequence{}};
    data.AddSprite(DataSet::kUniversal, "Global", button);
  }

  data.AddText(DataSet::kLanguage, "Global", "globalCC.txt",
               "; captions of the shared dialogs\r\n"
               "27970 Tuli Do you want to stop playing now?\r\n"
               "28000 Tuli Do you want to go to the replay screen?\r\n"
               "27900 Tuli Do you want to quit the game?\r\n"
               "27950 Tuli Do you really want to delete this player?\r\n");
}

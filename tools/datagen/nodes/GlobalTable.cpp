// The databases every node shares: "Global" with the mouse cursor, the caption
// bar and the yes/no dialog art (universal, archive) and its language part
// (eng_usa, folder).
#include <string>
#include <utility>
#include <vector>

#include "tools/datagen/CursorArt.h"
#include "tools/datagen/DataTables.h"
#include "tools/datagen/GlobalLine.h"

void AddGlobalTable(DataSet& data) {
  data.SetForm(DataSet::kUniversal, "Global", DataSet::Form::kArchive);
  data.SetForm(DataSet::kLanguage, "Global", DataSet::Form::kFolder);

  // One sequence per cursor id (shapes past the named ones are reached by
  // number, as an exit's cursor "35").
  std::string error;
  std::vector<uint8_t> cursor = CursorArt::WriteSprite(&error);
  if (cursor.empty()) {
    data.AddError("sprite 'Cursor': " + error);
  } else {
    data.AddFile(DataSet::kUniversal, "Global", "Cursor.qela", std::move(cursor));
  }

  SpriteSpec bar;
  bar.name = "ccBar";
  bar.width = 800;
  bar.height = 40;
  bar.color = 0xC0000000u;
  bar.label = " ";
  data.AddSprite(DataSet::kUniversal, "Global", bar);

  SpriteSpec box;
  box.name = "DialogBox";
  box.width = 400;
  box.height = 200;
  box.color = 0xFF4060A0u;
  box.offsetX = 200;
  box.offsetY = 200;
  // The question itself is spoken and captioned; the box asks for an answer.
  box.label = "Yes or no?";
  data.AddSprite(DataSet::kUniversal, "Global", box);

  for (const char* name : {"Tuli_yes", "Tuli_no"}) {
    SpriteSpec button;
    button.name = name;
    button.width = 80;
    button.height = 40;
    button.shape = SpriteSpec::Shape::kEllipse;
    const bool yes = std::string(name) == "Tuli_yes";
    button.color = yes ? 0xFF40C040u : 0xFFC04040u;
    button.label = yes ? "YES" : "NO";
    // The dialog's buttons place themselves on the box.
    button.offsetX = yes ? 260 : 460;
    button.offsetY = 330;
    button.sequences = {SpriteSpec::Sequence{}, SpriteSpec::Sequence{}, SpriteSpec::Sequence{}};
    data.AddSprite(DataSet::kUniversal, "Global", button);
  }

  std::string captions = "; captions of the shared dialogs\r\n";
  for (const GlobalLine& line : kGlobalLines) captions += std::to_string(line.cue) + " Tuli " + line.text + "\r\n";
  data.AddText(DataSet::kLanguage, "Global", "globalCC.txt", captions);
}

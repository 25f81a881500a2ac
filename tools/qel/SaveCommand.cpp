/*
 * Turns a save file into JSON by loading it into the game's own record objects and asking each
 * record to save itself again. Run reads the bytes, lets SaveGameLayout::Parse rebuild the
 * contents, then passes a SaveFileWriter to the progress and room records and prints the fields it
 * collected. JSON goes to `out`, and notes and errors go to `err`, so the output can be piped.
 */
#include "tools/qel/SaveCommand.h"

#include <ostream>

#include "game/framework/story/SaveFileReader.h"
#include "game/framework/story/SaveFileWriter.h"
#include "game/saves/SaveGameLayout.h"
#include "tools/qel/QelTool.h"

namespace Qel {
namespace {

// The fields a record writes, as "name": value pairs or as a list.
void PrintNamed(std::ostream& out, const SaveFileWriter& fields, const char* indent) {
  // The separator goes before each field but the first, so no comma trails the last one. A field
  // without a name prints as "?".
  bool first = true;
  for (const SaveFileWriter::Field& field : fields.GetFields()) {
    out << (first ? "" : ",") << '\n' << indent << '"' << (field.name ? field.name : "?") << "\": " << field.value;
    first = false;
  }
}

void PrintList(std::ostream& out, const SaveFileWriter& fields) {
  out << '[';
  bool first = true;
  for (const SaveFileWriter::Field& field : fields.GetFields()) {
    out << (first ? "" : ", ") << field.value;
    first = false;
  }
  out << ']';
}

}  // namespace

int SaveCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1 || args[0].starts_with("--")) {
    err << "usage: qel save FILE.sav\n";
    return QelTool::kExitUsage;
  }
  const std::string& path = args[0];
  const auto bytes = SaveFileReader::ReadFile(path, SaveGameLayout::kSize);
  if (!bytes) {
    err << "qel: cannot read " << path << '\n';
    return QelTool::kExitFailed;
  }
  std::string why;
  const auto contents = SaveGameLayout::Parse(*bytes, &why);
  if (!contents) {
    err << "qel: " << path << ": the game would refuse this save file: " << why << '\n';
    return QelTool::kExitDamaged;
  }
  // Notes leave the exit status alone: the values are still printed in full below.
  for (const std::string& note : contents->notes) err << "qel: " << path << ": " << note << '\n';

  out << "{\n  \"magic\": " << contents->magic << ",\n  \"node\": " << contents->nodeId << ",\n  \"progress\": {";
  SaveFileWriter progress;
  contents->progress.Save(progress);
  PrintNamed(out, progress, "    ");
  out << "\n  },\n  \"inventory\": {\n    \"owned\": [";
  for (size_t item = 0; item < contents->inventory.owned.size(); ++item) {
    out << (item ? ", " : "") << (contents->inventory.owned[item] ? "true" : "false");
  }
  out << "],\n    \"lastPicked\": " << contents->inventory.lastPicked << "\n  },\n  \"rooms\": {";
  bool first = true;
  for (const auto& room : contents->rooms) {
    // Each room gets a new writer, so its list holds that room's fields and none from the room
    // before.
    SaveFileWriter fields;
    room->Save(fields);
    out << (first ? "" : ",") << "\n    \"" << room->GetName() << "\": ";
    PrintList(out, fields);
    first = false;
  }
  out << "\n  }\n}\n";
  return QelTool::kExitOk;
}

}  // namespace Qel

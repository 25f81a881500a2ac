#pragma once
// The resource files of a generated data set as its databases hold them: each
// file of a folder database and each member of a ".qel" archive, with the
// database it belongs to.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace QelTest {

struct GeneratedFile {
  std::string folder;    // "universal" or the language folder
  std::string database;  // the database's name
  std::string name;      // the file's base name with its extension ("AnglerData.txt")
  std::vector<uint8_t> bytes;

  // The base name without the extension.
  std::string Stem() const { return name.substr(0, name.rfind('.')); }
};

// Every file below `runFolder`/resources whose extension (without the ".")
// equals `extension` without regard to case; in a stable order.
std::vector<GeneratedFile> ListGeneratedFiles(const std::string& runFolder, std::string_view extension);

}  // namespace QelTest

#pragma once
// The save-game command of the data tool:
//   qel save FILE.sav    prints a save file as JSON:
//     {"magic": ..., "node": ...,
//      "progress": {each story-progress field by its name},
//      "inventory": {"owned": [22 booleans], "lastPicked": ...},
//      "rooms": {each room record's class name: [its fields in file order]}}
// The file is read as the game loads it (SaveGameLayout): a short file gives
// its present values and zeros for the rest, a node field naming no room its
// new-game value; each such thing is a line on standard error ("qel: FILE:
// ..."), the status stays 0. A file the game refuses (no magic number, or too
// short to hold one) gives status 2 and the reason, one that cannot be read
// status 1.

#include <iosfwd>
#include <string>
#include <vector>

namespace Qel {

class SaveCommand {
 public:
  // `args` after the word "save".
  static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace Qel

#pragma once
// The save-game command of the data tool:
//   qel save FILE.sav    prints a save file as JSON:
//     {"magic": ..., "node": ...,
//      "progress": {each story-progress field by its name},
//      "inventory": {"owned": [22 booleans], "lastPicked": ...},
//      "rooms": {each room record's class name: [its fields in file order]}}
// The file is read with the game's own layout (SaveGameLayout); a file the
// game would refuse gives exit status 2 and the reason, one that cannot be
// read status 1.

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

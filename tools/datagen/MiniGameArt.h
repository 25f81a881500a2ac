#pragma once
// Art the mini-game tables share: the digit sprite of number displays and the
// exit and replay buttons every mini-game room has.

#include <string>

#include "tools/datagen/DataSet.h"
#include "tools/datagen/SpriteSpec.h"

namespace MiniGameArt {

// The digit sprite "numbers": one sequence per digit 0-9, each holding.
SpriteSpec Digits();
// A number display's background with its label.
SpriteSpec DisplayBackground(const std::string& name, const std::string& label);
// The sprites of "exitbut" and "replaybut" (named "<prefix>Exit", "<prefix>Replay")
// into the universal folder of `db`, and their object-file entries.
std::string AddButtons(DataSet& data, const std::string& db, const std::string& prefix);

}  // namespace MiniGameArt

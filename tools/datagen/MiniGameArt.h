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
// Writes a display background's label above the digits the games draw on it
// (from 38 pixels down).
void LabelAboveDigits(SpriteSpec& background);
// The buttons that leave a game, arrows pointing `way` (an exit direction,
// towards the edge of the screen they sit at) with their normal, pressed and
// hover looks: "exitbut" back into the story room, "replaybut" back to the
// replay screen's list of games.
inline constexpr int kButtonWidth = 110;
inline constexpr int kButtonHeight = 60;
SpriteSpec ExitButton(const std::string& name, int way);
SpriteSpec ReplayButton(const std::string& name, int way);
// The sprites of "exitbut" and "replaybut" (named "<prefix>Exit", "<prefix>Replay")
// into the universal folder of `db`, and their object-file entries (at the
// bottom left, pointing west).
std::string AddButtons(DataSet& data, const std::string& db, const std::string& prefix);

}  // namespace MiniGameArt

#pragma once
// A button that ends the program when it is clicked. Its click sound is
// "ButtonDown".

#include <string>

#include "game/framework/objects/GameButton.h"

class ExitButton : public GameButton {
 public:
  ExitButton(const std::string& name, const std::string& sprite);

  bool OnMouseUp(const MouseInputRecord& record) override;
};

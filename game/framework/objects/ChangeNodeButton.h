#pragma once
// A button that asks for another node when it is clicked (key "targetnode":
// the node's name). Its click sound is "ButtonDown".

#include <string>

#include "game/framework/objects/GameButton.h"

class ChangeNodeButton : public GameButton {
 public:
  ChangeNodeButton(const std::string& name, const std::string& sprite);

  void OnTxtLine(const char* key, const char* value) override;
  bool OnMouseUp(const MouseInputRecord& record) override;

  void SetTargetNode(int id) { targetNode_ = id; }
  int GetTargetNode() const { return targetNode_; }

 private:
  int targetNode_ = 0;
};

/*
 * Turns a click into a request for another node. The target's name is resolved to an id when its
 * text line is read, so a release that the base button accepts only has to pass that id on.
 */
#include "game/framework/objects/ChangeNodeButton.h"

#include "QelSDK/src/foundation/AsciiCase.h"
#include "game/framework/objects/INodeSwitch.h"
#include "game/framework/story/NodeNames.h"
#include "game/framework/textdata/ValueTokenizer.h"

ChangeNodeButton::ChangeNodeButton(const std::string& name, const std::string& sprite)
    : GameButton(name, sprite, kGameClock) {
  SetClickSound("ButtonDown");
}

void ChangeNodeButton::OnTxtLine(const char* key, const char* value) {
  GameButton::OnTxtLine(key, value);
  if (!key || !value) return;
  if (Qel::EqualsNoCase(key, "targetnode")) {
    ValueTokenizer tokens(value);
    targetNode_ = NodeStringToID(tokens.NextString());
  }
}

bool ChangeNodeButton::OnMouseUp(const MouseInputRecord& record) {
  if (!GameButton::OnMouseUp(record)) return false;
  // Until a "targetnode" line or SetTargetNode sets another id, 0 is what gets requested.
  GetNodeSwitch().RequestNode(targetNode_);
  return true;
}

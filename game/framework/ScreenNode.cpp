/*
 * Borrows the captions setting while a screen shows: it is saved on construction and again when
 * captions load, and put back on leaving.
 */
#include "ScreenNode.h"

#include "CaptionsEnabled.h"
#include "MouseCursor.h"

ScreenNode::ScreenNode() : savedCaptionsEnabled_(CaptionsEnabled()) {}

void ScreenNode::Enter() {
  SetEscapeOpensQuit(false);
  GameNode::Enter();
  GetMouseCursor().SetClampRect(Qel::Rect(0, 0, 792, 592));
}

void ScreenNode::Leave() {
  SetCaptionsEnabled(savedCaptionsEnabled_);
  GameNode::Leave();
}

void ScreenNode::LoadCaptions(const char* resourceName) {
  // Must be read before the setting is switched off below, since Leave restores this value.
  savedCaptionsEnabled_ = CaptionsEnabled();
  if (!resourceName) {
    SetCaptionsEnabled(false);
    return;
  }
  GameNode::LoadCaptions(resourceName);
}

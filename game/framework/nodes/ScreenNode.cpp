/*
 * Sets up and tears down what the plain screens share: the Escape behaviour, the cursor's limits,
 * the captions flag and an exit button. The captions flag is global, so a screen that turns it off
 * must pass through Leave to give the old value back.
 */
#include "game/framework/nodes/ScreenNode.h"

#include "game/framework/objects/GameButton.h"
#include "game/framework/objects/SpriteObject.h"
#include "game/framework/services/MouseCursor.h"
#include "game/framework/shell/CaptionsEnabled.h"
#include "game/framework/shell/IGameApp.h"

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
  savedCaptionsEnabled_ = CaptionsEnabled();
  if (!resourceName) {
    SetCaptionsEnabled(false);
    return;
  }
  GameNode::LoadCaptions(resourceName);
}

std::unique_ptr<GameButton> ScreenNode::AddExitButton() {
  const bool alpha = AlphaAvailable();
  auto button = std::make_unique<GameButton>("exitbut", alpha ? "quittosigninbut" : "quittosigninbut_sdl",
                                             SpriteObject::kGameClock);
  button->SetZ(10);
  // The highlighted arrow over it.
  button->SetRolloverCursor(1);
  button->SetClickSound("buttondown");
  // The screen gets only a raw pointer; the caller owns the button and must keep it while the
  // screen uses it.
  AddObject(button.get());
  return button;
}

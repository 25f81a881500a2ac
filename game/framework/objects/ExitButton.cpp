/*
 * Asks the application to quit after the base button accepts a release; with no application the
 * click is still taken.
 */
#include "game/framework/objects/ExitButton.h"

#include "game/framework/shell/IGameApp.h"

ExitButton::ExitButton(const std::string& name, const std::string& sprite) : GameButton(name, sprite, kGameClock) {
  SetClickSound("ButtonDown");
}

bool ExitButton::OnMouseUp(const MouseInputRecord& record) {
  if (!GameButton::OnMouseUp(record)) return false;
  if (GetApp()) GetApp()->RequestQuit();
  return true;
}

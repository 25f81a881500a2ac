#pragma once
// The base of the non-room screens (title, sign-in, test): Escape does not open
// the node's quit question, the cursor is clamped to the screen, and leaving
// restores the captions flag saved at construction or by the last
// LoadCaptions.

#include <memory>

#include "game/framework/nodes/GameNode.h"

class GameButton;

class ScreenNode : public GameNode {
 public:
  ScreenNode();

  void Enter() override;
  void Leave() override;
  void Update() override { GameNode::Update(); }
  // With a name the screen's captions load and the flag stays; without one
  // captions are off while the screen lasts.
  void LoadCaptions(const char* resourceName);
  // The screens' exit button "exitbut" ("quittosigninbut", or its "_sdl"
  // look without alpha blending), depth 10, added to the screen.
  std::unique_ptr<GameButton> AddExitButton();

 private:
  bool savedCaptionsEnabled_;
};

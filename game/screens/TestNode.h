#pragma once
// The development screen (node 99): built only from its object file "TestObjs"
// in the database "TestNode"; its objects act by themselves (node-change and
// exit buttons). Entering it chooses save slot 0 when no slot is chosen (so
// rooms reached from here save) and resets the story progress.

#include "game/framework/nodes/ScreenNode.h"

class TestNode : public ScreenNode {
 public:
  void Enter() override;
  void Leave() override;
};

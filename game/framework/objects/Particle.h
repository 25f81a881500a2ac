#pragma once
// A short-lived sprite: it joins the current node's active objects when
// emitted and leaves them when its sequence ends (no event goes out for that).

#include <string>

#include "game/framework/objects/SpriteObject.h"

class Particle : public SpriteObject {
 public:
  Particle(const std::string& name, const std::string& sprite, int clockKind = kGameClock);
  ~Particle() override;

  bool OnSequenceEnd() override;
  void AddToCurrentNode();
  void RemoveFromCurrentNode();
  bool IsInNode() const { return inNode_; }

 private:
  bool inNode_ = false;
};

/*
 * Keeps a sprite among the current node's objects from emission until its sequence ends; inNode_
 * makes repeated joins or leaves do nothing.
 */
#include "game/framework/objects/Particle.h"

#include "game/framework/objects/INodeSwitch.h"

Particle::Particle(const std::string& name, const std::string& sprite, int clockKind)
    : SpriteObject(name, sprite, clockKind) {}

Particle::~Particle() { RemoveFromCurrentNode(); }

bool Particle::OnSequenceEnd() {
  RemoveFromCurrentNode();
  // True stops SpriteObject::OnNotify from posting its own event.
  return true;
}

void Particle::AddToCurrentNode() {
  if (inNode_) return;
  IObjectHost* node = CurrentNode();
  // The flag stays false, so a later call can try again.
  if (!node) return;
  node->AddObject(this);
  inNode_ = true;
}

void Particle::RemoveFromCurrentNode() {
  if (!inNode_) return;
  if (IObjectHost* node = CurrentNode()) node->RemoveObject(this);
  inNode_ = false;
}
